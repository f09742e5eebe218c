#pragma once

#include <QString>
#include <vector>

namespace bolidor {

class BaseDeDonnees;
class Invites;

// A race row holds a saved sheet once a save of its table wrote a result on it: a place, a
// retirement, points, a tyre, wear, laps led or points spent. Rows only seated hold none.
struct FeuilleEnregistree {
    long long idPilote = 0;
    QString pseudo;
    int table = 0;
};

// The saved sheets of the race, by table then grid position; only the pilot's when idPilote is not 0.
std::vector<FeuilleEnregistree> FeuillesEnregistrees(const BaseDeDonnees& base, long long idCircuit,
                                                     long long idTournoi, long long idPilote = 0);

// The condition that a race row (of table Course) holds a saved sheet, for other statements.
const QString& ConditionFeuilleEnregistree();
// The index of the rows with a saved sheet, by race ("IdxCourseFeuille ON Course (…) WHERE …"): the
// statements that look for saved sheets read through it, and skip the rows only seated.
QString IndexDesFeuilles();

// The tables of a list of sheets, each once, ascending.
std::vector<int> TablesDesFeuilles(const std::vector<FeuilleEnregistree>& feuilles);
// "table 3" or "tables 1, 2 et 3".
QString TexteTables(const std::vector<int>& tables);

// Gives the pilots back what their race rows spent: the pilot and team points and, when the
// tournament has a pot, the wear points taken from it. Only the pilot's row when idPilote is not 0.
// False when the statement did not pass (already reported).
bool RendreStocksCourse(const BaseDeDonnees& base, Invites& invites, long long idCircuit, long long idTournoi,
                        bool avecPactole, long long idPilote = 0);

// Clears every result of the race's rows; the seating and the carried trial points stay.
bool EffacerResultatsCourse(const BaseDeDonnees& base, Invites& invites, long long idCircuit);

}  // namespace bolidor
