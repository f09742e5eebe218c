#pragma once

#include <QString>
#include <vector>

#include "core/races/placement.h"

namespace bolidor {

class BaseDeDonnees;

// Pilots of one écurie seated at one table, by grid position.
struct TableCoequipiers {
    int table = 0;
    long long idEcurie = 0;
    std::vector<long long> pilotes;
};

// Every écurie with two or more pilots at one table, by table then écurie.
std::vector<TableCoequipiers> CoequipiersALaMemeTable(const Grille& grille);

// What the organiser is told about them: which table holds which team-mates ("table 2 : Aileron et
// Faucon (Rouge)"), led by kCoequipiersImpossible when the rule found no swap. Empty when there are none.
QString TexteCoequipiersALaMemeTable(const BaseDeDonnees& base, long long idTournoi,
                                     const std::vector<TableCoequipiers>& tables, bool impossible);

}  // namespace bolidor
