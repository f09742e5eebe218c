/*
 * Checks the menus built from the current tournament and what choosing an entry stores in the
 * context. MenusTest creates a tournament with three circuits and a single Essais row, then loads
 * the tournament into contexte. The entry lists of EntreesEssais, EntreesCourses and
 * EntreesClassements are compared as "index:label" strings. ChoisirSeance and ChoisirClassement
 * then turn an index back into the current circuit, session, Essais row or ranking mode.
 * SeanceDeLIndex and IndexMenuEssai are checked as inverses of one another.
 */
#include <gtest/gtest.h>

#include "core/shell/menus.h"
#include "support/base_test.h"

using namespace bolidor;
using bolidor::test::BaseTest;

namespace {

class MenusTest : public BaseTest {
  protected:
    // Three circuits and timed trials of two sessions; circuit 2 has its second session opened.
    void SetUp() override {
        BaseTest::SetUp();
        contexte.IDTournoiCourant = tournoi(QStringLiteral("PARIS"), QStringLiteral("2003"),
                                            QStringLiteral("O"), QStringLiteral("C2ABT"));
        for (int i = 0; i < 3; ++i) {
            // The position argument is i + 1, so Monaco, Monza and Spa take positions 1, 2 and 3;
            // ids[] keeps their row ids for the later checks.
            ids[i] = circuit(contexte.IDTournoiCourant, QStringList{"Monaco", "Monza", "Spa"}[i], i + 1);
        }
        idEssais =
            base.inserer(QStringLiteral("INSERT INTO Essais (IDCircuit, Seance) VALUES (?, 2)"), {ids[1]});
        // ASSERT_TRUE inside SetUp stops the fixture, so no test runs against a tournament that
        // failed to load.
        ASSERT_TRUE(ChargerTournoiCourant(contexte));
    }

    // Formats each entry as "index:label"; with visiblesSeulement the hidden entries are left out,
    // so the printed indexes may skip numbers.
    static QStringList libelles(const std::vector<EntreeMenu>& entrees, bool visiblesSeulement) {
        QStringList l;
        for (const auto& e : entrees) {
            if (e.visible || !visiblesSeulement) {
                l << QString::number(e.index) + u':' + e.libelle;
            }
        }
        return l;
    }

    long long ids[3] = {};
    long long idEssais = 0;
};

}  // namespace

TEST_F(MenusTest, EntreesDesEssaisCoursesEtClassements) {
    EXPECT_EQ(LegendeTournoi(contexte.TournoiCourant), QStringLiteral("Open de PARIS 2003"));
    // Each circuit takes n + 1 indexes, n sessions and then a "-" separator, so circuit c, session
    // s sits at (c - 1) * (n + 1) + s; for Spa, session 2 that is 2 * 3 + 2 = 8.
    EXPECT_EQ(
        libelles(EntreesEssais(contexte), true),
        (QStringList{"1:1 ère séance de Monaco", "2:2 ème séance de Monaco", "3:-", "4:1 ère séance de Monza",
                     "5:2 ème séance de Monza", "6:-", "7:1 ère séance de Spa", "8:2 ème séance de Spa"}));
    // The last entry is index 9, Spa's trailing separator: it keeps its index but is hidden, so
    // the visible list above ends at 8.
    EXPECT_EQ(EntreesEssais(contexte).back().index, 9);
    EXPECT_FALSE(EntreesEssais(contexte).back().visible);
    EXPECT_EQ(libelles(EntreesCourses(contexte), true), (QStringList{"1:Monaco", "2:Monza", "3:Spa"}));
    // The circuits take indexes 1 to 3 and a separator takes 4; the three overall rankings follow
    // at 5, 6 and 7.
    EXPECT_EQ(libelles(EntreesClassements(contexte), true),
              (QStringList{"1:Monaco", "2:Monza", "3:Spa", "4:-", "5:Classement final", "6:Classement écurie",
                           "7:Classement essais"}));
}

TEST_F(MenusTest, EssaisNonChronometresSansEntree) {
    contexte.TournoiCourant.Essais = QStringLiteral("N0AM");
    // With this Essais code the trials menu is empty, with no separators either.
    EXPECT_TRUE(EntreesEssais(contexte).empty());
}

TEST_F(MenusTest, ChoixDUneSeance) {
    // The fifth entry is circuit 2, session 2, whose row exists.
    ChoisirSeance(contexte, 5);
    EXPECT_EQ(contexte.IDCircuitCourant, QString::number(ids[1]));
    EXPECT_EQ(contexte.SeanceCourante, 2);
    EXPECT_EQ(contexte.IDEssaisCourant, idEssais);
    // A session never opened starts with no row.
    ChoisirSeance(contexte, 7);
    EXPECT_EQ(contexte.IDCircuitCourant, QString::number(ids[2]));
    EXPECT_EQ(contexte.SeanceCourante, 1);
    EXPECT_EQ(contexte.IDEssaisCourant, 0);
}

TEST_F(MenusTest, ChoixDUnClassement) {
    const struct {
        int index;
        QString circuit;
        bool ecurie;
        bool essais;
    } cas[] = {{2, QString::number(ids[1]), false, false},
               {5, QString(), false, false},
               {6, QString(), true, false},
               {7, QString(), false, true}};
    for (const auto& c : cas) {
        // The circuit is set to a dummy value before each choice, so the check shows
        // ChoisirClassement writes it: the circuit's id for index 2, an empty string for the
        // overall rankings.
        contexte.IDCircuitCourant = QStringLiteral("x");
        ChoisirClassement(contexte, c.index);
        EXPECT_EQ(contexte.IDCircuitCourant, c.circuit) << c.index;
        EXPECT_EQ(contexte.ModeClassementEcurie, c.ecurie) << c.index;
        EXPECT_EQ(contexte.ModeClassementEssais, c.essais) << c.index;
    }
}

TEST(Menus, ArithmetiqueDesIndex) {
    const struct {
        int index, n, circuit, seance;
    } cas[] = {{1, 2, 1, 1}, {2, 2, 1, 2}, {4, 2, 2, 1}, {5, 2, 2, 2},
               {8, 2, 3, 2}, {1, 1, 1, 1}, {3, 1, 2, 1}, {13, 3, 4, 1}};
    for (const auto& c : cas) {
        // Each case is checked both ways, index to session and back; {13, 3, 4, 1} gives (4 - 1) *
        // (3 + 1) + 1 = 13.
        const SeanceMenu s = SeanceDeLIndex(c.index, c.n);
        EXPECT_EQ(s.positionCircuit, c.circuit) << c.index;
        EXPECT_EQ(s.seance, c.seance) << c.index;
        EXPECT_EQ(IndexMenuEssai(c.seance, c.circuit, c.n), c.index);
    }
}
