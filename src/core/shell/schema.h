#pragma once

#include <QString>

namespace bolidor {

class BaseDeDonnees;

inline constexpr double kVersionBaseCourante = 1.3;

// Creates every table of an empty, open database, with the 'BASE' and 'CHRONO' rows and, when asked,
// the example circuit catalogue. All or nothing. A copy of another base leaves the unique indexes out
// (avecUnicite false) and adds them after its rows (AjouterUniciteSansDoublons): a base that still holds
// duplicates is copied whole.
bool AppliquerSchema(const BaseDeDonnees& base, bool avecCatalogue, QString* erreur = nullptr,
                     bool avecUnicite = true);

// Writes a new database file bdTournoiBolidor.db into the folder (created if needed); refuses to
// overwrite an existing file. erreur receives a French message.
bool CreerBase(const QString& dossier, QString* erreur);

}  // namespace bolidor
