#pragma once

#include <QString>
#include <vector>

namespace bolidor {

class BaseDeDonnees;
struct CircuitMenu;
struct Contexte;
struct ConfigTournoi;

// One entry of a menu built from the tournament: its index in the menu's array, caption, visibility.
struct EntreeMenu {
    int index = 0;
    QString libelle;
    bool visible = true;
    bool separateur = false;
};

// Index arithmetic of the trial-session menu, with n sessions per circuit: session s of circuit b
// is entry s + (n+1)(b-1); entry (n+1)b is the separator after circuit b.
int IndexMenuEssai(int seance, int positionCircuit, int nbSeances);
struct SeanceMenu {
    int positionCircuit;
    int seance;
};
SeanceMenu SeanceDeLIndex(int index, int nbSeances);

// Which ranking an entry of the ranking menu opens, with c circuits.
enum class ChoixClassement { Circuit, Separateur, Final, Ecurie, Essais };
ChoixClassement ClassementDeLIndex(int index, int nbCircuits);

// Caption of a session entry: "1 ère séance de Monaco", "2 ème séance de Monaco".
QString LibelleSeance(int seance, const QString& circuit);
// Caption of the main window: "Open de PARIS 2003".
QString LegendeTournoi(const ConfigTournoi& config);

// Loads the current tournament's record and its circuits in menu order; false when the row is missing.
bool ChargerTournoiCourant(Contexte& contexte);

// Entries of the three menus for the loaded tournament (index 0, the hidden template, left out).
std::vector<EntreeMenu> EntreesEssais(const Contexte& contexte);
std::vector<EntreeMenu> EntreesCourses(const Contexte& contexte);
std::vector<EntreeMenu> EntreesClassements(const Contexte& contexte);

// The current circuit among the loaded tournament's; nullptr when none is chosen.
const CircuitMenu* CircuitCourant(const Contexte& contexte);

// IDCircuit of the circuit at a position of the current tournament, as digits; "" when none.
QString RechercherCircuit(const BaseDeDonnees& base, int position, long long idTournoi);

// The current choices set by a click on an entry.
void ChoisirCourse(Contexte& contexte, int index);
void ChoisirSeance(Contexte& contexte, int index);
void ChoisirClassement(Contexte& contexte, int index);

}  // namespace bolidor
