#pragma once

#include <QString>
#include <optional>

#include "core/platform/version_ligne.h"
#include "core/trials/resultat_essai.h"

namespace bolidor {

class BaseDeDonnees;
class Invites;
struct SaisieEssai;

// The version of pilot numero's result in the session (see VersionLigne); 0 when there is none.
VersionLigne VersionResultatEssai(const BaseDeDonnees& base, const CleSeance& cle, long long numero);

// Inside a save or a deletion: true when another desk saved the pilot's result since it was read
// (version chargee); the user has then been told which desk and when, action ending the sentence
// ("avant d'enregistrer"). A result gone since is no conflict, nor is an empty chargee.
bool ResultatEssaiEnregistreAilleurs(const BaseDeDonnees& base, Invites& invites, const CleSeance& cle,
                                     long long numero, std::optional<long long> chargee,
                                     const QString& action = QStringLiteral("avant d'enregistrer"));

// Stamps the pilot's result with the next version, this desk and the time; false when the statement
// failed (already reported).
bool MarquerResultatEssai(const BaseDeDonnees& base, Invites& invites, const CleSeance& cle,
                          long long numero);

// A stored result in one line, for the desk whose save was refused:
// "3'05''02, 12 coups, Tendres, 1 sortie, 0 erreur".
QString ResumeSaisieEssai(const SaisieEssai& saisie);

}  // namespace bolidor
