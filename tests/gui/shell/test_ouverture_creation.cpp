/*
 * Tests tournament creation from FrmOuverture, whose OK opens the FrmConfig dialog modally. Since
 * that modal loop blocks the click, each test first queues a zero-delay timer that finds the
 * active modal FrmConfig and drives its widgets by object name. The checks cover a creation
 * becoming the current tournament, with FrmGene menus after reconstruire(), and cancelling the
 * configuration returning Rejected from the menu or FrmOuverture::Quitter at start-up, with no row
 * created. They also check that the configuration held in contexte.TournoiCourant matches the row
 * read back with ChargerConfigTournoi.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "core/config/config_tournoi.h"
#include "gui/config/frm_config.h"
#include "gui/shell/frm_gene.h"
#include "gui/shell/frm_ouverture.h"
#include "support/base_test.h"

using namespace bolidor;
using bolidor::test::BaseTest;

namespace {

class OuvertureCreationTest : public BaseTest {
  protected:
    // Runs the action on the configuration dialog as soon as it is shown modally.
    static void quandConfigApparait(std::function<void(FrmConfig*)> action) {
        // The timer must be queued before the click that opens the dialog; it fires inside the
        // modal event loop. ASSERT_NE in the lambda only returns from the lambda, so the action is
        // skipped when no FrmConfig is active.
        QTimer::singleShot(0, [action] {
            auto* config = qobject_cast<FrmConfig*>(QApplication::activeModalWidget());
            ASSERT_NE(config, nullptr);
            action(config);
        });
    }

    // Fills in an Open named "Paris" with three circuits and confirms. setCurrentIndex does not
    // emit activated, which Qt sends only for user choices, so the signal is emitted to add each
    // circuit.
    static void creerParis(FrmConfig* config) {
        config->findChild<QLineEdit*>(QStringLiteral("TxtNomOpen"))->setText(QStringLiteral("Paris"));
        config->findChild<QRadioButton*>(QStringLiteral("OptTypeTournoi(0)"))->click();
        auto* circuits = config->findChild<QComboBox*>(QStringLiteral("CboCircuits"));
        for (const QString& nom :
             {QStringLiteral("Monaco"), QStringLiteral("Monza"), QStringLiteral("Silverstone")}) {
            const int i = circuits->findText(nom);
            circuits->setCurrentIndex(i);
            emit circuits->activated(i);
        }
        config->findChild<QPushButton*>(QStringLiteral("CmdOk"))->click();
    }
};

}  // namespace

TEST_F(OuvertureCreationTest, PremiereCreationRendLeTournoiCourantEtConstruitLesMenus) {
    FrmGene fenetre(contexte);
    // With no tournament in the base the creation option is preset, so OK goes straight to the
    // configuration dialog.
    FrmOuverture ouverture(contexte, &fenetre);
    quandConfigApparait(&OuvertureCreationTest::creerParis);
    ouverture.findChild<QPushButton*>(QStringLiteral("CmdOK"))->click();
    EXPECT_EQ(ouverture.result(), QDialog::Accepted);
    ASSERT_NE(contexte.IDTournoiCourant, 0);
    fenetre.reconstruire();
    // The name is stored in capitals and the year is the current one.
    EXPECT_EQ(fenetre.windowTitle(), QStringLiteral("Open de PARIS %1").arg(QDate::currentDate().year()));
    EXPECT_EQ(fenetre.menuCourses()->actions().size(), 4);  // the hidden template and three circuits
    // Creating a tournament writes no Essais rows.
    EXPECT_EQ(compter(QStringLiteral("Essais")), 0);
}

TEST_F(OuvertureCreationTest, AnnulerLaConfigurationRevientAuTournoiOuvertSinonArreteLeProgramme) {
    const long long paris = tournoi();
    struct Cas {
        const char* quoi;
        long long ouvert;  // the tournament open when the dialog is shown; 0 at start-up
        int option;
        bool parEchap;
        int resultat;
    };
    // Each case sets the tournament open before the dialog (0 at start-up), the option chosen (new
    // management or new year) and whether FrmConfig is left by Escape or Annuler.
    const Cas cas[] = {
        {"nouvelle gestion depuis le menu, Annuler", paris, 0, false, QDialog::Rejected},
        {"nouvelle année depuis le menu, Echap", paris, 1, true, QDialog::Rejected},
        {"nouvelle gestion au démarrage, Annuler", 0, 0, false, FrmOuverture::Quitter},
        {"nouvelle année au démarrage, Echap", 0, 1, true, FrmOuverture::Quitter},
    };
    for (const Cas& k : cas) {
        // The current id is set before constructing FrmOuverture, which reads it to tell start-up
        // (0) from a call from the menu.
        contexte.IDTournoiCourant = k.ouvert;
        FrmOuverture ouverture(contexte);
        ouverture.findChild<QRadioButton*>(QStringLiteral("OptOuveture(%1)").arg(k.option))->click();
        const bool parEchap = k.parEchap;
        quandConfigApparait([parEchap](FrmConfig* config) {
            if (parEchap) {
                QTest::keyClick(config, Qt::Key_Escape);
            } else {
                config->findChild<QPushButton*>(QStringLiteral("CmdAnnuler"))->click();
            }
        });
        ouverture.findChild<QPushButton*>(QStringLiteral("CmdOK"))->click();
        // From the menu a cancelled configuration gives Rejected; at start-up it gives
        // FrmOuverture::Quitter.
        EXPECT_EQ(ouverture.result(), k.resultat) << k.quoi;
        // The current tournament is left as it was, paris or 0.
        EXPECT_EQ(contexte.IDTournoiCourant, k.ouvert) << k.quoi;
    }
    // Only the row made by tournoi() exists: no case created a tournament.
    EXPECT_EQ(compter(QStringLiteral("Tournoi")), 1);
}

TEST_F(OuvertureCreationTest, AnnulerDepuisLeMenuGardeLeTournoiCourant) {
    const long long paris = tournoi();
    contexte.IDTournoiCourant = paris;
    FrmOuverture ouverture(contexte);
    auto* annuler = ouverture.findChild<QPushButton*>(QStringLiteral("CmdAnnuler"));
    // Cancel is enabled only when a tournament is already open.
    ASSERT_TRUE(annuler->isEnabled());
    annuler->click();
    // Cancelling the opening dialog itself keeps the open tournament current.
    EXPECT_EQ(ouverture.result(), QDialog::Rejected);
    EXPECT_EQ(contexte.IDTournoiCourant, paris);
}

// The settings in memory after a creation by the dialog are those of the new row, so that the race
// sheets saved in the same run score by them.
TEST_F(OuvertureCreationTest, LeTournoiCreeEnMemoireEstCeluiDeLaBase) {
    FrmGene fenetre(contexte);
    FrmOuverture ouverture(contexte, &fenetre);
    // Sets many scoring options at once so that any field dropped between the dialog and memory
    // shows up in the comparisons below.
    quandConfigApparait([](FrmConfig* config) {
        config->findChild<QLineEdit*>(QStringLiteral("TxtNomOpen"))->setText(QStringLiteral("Lyon"));
        config->findChild<QRadioButton*>(QStringLiteral("OptTypeTournoi(0)"))->click();
        for (const char* nom :
             {"OptCoequipier(1)", "OptNbJoueursTable(9)", "OptPoints(3)", "OptPointPilote(2)",
              "OptPointEcurie(2)", "OptNbEssais(1)", "OptPointsEssais(1)"}) {
            config->findChild<QRadioButton*>(QString::fromLatin1(nom))->click();
        }
        for (const char* nom : {"ChkCoequipier(0)", "ChkPointPole", "ChkTourTete", "ChkPEPerso",
                                "ChkPointsEssais", "ChkPactole"}) {
            config->findChild<QCheckBox*>(QString::fromLatin1(nom))->setChecked(true);
        }
        config->findChild<QLineEdit*>(QStringLiteral("TxtPointPiloteAutre"))->setText(QStringLiteral("3"));
        config->findChild<QLineEdit*>(QStringLiteral("TxtPointEcurieAutre"))->setText(QStringLiteral("2"));
        config->findChild<QLineEdit*>(QStringLiteral("TxtPactole"))->setText(QStringLiteral("88"));
        auto* circuits = config->findChild<QComboBox*>(QStringLiteral("CboCircuits"));
        for (const QString& nom : {QStringLiteral("Monaco"), QStringLiteral("Monza")}) {
            const int i = circuits->findText(nom);
            circuits->setCurrentIndex(i);
            emit circuits->activated(i);
        }
        config->findChild<QPushButton*>(QStringLiteral("CmdOk"))->click();
    });
    ouverture.findChild<QPushButton*>(QStringLiteral("CmdOK"))->click();
    ASSERT_EQ(ouverture.result(), QDialog::Accepted);
    ASSERT_NE(contexte.IDTournoiCourant, 0);
    // The window is rebuilt as after a real creation before memory is compared.
    fenetre.reconstruire();
    ConfigTournoi lu;
    // Reads the new row back from the base as the reference for each field.
    ASSERT_TRUE(ChargerConfigTournoi(base, contexte.IDTournoiCourant, &lu));
    EXPECT_EQ(lu.Notation, QStringLiteral("NPL"));
    // Each field held in contexte.TournoiCourant must equal the stored one, as race sheets saved
    // in the same run are scored from memory.
    const ConfigTournoi& memoire = contexte.TournoiCourant;
    EXPECT_EQ(memoire.Notation, lu.Notation);
    EXPECT_EQ(memoire.Essais, lu.Essais);
    EXPECT_EQ(memoire.Tables, lu.Tables);
    EXPECT_EQ(memoire.Coequipier, lu.Coequipier);
    EXPECT_EQ(memoire.PointPilote, lu.PointPilote);
    EXPECT_EQ(memoire.PointEcurie, lu.PointEcurie);
    EXPECT_EQ(memoire.Pactole, lu.Pactole);
}
