/*
 * Checks the ranking windows opened from the main window's menu, a single race's ranking with its
 * numeric sort and spreadsheet export, and how the window behaves when its totals cannot be
 * written. SetUp builds a two-circuit tournament with three pilots, two in team Rouge and one
 * without a team, and three race rows on Monaco. ligne reads every column of one row as text, and
 * fenetreOuverte returns the active MDI child when it has the requested type.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>

#include "core/platform/ini_file.h"
#include "gui/platform/liste.h"
#include "gui/rankings/frm_classement.h"
#include "gui/shell/frm_gene.h"
#include "gui/statistics/frm_stat.h"
#include "support/courses_test.h"
#include "support/disque_plein.h"

namespace bolidor::test {
namespace {

class FenetresClassementTest : public CoursesTest {
  protected:
    void SetUp() override {
        CoursesTest::SetUp();
        t = tournoi(QStringLiteral("PARIS"), QStringLiteral("2003"), QStringLiteral("O"),
                    QStringLiteral("C2AT"), QStringLiteral("2D"), 2);
        monaco = circuit(t, QStringLiteral("Monaco"), 1);
        circuit(t, QStringLiteral("Spa"), 2);
        rouge = ecurie(QStringLiteral("Rouge"));
        piloteInscrit(t, QStringLiteral("Alpha"), 1, rouge);
        // Team 0 registers Solo with no team.
        piloteInscrit(t, QStringLiteral("Solo"), 2, 0);
        piloteInscrit(t, QStringLiteral("Bravo"), 3, rouge);
        // Race numbers match the pilot numbers above: Alpha gets 2.5, Solo 10.02 and Bravo 3.5, so
        // Rouge's team total is 2.5 + 3.5 = 6.
        course({.circuit = monaco, .numero = 1, .ecurie = rouge, .points = 2.5});
        course({.circuit = monaco, .numero = 2, .points = 10.02});
        course({.circuit = monaco, .numero = 3, .ecurie = rouge, .points = 3.5});
        contexte.IDTournoiCourant = t;
    }

    static QStringList ligne(const QTreeWidget* liste, int i) {
        QStringList cellules;
        const QTreeWidgetItem* item = liste->topLevelItem(i);
        for (int c = 0; c < liste->columnCount(); ++c) {
            cellules << item->text(c);
        }
        return cellules;
    }

    template <typename T>
    static T* fenetreOuverte(FrmGene& gene) {
        QMdiSubWindow* sous = gene.zone()->activeSubWindow();
        // Null when no subwindow is active or its widget has another type.
        return sous == nullptr ? nullptr : qobject_cast<T*>(sous->widget());
    }

    long long t = 0, monaco = 0, rouge = 0;
};

TEST_F(FenetresClassementTest, LesEntreesDuMenuOuvrentLeClassementChoisiEtLaStatistique) {
    FrmGene gene(contexte);
    gene.reconstruire();
    gene.show();
    // 2 circuits: entry 4 is the final ranking, 5 the teams.
    gene.findChild<QAction*>(QStringLiteral("MnuClassement(4)"))->trigger();
    auto* frm = fenetreOuverte<FrmClassement>(gene);
    ASSERT_NE(frm, nullptr);
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Classement"));
    auto* liste = frm->findChild<QTreeWidget*>(QStringLiteral("LvwClassement"));
    ASSERT_EQ(liste->topLevelItemCount(), 3);
    // Displayed totals round a half to even; the pilot without a team is ranked with an empty team.
    EXPECT_EQ(ligne(liste, 0), (QStringList{"1", "10", "Solo", ""}));
    // Bravo's 3.5 shows as 4 and Alpha's 2.5 as 2, while Solo's 10.02 shows as 10.
    EXPECT_EQ(ligne(liste, 1), (QStringList{"2", "4", "Bravo", "Rouge"}));
    EXPECT_EQ(ligne(liste, 2), (QStringList{"3", "2", "Alpha", "Rouge"}));
    // Pilot rows tag column 0's user data with a leading P. Team rows, checked below, carry E
    // followed by the team id.
    EXPECT_EQ(liste->topLevelItem(0)->data(0, Qt::UserRole).toString().at(0), u'P');

    gene.findChild<QAction*>(QStringLiteral("MnuClassement(5)"))->trigger();
    // The team ranking replaces the previous ranking in the same single subwindow rather than
    // opening a second one.
    EXPECT_EQ(gene.zone()->subWindowList().size(), 1);
    frm = fenetreOuverte<FrmClassement>(gene);
    ASSERT_NE(frm, nullptr);
    liste = frm->findChild<QTreeWidget*>(QStringLiteral("LvwClassement"));
    EXPECT_EQ(liste->headerItem()->text(2), QStringLiteral("Ecurie"));
    ASSERT_EQ(liste->topLevelItemCount(), 1);
    EXPECT_EQ(ligne(liste, 0), (QStringList{"1", "6", "Rouge"}));
    EXPECT_EQ(liste->topLevelItem(0)->data(0, Qt::UserRole).toString(), QStringLiteral("E%1").arg(rouge));

    QAction* stat = gene.findChild<QAction*>(QStringLiteral("MnuStat"));
    // The statistics entry also leaves a single subwindow, which now holds FrmStat.
    ASSERT_TRUE(stat->isEnabled());
    stat->trigger();
    EXPECT_EQ(gene.zone()->subWindowList().size(), 1);
    EXPECT_NE(fenetreOuverte<FrmStat>(gene), nullptr);
}

TEST_F(FenetresClassementTest, LeClassementDUneCourseEtLeDocumentVelmo) {
    // Setting the current circuit makes the window show that race's ranking instead of the final
    // one.
    contexte.IDCircuitCourant = QString::number(monaco);
    const QString documents = QDir(dossier()).filePath(QStringLiteral("documents"));
    ASSERT_TRUE(QDir().mkpath(documents));
    // The export is written to the document folder read from the ini file.
    IniFile(contexte.CheminIni).ecrire(QStringLiteral("Chemin"), QStringLiteral("Document"), documents);
    FrmClassement frm(contexte);
    frm.show();
    auto* liste = frm.findChild<QTreeWidget*>(QStringLiteral("LvwClassement"));
    ASSERT_EQ(liste->topLevelItemCount(), 3);
    EXPECT_EQ(liste->topLevelItem(0)->text(2), QStringLiteral("Solo"));
    // The shared sort: points by value (2 before 10), not as text.
    TrierColonne(liste, 1);
    EXPECT_EQ(ligne(liste, 0).at(1), QStringLiteral("2"));
    EXPECT_EQ(ligne(liste, 2).at(1), QStringLiteral("10"));
    frm.findChild<QPushButton*>(QStringLiteral("CmdExcel"))->click();
    EXPECT_EQ(invites.documentsOuverts, QStringList{QDir(documents).filePath(QStringLiteral("Velmo.xlsx"))});
}

// Totals that could not be written are stale: the window says the ranking could not be computed and
// offers nothing to print, until a later computation succeeds.
TEST_F(FenetresClassementTest, ClassementNonEnregistreNeMontreNiNImprimeDeTotauxPerimes) {
    // The fixture's base is reopened once DisquePlein exists, and the disk stays usable until
    // remplir(true).
    DisquePlein disque;
    base.fermer();
    ASSERT_EQ(base.ouvrir(cheminBase()), BaseDeDonnees::Ouverture::Ok);
    FrmClassement frm(contexte);
    auto* liste = frm.findChild<QTreeWidget*>(QStringLiteral("LvwClassement"));
    auto* titre = frm.findChild<QLabel*>(QStringLiteral("LblTitre"));
    auto* word = frm.findChild<QPushButton*>(QStringLiteral("CmdImpression"));
    auto* velmo = frm.findChild<QPushButton*>(QStringLiteral("CmdExcel"));
    // A first computation with room on the disk gives the three rows.
    frm.Classement();
    ASSERT_EQ(liste->topLevelItemCount(), 3);

    disque.remplir(true);
    frm.Classement();
    // Space is freed right after the failing call, so the checks below and the last computation
    // run on a working disk.
    disque.remplir(false);
    EXPECT_EQ(liste->topLevelItemCount(), 0);
    EXPECT_EQ(titre->text(), QStringLiteral("Classement final : le classement n'a pas pu être calculé"));
    EXPECT_FALSE(word->isEnabled());
    EXPECT_FALSE(velmo->isEnabled());
    ASSERT_EQ(invites.messages.size(), 1u);
    EXPECT_EQ(invites.messages[0].titre, QStringLiteral("Enregistrement interrompu"));
    EXPECT_TRUE(invites.messages[0].texte.contains(
        QStringLiteral("Le disque est plein : libérez de la place, puis recommencez.")));

    // A successful computation brings back the rows, the plain title and both buttons.
    frm.Classement();
    EXPECT_EQ(liste->topLevelItemCount(), 3);
    EXPECT_EQ(titre->text(), QStringLiteral("Classement final"));
    EXPECT_TRUE(word->isEnabled());
    EXPECT_TRUE(velmo->isEnabled());
}

}  // namespace
}  // namespace bolidor::test
