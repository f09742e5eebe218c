#include <gtest/gtest.h>

#include "core/statistics/graphique_stat.h"

namespace bolidor::test {
namespace {

ResultatStat Reponse(int lignes, std::array<double, 7> moyennes) {
    ResultatStat r;
    r.lignes.resize(static_cast<std::size_t>(lignes));
    r.moyennes = moyennes;
    return r;
}

TEST(GraphiqueStatTest, UneReponseDonneSesSeptMoyennesEtSaLegende) {
    const ResultatStat r = Reponse(3, {2.67, 0, 1, 0, 0, 0, 0.33});
    const DonneesGraphique d = GraphiqueMoyennes(r);
    EXPECT_EQ(d.titre, QStringLiteral("Moyenne sur 3 joueurs"));
    EXPECT_EQ(d.categories, (QStringList{"Pneu", "Frein", "Conso", "Carro", "Moteur", "TdR", "Stand"}));
    ASSERT_EQ(d.series.size(), 1U);
    EXPECT_EQ(d.series[0].legende, QStringLiteral("Moyenne sur 3 joueurs"));
    EXPECT_EQ(d.series[0].valeurs, r.moyennes);
    EXPECT_EQ(d.maximum, 3.0);
}

TEST(GraphiqueStatTest, LaComparaisonMetLaPrecedenteAvantEtLAxeCouvreLesDeux) {
    const ResultatStat avant = Reponse(12, {9.5, 0, 0, 0, 0, 0, 0});
    const ResultatStat maintenant = Reponse(2, {1, 2, 0, 0, 0, 0, 0});
    const DonneesGraphique d = GraphiqueMoyennes(maintenant, &avant);
    ASSERT_EQ(d.series.size(), 2U);
    EXPECT_EQ(d.series[0].legende, QStringLiteral("Précédente : Moyenne sur 12 joueurs"));
    EXPECT_EQ(d.series[1].legende, QStringLiteral("Actuelle : Moyenne sur 2 joueurs"));
    EXPECT_EQ(d.series[0].valeurs[0], 9.5);
    EXPECT_EQ(d.titre, QStringLiteral("Moyenne sur 2 joueurs"));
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
    const Cas cas[] = {
        {&vide, nullptr, 0, QStringLiteral("Aucun Résultat à votre recherche")},
        {&vide, &avant, 1, QStringLiteral("Aucun Résultat à votre recherche")},
        {&avant, &vide, 1, QStringLiteral("Moyenne sur 4 joueurs")},
    };
    for (const Cas& c : cas) {
        const DonneesGraphique d = GraphiqueMoyennes(*c.actuel, c.precedent);
        EXPECT_EQ(d.series.size(), c.series) << c.titre.toStdString();
        EXPECT_EQ(d.titre, c.titre);
        EXPECT_GE(d.maximum, 1.0);
    }
}

}  // namespace
}  // namespace bolidor::test
