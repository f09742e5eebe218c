/*
 * Drives the registration windows: the pilot list and its add-or-edit dialog, the team check and
 * the spreadsheet import dialog. It checks widget states, stored rows and the messages recorded by
 * invites. SetUp makes a tournament current and loads its settings into the context, which the
 * windows read, and tests that change the tournament row reload it. Import tests feed
 * tab-separated lines straight to the dialog and click its close button from a polling timer,
 * because exec blocks until the dialog closes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "core/config/config_tournoi.h"
#include "gui/registration/frm_ecurie.h"
#include "gui/registration/frm_fichier_excel.h"
#include "gui/registration/frm_inscription.h"
#include "gui/registration/frm_inscription_pilote.h"
#include "support/base_test.h"
#include "support/disque_plein.h"

using namespace bolidor;

namespace {

class FenetresInscriptionTest : public test::BaseTest {
  protected:
    void SetUp() override {
        BaseTest::SetUp();
        contexte.IDTournoiCourant = tournoi();
        ASSERT_TRUE(ChargerConfigTournoi(base, contexte.IDTournoiCourant, &contexte.TournoiCourant));
    }
    template <typename T>
    static T* enfant(QWidget* w, const QString& nom) {
        T* e = w->findChild<T*>(nom);
        EXPECT_NE(e, nullptr) << nom.toStdString();
        return e;
    }
    // Returns the first row whose text in the given column equals pseudo, or null when no row
    // does.
    static QTreeWidgetItem* ligne(QTreeWidget* liste, const QString& pseudo, int colonne) {
        for (int i = 0; i < liste->topLevelItemCount(); ++i) {
            if (liste->topLevelItem(i)->text(colonne) == pseudo) {
                return liste->topLevelItem(i);
            }
        }
        return nullptr;
    }
};

}  // namespace

TEST_F(FenetresInscriptionTest, DialogueObligatoiresApostropheEtEnregistrement) {
    FrmInscription liste(contexte);
    liste.show();
    QTest::mouseClick(enfant<QPushButton>(&liste, QStringLiteral("CmdNouveau")), Qt::LeftButton);
    // The QPointer turns null once the dialog is deleted, which is how its closing is checked
    // below.
    QPointer<FrmInscriptionPilote> d = liste.dialogue();
    ASSERT_TRUE(d);
    auto* ok = enfant<QPushButton>(d, QStringLiteral("CmdOk"));
    // OK stays disabled until the name, first name and pseudo are all filled, and Delete is
    // disabled for a new pilot.
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_FALSE(enfant<QPushButton>(d, QStringLiteral("CmdSupprimer"))->isEnabled());
    QTest::keyClicks(enfant<QLineEdit>(d, QStringLiteral("TxtNom")), QStringLiteral("O'Hara"));
    QTest::keyClicks(enfant<QLineEdit>(d, QStringLiteral("TxtPrenom")), QStringLiteral("Kim"));
    EXPECT_FALSE(ok->isEnabled());
    // With the name and first name filled, marker 1 is hidden while marker 3 still shows, because
    // the pseudo is still empty.
    EXPECT_FALSE(enfant<QLabel>(d, QStringLiteral("LblChampImportant(1)"))->isVisibleTo(d));
    EXPECT_TRUE(enfant<QLabel>(d, QStringLiteral("LblChampImportant(3)"))->isVisibleTo(d));
    QTest::keyClicks(enfant<QLineEdit>(d, QStringLiteral("TxtPseudo")), QStringLiteral("Kimi"));
    EXPECT_TRUE(ok->isEnabled());
    // The typed apostrophe is stored as an acute accent, ´.
    EXPECT_EQ(enfant<QLineEdit>(d, QStringLiteral("TxtNom"))->text(), QStringLiteral("O´Hara"));

    QTest::mouseClick(ok, Qt::LeftButton);
    // processEvents does not run deferred deletions, so sendPostedEvents with DeferredDelete
    // completes the dialog's pending deletion before d is checked.
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(d);
    // The list was refreshed when the dialog closed.
    auto* inscrits = enfant<QTreeWidget>(&liste, QStringLiteral("LvwInscrit"));
    ASSERT_EQ(inscrits->topLevelItemCount(), 1);
    EXPECT_EQ(inscrits->topLevelItem(0)->text(2), QStringLiteral("O´Hara"));
    EXPECT_EQ(enfant<QLabel>(&liste, QStringLiteral("LblNbInscrit"))->text(), QStringLiteral("1"));
    // Without validation mode, the label reads as preregistered pilots.
    EXPECT_EQ(enfant<QLabel>(&liste, QStringLiteral("LblInscrit"))->text(),
              QStringLiteral("Pilotes préinscrits :"));
}

TEST_F(FenetresInscriptionTest, PseudoRefuseViderEtReprendLeFocus) {
    // Zorro is registered first, so the same pseudo typed in lower case is taken as a duplicate.
    piloteInscrit(contexte.IDTournoiCourant, QStringLiteral("Zorro"), 1);
    contexte.IDPseudoCourant = 0;
    FrmInscriptionPilote d(contexte);
    d.show();
    // The dialog must be the active window for hasFocus to report the field's focus.
    QApplication::setActiveWindow(&d);
    enfant<QLineEdit>(&d, QStringLiteral("TxtNom"))->setText(QStringLiteral("N"));
    QTest::keyClicks(enfant<QLineEdit>(&d, QStringLiteral("TxtNom")), QStringLiteral("om"));
    QTest::keyClicks(enfant<QLineEdit>(&d, QStringLiteral("TxtPrenom")), QStringLiteral("P"));
    QTest::keyClicks(enfant<QLineEdit>(&d, QStringLiteral("TxtPseudo")), QStringLiteral("zorro"));
    QTest::mouseClick(enfant<QPushButton>(&d, QStringLiteral("CmdOk")), Qt::LeftButton);
    // A refused pseudo keeps the dialog open, empties the field, puts the focus back in it and
    // disables OK again.
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(enfant<QLineEdit>(&d, QStringLiteral("TxtPseudo"))->text().isEmpty());
    EXPECT_TRUE(enfant<QLineEdit>(&d, QStringLiteral("TxtPseudo"))->hasFocus());
    EXPECT_FALSE(enfant<QPushButton>(&d, QStringLiteral("CmdOk"))->isEnabled());
    EXPECT_EQ(invites.textesAffiches().last(), QStringLiteral("Le pseudo est déjà utilisé pour ce tournoi."));
}

TEST_F(FenetresInscriptionTest, ListeCouleursTotauxEtDoubleClic) {
    const long long tournoi = contexte.IDTournoiCourant;
    const long long paye = piloteInscrit(tournoi, QStringLiteral("Paye"), 1);
    const long long du = piloteInscrit(tournoi, QStringLiteral("Du"), 2);
    // Both pilots are confirmed: Paye with 20 and Du with 15, under different payment codes.
    executer(QStringLiteral(
                 "UPDATE Inscription SET Paiment = 'OC', Somme = 20, Confirmation = 'O' WHERE IDPseudo = ?"),
             {paye});
    executer(QStringLiteral(
                 "UPDATE Inscription SET Paiment = 'NL', Somme = 15, Confirmation = 'O' WHERE IDPseudo = ?"),
             {du});
    // Validation mode changes the list label and shows presence in blue.
    contexte.ModeValidation = true;
    FrmInscription liste(contexte);
    liste.show();
    auto* inscrits = enfant<QTreeWidget>(&liste, QStringLiteral("LvwInscrit"));
    EXPECT_EQ(ligne(inscrits, QStringLiteral("Paye"), 1)->foreground(2).color(), QColor(Qt::blue));
    EXPECT_EQ(ligne(inscrits, QStringLiteral("Du"), 1)->foreground(0).color(), QColor(Qt::red));
    // Paye's 20 appears under Chèque and in the total, while Du's 15 is counted in neither label.
    EXPECT_EQ(enfant<QLabel>(&liste, QStringLiteral("LblCheque"))->text(), QStringLiteral("Chèque : 20"));
    EXPECT_EQ(enfant<QLabel>(&liste, QStringLiteral("LblLiquide"))->text(), QStringLiteral("Liquide : 0"));
    EXPECT_EQ(enfant<QLabel>(&liste, QStringLiteral("LblTotal"))->text(), QStringLiteral("Total : 20"));
    EXPECT_EQ(enfant<QLabel>(&liste, QStringLiteral("LblInscrit"))->text(),
              QStringLiteral("Pilotes inscrits :"));
    // The colours are explained under the list.
    const QString legende = enfant<QLabel>(&liste, QStringLiteral("LblLegende"))->text();
    EXPECT_TRUE(legende.contains(QStringLiteral("rouge : inscription non réglée")));
    EXPECT_TRUE(legende.contains(QStringLiteral("bleu : pilote présent")));

    // The signal is emitted directly with column 1, as a double click on Du's pseudo cell would
    // emit it.
    emit inscrits->itemDoubleClicked(ligne(inscrits, QStringLiteral("Du"), 1), 1);
    ASSERT_NE(liste.dialogue(), nullptr);
    // Opening an existing pilot marks it as already registered in the context, holds its id and
    // enables Delete.
    EXPECT_TRUE(contexte.PiloteDejaInscrit);
    EXPECT_EQ(contexte.IDPseudoCourant, du);
    EXPECT_EQ(enfant<QLineEdit>(liste.dialogue(), QStringLiteral("TxtPseudo"))->text(), QStringLiteral("Du"));
    EXPECT_TRUE(enfant<QPushButton>(liste.dialogue(), QStringLiteral("CmdSupprimer"))->isEnabled());

    // "Vérif Présence": no row stays blue.
    liste.dialogue()->reject();
    // Yes answers the presence-check question.
    invites.reponsesOuiNon = {true};
    QTest::mouseClick(enfant<QPushButton>(&liste, QStringLiteral("CmdRAZ")), Qt::LeftButton);
    EXPECT_EQ(invites.messages.back().titre, QStringLiteral("Vérification des joueurs"));
    // The list's default button asks with Non as its default: Enter, Enter keeps the presence.
    EXPECT_TRUE(invites.messages.back().nonParDefaut);
    EXPECT_NE(ligne(inscrits, QStringLiteral("Paye"), 1)->foreground(2).color(), QColor(Qt::blue));
}

TEST_F(FenetresInscriptionTest, VerificationDEcurieColonnesDesMembres) {
    const long long rouge = ecurie(QStringLiteral("Rouge"));
    piloteInscrit(contexte.IDTournoiCourant, QStringLiteral("R1"), 1, rouge);
    // The team size is changed in the row, so the settings are reloaded into the context before
    // the window reads them.
    executer(QStringLiteral("UPDATE Tournoi SET Coequipier = '3'"));
    ASSERT_TRUE(ChargerConfigTournoi(base, contexte.IDTournoiCourant, &contexte.TournoiCourant));
    FrmEcurie f(contexte);
    auto* equipes = enfant<QTreeWidget>(&f, QStringLiteral("LvwEcurie"));
    ASSERT_EQ(equipes->columnCount(), 4);
    EXPECT_EQ(equipes->headerItem()->text(3), QStringLiteral("Pilote2"));
    ASSERT_EQ(equipes->topLevelItemCount(), 1);
    // A team of three with one member shows 2 in column 1 and that member in column 2.
    EXPECT_EQ(equipes->topLevelItem(0)->text(1), QStringLiteral("2"));
    EXPECT_EQ(equipes->topLevelItem(0)->text(2), QStringLiteral("R1"));
    EXPECT_EQ(enfant<QLabel>(&f, QStringLiteral("LblNbEcurie"))->text(), QStringLiteral("1"));

    // Four pilots in a team of three: listed in red, all four shown.
    const long long bleue = ecurie(QStringLiteral("Bleue"));
    for (int i = 1; i <= 4; ++i) {
        piloteInscrit(contexte.IDTournoiCourant, QStringLiteral("B%1").arg(i), 10 + i, bleue);
    }
    FrmEcurie g(contexte);
    equipes = enfant<QTreeWidget>(&g, QStringLiteral("LvwEcurie"));
    ASSERT_EQ(equipes->topLevelItemCount(), 2);
    // Four members widen the list to six columns, with one member per column from 2 to 5, so B4
    // lands in column 5.
    EXPECT_EQ(equipes->columnCount(), 6);
    QTreeWidgetItem* surnombre = equipes->topLevelItem(0);
    EXPECT_EQ(surnombre->text(0), QStringLiteral("Bleue"));
    // The over-full team is listed first, in red, with its excess: 4 - 3 = 1.
    EXPECT_EQ(surnombre->text(1), QStringLiteral("1 de trop"));
    EXPECT_EQ(surnombre->text(5), QStringLiteral("B4"));
    EXPECT_EQ(surnombre->foreground(0).color(), QColor(Qt::red));
}

TEST_F(FenetresInscriptionTest, FenetreDImportation) {
    const auto ligneExcel = [](const QString& numero, const QString& pseudo) {
        // Counting from 0, the number is field 2, the pseudo is field 7 and the name is field 11.
        // A line with fewer fields, such as "trop court", is left out of the list.
        return QStringLiteral("x\tx\t%1\t\t\t\t\t%2\t\t\t\tNom %2\tPrénom").arg(numero, pseudo);
    };
    {
        FrmFichierExcel f(contexte,
                          {ligneExcel("1", "Un"), QStringLiteral("trop court"), ligneExcel("2", "Deux")});
        // With nothing refused, exec returns Accepted without any click and the end-of-processing
        // message is shown.
        EXPECT_EQ(f.exec(), QDialog::Accepted);
        EXPECT_EQ(enfant<QListWidget>(&f, QStringLiteral("LstExcel"))->count(), 2);
        EXPECT_EQ(invites.messages.back().texte, QStringLiteral("Incorporation du fichier Excel terminé"));
        EXPECT_EQ(invites.messages.back().titre, QStringLiteral("Fin de traitement"));
    }
    EXPECT_EQ(compter(QStringLiteral("Inscription")), 2);

    // A refused line keeps the window open with its reason until "Fermer".
    FrmFichierExcel f(contexte, {ligneExcel("abc", "Trois"), ligneExcel("3", "Trois")});
    // The dialog stays open after a refused line, so a 20 ms timer with the dialog as context
    // clicks Fermer once it is enabled, letting exec return.
    QTimer attente;
    QObject::connect(&attente, &QTimer::timeout, &f, [&f] {
        auto* fermer = f.findChild<QPushButton*>(QStringLiteral("CmdFermer"));
        if (fermer != nullptr && fermer->isEnabled()) {
            fermer->click();
        }
    });
    attente.start(20);
    f.exec();
    auto* lst = enfant<QListWidget>(&f, QStringLiteral("LstExcel"));
    ASSERT_EQ(lst->count(), 2);
    // "abc" is refused as not a whole number, while the next line, numbered 3, is imported, which
    // raises the count from 2 to 3.
    EXPECT_TRUE(lst->item(0)->text().contains(QStringLiteral("n'est pas un nombre entier")));
    EXPECT_EQ(compter(QStringLiteral("Inscription")), 3);
}

// Every line is read and listed; the disk fills up just before the final commit.
TEST_F(FenetresInscriptionTest, ImportationDontRienNEstEnregistreLeDit) {
    test::DisquePlein disque;
    base.fermer();
    ASSERT_EQ(base.ouvrir(cheminBase()), BaseDeDonnees::Ouverture::Ok);
    QStringList lignes;
    for (int i = 1; i <= 1100; ++i) {
        // Line i carries number i and pseudo Pseudo i, so each of the 1100 lines is well formed.
        lignes << QStringLiteral("x\tx\t%1\t\t\t\t\tPseudo%1\t\t\t\tNom%1\tPrénom").arg(i);
    }
    FrmFichierExcel f(contexte, lignes);
    QTimer attente;
    // Runs on each pass of the event loop. Once the bar reaches its maximum every line has been
    // read, so filling the disk at that point makes only the final commit fail.
    QObject::connect(&attente, &QTimer::timeout, &f, [&f, &disque] {
        auto* progression = f.findChild<QProgressBar*>(QStringLiteral("BarreProgression"));
        if (progression != nullptr && progression->value() == progression->maximum()) {
            disque.remplir(true);
        }
        auto* fermer = f.findChild<QPushButton*>(QStringLiteral("CmdFermer"));
        if (fermer != nullptr && fermer->isEnabled()) {
            fermer->click();
        }
    });
    attente.start(0);
    f.exec();
    // The disk is freed before the checks, so the count query reads the base normally.
    disque.remplir(false);
    EXPECT_EQ(enfant<QLabel>(&f, QStringLiteral("LblBilan"))->text(),
              QStringLiteral("Importation interrompue : aucune ligne n'a été enregistrée."));
    EXPECT_EQ(enfant<QListWidget>(&f, QStringLiteral("LstExcel"))->count(), 1100);
    // Nothing is kept: all 1100 lines are listed, none is stored, the interruption is reported
    // once and no end-of-processing message is shown.
    EXPECT_EQ(compter(QStringLiteral("Inscription")), 0);
    EXPECT_EQ(invites.nombre(QStringLiteral("Enregistrement interrompu")), 1);
    EXPECT_EQ(invites.nombre(QStringLiteral("Fin de traitement")), 0);
}

TEST_F(FenetresInscriptionTest, EntreeSurUneDateIncorrecteUnSeulMessage) {
    contexte.IDPseudoCourant = 0;
    FrmInscriptionPilote d(contexte);
    d.show();
    QApplication::setActiveWindow(&d);
    QTest::keyClicks(enfant<QLineEdit>(&d, QStringLiteral("TxtNom")), QStringLiteral("Nom"));
    QTest::keyClicks(enfant<QLineEdit>(&d, QStringLiteral("TxtPrenom")), QStringLiteral("P"));
    QTest::keyClicks(enfant<QLineEdit>(&d, QStringLiteral("TxtPseudo")), QStringLiteral("Ps"));
    auto* date = enfant<QLineEdit>(&d, QStringLiteral("TxtDateNaissance"));
    date->setFocus();
    QTest::keyClicks(date, QStringLiteral("31/02/2000"));
    // Enter on an impossible date gives one warning, keeps the dialog open with the focus on the
    // field, and stores no pilot.
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_EQ(invites.nombre(QStringLiteral("Attention")), 1);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(date->hasFocus());
    EXPECT_EQ(compter(QStringLiteral("Joueur")), 0);

    // Corrected, Enter saves.
    date->selectAll();
    // A short date is accepted and stored padded with a four-digit year, so 1/2/03 becomes
    // 01/02/2003.
    QTest::keyClicks(date, QStringLiteral("1/2/03"));
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(valeur(QStringLiteral("SELECT DateNaissance FROM Joueur")).toString(),
              QStringLiteral("01/02/2003"));
}
