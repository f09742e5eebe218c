// What saving a race sheet again changes in the final and team rankings, and when it is asked.
#include <gtest/gtest.h>

#include "core/races/feuille_course.h"
#include "core/races/historique.h"
#include "core/races/placement.h"
#include "core/races/tableau_historique.h"
#include "core/rankings/effet_correction.h"
#include "support/course_test.h"

namespace bolidor::test {
namespace {

class EffetCorrectionTest : public CourseTest {
  protected:
    // Four pilots seated at one table of Monaco (grid = number), scale C without trial points:
    // Pilote1 in Rouge, Pilote2 and Pilote3 in Bleue, Pilote4 without a team. Spa comes after.
    void SetUp() override {
        CourseTest::SetUp();
        regler(QStringLiteral("2"), QStringLiteral("C"), QStringLiteral("C2PT"));
        rouge = ecurie(QStringLiteral("Rouge"));
        bleue = ecurie(QStringLiteral("Bleue"));
        pilotesEssais(4, {rouge, bleue, bleue, 0});
        fixerTables(1, 4);
        PlacerPilotes(contexte);
        spa = circuit(idTournoi, QStringLiteral("Spa"), 2);
        invites.messages.clear();
    }

    static SaisieTable arrivees(const QStringList& places) {
        SaisieTable t;
        t.table = 1;
        for (int k = 1; k <= places.size(); ++k) {
            SaisieSiege s;
            s.idPilote = k;
            s.ordre = k;
            s.classement = places.at(k - 1);
            t.sieges.push_back(s);
        }
        return t;
    }

    // Spa seated at one table; Pilote3 placed first with 4 points when saved is true.
    void seaterSpa(bool saved) {
        const long long ecuries[] = {rouge, bleue, bleue, 0};
        for (int k = 1; k <= 4; ++k) {
            const bool gagnant = saved && k == 3;
            executer(
                QStringLiteral("INSERT INTO Course (IDCourse, IDPilote, IDEcurie, TableCourse, OrdreTable, "
                               "Classement, Points) VALUES (?, ?, ?, 1, ?, ?, ?)"),
                {spa, k, ecuries[k - 1], k, gagnant ? 1 : 0, gagnant ? 4.0 : 0.0});
        }
    }

    RaisonCorrection raison(long long circuit) { return RaisonDeCorrection(base, idTournoi, circuit, 1); }

    long long corrections() {
        return compter(QStringLiteral("Historique"), QStringLiteral("Genre = ?"), {kGenreCorrection});
    }

