#pragma once

namespace bolidor {

// A restart asked for (a new choice of base): the program ends as after "Quitter", and main starts
// it again once this copy has let go of its base.
void DemanderRedemarrage();
bool RedemarrageDemande();

}  // namespace bolidor
