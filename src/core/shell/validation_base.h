#pragma once

namespace bolidor {

class BaseDeDonnees;
class Invites;

// True when the races of the base cannot be validated yet (made before the mark).
bool ValidationAAjouter(const BaseDeDonnees& base);

// Adds the mark to the races, every race not validated. Runs inside the upgrade's transaction; a
// failing statement is reported and the step goes on.
void AjouterValidation(const BaseDeDonnees& base, Invites& invites);

}  // namespace bolidor
