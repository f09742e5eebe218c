/*
 * Starts the main window from a freshly written ini file, answers the opening dialog and fills the
 * settings dialog through their widgets, then checks the tournament row those settings produced.
 * Trial results and six registered pilots are then inserted straight into the database. A race
 * sheet is opened from the Courses menu, past the table-count dialog, and saved, and each stored
 * score is compared with its expected value. Each modal dialog is driven by a zero-delay timer
 * queued before the call that opens it, so the timer's code runs inside that dialog's event loop.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "gui/config/frm_config.h"
#include "gui/races/frm_course.h"
#include "gui/races/frm_nb_tables.h"
#include "gui/shell/frm_gene.h"
#include "gui/shell/frm_ouverture.h"
#include "support/base_test.h"

using namespace bolidor;

namespace {

// A tournament created at start-up through the opening and settings dialogs, then a race sheet saved
// through the Courses menu in the same run: the stored points keep their tie-break fractions.
class PointsTournoiCree : public test::BaseTest {};

// Finds a named child widget and records a non-fatal failure carrying the name when it is missing.
// The pointer is returned as found.
template <typename T>
T* enfant(QWidget* w, const QString& nom) {
    T* e = w->findChild<T*>(nom);
    EXPECT_NE(e, nullptr) << nom.toStdString();
    return e;
}

// Open, teams of 3 kept apart, 9 per table, two circuits, scale N with both bonuses, pilot points 3,
// team points 2P, one session with graded trial points and the cumul bonus, a pot.
void regler(FrmConfig* c) {
    enfant<QLineEdit>(c, QStringLiteral("TxtNomOpen"))->setText(QStringLiteral("Paris"));
    enfant<QRadioButton>(c, QStringLiteral("OptTypeTournoi(0)"))->click();
    auto* circuits = enfant<QComboBox>(c, QStringLiteral("CboCircuits"));
    for (const QString& nom : {QStringLiteral("Monaco"), QStringLiteral("Monza")}) {
        const int i = circuits->findText(nom);
        circuits->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the
        // signal is emitted by hand to make the dialog take each circuit as picked.
        emit circuits->activated(i);
    }
    enfant<QRadioButton>(c, QStringLiteral("OptCoequipier(1)"))->click();
    // click() toggles a check box, so this box, ChkPactole, ChkPEPerso and ChkPointsEssais end up
    // checked only if they start unchecked. The two bonus boxes below use setChecked, which does
    // not depend on the starting state.
    enfant<QCheckBox>(c, QStringLiteral("ChkCoequipier(0)"))->click();
    enfant<QRadioButton>(c, QStringLiteral("OptNbJoueursTable(9)"))->click();
    enfant<QCheckBox>(c, QStringLiteral("ChkPactole"))->click();
    enfant<QRadioButton>(c, QStringLiteral("OptPoints(3)"))->click();
    enfant<QRadioButton>(c, QStringLiteral("OptPointPilote(2)"))->click();
    enfant<QLineEdit>(c, QStringLiteral("TxtPointPiloteAutre"))->setText(QStringLiteral("3"));
    enfant<QRadioButton>(c, QStringLiteral("OptPointEcurie(2)"))->click();
    enfant<QLineEdit>(c, QStringLiteral("TxtPointEcurieAutre"))->setText(QStringLiteral("2"));
    enfant<QCheckBox>(c, QStringLiteral("ChkPEPerso"))->click();
    enfant<QRadioButton>(c, QStringLiteral("OptNbEssais(1)"))->click();
    enfant<QRadioButton>(c, QStringLiteral("OptPointsEssais(1)"))->click();
    enfant<QCheckBox>(c, QStringLiteral("ChkPointsEssais"))->click();
    enfant<QCheckBox>(c, QStringLiteral("ChkPointPole"))->setChecked(true);
    enfant<QCheckBox>(c, QStringLiteral("ChkTourTete"))->setChecked(true);
    enfant<QPushButton>(c, QStringLiteral("CmdOk"))->click();
}

TEST_F(PointsTournoiCree, FeuilleEnregistreeGardeLesFractionsDeDepartage) {
    if (surServeur()) {
        GTEST_SKIP() << "the start-up reads a base file";
    }
    FrmGene fenetre(contexte);
    const QString chemin = cheminBase();
    // The fixture's connection is closed before start-up, which reaches the base through the
    // folder named in the ini file written below.
    base.fermer();
    const QString ini = dossier() + QStringLiteral("/t.ini");
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The ini gives the base's folder, not the file itself, and uses the test folder for
        // documents.
        f.write(QStringLiteral("[Chemin]\nBase=%1\nDocument=%2\n")
                    .arg(QFileInfo(chemin).absolutePath(), dossier())
                    .toUtf8());
    }
    // The opening dialog runs modally inside demarrer. This timer queues a second timer and then
    // clicks OK, so the second timer runs once the settings dialog is the active modal widget and
    // fills it through regler.
    QTimer::singleShot(0, [] {
        auto* o = qobject_cast<FrmOuverture*>(QApplication::activeModalWidget());
        ASSERT_NE(o, nullptr);
        QTimer::singleShot(0, [] { regler(qobject_cast<FrmConfig*>(QApplication::activeModalWidget())); });
        o->findChild<QPushButton*>(QStringLiteral("CmdOK"))->click();
    });
    ASSERT_TRUE(
        fenetre.demarrer({QStringLiteral("x"), QStringLiteral("/ini"), QStringLiteral("="), ini}, dossier()));
    // A nonzero id shows that start-up created and selected a tournament from the settings.
    ASSERT_NE(contexte.IDTournoiCourant, 0);
    const long long t = contexte.IDTournoiCourant;
    // Six columns are joined with spaces, so one comparison checks the whole stored configuration
    // against regler's choices, for example 9 per table, pilot points 3 and team points 2P.
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT Notation || ' ' || Tables || ' ' || Coequipier || ' ' || Essais || "
                              "' ' || PointPilote || ' ' || PointEcurie FROM Tournoi WHERE IDTournoi = ?"),
               {t})
            .toString(),
        QStringLiteral("NPL 9 3D C1DBT 3 2P"));
    const long long monaco =
        valeur(QStringLiteral("SELECT IDCircuit FROM Circuit WHERE OrdreCircuit = 1")).toLongLong();
    executer(QStringLiteral("INSERT INTO Essais (IDCircuit, Seance) VALUES (?, 1)"), {monaco});
    const long long s = valeur(QStringLiteral("SELECT MAX(IDEssais) FROM Essais")).toLongLong();
    const long long e1 = ecurie(QStringLiteral("Rouge"));
    const long long e2 = ecurie(QStringLiteral("Bleue"));
    // Pilots 1 to 3 join Rouge and 4 to 6 join Bleue. Each trial row has a Total equal to the
    // pilot's number, so the six trial totals all differ.
    for (int k = 1; k <= 6; ++k) {
        piloteInscrit(t, QStringLiteral("Pilote%1").arg(k), k, k <= 3 ? e1 : e2);
        executer(
            QStringLiteral("INSERT INTO EssaisPilote (IDPilote, IDEssais, IDCourse, IDTournoi, Minutes, "
                           "Secondes, Dixiemes, Temps, Coups, Pneus, Penalites, Erreurs, Total, Classement, "
                           "Points) VALUES (?, ?, ?, ?, 1, 0, 0, 6000, 20, 'D', 0, 0, ?, 0, 0)"),
            {k, s, monaco, t, k});
    }
    // Triggering the race entry first opens the table-count dialog modally, and this timer accepts
    // it as it stands.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<FrmNbTables*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        enfant<QPushButton>(d, QStringLiteral("CmdOk"))->click();
    });
    fenetre.menuCourses()->findChild<QAction*>(QStringLiteral("MnuCourse(1)"))->trigger();
    auto* f = fenetre.findChild<FrmCourse*>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(contexte.TournoiCourant.Notation, QStringLiteral("NPL"));
    for (int siege = 1; siege <= 6; ++siege) {
        auto* arrivee = enfant<QLineEdit>(f, QStringLiteral("TxtClassement(%1)").arg(siege));
        arrivee->clear();
        QTest::keyClicks(arrivee, QString::number(siege));
    }
    // Laps led are entered for seat 4 only, so it alone takes the most-laps-led bonus.
    QTest::keyClicks(enfant<QLineEdit>(f, QStringLiteral("TxtTourEnTete(4)")), QStringLiteral("3"));
    QTest::mouseClick(enfant<QPushButton>(f, QStringLiteral("CmdEnregistrer")), Qt::LeftButton);
    // Place, grid 1 (pole) and the most laps led (seat 4 alone) as the scale scores them.
    const double attendus[] = {10.02 + 1, 8.004, 6.0008, 5.00016 + 1, 4.000032, 3.0000064};
    // Each expected value has a whole part and a tie-break tail, and each tail is a fifth of the
    // one before it, from 0.02 down to 0.0000064. EXPECT_DOUBLE_EQ allows only a few units in the
    // last place, so any rounding of those tails in storage fails the check.
    for (int k = 1; k <= 6; ++k) {
        EXPECT_DOUBLE_EQ(
            valeur(QStringLiteral("SELECT Points FROM Course WHERE Classement = ?"), {k}).toDouble(),
            attendus[k - 1])
            << "place " << k;
    }
}

}  // namespace
