#pragma once

#include <QChartView>

#include "core/statistics/graphique_stat.h"

namespace bolidor {

// The averages of one answer (or of two, side by side) as a bar chart.
class GraphiqueStat : public QChartView {
    Q_OBJECT
  public:
    explicit GraphiqueStat(QWidget* parent = nullptr);

    // Replaces what the chart shows.
    void afficher(const DonneesGraphique& donnees);
    // The chart as it is drawn, under the given title (one line per line of the text), written as a
    // PNG image; false when the file could not be written. The window keeps its own title.
    bool enregistrerImage(const QString& chemin, const QString& titre);
};

}  // namespace bolidor
