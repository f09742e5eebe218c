#pragma once

#include <QString>
#include <vector>

namespace bolidor {

struct Contexte;

// The message of a team-mate conflict that no swap can solve.
inline const QString kCoequipiersImpossible =
    QStringLiteral("Impossible de ne pas avoir 2 pilotes de la même écurie sur la même table !");

// One race row of the circuit as the seating sees it. idEcurie is the pilot's team in the tournament,
// 0 when he has none: such a row is never in a conflict and never a swap partner, but a swap moves
// every row that sits at the swapped seat, as the seat is what the rule exchanges.
struct LigneGrille {
    long long idPilote = 0;
    long long idEcurie = 0;
    int table = 0;
    int ordre = 0;
};

// The seating of one race being worked on.
struct Grille {
    std::vector<LigneGrille> lignes;
    int nbTables = 0;
    int siegesParTable = 0;
    // Tables 1 to this number hold one pilot fewer than the others.
    int nbTablesIncompletes = 0;
};

struct Siege {
    int table = 0;
    int ordre = 0;
};

// Seats of n pilots in trial order (index 0 = best) on nbTables tables of siegesParTable seats: the
// first rows of the grid dealt one pilot per table in turn, the last row filled from the last table
// backwards with the weakest pilots.
std::vector<Siege> DistribuerPilotes(int n, int nbTables, int siegesParTable);
// Tables holding one pilot fewer than siegesParTable.
int NbTablesIncompletes(int n, int nbTables, int siegesParTable);

// The two swaps. Every row at (t1, ordre) and at (t2, ordre) exchange tables; with the next row, the
// rows at (t2, ordre + 1) come forward to (t1, ordre) and those at (t1, ordre) go back to
// (t2, ordre + 1).
void EchangerPilotes(Grille& grille, int t1, int t2, int ordre);
void EchangerAvecRangSuivant(Grille& grille, int t1, int t2, int ordre);

// One pass of the team-mate rule: takes the first conflict (an écurie with two pilots at one table;
// conflicts are taken by table, then by écurie number, both ascending) and moves its rearmost pilot by
// one swap. True when it swapped; false when nothing is left to do or nothing can be done. impossible
// is set when no swap can solve the conflict short of the last grid row (kCoequipiersImpossible); at
// the last row the conflict stays without it.
bool VerifCoequipiers(Grille& grille, bool* impossible = nullptr);

struct RegleCoequipiers {
    int echanges = 0;
    bool impossible = false;
};

// Runs the passes until none swaps. A seating seen before means the swaps go round in circles: the
// rule stops there, impossible set.
RegleCoequipiers AppliquerRegleCoequipiers(Grille& grille);

// What the opening of the race window did.
struct ResultatPlacement {
    bool place = false;  // false when the stored seating was kept
    int nbTablesIncompletes = 0;
    int lignesCreees = 0;
    // The seating could not be written (the user has been told): nothing of it is saved, and no
    // window is to show it.
    bool echec = false;
    // Tables where team-mates sit together after the rule, in words; empty when none (or the
    // tournament lets team-mates sit together). Shown once the seating is saved.
    QString coequipiers;
};

// Seats the current race with TournoiCourant.NbTables tables and the seats per table of
// TournoiCourant.Tables, unless it was already seated with that number of tables: race rows are
// created or moved (results stay on them), the team-mate rule is applied when the tournament asks for
// it, the circuit keeps its number of tables, and the trial points are carried into the new rows.
// One transaction. Team-mates the rule leaves at one table are named after it, table by table.
//
// A race with saved sheets is never dealt again under them: the user is asked first (No by default).
// Yes makes a backup, then gives back what the sheets spent, clears them and seats the race, all in
// the same transaction. No keeps the seating and every sheet as they are, and the record's number of
// tables becomes the race's own.
//
// Two desks seating the same race go one after the other; the second finds the race seated, or sheets
// saved since it looked, and keeps that seating without writing anything.
ResultatPlacement PlacerPilotes(Contexte& contexte);

}  // namespace bolidor
