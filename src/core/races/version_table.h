#pragma once

#include "core/platform/version_ligne.h"

namespace bolidor {

class BaseDeDonnees;
struct Contexte;
struct SaisieTable;

// A race table's version: that of its rows in the race (see VersionLigne).
VersionLigne VersionTable(const BaseDeDonnees& base, long long idCourse, int table);

// True when another desk saved the table since the window loaded it (saisie.versionChargee); the user
// has then been told which desk and when. Inside the save's transaction it also locks the table's rows
// on a server until the commit. False when the entry carries no loaded version.
bool TableEnregistreeAilleurs(const Contexte& contexte, const SaisieTable& saisie);

// The first step of the save's transaction: waits for any other desk seating the race or saving one of
// its sheets, then refuses (false, the user told) a table another desk saved since it was loaded.
bool ReserverTable(const Contexte& contexte, const SaisieTable& saisie);

// Stamps the table's rows with the next version, this desk and the time; false when the statement
// failed (already reported).
bool MarquerTable(const Contexte& contexte, const SaisieTable& saisie);

}  // namespace bolidor
