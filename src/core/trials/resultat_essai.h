#pragma once

#include <QString>
#include <vector>

namespace bolidor {

class BaseDeDonnees;
struct Contexte;

// Which trial session a window works on: the tournament, the circuit (its IDCircuit), the session
// number within the circuit and the session's Essais row (0 until the row exists).
struct CleSeance {
    long long IDTournoi = 0;
    long long IDCircuit = 0;
    int Seance = 0;
    long long IDEssais = 0;

    static CleSeance DuContexte(const Contexte& contexte);
};

// One pilot's trial result in a session, as the lists and documents show it.
struct ResultatEssai {
    long long IDPilote = 0;  // the pilot's number (IDInscription)
    QString Pseudo;
    QString Ecurie;  // "" for a pilot without a team
    double Total = 0;
    int Minutes = 0;
    int Secondes = 0;
    int Dixiemes = 0;
    int Coups = 0;
    int Penalites = 0;
    int Erreurs = 0;
    long long IDEssais = 0;
};

// The time as the sheets write it: minutes, "'", seconds on two digits, "''", tenths on two digits
// (1'05''03).
QString TexteTemps(int minutes, int secondes, int dixiemes);
QString TexteTemps(const ResultatEssai& r);

// A total as the lists show it: whole numbers without decimals.
QString TexteTotalEssai(double total);

// Session order: lowest total first, then minutes, seconds and tenths; results equal on all four
// keep the order of the pilots' numbers, so the order never depends on how rows were stored.
bool AvantDansLaSeance(const ResultatEssai& a, const ResultatEssai& b);
void TrierOrdreSeance(std::vector<ResultatEssai>& resultats);

// Trial points of the pilot at a position (1 = best) of a session of n results: the last scores 1,
// the best scores n.
int PointsDeLaPosition(int position, int nombreResultats);

// Results of one session (every numbered pilot of the tournament, with or without a team), in the
// session order.
std::vector<ResultatEssai> LireResultatsSeance(const BaseDeDonnees& base, const CleSeance& cle);
// Results of every session of the circuit, in the session order (without the teams).
std::vector<ResultatEssai> LireResultatsCircuit(const BaseDeDonnees& base, const CleSeance& cle);

// Name of the circuit in the tournament; "" when there is none.
QString NomCircuit(const BaseDeDonnees& base, long long idCircuit, long long idTournoi);

}  // namespace bolidor
