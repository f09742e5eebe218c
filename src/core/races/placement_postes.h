#pragma once

#include <vector>

#include "core/races/feuilles_enregistrees.h"

namespace bolidor {

class BaseDeDonnees;
class Invites;

// What the seating of a race found before it asked anything: the race's table count and its saved
// sheets.
struct EtatPlacement {
    int nbTables = 0;
    std::vector<FeuilleEnregistree> feuilles;
};

// Makes the operation under way wait for any other desk seating the race or saving a sheet of it, until
// its commit (nothing with the file). Taken first, before any row of the race is read for a change.
void VerrouillerPlacement(const BaseDeDonnees& base, long long idCircuit);

EtatPlacement LireEtatPlacement(const BaseDeDonnees& base, long long idCircuit, long long idTournoi);

// The first step of the seating's transaction: waits for any other desk seating the same race to
// commit, then reads the race again. True when it is as `vu` found it; false when another desk
// seated it or saved sheets of it meanwhile: then nothing is to be written.
bool ReserverPlacement(const BaseDeDonnees& base, long long idCircuit, long long idTournoi,
                       const EtatPlacement& vu);

// A new seating changes every table of the race: its rows get a new version, so that a desk that
// loaded a table before it cannot save that table over the new seating. False when the statement
// failed (already reported).
bool MarquerPlacement(const BaseDeDonnees& base, Invites& invites, long long idCircuit);

}  // namespace bolidor
