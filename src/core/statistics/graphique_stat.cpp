/*
 * Turns statistics answers into chart data. Each answer becomes a series of seven averages rounded
 * to the hundredth, with a caption, and the value axis is then graduated from the highest bar.
 * GraphiqueMoyennes puts the previous answer first when comparing and takes its title from the
 * current answer; GraduerAxe picks the step, the top and the label decimals.
 */
#include "core/statistics/graphique_stat.h"

#include <algorithm>
#include <cmath>

namespace bolidor {

namespace {

// Two answers side by side name theirs in short, so that both captions fit under the chart.
SerieGraphique Serie(const ResultatStat& resultat, const QString& prefixe) {
    const int feuilles = static_cast<int>(resultat.lignes.size());
    // An empty prefix means a single answer, which gets the full caption. With a prefix, the short
    // form reads e.g. "Précédente : 3 feuilles, 2 pilotes".
    const QString legende = prefixe.isEmpty()
                                ? LegendeMoyenne(resultat)
                                : prefixe + QStringLiteral("%1 feuille%2, %3 pilote%4")
                                                .arg(feuilles)
                                                .arg(feuilles > 1 ? QStringLiteral("s") : QString())
                                                .arg(resultat.pilotes)
                                                .arg(resultat.pilotes > 1 ? QStringLiteral("s") : QString());
    SerieGraphique s{legende, resultat.moyennes};
    for (double& v : s.valeurs) {
        v = std::round(v * 100) / 100;
    }
    return s;
}

}  // namespace

QStringList NomsUsures() {
    return {QStringLiteral("Pneu"),  QStringLiteral("Frein"),  QStringLiteral("Conso"),
            QStringLiteral("Carro"), QStringLiteral("Moteur"), QStringLiteral("TdR"),
            QStringLiteral("Stand")};
}

DonneesGraphique GraphiqueVide() {
    DonneesGraphique d;
    d.titre = QStringLiteral("Moyenne");
    d.categories = NomsUsures();
    return d;
}

DonneesGraphique GraphiqueMoyennes(const ResultatStat& actuel, const ResultatStat* precedent) {
    DonneesGraphique d;
    d.categories = NomsUsures();
    const bool compare = precedent != nullptr;
    // A previous answer without sheets adds no series, but the current one is still prefixed
    // "Actuelle : " because precedent was given.
    if (compare && !precedent->lignes.empty()) {
        d.series.push_back(Serie(*precedent, QStringLiteral("Précédente : ")));
    }
    if (!actuel.lignes.empty()) {
        d.series.push_back(Serie(actuel, compare ? QStringLiteral("Actuelle : ") : QString()));
        d.titre = LegendeMoyenne(actuel);
    } else {
        d.titre = QStringLiteral("Aucun Résultat à votre recherche");
    }
    double haut = 0;
    for (const SerieGraphique& s : d.series) {
        // Series exist only for answers with rows; with none, haut stays 0 and the axis falls back
        // to its smallest range.
        haut = std::max(haut, *std::max_element(s.valeurs.begin(), s.valeurs.end()));
    }
    GraduerAxe(haut, &d);
    return d;
}

void GraduerAxe(double haut, DonneesGraphique* d) {
    // A little room above the highest bar, for the value written over it.
    const double cible = std::max(1.0, haut * 1.1);
    // Example: haut 2 gives cible 2.2, brut 0.44 and puissance 0.1. The factors 1, 2 and 2.5 fall
    // short and 5 gives pas 0.5, so maximum is ceil(4.4) × 0.5 = 2.5 and decimales ends at 1. With
    // haut 0, cible is 1 and pas 0.2.
    const double brut = cible / 5;
    const double puissance = std::pow(10.0, std::floor(std::log10(brut)));
    // Used when no factor reaches brut: brut 0.8 with puissance 0.1 gives pas 1.
    double pas = 10 * puissance;
    for (double facteur : {1.0, 2.0, 2.5, 5.0}) {
        // The 1e-9 margin keeps a floating-point error from skipping an exact match such as brut
        // 0.2.
        if (facteur * puissance >= brut - 1e-9) {
            pas = facteur * puissance;
            break;
        }
    }
    d->pas = pas;
    d->maximum = std::ceil(cible / pas - 1e-9) * pas;
    d->decimales = 0;
    // Adds decimals until the step times 10^decimales is whole, at most 3: pas 0.25 needs 2.
    while (d->decimales < 3 && std::abs(pas * std::pow(10.0, d->decimales) -
                                        std::round(pas * std::pow(10.0, d->decimales))) > 1e-9) {
        ++d->decimales;
    }
}

// Empty parts are dropped, so an empty tournament or criteria text leaves no blank line.
QString TitreImageGraphique(const QString& tournoi, const QString& criteres, const DonneesGraphique& d) {
    QStringList lignes{tournoi, criteres, d.titre};
    lignes.removeAll(QString());
    return lignes.join(u'\n');
}

}  // namespace bolidor
