// The registration desk used from the keyboard, with pasted text and with the import, as a club
// uses it on the day.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "core/config/config_tournoi.h"
#include "gui/platform/invites_gui.h"
#include "gui/registration/frm_inscription.h"
#include "gui/registration/frm_inscription_pilote.h"
#include "gui/shell/frm_gene.h"
#include "support/base_test.h"

using namespace bolidor;

namespace {

// Fixture for the desk tests: each test gets a fresh tournament, loads its configuration into
// contexte and sets IDPseudoCourant to 0 before any dialog is built.
class GuichetTest : public test::BaseTest {
  protected:
    void SetUp() override {
        BaseTest::SetUp();
        contexte.IDTournoiCourant = tournoi();
        // An ASSERT in SetUp stops the test before its body runs, so no dialog is ever opened on a
        // tournament whose configuration failed to load.
        ASSERT_TRUE(ChargerConfigTournoi(base, contexte.IDTournoiCourant, &contexte.TournoiCourant));
        contexte.IDPseudoCourant = 0;
    }
    template <typename T>
    static T* enfant(QWidget* w, const char* nom) {
        T* e = w->findChild<T*>(QString::fromUtf8(nom));
        EXPECT_NE(e, nullptr) << nom;
        return e;
    }
    // Sends each character as a key event, so the widget's own key handling and text filtering
    // run, which setText would skip.
    static void taper(QWidget* w, const char* texte) { QTest::keyClicks(w, QString::fromUtf8(texte)); }
};

}  // namespace

// A whole registration by keyboard alone: Tab walks name, first name and pseudo to the team box,
// the arrow opens the team list, and two Returns pick the team and then save.
TEST_F(GuichetTest, InscriptionAuClavierDuNomALEnregistrement) {
    ecurie(QStringLiteral("Rouge"));
    FrmInscriptionPilote d(contexte);
    d.show();
    QApplication::setActiveWindow(&d);
    // Tab never stops on the championship either: it is only shown.
    EXPECT_EQ(enfant<QLineEdit>(&d, "TxtChampionnat")->focusPolicy() & Qt::TabFocus, 0);
    // Focus is read again at every step because each Tab moves it; typing into whatever holds
    // focus checks the tab order rather than just filling named boxes.
    const auto focus = [] { return QApplication::focusWidget(); };
    enfant<QLineEdit>(&d, "TxtNom")->setFocus();
    taper(focus(), "Durand");
    QTest::keyClick(focus(), Qt::Key_Tab);
    taper(focus(), "Luc");
    QTest::keyClick(focus(), Qt::Key_Tab);
    taper(focus(), "Lucky");
    // Tab goes past the number, which is only shown, to the team.
    QTest::keyClick(focus(), Qt::Key_Tab);
    ASSERT_EQ(focus(), enfant<QLineEdit>(&d, "TxtEcurie"));
    // Down opens the teams with room; Enter takes the highlighted one.
    QTest::keyClick(focus(), Qt::Key_Down);
    auto* equipes = enfant<QComboBox>(&d, "CboEcurie");
    // ASSERT, not EXPECT, because pressing Return on a list that never opened would prove nothing.
    ASSERT_TRUE(equipes->view()->isVisible());
    QTest::keyClick(equipes->view(), Qt::Key_Return);
    EXPECT_EQ(enfant<QLineEdit>(&d, "TxtEcurie")->text(), QStringLiteral("Rouge"));
    // After a team is chosen, focus is back in the text box, so the next Return goes to the box
    // and saves.
    EXPECT_EQ(focus(), enfant<QLineEdit>(&d, "TxtEcurie"));
    QTest::keyClick(focus(), Qt::Key_Return);
    // A hidden dialog means the save went through and the dialog closed.
    EXPECT_FALSE(d.isVisible());
    // One query follows the registration to both its team and its pilot, so the single string
    // "Rouge|Lucky" checks both links at once.
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT Ecurie.Nom || '|' || Pilote.Pseudo FROM Inscription, Ecurie, Pilote "
                              "WHERE Inscription.IDEcurie = Ecurie.IDEcurie AND "
                              "Inscription.IDPseudo = Pilote.IDPseudo"))
            .toString(),
        QStringLiteral("Rouge|Lucky"));
}

