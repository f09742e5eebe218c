#pragma once

#include <QString>
#include <array>

#include "core/rankings/classement.h"

namespace bolidor {

class BaseDeDonnees;

// What decides a pilot's or a team's place in a ranking, taken apart from its race rows.
struct PartsClassement {
    QString nom;
    int position = 0;
    double total = 0;   // the total the ranking orders by
    double points = 0;  // the total without the place fractions and the trial fraction
    // Places 1 to 8 that carry a tie-break fraction (scales C and N; none on the others).
    std::array<int, 8> places{};
    long long scoreEssais = 0;  // the summed trial score when it only breaks ties (mode A)
};

// What a ranking compares between equal points, by the tournament's rules: the places on the scales
// with a place fraction (C and N), the trials under trial mode A; neither in the trial ranking. Past
// them the list goes by name.
struct Departage {
    bool places = true;
    bool essais = true;
    bool classementEssais = false;  // the trial ranking, which breaks no tie
};
Departage DepartageDuClassement(const QString& notation, const QString& essais, GenreClassement genre);

// The parts of a ranking line, for the genre of the ranking (idCircuit: the race of a race ranking).
PartsClassement PartsDeLaLigne(const BaseDeDonnees& base, long long idTournoi, GenreClassement genre,
                               long long idCircuit, const LigneClassement& ligne);

// Which rule puts one of the two ahead of the other — the points, then the better places (a win, then a
// second place…), then the trials, then the name, leaving out what the ranking does not compare — and
// the values each has for it, in plain French.
QString ExpliquerOrdre(const PartsClassement& a, const PartsClassement& b, const Departage& regles = {});

// ExpliquerOrdre for two lines of a ranking.
QString Pourquoi(const BaseDeDonnees& base, long long idTournoi, GenreClassement genre, long long idCircuit,
                 const LigneClassement& a, const LigneClassement& b);

}  // namespace bolidor
