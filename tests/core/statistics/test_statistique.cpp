/*
 * Checks race statistics over one tournament's sheets: which sheets CalculerStatistique keeps for
 * each criterion, how a row shows a place or a retirement, how averages and legends are written,
 * the plain-language text of the criteria, and the lists ChargerChoixStat offers. The fixture
 * writes seven sheets in the tournament, one of them never entered, plus one sheet in another
 * tournament that no case counts. Every expected count below can be traced sheet by sheet from
 * SetUp.
 */
#include <gtest/gtest.h>

#include "core/config/config_tournoi.h"
#include "core/statistics/statistique.h"
#include "support/courses_test.h"

namespace bolidor::test {
namespace {

// Two circuits; Rouge has pilots 1 and 2, Bleu pilot 3 (championship with an apostrophe), pilot 4 has
// no team; another tournament's pilot 1 raced too.
class StatistiqueTest : public CoursesTest {
  protected:
    void SetUp() override {
        CoursesTest::SetUp();
        t = tournoi();
        c1 = circuit(t, QStringLiteral("Monaco"), 1);
        c2 = circuit(t, QStringLiteral("Spa"), 2);
        rouge = ecurie(QStringLiteral("Rouge"));
        bleu = ecurie(QStringLiteral("Bleu"));
        piloteInscrit(t, QStringLiteral("Alpha"), 1, rouge);
        piloteInscrit(t, QStringLiteral("Bravo"), 2, rouge);
        const long long charlie = piloteInscrit(t, QStringLiteral("Charlie"), 3, bleu);
        // SQL doubles the apostrophe; the stored championship reads "Coupe d'Or".
        executer(QStringLiteral("UPDATE Pilote SET Championnat = 'Coupe d''Or' WHERE IDPseudo = ?"),
                 {charlie});
        // Team 0 is how a pilot without a team is written here; ChargerChoixStat gathers such
        // pilots under "Sans écurie".
        piloteInscrit(t, QStringLiteral("Delta"), 4, 0);
        // Number 0: Pre is entered but not numbered and has no sheet, so the choice lists leave
        // him out.
        piloteInscrit(t, QStringLiteral("Pre"), 0, bleu);

        // .numero is the pilot's number, .grille the starting slot and .place the finish. .usures
        // holds the seven wear figures in the order of the average labels, Pneu first and Stand
        // last.
        course({.circuit = c1,
                .numero = 1,
                .grille = 1,
                .place = 1,
                .pneu = QStringLiteral("T"),
                .usures = {2, 2, 0, 0, 0, 0, 0}});
        course({.circuit = c1, .numero = 2, .grille = 2, .place = 2, .usures = {3, 2, 0, 0, 0, 0, 1}});
        course({.circuit = c1,
                .numero = 3,
                .grille = 3,
                .abandon = QStringLiteral("M"),
                .pneu = QStringLiteral("T"),
                .usures = {3, 2, 0, 0, 0, 0, 0}});
        course({.circuit = c1, .numero = 4, .grille = 4, .place = 3, .usures = {1, 0, 0, 0, 0, 0, 0}});
        course({.circuit = c2,
                .numero = 1,
                .grille = 3,
                .place = 2,
                .pneu = QStringLiteral("P"),
                .usures = {1, 0, 0, 0, 0, 0, 1}});
        course({.circuit = c2,
                .numero = 2,
                .grille = 1,
                .abandon = QStringLiteral("F"),
                .usures = {5, 0, 0, 0, 0, 0, 0}});
        // This sheet is left out of every count: the six sheets of "tout" are the seven written
        // minus this one.
        course({.circuit = c2, .numero = 3, .grille = 2, .place = 1});  // not entered yet: Total 0

        const long long autre = tournoi(QStringLiteral("LYON"));
        const long long c3 = circuit(autre, QStringLiteral("Monaco"), 1);
        piloteInscrit(autre, QStringLiteral("Autre"), 1, rouge);
        // Same circuit name and same pilot number 1 as in t, so only the tournament filter keeps
        // this sheet out of "circuit" and "un pilote".
        course({.circuit = c3, .numero = 1, .grille = 1, .place = 1, .usures = {9, 0, 0, 0, 0, 0, 0}});
    }

