#include <gtest/gtest.h>

#include "core/config/creation_tournoi.h"
#include "core/races/feuille_course.h"
#include "core/races/placement.h"
#include "core/shell/menus.h"
#include "support/course_test.h"

namespace bolidor::test {
namespace {

// A tournament created by the configuration dialog, then raced in the same run of the program, on the
// same connection to the base.
class PointsTournoiCree : public CourseTest {
  protected:
    // Open, teams of 3 kept apart, 9 pilots per table, two circuits, scale N with both bonuses, pilot
    // points 3, team points 2 per pilot, one timed session with graded trial points and their bonus,
    // a pot: the choices as the dialog's tabs give them.
    static ChoixTournoi choixDuDialogue() {
        ChoixTournoi c;
        c.Nom = QStringLiteral("Lyon");
        c.Annee = QStringLiteral("2026");
        c.Genre = GenreTournoi::Open;
        AppliquerDefautsGenre(&c, GenreTournoi::Open);
        c.TailleEcurie = TailleEcurieChoix::Trois;
        c.PasCoequipierMemeTable = true;
        c.JoueursParTable = 9;
        c.Circuits = {{QStringLiteral("Monaco"), 1}, {QStringLiteral("Monza"), 2}};
        c.Bareme = BaremeChoix::N;
        c.BonusPole = true;
        c.BonusToursEnTete = true;
        c.PointPilote = PointsChoix::Autre;
        c.PointPiloteAutre = QStringLiteral("3");
        c.PointEcurie = PointsChoix::Autre;
        c.PointEcurieAutre = QStringLiteral("2");
        c.PointsEcuriePersonnels = true;
        c.Seances = SeancesChoix::Une;
        c.PointsEssais = PointsEssaisChoix::Degrade;
        c.BonusCumulEssais = true;
        c.Pactole = true;
        c.PactoleTexte = QStringLiteral("88");
        return c;
    }

    // Creates the tournament as the dialog's OK does, then makes it current as the main window does.
    void creer() {
        const ResultatCreation r = EnregistrerTournoi(base, invites, choixDuDialogue());
        ASSERT_TRUE(r.enregistre) << invites.textesAffiches().join(u'\n').toStdString();
        contexte.IDTournoiCourant = r.IDTournoi;
        ASSERT_TRUE(ChargerTournoiCourant(contexte));
        ASSERT_EQ(contexte.TabCircuits.size(), 2U);
        idTournoi = r.IDTournoi;
        idCircuit = contexte.TabCircuits.front().IDCircuit.toLongLong();
        contexte.IDCircuitCourant = contexte.TabCircuits.front().IDCircuit;
    }
};

TEST_F(PointsTournoiCree, LesFeuillesGardentLaFractionDesPlacesDansLaMemeSeance) {
    creer();
    ASSERT_EQ(
        valeur(QStringLiteral("SELECT Notation FROM Tournoi WHERE IDTournoi = ?"), {idTournoi}).toString(),
        QStringLiteral("NPL"));
    pilotesEssais(9);
    fixerTables(1, 9);
    ASSERT_TRUE(PlacerPilotes(contexte).place);
    invites.messages.clear();

    // Places by grid: the pole wins, grid 4 is 4th and leads the most laps, grid 6 is 6th.
    SaisieTable t;
    t.table = 1;
    for (const LigneTable& l : ChargerTable(contexte, 1)) {
        SaisieSiege s;
        s.idPilote = l.idPilote;
        s.ordre = l.ordre;
        s.classement = QString::number(l.ordre);
        s.toursEnTete = l.ordre == 4 ? QStringLiteral("5") : QStringLiteral("1");
        t.sieges.push_back(s);
    }
    ASSERT_EQ(t.sieges.size(), 9U);
    const auto points = [this](int grille) {
        return valeur(QStringLiteral("SELECT Points FROM Course WHERE IDCourse = ? AND OrdreTable = ?"),
                      {idCircuit, grille})
            .toDouble();
    };
    // Twice: a second save of the same sheet scores the same.
    for (int fois = 1; fois <= 2; ++fois) {
        SCOPED_TRACE(fois);
        ASSERT_TRUE(EnregistrerTable(contexte, t)) << invites.textesAffiches().join(u'\n').toStdString();
        EXPECT_DOUBLE_EQ(points(1), 11.02);      // 10 + 0.02 + the pole
        EXPECT_DOUBLE_EQ(points(4), 6.00016);    // 5 + 0.00016 + the laps led
        EXPECT_DOUBLE_EQ(points(6), 3.0000064);  // 3 + 0.0000064
        EXPECT_DOUBLE_EQ(points(8), 1.000000256);
        EXPECT_DOUBLE_EQ(points(9), 0);
    }
}

}  // namespace
}  // namespace bolidor::test