// Tab from the team box stops on the team list and then on TxtPP.
TEST_F(GuichetTest, LaListeDesEcuriesEstDansLOrdreDeTabulation) {
    ecurie(QStringLiteral("Rouge"));
    FrmInscriptionPilote d(contexte);
    d.show();
    QApplication::setActiveWindow(&d);
    const auto focus = [] { return QApplication::focusWidget(); };
    enfant<QLineEdit>(&d, "TxtEcurie")->setFocus();
    QTest::keyClick(focus(), Qt::Key_Tab);
    auto* equipes = enfant<QComboBox>(&d, "CboEcurie");
    ASSERT_EQ(focus(), equipes);
    // An arrow on the list opens it: nothing goes into the box until a team is taken.
    QTest::keyClick(equipes, Qt::Key_Down);
    ASSERT_TRUE(equipes->view()->isVisible());
    // The box stays empty while the list is only open; the team is written only once Return takes
    // the highlighted entry.
    EXPECT_TRUE(enfant<QLineEdit>(&d, "TxtEcurie")->text().isEmpty());
    QTest::keyClick(equipes->view(), Qt::Key_Return);
    EXPECT_EQ(enfant<QLineEdit>(&d, "TxtEcurie")->text(), QStringLiteral("Rouge"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(focus(), enfant<QLineEdit>(&d, "TxtPP"));
}

// With the real prompts, the duplicate-pseudo message must be parented to the dialog, not to the
// main window, and focus must return to the pseudo box afterwards.
TEST_F(GuichetTest, MessageDuDialogueLuiAppartientEtLeFocusYRevient) {
    piloteInscrit(contexte.IDTournoiCourant, QStringLiteral("Zorro"), 1);
    QWidget principale;
    InvitesGui gui(&principale);
    // The real prompt implementation is used so a true QMessageBox appears; the scripted prompts
    // are put back at the end because gui is destroyed with this scope.
    contexte.invites = &gui;
    principale.show();
    FrmInscriptionPilote d(contexte, &principale);
    d.show();
    QApplication::setActiveWindow(&d);
    taper(enfant<QLineEdit>(&d, "TxtNom"), "Nom");
    taper(enfant<QLineEdit>(&d, "TxtPrenom"), "P");
    // Typed in lower case against the registered "Zorro": the expected message shows the clash is
    // found whatever the case.
    taper(enfant<QLineEdit>(&d, "TxtPseudo"), "zorro");
    QWidget* parentDuMessage = nullptr;
    QString texte;
    // The zero-delay timer fires inside the modal box's own event loop, started by click(); the
    // ASSERT there only leaves the lambda, and accept() lets click() return.
    QTimer::singleShot(0, [&] {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(boite, nullptr);
        parentDuMessage = boite->parentWidget();
        texte = boite->text();
        boite->accept();
    });
    enfant<QPushButton>(&d, "CmdOk")->click();
    EXPECT_EQ(texte, QStringLiteral("Le pseudo est déjà utilisé pour ce tournoi."));
    EXPECT_EQ(parentDuMessage, &d);
    QApplication::setActiveWindow(&d);
    ASSERT_EQ(QApplication::focusWidget(), enfant<QLineEdit>(&d, "TxtPseudo"));
    // The result is "Zorg", not "zorroZorg", so the old pseudo was selected or cleared when focus
    // came back.
    taper(QApplication::focusWidget(), "Zorg");
    EXPECT_EQ(enfant<QLineEdit>(&d, "TxtPseudo")->text(), QStringLiteral("Zorg"));
    contexte.invites = &invites;
}

// Pasted text loses its line breaks and tabs, and an unreadable amount or point count is refused
// box by box with focus put on the bad box.
TEST_F(GuichetTest, TexteColleEtMontantIllisible) {
    FrmInscriptionPilote d(contexte);
    d.show();
    QApplication::setActiveWindow(&d);
    auto* nom = enfant<QLineEdit>(&d, "TxtNom");
    // Each \n and \t becomes one space: "Ligne1\nLigne2\tx" ends as "Ligne1 Ligne2 x".
    QApplication::clipboard()->setText(QStringLiteral("Ligne1\nLigne2\tx"));
    nom->setFocus();
    nom->paste();
    EXPECT_EQ(nom->text(), QStringLiteral("Ligne1 Ligne2 x"));
    taper(enfant<QLineEdit>(&d, "TxtPrenom"), "P");
    taper(enfant<QLineEdit>(&d, "TxtPseudo"), "Ps");

    auto* somme = enfant<QLineEdit>(&d, "TxtSomme");
    // "9e99" is refused: the dialog stays open, one message titled for the amount is shown, focus
    // goes to the amount, and no player row is written.
    somme->setText(QStringLiteral("9e99"));
    enfant<QPushButton>(&d, "CmdOk")->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(invites.nombre(QStringLiteral("Montant de l'inscription")), 1);
    EXPECT_TRUE(somme->hasFocus());
    EXPECT_EQ(compter(QStringLiteral("Joueur")), 0);

    // A comma decimal is accepted: "12,50" is stored as 12.5, as the final check shows.
    somme->setText(QStringLiteral("12,50"));
    // Points that are not a whole number are refused the same way, box by box.
    for (const char* boite : {"TxtPP", "TxtPE"}) {
        auto* points = enfant<QLineEdit>(&d, boite);
        // The old value is put back after each try, so the next box fails only because of its own
        // text.
        const QString avant = points->text();
        points->setText(QStringLiteral("9e99"));
        enfant<QPushButton>(&d, "CmdOk")->click();
        EXPECT_TRUE(d.isVisible()) << boite;
        EXPECT_TRUE(points->hasFocus()) << boite;
        EXPECT_EQ(compter(QStringLiteral("Joueur")), 0) << boite;
        points->setText(avant);
    }
    EXPECT_EQ(invites.nombre(QStringLiteral("Points du pilote")), 1);
    EXPECT_EQ(invites.nombre(QStringLiteral("Points de l'écurie")), 1);
    // With every box valid again, the same click saves and closes.
    enfant<QPushButton>(&d, "CmdOk")->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(valeur(QStringLiteral("SELECT Nom FROM Joueur")).toString(), QStringLiteral("Ligne1 Ligne2 x"));
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT Somme FROM Inscription")).toDouble(), 12.5);
}

namespace {

// Scripted prompts that note the progress shown by the import window while each message is open.
class InvitesPendantImport : public InvitesScriptees {
  public:
    // Before passing the message on, records the progress bar text of the modal window open at
    // that moment, so a test can see which line the import was on.
    void informer(const QString& titre, const QString& texte, Icone icone) override {
        if (QWidget* fenetre = QApplication::activeModalWidget()) {
            if (auto* barre = fenetre->findChild<QProgressBar*>(QStringLiteral("BarreProgression"))) {
                progressions.append(barre->text());
            }
        }
        InvitesScriptees::informer(titre, texte, icone);
    }
    QStringList progressions;
};

}  // namespace

// The import, started from the menu, refreshes the already open registration list and shows its
// current line while a message is open.
TEST_F(GuichetTest, ImportDepuisLeMenuRafraichitLaListeEtMontreLaLigneEnCours) {
    InvitesPendantImport suivies;
    contexte.invites = &suivies;
    // A pilot "Pris" held by another player, so the second line of the file clashes with it.
    const long long autre = joueur(QStringLiteral("Autre"), QStringLiteral("A"));
    pilote(autre, QStringLiteral("Pris"));
    const QString fichier = dossier() + QStringLiteral("/inscriptions.txt");
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "x\tx\t1\t\t\t\t\tUn\t\t\t\tNom1\tP1\n"
        "x\tx\t2\t\t\t\t\tPris\t\t\t\tNom2\tP2\n"
        "x\tx\t3\t\t\t\t\tTrois\t\t\t\tNom3\tP3\n");
    f.close();
    // The scripted file choice hands this file to the import.
    suivies.fichiers.push_back(fichier);

    FrmGene fenetre(contexte);
    fenetre.reconstruire();
    fenetre.findChild<QAction*>(QStringLiteral("MnuValidation"))->trigger();
    // The validation menu opens the registration list as the first MDI subwindow, empty before the
    // import.
    auto* liste = qobject_cast<FrmInscription*>(fenetre.zone()->subWindowList().front()->widget());
    ASSERT_NE(liste, nullptr);
    auto* inscrits = enfant<QTreeWidget>(liste, "LvwInscrit");
    EXPECT_EQ(inscrits->topLevelItemCount(), 0);

    fenetre.findChild<QAction*>(QStringLiteral("MnuImport"))->trigger();
    // The list shows all three rows without being reopened.
    EXPECT_EQ(inscrits->topLevelItemCount(), 3);
    // The "déjà pris" message of the second line is read with "Ligne 2 sur 3" under it.
    ASSERT_GE(suivies.progressions.size(), 1);
    EXPECT_EQ(suivies.progressions.front(), QStringLiteral("Ligne 2 sur 3"));
    contexte.invites = &invites;
}
