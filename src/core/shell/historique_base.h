#pragma once

namespace bolidor {

class BaseDeDonnees;
class Invites;

// True when the base has no history of its changes yet (made before it).
bool HistoriqueAAjouter(const BaseDeDonnees& base);

// Adds the history table and its indexes, empty. Runs inside the upgrade's transaction; a failing
// statement is reported and the step goes on.
void AjouterHistorique(const BaseDeDonnees& base, Invites& invites);

}  // namespace bolidor
