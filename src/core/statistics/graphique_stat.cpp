#include "core/statistics/graphique_stat.h"

#include <algorithm>
#include <cmath>

namespace bolidor {

namespace {

SerieGraphique Serie(const ResultatStat& resultat, const QString& prefixe) {
    return {prefixe + LegendeMoyenne(static_cast<int>(resultat.lignes.size())), resultat.moyennes};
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
    if (compare && !precedent->lignes.empty()) {
        d.series.push_back(Serie(*precedent, QStringLiteral("Précédente : ")));
    }
    if (!actuel.lignes.empty()) {
        d.series.push_back(Serie(actuel, compare ? QStringLiteral("Actuelle : ") : QString()));
        d.titre = LegendeMoyenne(static_cast<int>(actuel.lignes.size()));
    } else {
        d.titre = QStringLiteral("Aucun Résultat à votre recherche");
    }
    double haut = 0;
    for (const SerieGraphique& s : d.series) {
        haut = std::max(haut, *std::max_element(s.valeurs.begin(), s.valeurs.end()));
    }
    // A whole number a little above the highest bar, so that the bar never touches the frame.
    d.maximum = std::max(1.0, std::ceil(haut * 1.1));
    return d;
}

}  // namespace bolidor
