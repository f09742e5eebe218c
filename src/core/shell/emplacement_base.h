#pragma once

#include <QString>

#include "core/shell/reglages_serveur.h"

namespace bolidor {

class BaseDeDonnees;

// Where the base this desk works on lives, for the main window: "Base : serveur 192.168.1.10 /
// tournoi", or "Base : fichier C:\Club\bdTournoiBolidor.db"; "Base : aucune" before one is open.
QString TexteEmplacementBase(const BaseDeDonnees& base);

// True when the settings name another base than the one open: the file for a server, a server for
// the file, or another server, base or user. The choice takes effect at the next start.
bool ChoixBaseChange(const ReglagesServeur& reglages, const BaseDeDonnees& base);

// The question asked when the choice changed: the base in use, the one chosen, restart now?
QString QuestionRedemarrage(const ReglagesServeur& reglages, const BaseDeDonnees& base);

}  // namespace bolidor
