#pragma once

namespace bolidor {

struct Contexte;
class FrmGene;

// Runs the program's event loop until Quitter, the main window's closing, a stop asked by the system
// (SIGTERM, SIGHUP) or the end of the session, each handled as Quitter; then the base's check at exit
// (the rescue copy of a base whose folder disappeared, the user told where). Returns the loop's code.
int ExecuterProgramme(FrmGene& fenetre, Contexte& contexte);

}  // namespace bolidor
