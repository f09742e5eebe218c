/*
 * Drives the statistics window over a small tournament: one circuit, two pilots of one team, and
 * one race sheet each, the second ending in retirement M. Tests set criteria through the combo
 * boxes as a user would. They then validate and read the result list, the average labels and the
 * chart. Helpers find widgets by objectName, so these tests follow any renaming in the window.
 */
#include <gtest/gtest.h>

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "gui/statistics/frm_stat.h"
#include "gui/statistics/graphique_stat.h"
#include "support/courses_test.h"

namespace bolidor::test {
namespace {

class FrmStatTest : public CoursesTest {
  protected:
    void SetUp() override {
        CoursesTest::SetUp();
        const long long t = tournoi();
        const long long c = circuit(t, QStringLiteral("Monaco"), 1);
        const long long rouge = ecurie(QStringLiteral("Rouge"));
        piloteInscrit(t, QStringLiteral("Alpha"), 1, rouge);
        piloteInscrit(t, QStringLiteral("Bravo"), 2, rouge);
        // Sheet 1 has tyre wear 2; sheet 2 has tyre 3 and 1 in the last slot, which gives the
        // averages checked later: (2 + 3) / 2 = 2.5 for Pneu and (0 + 1) / 2 = 0.5 for Stand.
        course({.circuit = c, .numero = 1, .grille = 1, .place = 1, .usures = {2, 0, 0, 0, 0, 0, 0}});
        course({.circuit = c,
                .numero = 2,
                .grille = 2,
                .abandon = QStringLiteral("M"),
                .usures = {3, 0, 0, 0, 0, 0, 1}});
        // The rows exist and the tournament is current before the window is built, and the checks
        // below expect them in its lists.
        rendreCourant(t);
        frm = std::make_unique<FrmStat>(contexte);
        // Shown so that isVisible on child labels can be true; children of a hidden window always
        // report not visible.
        frm->show();
    }

    QComboBox* liste(const QString& nom) { return frm->findChild<QComboBox*>(nom); }
    QTreeWidget* vue(const QString& nom) { return frm->findChild<QTreeWidget*>(nom); }
    QString libelle(int i) {
        // The labels follow the usures order: 0 is Pneu, 5 TdR, 6 Stand.
        return frm->findChild<QLabel*>(QStringLiteral("LblMoyenne(%1)").arg(i))->text();
    }

    // A choice made by the user, as a click in the open list gives it.
    static void choisir(QComboBox* c, int index) {
        c->setCurrentIndex(index);
        // setCurrentIndex never emits activated, the signal that carries a user's pick, so it is
        // emitted here by hand.
        emit c->activated(index);
    }

