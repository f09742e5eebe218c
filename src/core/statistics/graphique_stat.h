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
    double maximum = 1;                  // top of the value axis, above every bar, a whole number of steps
    double pas = 0.5;                    // between two ticks: 1, 2 or 5 times a power of ten, or 2.5
    int decimales = 1;                   // of the tick labels, as many as the step needs
};

// The value axis for bars up to haut: a round step, about five of them, and the top a whole number
// of steps above the highest bar, so that the ticks read 0, 0,5, 1, 1,5 and not 0,8, 1,5, 2,3.
void GraduerAxe(double haut, DonneesGraphique* donnees);

// The seven wear points as the chart names them: "Pneu" ... "Stand".
QStringList NomsUsures();

// The chart before any answer, and after a reset: the seven wear points without bars.
DonneesGraphique GraphiqueVide();

// The chart of the current answer, or of the previous one beside it when precedent is given. An answer
// that listed no race sheet has no bars; with none to draw the title says so. The values are the
// averages as the frame shows them, to the hundredth.
DonneesGraphique GraphiqueMoyennes(const ResultatStat& actuel, const ResultatStat* precedent = nullptr);

// The title of a saved chart image, which leaves the window: the tournament, the criteria in words
// and the chart's own title, one to a line.
QString TitreImageGraphique(const QString& tournoi, const QString& criteres, const DonneesGraphique& donnees);

}  // namespace bolidor
