#include "gui/statistics/graphique_stat.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsLayout>
#include <QPixmap>
#include <QValueAxis>

namespace bolidor {

GraphiqueStat::GraphiqueStat(QWidget* parent) : QChartView(parent) {
    setObjectName(QStringLiteral("GrfMoyenne"));
    setRenderHint(QPainter::Antialiasing);
    auto* graphique = new QChart;
    // Drawn at once: an animation would make every new answer wait.
    graphique->setAnimationOptions(QChart::NoAnimation);
    // French numbers whatever the machine's language: "0,77", as the frame writes them.
    graphique->setLocale(QLocale(QLocale::French));
    graphique->setLocalizeNumbers(true);
    graphique->legend()->setAlignment(Qt::AlignBottom);
    setChart(graphique);
    setMinimumSize(360, 260);
}

void GraphiqueStat::afficher(const DonneesGraphique& donnees) {
    QChart* graphique = chart();
    graphique->removeAllSeries();
    for (QAbstractAxis* axe : graphique->axes()) {
        graphique->removeAxis(axe);
        delete axe;
    }
    graphique->setTitle(donnees.titre);
    auto* barres = new QBarSeries;
    for (const SerieGraphique& s : donnees.series) {
        auto* ensemble = new QBarSet(s.legende);
        // The values are written above the bars, where the theme's white would not show.
        ensemble->setLabelColor(Qt::black);
        for (double v : s.valeurs) {
            ensemble->append(v);
        }
        barres->append(ensemble);
    }
    barres->setLabelsVisible(true);
    barres->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    // The values are rounded to the hundredth: enough digits to write them all.
    barres->setLabelsPrecision(6);
    graphique->addSeries(barres);
    auto* categories = new QBarCategoryAxis;
    categories->append(donnees.categories);
    graphique->addAxis(categories, Qt::AlignBottom);
    barres->attachAxis(categories);
    auto* valeurs = new QValueAxis;
    valeurs->setRange(0, donnees.maximum);
    // Ticks on round values from 0, whatever the height of the widget.
    valeurs->setTickType(QValueAxis::TicksDynamic);
    valeurs->setTickAnchor(0);
    valeurs->setTickInterval(donnees.pas);
    valeurs->setMinorTickCount(0);
    // With numbers in the user's language the axis takes only the plainer formats ("%g" shows nothing).
    valeurs->setLabelFormat(QStringLiteral("%.%1f").arg(donnees.decimales));
    graphique->addAxis(valeurs, Qt::AlignLeft);
    barres->attachAxis(valeurs);
    graphique->legend()->setVisible(donnees.series.size() > 1);
}

bool GraphiqueStat::enregistrerImage(const QString& chemin, const QString& titre) {
    QChart* graphique = chart();
    const QString avant = graphique->title();
    QStringList lignes;
    for (const QString& ligne : titre.split(u'\n')) {
        lignes << ligne.toHtmlEscaped();
    }
    graphique->setTitle(
        QStringLiteral("<div align=\"center\">%1</div>").arg(lignes.join(QStringLiteral("<br>"))));
    // The title's new height is laid out before the picture is taken.
    graphique->layout()->activate();
    const bool ecrite = grab().save(chemin, "PNG");
    graphique->setTitle(avant);
    graphique->layout()->activate();
    return ecrite;
}

}  // namespace bolidor
