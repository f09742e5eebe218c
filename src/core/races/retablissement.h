#pragma once

#include <QString>
#include <functional>

#include "core/races/historique.h"

namespace bolidor {

class BaseDeDonnees;
class Invites;
struct CleSeance;
struct Contexte;
struct SaisieEssai;
struct SaisieTable;

// The reason a restored version is saved with: "Rétablissement de la version du 13/12/2026 10:02:11
// (Accueil)".
QString MotifRetablissement(const VersionHistorique& version);

// Saves a recorded version of a table of the current race again, as a normal save of the table: the
// places, points, wear and points spent of the version, the stocks and the pot moved by the change,
// and the save itself recorded. Nothing is changed, with a message saying why, when the version holds
// no sheet (a deletion), belongs to another race, or one of its pilots is no longer at the table.
// confirmer, when given, sees the entries about to be saved and may still decide against (the window
// shows there what a correction changes in the rankings, as before any save). True when saved.
bool RetablirVersionTable(Contexte& contexte, const VersionHistorique& version,
                          const std::function<bool(const SaisieTable&)>& confirmer = {});

// The same for a pilot's trial result in the session: nothing is changed when the version is a
// deletion or the pilot is no longer registered. confirmer, when given, is asked first with the result
// to be saved again (a result of a seated race's circuit corrects the race); false stops the restore.
bool RetablirVersionEssai(const BaseDeDonnees& base, Invites& invites, const CleSeance& cle,
                          const VersionHistorique& version,
                          const std::function<bool(long long, const SaisieEssai&)>& confirmer = {});

}  // namespace bolidor
