/*
 * Checks how a statistics answer becomes bar-chart data: seven categories, one series per
 * non-empty answer, values rounded to the hundredth, and an axis whose top and tick step
 * GraduerAxe picks. In a comparison the previous answer's series comes first. In every case shown
 * the title follows the current answer, and an empty current answer gives the "Aucun Résultat"
 * title.
 */
#include <gtest/gtest.h>

#include "core/statistics/graphique_stat.h"

namespace bolidor::test {
namespace {

// Only the number of lines matters here, so the lines stay default-built; the pilot count is set
// equal to it.
ResultatStat Reponse(int lignes, std::array<double, 7> moyennes) {
    ResultatStat r;
    r.lignes.resize(static_cast<std::size_t>(lignes));
    r.pilotes = lignes;
    r.moyennes = moyennes;
    return r;
}

TEST(GraphiqueStatTest, UneReponseDonneSesSeptMoyennesEtSaLegende) {
    const ResultatStat r = Reponse(3, {2.6666, 0, 1, 0, 0, 0, 1.0 / 3});
    const DonneesGraphique d = GraphiqueMoyennes(r);
    EXPECT_EQ(d.titre, QStringLiteral("Moyenne sur 3 feuilles de course, 3 pilotes"));
    EXPECT_EQ(d.categories, (QStringList{"Pneu", "Frein", "Conso", "Carro", "Moteur", "TdR", "Stand"}));
    ASSERT_EQ(d.series.size(), 1U);
    EXPECT_EQ(d.series[0].legende, QStringLiteral("Moyenne sur 3 feuilles de course, 3 pilotes"));
    // The bars carry the averages the frame shows, to the hundredth.
    EXPECT_EQ(d.series[0].valeurs, (std::array<double, 7>{2.67, 0, 1, 0, 0, 0, 0.33}));
    // 2.67 × 1.1 is about 2.94, so the step is 1 and the top is 3.
    EXPECT_EQ(d.maximum, 3.0);
    EXPECT_EQ(
        TitreImageGraphique(QStringLiteral("Open de PARIS 2026"), QStringLiteral("Monaco, pneus Tendre"), d),
        QStringLiteral(
            "Open de PARIS 2026\nMonaco, pneus Tendre\nMoyenne sur 3 feuilles de course, 3 pilotes"));
}

TEST(GraphiqueStatTest, LaComparaisonMetLaPrecedenteAvantEtLAxeCouvreLesDeux) {
    const ResultatStat avant = Reponse(12, {9.5, 0, 0, 0, 0, 0, 0});
    const ResultatStat maintenant = Reponse(2, {1, 2, 0, 0, 0, 0, 0});
    const DonneesGraphique d = GraphiqueMoyennes(maintenant, &avant);
    ASSERT_EQ(d.series.size(), 2U);
    EXPECT_EQ(d.series[0].legende, QStringLiteral("Précédente : 12 feuilles, 12 pilotes"));
    EXPECT_EQ(d.series[1].legende, QStringLiteral("Actuelle : 2 feuilles, 2 pilotes"));
    EXPECT_EQ(d.series[0].valeurs[0], 9.5);
    EXPECT_EQ(d.titre, QStringLiteral("Moyenne sur 2 feuilles de course, 2 pilotes"));
    // Both series share one axis, so the previous answer's 9.5 sets the top, which is 12.5 by the
    // axis cases below.
    EXPECT_GT(d.maximum, 9.5);
}

TEST(GraphiqueStatTest, UneReponseVideNaPasDeBarres) {
    const ResultatStat vide;
    const ResultatStat avant = Reponse(4, {1, 1, 1, 1, 1, 1, 1});
    struct Cas {
        const ResultatStat* actuel;
        const ResultatStat* precedent;
        std::size_t series;
        QString titre;
    };
    // An empty current answer gets no bars of its own, but a non-empty previous answer still keeps
    // its series; an empty previous answer is dropped.
    const Cas cas[] = {
        {&vide, nullptr, 0, QStringLiteral("Aucun Résultat à votre recherche")},
        {&vide, &avant, 1, QStringLiteral("Aucun Résultat à votre recherche")},
        {&avant, &vide, 1, QStringLiteral("Moyenne sur 4 feuilles de course, 4 pilotes")},
    };
    for (const Cas& c : cas) {
        const DonneesGraphique d = GraphiqueMoyennes(*c.actuel, c.precedent);
        EXPECT_EQ(d.series.size(), c.series) << c.titre.toStdString();
        EXPECT_EQ(d.titre, c.titre);
        // Even with no bars the axis top stays at least 1, as it does for a highest bar of 0
        // below.
        EXPECT_GE(d.maximum, 1.0);
    }
}

// Ticks on round values: a step of 1, 2 or 5 times a power of ten (or 2.5), the top a whole number of
// steps above the highest bar.
TEST(GraphiqueStatTest, LAxeSeGradueEnValeursRondes) {
    // For 9.5: 9.5 × 1.1 = 10.45, and steps of 2.5 first pass it at 12.5, which needs one decimal.
    // For 14: 14 × 1.1 = 15.4, which gives a step of 5 and a top of 20.
    const struct {
        double haut;
        double pas;
        double maximum;
        int decimales;
    } cas[] = {{0, 0.2, 1, 1},      {0.77, 0.2, 1, 1}, {1.5, 0.5, 2, 1}, {2.67, 1, 3, 0},
               {9.5, 2.5, 12.5, 1}, {14, 5, 20, 0},    {38, 10, 50, 0},  {0.9, 0.2, 1, 1}};
    for (const auto& c : cas) {
        DonneesGraphique d;
        GraduerAxe(c.haut, &d);
        EXPECT_DOUBLE_EQ(d.pas, c.pas) << c.haut;
        EXPECT_DOUBLE_EQ(d.maximum, c.maximum) << c.haut;
        EXPECT_EQ(d.decimales, c.decimales) << c.haut;
        // The top leaves at least a tenth above the highest bar; the small tolerance absorbs
        // rounding in haut × 1.1.
        EXPECT_GE(d.maximum, c.haut * 1.1 - 1e-9) << c.haut;
    }
}

}  // namespace
}  // namespace bolidor::test