    long long t = 0, c1 = 0, c2 = 0, rouge = 0, bleu = 0;
};

TEST_F(StatistiqueTest, LesCriteresNeRetiennentQueLesFeuillesDuTournoiQuiYRepondent) {
    struct Cas {
        const char* quoi;
        CriteresStat criteres;
        int lignes;
    };
    // Départ 1 à 3 keeps Monaco's grids 1 to 3 and Spa's grids 3 and 1, five sheets, because Spa's
    // grid 2 is the unentered sheet. Arrivée jusqu'à 2 keeps Monaco's places 1 and 2 and Spa's
    // place 2; retirements have no place.
    const Cas cas[] = {
        {"tout", {}, 6},
        {"circuit", {.idCircuit = c1}, 4},
        {"départ 1 à 3", {.departDe = 1, .departA = 3}, 5},
        {"départ 1", {.departDe = 1}, 2},
        {"départ jusqu'à 2", {.departA = 2}, 3},
        {"arrivée jusqu'à 2, sans abandons", {.arriveeA = 2}, 3},
        {"arrivée 1", {.arriveeDe = 1}, 1},
        {"arrivée 1 à 2", {.arriveeDe = 1, .arriveeA = 2}, 3},
        {"casse moteur", {.casse = 4}, 1},
        {"casse tous", {.casse = 8}, 2},
        {"pneu tendre", {.pneu = 1}, 2},
        {"pneu vide", {.pneu = 4}, 6},
        {"un pilote", {.pilotes = {1}}, 2},
        {"un pilote sans écurie", {.pilotes = {4}}, 1},
        {"deux pilotes sur un circuit", {.idCircuit = c1, .pilotes = {1, 3}}, 2},
    };
    for (const Cas& k : cas) {
        EXPECT_EQ(CalculerStatistique(base, t, k.criteres).lignes.size(), static_cast<std::size_t>(k.lignes))
            << k.quoi;
    }
}

TEST_F(StatistiqueTest, LeClassementMontreLaPlaceOuLAbandon) {
    // casse 8 keeps both retirements: Charlie's at Monaco, then Bravo's at Spa.
    const ResultatStat r = CalculerStatistique(base, t, {.casse = 8});
    // Race by race, in grid order.
    ASSERT_EQ(r.lignes.size(), 2u);
    EXPECT_EQ(r.lignes[0].pseudo, QStringLiteral("Charlie"));
    EXPECT_EQ(r.lignes[0].classement, QStringLiteral("Moteur"));
    EXPECT_EQ(r.lignes[0].usures, (QStringList{"3", "2", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(r.lignes[0].typePneu, QStringLiteral("T"));
    EXPECT_EQ(r.lignes[1].pseudo, QStringLiteral("Bravo"));
    // Bravo's retirement code "F" reads "Pn/fr", and Charlie's "M" reads "Moteur".
    EXPECT_EQ(r.lignes[1].classement, QStringLiteral("Pn/fr"));
    // A finisher shows his place: the first sheet from place 2 up is Bravo's second place at
    // Monaco.
    EXPECT_EQ(CalculerStatistique(base, t, {.arriveeDe = 2}).lignes.at(0).classement, QStringLiteral("2"));
}

TEST_F(StatistiqueTest, LesMoyennesSEcriventCommeLeCadreLesMontre) {
    const ResultatStat r = CalculerStatistique(base, t, {.idCircuit = c1});
    // Monaco's four sheets give Pneu (2+3+3+1)/4 = 2.25, Frein (2+2+2+0)/4 = 1.50 and Stand
    // (0+1+0+0)/4 = 0.25, written with a decimal comma and two decimals.
    EXPECT_EQ(LibellesMoyennes(r), (QStringList{"Pneu : 2,25", "Frein : 1,50", "Conso : 0,00", "Carro : 0,00",
                                                "Moteur : 0,00", "Tdr : 0,00", "Stand : 0,25"}));
    const ResultatStat equipes = CalculerStatistique(base, t, {.idCircuit = c1, .pilotes = {1, 2, 3}});
    // Without Delta's 1 this is (2+3+3)/3 = 2.67.
    EXPECT_EQ(LibellesMoyennes(equipes).at(0), QStringLiteral("Pneu : 2,67"));

    const struct {
        double moyenne;
        const char* texte;
    } cas[] = {{2.0 / 3, "0,67"}, {10.5, "10,50"},     {1.004, "1,00"}, {0.005, "0,01"},
               {12, "12,00"},     {1234.5, "1234,50"}, {-1e-9, "0,00"}};
    for (const auto& k : cas) {
        EXPECT_EQ(TexteMoyenne(k.moyenne), QString::fromLatin1(k.texte)) << k.moyenne;
    }
}

TEST_F(StatistiqueTest, LaLegendeCompteLesFeuillesEtLesPilotes) {
    // "tout" counts six sheets but four pilots, since Alpha and Bravo raced twice and Charlie's
    // Spa sheet was never entered. One sheet or one pilot takes the singular.
    const struct {
        const char* quoi;
        CriteresStat criteres;
        const char* legende;
    } cas[] = {
        // Delta, who has no team, counts in the figures and in both counts.
        {"circuit", {.idCircuit = c1}, "Moyenne sur 4 feuilles de course, 4 pilotes"},
        {"tout", {}, "Moyenne sur 6 feuilles de course, 4 pilotes"},
        {"un pilote", {.pilotes = {1}}, "Moyenne sur 2 feuilles de course, 1 pilote"},
        {"une feuille", {.casse = 4}, "Moyenne sur 1 feuille de course, 1 pilote"},
    };
    for (const auto& k : cas) {
        EXPECT_EQ(LegendeMoyenne(CalculerStatistique(base, t, k.criteres)), QString::fromUtf8(k.legende))
            << k.quoi;
    }
}

TEST(TexteCriteresStat, LesCriteresEnToutesLettres) {
    // TexteCriteres reads no base: the circuit's name is its second argument, and idCircuit only
    // decides whether that name appears.
    const struct {
        CriteresStat criteres;
        QStringList pilotes;
        const char* texte;
    } cas[] = {
        {{}, {}, "toutes les feuilles de course"},
        {{.idCircuit = 7, .departDe = 1, .departA = 3, .pneu = 1},
         {},
         "Monaco, départ de 1 à 3, pneus Tendre"},
        {{.arriveeDe = 2}, {}, "arrivée 2"},
        {{.departA = 2, .casse = 4}, {}, "départ jusqu'à 2, casse Moteur"},
        {{.casse = 8}, {"Alpha"}, "toutes les casses, pilote : Alpha"},
        {{.pilotes = {1, 2}}, {"Alpha", "Bravo"}, "pilotes : Alpha, Bravo"},
        {{}, {"A", "B", "C", "D"}, "4 pilotes choisis"},
    };
    // The names come from the third argument, not from criteres.pilotes; four names give a count
    // instead of a list.
    for (const auto& k : cas) {
        EXPECT_EQ(TexteCriteres(k.criteres, QStringLiteral("Monaco"), k.pilotes), QString::fromUtf8(k.texte));
    }
}

TEST_F(StatistiqueTest, LesListesEtLesPilotesQuUnChoixAjoute) {
    const ChoixStat choix = ChargerChoixStat(base, t);
    ASSERT_EQ(choix.circuits.size(), 2u);
    EXPECT_EQ(choix.circuits[1].texte, QStringLiteral("Spa"));
    EXPECT_EQ(choix.circuits[1].id, c2);
    QStringList pilotes;
    for (const EntreeStat& e : choix.pilotes) {
        pilotes << e.texte;
    }
    // Pilots not yet numbered do not race: they are not offered.
    EXPECT_EQ(pilotes, (QStringList{"Alpha", "Bravo", "Charlie", "Delta"}));
    // The teams, then the pilots who race without one.
    ASSERT_EQ(choix.ecuries.size(), 3u);
    EXPECT_EQ(choix.ecuries[0].texte, QStringLiteral("Bleu"));
    // Bleu comes before Rouge, and the entry for pilots without a team comes last.
    EXPECT_EQ(choix.ecuries[2].texte, QStringLiteral("Sans écurie"));
    // The "Sans écurie" entry's id makes PilotesDeLEcurie return the pilots registered with team
    // 0.
    const std::vector<PiloteStat> sansEcurie = PilotesDeLEcurie(base, t, choix.ecuries[2].id);
    ASSERT_EQ(sansEcurie.size(), 1u);
    EXPECT_EQ(sansEcurie[0].pseudo, QStringLiteral("Delta"));
    executer(QStringLiteral("UPDATE Inscription SET IDEcurie = ? WHERE IDInscription = 4 AND IDTournoi = ?"),
             {bleu, t});
    // With Delta moved to Bleu, no numbered pilot lacks a team, so the "Sans écurie" entry
    // disappears; the next line puts team 0 back.
    EXPECT_EQ(ChargerChoixStat(base, t).ecuries.size(), 2u);
    executer(QStringLiteral("UPDATE Inscription SET IDEcurie = 0 WHERE IDInscription = 4 AND IDTournoi = ?"),
             {t});
    // choix was loaded before these updates, so this reads the original list.
    EXPECT_EQ(choix.championnats, QStringList{QStringLiteral("Coupe d'Or")});

    const std::vector<PiloteStat> duChampionnat = PilotesDuChampionnat(base, t, QStringLiteral("Coupe d'Or"));
    ASSERT_EQ(duChampionnat.size(), 1u);
    // Charlie, number 3, gets the key "P3".
    EXPECT_EQ(duChampionnat[0].cle(), QStringLiteral("P3"));
    EXPECT_EQ(duChampionnat[0].ecurie, QStringLiteral("Bleu"));
    EXPECT_EQ(PilotesDeLEcurie(base, t, rouge).size(), 2u);
    const PiloteStat delta = PiloteDuNumero(base, t, {QStringLiteral("Delta"), 4});
    EXPECT_EQ(delta.pseudo, QStringLiteral("Delta"));
    EXPECT_EQ(delta.ecurie, QString());
    // A championship brings its pilots without a team too.
    executer(QStringLiteral("UPDATE Pilote SET Championnat = 'Coupe d''Or' WHERE Pseudo = 'Delta'"));
    const std::vector<PiloteStat> avecDelta = PilotesDuChampionnat(base, t, QStringLiteral("Coupe d'Or"));
    ASSERT_EQ(avecDelta.size(), 2u);
    EXPECT_EQ(avecDelta[1].cle(), QStringLiteral("P4"));
    EXPECT_EQ(avecDelta[1].ecurie, QString());

    ConfigTournoi config;
    config.Tables = QStringLiteral("6/12");
    // With "6/12" the count is 12; a single figure is taken as it stands.
    EXPECT_EQ(PlacesParTable(config), 12);
    config.Tables = QStringLiteral("9");
    EXPECT_EQ(PlacesParTable(config), 9);
}

TEST_F(StatistiqueTest, SansFeuilleAucunResultat) {
    executer(QStringLiteral("DELETE FROM Course"));
    const ResultatStat r = CalculerStatistique(base, t, {});
    // With no sheet there is no row and every average stays 0.
    EXPECT_TRUE(r.lignes.empty());
    EXPECT_EQ(r.moyennes[0], 0);
}

}  // namespace
}  // namespace bolidor::test
