#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "core/statistics/statistique.h"

namespace bolidor {

// One answer drawn on the chart: its caption and its seven averages, in the order of the labels.
struct SerieGraphique {
    QString legende;
    std::array<double, 7> valeurs{};
};

// What the statistics chart draws: one group of bars per wear point, one bar per answer.
struct DonneesGraphique {
    QString titre;
    QStringList categories;
    std::vector<SerieGraphique> series;  // the previous answer first when two are compared
    double maximum = 1;                  // top of the value axis, above every bar
};

// The seven wear points as the chart names them: "Pneu" ... "Stand".
QStringList NomsUsures();

// The chart before any answer, and after a reset: the seven wear points without bars.
DonneesGraphique GraphiqueVide();

// The chart of the current answer, or of the previous one beside it when precedent is given. An answer
// that listed no race sheet has no bars; with none to draw the title says so.
DonneesGraphique GraphiqueMoyennes(const ResultatStat& actuel, const ResultatStat* precedent = nullptr);

}  // namespace bolidor
