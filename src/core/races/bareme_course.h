#pragma once

#include <QString>
#include <vector>

namespace bolidor {

// What the scoring needs of one seat of a table.
struct ResultatSiege {
    int ordre = 0;         // grid position, 1 = pole
    bool abandon = false;  // retired: no place
    int classement = 0;    // finishing place, 0 when none
    int toursEnTete = 0;   // laps led
};

// Points of a finishing place on the scale of notation (its first letter) for a race of nbTables
// tables: the place's points, times nbTables × 10 on scales T and M, plus the place's tie-break
// fraction on scales C and N (0.02 for a win, a fifth of it for each place behind). 0 off the scale.
double PointsPlace(const QString& notation, int nbTables, int classement);

// The points of every seat of one table, in the order given: the place's points (none for a
// retirement), +1 for the pole seat with the P flag, +1 for each seat with the most laps led with the
// L flag (every seat when nobody led a lap).
std::vector<double> CalculerPointsTable(const QString& notation, int nbTables,
                                        const std::vector<ResultatSiege>& sieges);

}  // namespace bolidor
