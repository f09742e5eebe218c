#pragma once

#include <QString>
#include <vector>

#include "core/documents/fichier_fusion.h"
#include "core/rankings/classement.h"

namespace bolidor {

struct ConfigTournoi;
struct Contexte;

// Data of the detail merges: one record per line of the ranking, position first (a bare number).
FichierFusion DonneesClassementPilotes(const std::vector<LigneClassement>& lignes);
FichierFusion DonneesClassementEcuries(const std::vector<LigneClassement>& lignes);

// Data of the final merge: the tournament, the ranking's title and the path of the detail document.
FichierFusion DonneesEnteteClassement(const ConfigTournoi& tournoi, const QString& nomCircuit,
                                      const QString& resultats);

// The title of the document: the circuit's name for a race ranking, "Classement des écuries" for the
// teams, "Classement des essais" for the trials, else "Classement Final".
QString NomCircuitClassement(const Contexte& contexte);

// The name of the ranking's document in the documents folder, saying which ranking it holds:
// "Classement Monaco", "Classement final", "Classement des écuries", "Classement des essais".
QString NomDocumentClassement(const Contexte& contexte);

// The "&Word" button: the lines of the ranking the desk shows, merged into Fusion.docx (in the merge
// files' subfolder), then into the ranking's document, which is opened for the user. Stops at the
// first step that fails (already reported).
bool ImprimerClassement(Contexte& contexte, const std::vector<LigneClassement>& lignes);
// The same for the ranking the menu's choices ask for, computed first (CalculerClassement); false when
// it could not be.
bool ImprimerClassement(Contexte& contexte);

}  // namespace bolidor