    long long rouge = 0;
    long long bleue = 0;
    long long spa = 0;
};

// Monaco 1-2-3-4 then Spa won by Pilote3; swapping the first two of Monaco swaps Pilote1 and Pilote2
// in the final ranking and moves both teams' totals without moving their places.
TEST_F(EffetCorrectionTest, ApercuPuisEnregistrementDUnEchangeDeDeuxPilotes) {
    ASSERT_TRUE(EnregistrerTable(contexte, arrivees({"1", "2", "3", "4"})));
    seaterSpa(true);
    const SaisieTable correction = arrivees({"2", "1", "3", "4"});

    const EffetCorrection effet = ApercuCorrection(contexte, correction);
    ASSERT_TRUE(effet.calcule);
    EXPECT_TRUE(effet.raison.courseSuivante);
    const QString attendu = QStringLiteral(
        "Classement final : Pilote2 3e → 1er (6 → 10 pts), Pilote1 1er → 3e (10 → 6 pts) ; "
        "Classement des écuries : Bleue 1er (14 → 18 pts), Rouge 2e (10 → 6 pts)");
    EXPECT_EQ(TexteChangements(effet.changements), attendu);
    ASSERT_EQ(effet.changements.size(), 4U);
    EXPECT_TRUE(effet.changements[2].ecurie);
    // The preview keeps nothing.
    EXPECT_DOUBLE_EQ(colonneCourse(1, QStringLiteral("Points")).toDouble(), 10.02);
    EXPECT_DOUBLE_EQ(colonneCourse(2, QStringLiteral("Points")).toDouble(), 6.004);
    EXPECT_EQ(corrections(), 0);
    EXPECT_TRUE(invites.messages.empty());

    // The save keeps the same list in the history, beside the sheet's own event.
    ASSERT_TRUE(EnregistrerTable(contexte, correction));
    EXPECT_DOUBLE_EQ(colonneCourse(2, QStringLiteral("Points")).toDouble(), 10.02);
    const std::vector<VersionHistorique> versions = HistoriqueTable(base, idCircuit, 1);
    ASSERT_FALSE(versions.empty());
    const VersionHistorique& derniere = versions.back();
    EXPECT_EQ(derniere.evenement.genre, kGenreCorrection);
    EXPECT_EQ(derniere.evenement.resume, attendu);
    EXPECT_FALSE(VersionRetablissable(derniere));
    const TableauVersion tableau = TableauDeVersion(derniere);
    ASSERT_EQ(tableau.cases.size(), 4U);
    EXPECT_EQ(tableau.cases[0], (QStringList{"Final", "Pilote2", "3e → 1er", "6 → 10"}));
    EXPECT_EQ(tableau.changees[3], (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(tableau.avant[0].at(2), QStringLiteral("3e"));

    // Saved again as it stands: nothing moves, nothing more is recorded.
    EXPECT_TRUE(ApercuCorrection(contexte, correction).changements.empty());
    ASSERT_TRUE(EnregistrerTable(contexte, correction));
    EXPECT_EQ(corrections(), 1);
}

TEST_F(EffetCorrectionTest, QuandLaConfirmationEstDemandee) {
    ASSERT_TRUE(EnregistrerTable(contexte, arrivees({"1", "2", "3", "4"})));
    const auto demandee = [this](long long circuit) { return raison(circuit).aDemander(); };
    EXPECT_FALSE(demandee(idCircuit)) << "nothing after the race";

    seaterSpa(false);
    EXPECT_FALSE(demandee(idCircuit)) << "the next race only seated";
    executer(QStringLiteral("UPDATE Course SET Abandon = 'F' WHERE IDCourse = ? AND IDPilote = 4"), {spa});
    EXPECT_TRUE(raison(idCircuit).courseSuivante) << "a sheet of the next race saved";
    EXPECT_FALSE(demandee(spa)) << "an earlier race does not count";
    executer(QStringLiteral("DELETE FROM Course WHERE IDCourse = ?"), {spa});

    // A race ranking printed does not count; the final one does, once the table was saved before it.
    contexte.IDCircuitCourant = QString::number(idCircuit);
    NoterImpressionDuClassement(contexte);
    EXPECT_EQ(MomentImpressionClassement(base, idTournoi), QString());
    contexte.IDCircuitCourant.clear();
    NoterImpressionDuClassement(contexte);
    contexte.IDCircuitCourant = QString::number(idCircuit);
    EXPECT_FALSE(MomentImpressionClassement(base, idTournoi).isEmpty());
    executer(QStringLiteral("UPDATE Course SET Moment = '2026-01-01T10:00:00' WHERE IDCourse = ?"),
             {idCircuit});
    EXPECT_TRUE(raison(idCircuit).imprimeDepuis) << "printed since the table was saved";
    EXPECT_FALSE(raison(idCircuit).courseSuivante);

    executer(
        QStringLiteral("UPDATE Parametre SET ParInfoT = '2025-06-01T09:00:00' WHERE ParCode = "
                       "'CLASSEMENT_IMPRIME'"));
    EXPECT_FALSE(demandee(idCircuit)) << "saved again since the print";

    // A table never saved was not in the printed ranking.
    executer(QStringLiteral("UPDATE Course SET Classement = 0, Points = 0 WHERE IDCourse = ?"), {idCircuit});
    executer(
        QStringLiteral("UPDATE Parametre SET ParInfoT = '2027-01-01T09:00:00' WHERE ParCode = "
                       "'CLASSEMENT_IMPRIME'"));
    EXPECT_FALSE(demandee(idCircuit)) << "first save of the table";
    // Nothing asked, nothing computed.
    EXPECT_FALSE(ApercuCorrection(contexte, arrivees({"2", "1", "3", "4"})).calcule);
}

}  // namespace
}  // namespace bolidor::test
