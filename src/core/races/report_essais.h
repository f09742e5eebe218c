#pragma once

#include <QString>

namespace bolidor {

class BaseDeDonnees;
class Invites;
struct Contexte;

// Copies each pilot's summed trial points of the circuit into the race rows that exist. Without graded
// trial points the sum / 10^12 goes to PointsEssais (a tie-break far below one race point) and
// PointsEssaisCumul is 0; with graded points PointsEssais is the sum and PointsEssaisCumul the rank
// counted from the weakest sum (the strongest gets the number of pilots). No row is inserted.
// Runs in its own transaction.
void ReporterPointsEssais(Contexte& contexte);

// The same inside the caller's transaction; false when a statement failed.
bool ReporterPointsEssaisSansTransaction(const BaseDeDonnees& base, Invites& invites, long long idCircuit,
                                         const QString& essais);

}  // namespace bolidor
