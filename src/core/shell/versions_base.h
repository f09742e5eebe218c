#pragma once

namespace bolidor {

class BaseDeDonnees;
class Invites;

// The rows that desks save (race tables, trial results, registrations, the tournament's settings)
// carry a version, the desk that saved them and when (see VersionLigne).

// True when one of those tables lacks its version columns (a base made before them).
bool VersionsAAjouter(const BaseDeDonnees& base);

// Adds the missing version columns. Runs inside the upgrade's transaction; a failing statement is
// reported and the step goes on.
void AjouterVersions(const BaseDeDonnees& base, Invites& invites);

}  // namespace bolidor