    std::unique_ptr<FrmStat> frm;
};

TEST_F(FrmStatTest, ListesDeDepartEtCriteresExclusifs) {
    // Tables of 10: "Tous" and 1 to 10.
    EXPECT_EQ(liste(QStringLiteral("CboDepart(1)"))->count(), 11);
    // No retirement filter is set by default.
    EXPECT_EQ(liste(QStringLiteral("CboCasse"))->currentText(), QStringLiteral("Aucune"));
    EXPECT_EQ(liste(QStringLiteral("CboPilote"))->itemText(0), QStringLiteral("Tous"));
    EXPECT_EQ(libelle(5), QStringLiteral("TdR :"));

    // Arrival and retirement criteria exclude each other: picking a retirement resets
    // CboArrivée(0) to index 0, and then picking an arrival resets the retirement.
    choisir(liste(QStringLiteral("CboArrivée(0)")), 1);
    choisir(liste(QStringLiteral("CboCasse")), 4);
    EXPECT_EQ(liste(QStringLiteral("CboArrivée(0)"))->currentIndex(), 0);
    choisir(liste(QStringLiteral("CboArrivée(1)")), 2);
    EXPECT_EQ(liste(QStringLiteral("CboCasse"))->currentIndex(), 0);
}

TEST_F(FrmStatTest, LaSelectionListeChaquePiloteUneFoisEtTousNAjouteRien) {
    QTreeWidget* selection = vue(QStringLiteral("LvwSelection"));
    // From the keyboard, an arrow opens the list rather than adding every pilot it passes.
    QComboBox* pilote = liste(QStringLiteral("CboPilote"));
    QTest::keyClick(pilote, Qt::Key_Down);
    EXPECT_EQ(pilote->currentIndex(), 0);
    // The popup is closed so that later events reach the window rather than the open list.
    pilote->hidePopup();
    EXPECT_EQ(selection->topLevelItemCount(), 0);
    // Picking Tous in pilot, team or championship adds nobody.
    choisir(pilote, 0);
    choisir(liste(QStringLiteral("CboEcurie")), 0);
    choisir(liste(QStringLiteral("CboChampionnat")), 0);
    EXPECT_EQ(selection->topLevelItemCount(), 0);
    // Team 1, Rouge, adds both its pilots; picking pilot 2 afterwards does not add Bravo again,
    // hence two rows.
    choisir(liste(QStringLiteral("CboEcurie")), 1);
    choisir(liste(QStringLiteral("CboPilote")), 2);
    ASSERT_EQ(selection->topLevelItemCount(), 2);
    EXPECT_EQ(selection->topLevelItem(1)->text(0), QStringLiteral("Bravo"));
    EXPECT_EQ(selection->topLevelItem(1)->text(1), QStringLiteral("Rouge"));
    // Each row keeps a key in UserRole; for Bravo it is P2.
    EXPECT_EQ(selection->topLevelItem(1)->data(0, Qt::UserRole).toString(), QStringLiteral("P2"));

    // Delete takes a pilot out of the selection.
    selection->setCurrentItem(selection->topLevelItem(0));
    // Row 0 is Alpha, so Delete on it leaves Bravo alone.
    QTest::keyClick(selection, Qt::Key_Delete);
    ASSERT_EQ(selection->topLevelItemCount(), 1);
    EXPECT_EQ(selection->topLevelItem(0)->text(0), QStringLiteral("Bravo"));
}

TEST_F(FrmStatTest, ValiderMontreLesFeuillesEtLesMoyennesPuisRAZ) {
    // Return in the circuit list runs the query as Valider does; the default criteria match both
    // sheets.
    QTest::keyClick(liste(QStringLiteral("CboCircuit")), Qt::Key_Return);
    QTreeWidget* resultat = vue(QStringLiteral("LvwResultat"));
    ASSERT_EQ(resultat->topLevelItemCount(), 2);
    // Column 9 of sheet 2 spells the retirement code M as Moteur.
    EXPECT_EQ(resultat->topLevelItem(1)->text(9), QStringLiteral("Moteur"));
    auto* cadre = frm->findChild<QGroupBox*>(QStringLiteral("FraMoyenne"));
    // Words follow the counts: the chart test shows the singular forms for one sheet and one
    // pilot.
    EXPECT_EQ(cadre->title(), QStringLiteral("Moyenne sur 2 feuilles de course, 2 pilotes"));
    EXPECT_EQ(libelle(0), QStringLiteral("Pneu : 2,50"));
    EXPECT_EQ(libelle(6), QStringLiteral("Stand : 0,50"));
    auto* aucun = frm->findChild<QLabel*>(QStringLiteral("LblResultat"));
    EXPECT_FALSE(aucun->isVisible());

    // Tyre choice 3 matches neither sheet, so validating clears the list, turns the title back to
    // plain Moyenne, shows the no-result label and hides the averages.
    choisir(liste(QStringLiteral("CboPneu")), 3);
    frm->findChild<QPushButton*>(QStringLiteral("CmdValider"))->click();
    EXPECT_EQ(resultat->topLevelItemCount(), 0);
    EXPECT_EQ(cadre->title(), QStringLiteral("Moyenne"));
    EXPECT_TRUE(aucun->isVisible());
    EXPECT_FALSE(frm->findChild<QLabel*>(QStringLiteral("LblMoyenne(0)"))->isVisible());

    // Escape in the selection list resets every list and empties the selection; the no-result
    // label stays shown after it.
    choisir(liste(QStringLiteral("CboEcurie")), 1);
    QTest::keyClick(vue(QStringLiteral("LvwSelection")), Qt::Key_Escape);
    EXPECT_EQ(liste(QStringLiteral("CboPneu"))->currentIndex(), 0);
    EXPECT_EQ(vue(QStringLiteral("LvwSelection"))->topLevelItemCount(), 0);
    EXPECT_EQ(libelle(5), QStringLiteral("Tdr : "));
    EXPECT_TRUE(aucun->isVisible());
}

// The bar sets the chart draws: their names and first bars (the tyre averages).
std::vector<std::pair<QString, double>> Barres(GraphiqueStat* graphique) {
    std::vector<std::pair<QString, double>> barres;
    for (QAbstractSeries* s : graphique->chart()->series()) {
        for (QBarSet* b : static_cast<QBarSeries*>(s)->barSets()) {
            // One pair per bar set, taken series by series and then set by set, so comparisons
            // depend on that order.
            barres.emplace_back(b->label(), b->at(0));
        }
    }
    return barres;
}

TEST_F(FrmStatTest, LeGraphiqueMontreLaReponseEtLaCompareAvecLaPrecedente) {
    auto* graphique = frm->findChild<GraphiqueStat*>(QStringLiteral("GrfMoyenne"));
    auto* comparer = frm->findChild<QCheckBox*>(QStringLiteral("ChkComparer"));
    auto* image = frm->findChild<QPushButton*>(QStringLiteral("CmdImage"));
    ASSERT_NE(graphique, nullptr);
    // Before any answer there is nothing to compare with or to save.
    EXPECT_FALSE(comparer->isEnabled());
    EXPECT_FALSE(image->isEnabled());

    frm->Valider();
    const QString deux = QStringLiteral("Moyenne sur 2 feuilles de course, 2 pilotes");
    const QString une = QStringLiteral("Moyenne sur 1 feuille de course, 1 pilote");
    EXPECT_EQ(graphique->chart()->title(), deux);
    using Barre = std::pair<QString, double>;
    // One bar set for the only answer, labelled with its full caption, with first bar 2.5 = (2 +
    // 3) / 2.
    EXPECT_EQ(Barres(graphique), (std::vector<Barre>{{deux, 2.5}}));

    // Only the engine retirement: one sheet with Pneu 3, then both answers side by side.
    choisir(liste(QStringLiteral("CboCasse")), 4);
    frm->Valider();
    // Sheet 2 alone, tyre 3; having a previous answer is what enables the comparison box.
    EXPECT_EQ(Barres(graphique), (std::vector<Barre>{{une, 3.0}}));
    ASSERT_TRUE(comparer->isEnabled());
    comparer->setChecked(true);
    // Side by side, each caption in short so that both fit under the chart.
    EXPECT_EQ(Barres(graphique),
              (std::vector<Barre>{{QStringLiteral("Précédente : 2 feuilles, 2 pilotes"), 2.5},
                                  {QStringLiteral("Actuelle : 1 feuille, 1 pilote"), 3.0}}));
    comparer->setChecked(false);
    // Unchecking goes back to the current answer alone.
    EXPECT_EQ(Barres(graphique).size(), 1U);
    // A reset empties the chart as it empties the list.
    frm->RAZ();
    EXPECT_TRUE(Barres(graphique).empty());

    // Nothing found: no bars and no image to save.
    choisir(liste(QStringLiteral("CboPneu")), 3);
    frm->Valider();
    // Tyre choice 3 matches no sheet.
    EXPECT_TRUE(Barres(graphique).empty());
    EXPECT_FALSE(image->isEnabled());
}

TEST_F(FrmStatTest, LImageDuGraphiqueEstUnPngOuUnMessage) {
    // Circuit index 1 and retirement index 4 come back as "Monaco" and "casse Moteur" in the image
    // title.
    choisir(liste(QStringLiteral("CboCircuit")), 1);
    choisir(liste(QStringLiteral("CboCasse")), 4);
    frm->Valider();
    // Criteria changed after the answer do not change its title.
    choisir(liste(QStringLiteral("CboPneu")), 1);
    // TitreImage stacks the tournament name, the criteria and the answer's caption on three lines,
    // all taken as they were at the last Valider.
    EXPECT_EQ(frm->TitreImage(),
              QStringLiteral(
                  "Open de PARIS 2003\nMonaco, casse Moteur\nMoyenne sur 1 feuille de course, 1 pilote"));
    EXPECT_TRUE(frm->findChild<QPushButton*>(QStringLiteral("CmdImage"))->isEnabled());
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("stat.png"));
    // A writable temporary path gives a PNG more than 100 pixels wide, and no message.
    ASSERT_TRUE(frm->EnregistrerImage(chemin));
    QImage lue;
    ASSERT_TRUE(lue.load(chemin, "PNG"));
    EXPECT_GT(lue.width(), 100);
    EXPECT_TRUE(invites.messages.empty());
    // The window keeps its own title.
    EXPECT_EQ(frm->findChild<GraphiqueStat*>(QStringLiteral("GrfMoyenne"))->chart()->title(),
              QStringLiteral("Moyenne sur 1 feuille de course, 1 pilote"));

    // A file in a folder that does not exist fails: false, and exactly one message starting with
    // the failure text.
    EXPECT_FALSE(frm->EnregistrerImage(dossier.filePath(QStringLiteral("absent/stat.png"))));
    ASSERT_EQ(invites.messages.size(), 1U);
    EXPECT_TRUE(invites.messages[0].texte.startsWith(QStringLiteral("L'image n'a pas pu être enregistrée")));
}

}  // namespace
}  // namespace bolidor::test
