/*
 * Tests the backup features from the window side: the Fichier menu's entries in order, and the
 * backup list dialog from empty to restoring one. The fixture makes a tournament current, loads
 * its config into the context and registers one pilot. A backup taken in the test therefore holds
 * exactly one inscription. A pilot added later shows whether the restore rolled the base back.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include "core/config/config_tournoi.h"
#include "core/platform/sauvegarde.h"
#include "core/shell/sauvegardes.h"
#include "gui/shell/frm_gene.h"
#include "gui/shell/frm_sauvegardes.h"
#include "support/base_test.h"

using namespace bolidor;

namespace {

class RestaurationTest : public test::BaseTest {
  protected:
    void SetUp() override {
        BaseTest::SetUp();
        contexte.IDTournoiCourant = tournoi();
        // ASSERT here stops the test when the config cannot be read, since later steps use
        // contexte.TournoiCourant.
        ASSERT_TRUE(ChargerConfigTournoi(base, contexte.IDTournoiCourant, &contexte.TournoiCourant));
        piloteInscrit(contexte.IDTournoiCourant, QStringLiteral("Flèche"), 1);
    }
};

TEST_F(RestaurationTest, EntreeAjouteeApresCellesDuMenuFichier) {
    FrmGene fenetre(contexte);
    auto* fichier = fenetre.findChild<QMenu*>(QStringLiteral("MnuFichier"));
    ASSERT_NE(fichier, nullptr);
    QStringList noms;
    const QList<QAction*> actions = fichier->actions();
    for (const QAction* a : actions) {
        noms << a->objectName();
    }
    // Order matters: the backup entries, headed by their own separator, come after Quitter, and
    // indexes 8 to 10 below rely on it.
    EXPECT_EQ(noms, (QStringList{"MnuNouvelleCompetition", "MnuOuvrirCompetition", "MnuTiret0", "MnuImprimer",
                                 "MnuConfigImpression", "MnuTiret1", "MnuQuitter", "MnuTiretSauvegarde",
                                 "MnuRestaurer", "MnuCopieVersServeur", "MnuCopieVersFichier"}));
    EXPECT_EQ(actions.at(8)->text(), QStringLiteral("&Restaurer une sauvegarde…"));
    // With the file, the base can go to a server, not come back from one.
    emit fichier->aboutToShow();
    // Emitting aboutToShow by hand runs the menu's refresh without opening it, so the enabled
    // state read here is the one a user would see.
    EXPECT_TRUE(actions.at(9)->isEnabled());
    EXPECT_FALSE(actions.at(10)->isEnabled());
}

TEST_F(RestaurationTest, ListeLesSauvegardesEtRestaureLaChoisie) {
    {
        // With no backup yet, restore is disabled and the empty-list label shows; the scope
        // destroys this dialog before a backup exists.
        FrmSauvegardes vide(contexte);
        EXPECT_FALSE(vide.findChild<QPushButton*>(QStringLiteral("CmdRestaurer"))->isEnabled());
        EXPECT_FALSE(vide.findChild<QLabel*>(QStringLiteral("LblAucune"))->isHidden());
    }
    QString erreur;
    // A fixed moment makes the date and time columns and the confirmation text predictable.
    const QDateTime moment(QDate(2026, 12, 13), QTime(9, 30, 5));
    ASSERT_FALSE(EcrireSauvegarde(base, contexte.IDTournoiCourant, &erreur, moment).isEmpty());
    // Registered after the backup, so a successful restore brings the Inscription count back to 1.
    piloteInscrit(contexte.IDTournoiCourant, QStringLiteral("Après"), 2);

    FrmSauvegardes fenetre(contexte);
    auto* liste = fenetre.findChild<QTreeWidget*>(QStringLiteral("LvwSauvegardes"));
    ASSERT_EQ(liste->topLevelItemCount(), 1);
    const QTreeWidgetItem* ligne = liste->topLevelItem(0);
    EXPECT_EQ(ligne->text(0), QStringLiteral("13/12/2026"));
    EXPECT_EQ(ligne->text(1), QStringLiteral("09:30:05"));
    EXPECT_EQ(ligne->text(2), QStringLiteral("Open de PARIS 2003"));
    EXPECT_EQ(ligne->text(3), QStringLiteral("1"));
    EXPECT_EQ(ligne->text(4), QStringLiteral("0"));
    // The first row is selected on opening, which is why CmdRestaurer can be clicked without
    // picking a row.
    EXPECT_EQ(liste->currentItem(), ligne);

    // The scripted prompt answers yes to the one confirmation the restore asks for.
    invites.reponsesOuiNon = {true};
    fenetre.findChild<QPushButton*>(QStringLiteral("CmdRestaurer"))->click();
    EXPECT_TRUE(fenetre.restauree());
    EXPECT_EQ(fenetre.result(), QDialog::Accepted);
    EXPECT_EQ(compter(QStringLiteral("Inscription")), 1);
    EXPECT_EQ(invites.messages.back().texte,
              QStringLiteral("La sauvegarde du 13/12/2026 à 09:30:05 a été restaurée."));
    // Two backups afterwards: the one written above and one more made by the restore itself.
    EXPECT_EQ(ListerSauvegardes(cheminBase()).size(), 2u);
}

}  // namespace
