#pragma once

#include <QString>

#include "core/registration/inscription_pilote.h"

namespace bolidor {

class BaseDeDonnees;

// A team name as names compare when a team is typed: trimmed, without regard to case or accents
// ("ecurie rouge" and " Écurie ROUGE" give the same text).
QString NomEcurieCompare(const QString& nom);

// The team of the database that a typed name designates, compared as NomEcurieCompare says; its
// identifier and its name as stored, or an id of 0 when no team has that name.
EntreeListe EcurieDuNom(const BaseDeDonnees& base, const QString& nom);

// The question asked before a typed name puts the pilot in an existing team.
QString QuestionEcurieExistante(const QString& nomStocke);

}  // namespace bolidor
