/*
 * Drives the trial-session windows through their widgets: the result entry dialog, and the session
 * window with its two lists. It also covers the menu entry that opens a session with its check and
 * live display windows, and printing when no folders exist. The fixture registers three numbered
 * pilots and one with number 0, who appears in neither the pilot list nor the list still to pass.
 * quandSaisieApparait queues an action for the entry dialog once it is modal, so it must be called
 * before the click or key that opens the dialog.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "core/shell/sauvegardes.h"
#include "gui/shell/frm_gene.h"
#include "gui/trials/frm_essais.h"
#include "gui/trials/frm_essais_pilote.h"
#include "gui/trials/frm_verif_essais.h"
#include "gui/trials/frm_visualisation.h"
#include "support/essais_test.h"

using namespace bolidor;

namespace {

class FenetresEssaisTest : public test::EssaisTest {
  protected:
    void SetUp() override {
        EssaisTest::SetUp();
        const long long id = contexte.IDTournoiCourant;
        piloteInscrit(id, QStringLiteral("Alpha"), 1);
        piloteInscrit(id, QStringLiteral("Beta"), 2);
        piloteInscrit(id, QStringLiteral("Gamma"), 3);
        piloteInscrit(id, QStringLiteral("Sans numéro"), 0);
    }
    // EXPECT rather than ASSERT so the helper can return a pointer; a missing child is reported by
    // its name and comes back as nullptr.
    template <typename T>
    static T* enfant(QWidget* w, const QString& nom) {
        T* e = w->findChild<T*>(nom);
        EXPECT_NE(e, nullptr) << nom.toStdString();
        return e;
    }
    static QLineEdit* boite(QWidget* d, const QString& nom) { return enfant<QLineEdit>(d, nom); }
    // Runs the action on the entry dialog as soon as it is shown modally.
    static void quandSaisieApparait(std::function<void(FrmEssaisPilote*)> action) {
        // action is captured by value because the timer fires after this call has returned.
        QTimer::singleShot(0, [action] {
            auto* d = qobject_cast<FrmEssaisPilote*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            action(d);
        });
    }
    // Seconds 5 and hundredths 3: with minutes 1 the list later shows 1'05''03.
    static void remplir(FrmEssaisPilote* d, const QString& minutes, const QString& coups) {
        boite(d, QStringLiteral("TxtChrono(0)"))->setText(minutes);
        boite(d, QStringLiteral("TxtChrono(1)"))->setText(QStringLiteral("5"));
        boite(d, QStringLiteral("TxtChrono(2)"))->setText(QStringLiteral("3"));
        boite(d, QStringLiteral("TxtCoups"))->setText(coups);
    }
};

}  // namespace

TEST_F(FenetresEssaisTest, DialogueDeSaisieMarquesTotalPneusEtTouches) {
    // Weather "Soleil": soft tyres proposed, the Sorties count double.
    FrmEssaisPilote d(contexte, 2, false, 3);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Enregistrement Essais"));
    EXPECT_EQ(enfant<QComboBox>(&d, QStringLiteral("CboPneu"))->currentText(), QStringLiteral("Tendres"));
    EXPECT_EQ(enfant<QLabel>(&d, QStringLiteral("LblFacteurPenalite"))->text(), QStringLiteral("* 2"));
    EXPECT_EQ(d.FacteurSorties(), 2);
    EXPECT_EQ(enfant<QComboBox>(&d, QStringLiteral("CboPilote"))->currentText(), QStringLiteral("Beta"));
    // Three pilots: the one registered with number 0 is left out.
    EXPECT_EQ(enfant<QComboBox>(&d, QStringLiteral("CboPilote"))->count(), 3);
    auto* valider = enfant<QPushButton>(&d, QStringLiteral("CmdValider"));
    // Nothing typed yet, so saving is off; deleting is off too for this new result.
    EXPECT_FALSE(valider->isEnabled());
    EXPECT_FALSE(enfant<QPushButton>(&d, QStringLiteral("CmdSupprimer"))->isEnabled());
    d.show();

    // Letters typed or pasted never reach a box.
    QLineEdit* minutes = boite(&d, QStringLiteral("TxtChrono(0)"));
    // Letters are dropped as they are typed, and insert goes through the same filter.
    QTest::keyClicks(minutes, QStringLiteral("a3b"));
    EXPECT_EQ(minutes->text(), QStringLiteral("3"));
    minutes->insert(QStringLiteral("x"));
    EXPECT_EQ(minutes->text(), QStringLiteral("3"));
    QTest::keyClicks(boite(&d, QStringLiteral("TxtChrono(1)")), QStringLiteral("0"));
    QTest::keyClicks(boite(&d, QStringLiteral("TxtChrono(2)")), QStringLiteral("0"));
    QTest::keyClicks(boite(&d, QStringLiteral("TxtCoups")), QStringLiteral("12"));
    boite(&d, QStringLiteral("TxtPenalite"))->setText(QStringLiteral("2"));
    boite(&d, QStringLiteral("TxtErreur"))->setText(QStringLiteral("1"));
    EXPECT_EQ(boite(&d, QStringLiteral("TxtTotal"))->text(), QStringLiteral("29"));
    EXPECT_TRUE(valider->isEnabled());

    // Erasing the seconds shows their mark and disables the save.
    boite(&d, QStringLiteral("TxtChrono(1)"))->clear();
    // LblChampImportant(3) is the mark tied to the seconds box; an empty required box also
    // disables Valider.
    EXPECT_FALSE(enfant<QLabel>(&d, QStringLiteral("LblChampImportant(3)"))->isHidden());
    EXPECT_FALSE(valider->isEnabled());
    QTest::keyClicks(boite(&d, QStringLiteral("TxtChrono(1)")), QStringLiteral("7"));
    EXPECT_TRUE(enfant<QLabel>(&d, QStringLiteral("LblChampImportant(3)"))->isHidden());

    // "Durs" counts the Sorties once; a total typed over is saved as typed.
    auto* pneus = enfant<QComboBox>(&d, QStringLiteral("CboPneu"));
    pneus->setCurrentIndex(1);
    emit pneus->activated(1);
    // 27 is 29 less 2: the penalty of 2 is now counted once instead of twice.
    EXPECT_EQ(boite(&d, QStringLiteral("TxtTotal"))->text(), QStringLiteral("27"));
    boite(&d, QStringLiteral("TxtTotal"))->setText(QStringLiteral("40"));
    valider->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The saved total is the typed 40, not the computed one.
    EXPECT_EQ(valeur(QStringLiteral("SELECT Total FROM EssaisPilote WHERE IDPilote = 2")).toDouble(), 40);
}

TEST_F(FenetresEssaisTest, SansMeteoAucunPneuEtValiderLeRappelle) {
    FrmEssaisPilote d(contexte, 1, false, -1);
    // Without weather no tyre is preselected.
    EXPECT_EQ(enfant<QComboBox>(&d, QStringLiteral("CboPneu"))->currentIndex(), -1);
    remplir(&d, QStringLiteral("3"), QStringLiteral("12"));
    boite(&d, QStringLiteral("TxtPenalite"))->setText(QStringLiteral("2"));
    EXPECT_EQ(boite(&d, QStringLiteral("TxtTotal"))->text(), QStringLiteral("15"));
    // Validating without weather shows the reminder, leaves the dialog unaccepted, writes no row
    // and keeps what was typed.
    enfant<QPushButton>(&d, QStringLiteral("CmdValider"))->click();
    EXPECT_EQ(invites.textesAffiches(),
              QStringList{QStringLiteral("vous avez oublié de choisir la météo !")});
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(compter(QStringLiteral("EssaisPilote")), 0);
    EXPECT_EQ(boite(&d, QStringLiteral("TxtCoups"))->text(), QStringLiteral("12"));
}

TEST_F(FenetresEssaisTest, SeanceMeteoSaisieModificationEtSuppression) {
    contexte.IDEssaisCourant = 0;  // never opened: the window creates the row
    executer(QStringLiteral("DELETE FROM Essais"));
    // Building the window creates the session row and stores its id in the context.
    FrmEssais seance(contexte);
    seance.show();
    EXPECT_EQ(seance.windowTitle(), QStringLiteral("1 ère séance de Monaco"));
    EXPECT_GT(contexte.IDEssaisCourant, 0);
    auto* reste = enfant<QTreeWidget>(&seance, QStringLiteral("LvwResteEssais"));
    auto* fait = enfant<QTreeWidget>(&seance, QStringLiteral("LvwEssaisFait"));
    // Three pilots to pass; the pilot with number 0 is not listed.
    ASSERT_EQ(reste->topLevelItemCount(), 3);
    EXPECT_EQ(enfant<QLabel>(&seance, QStringLiteral("LblNbPiloteReste"))->text(), QStringLiteral("3"));

    auto* meteo = enfant<QComboBox>(&seance, QStringLiteral("CboMeteo"));
    EXPECT_EQ(meteo->currentIndex(), -1);
    // The weather pick is written at once, as S, with no other action.
    meteo->setCurrentIndex(3);
    emit meteo->activated(3);
    EXPECT_EQ(valeur(QStringLiteral("SELECT Meteo FROM Essais")).toString(), QStringLiteral("S"));

    // Enter on pilot 2 opens a new result, proposed on soft tyres by the sun.
    quandSaisieApparait([](FrmEssaisPilote* d) {
        EXPECT_EQ(boite(d, QStringLiteral("TxtNumero"))->text(), QStringLiteral("2"));
        remplir(d, QStringLiteral("1"), QStringLiteral("20"));
        enfant<QPushButton>(d, QStringLiteral("CmdValider"))->click();
    });
    reste->setCurrentItem(reste->topLevelItem(1));
    // Return on the selected row opens the entry dialog for that pilot and blocks until the queued
    // action validates it.
    QTest::keyClick(reste, Qt::Key_Return);
    EXPECT_EQ(reste->topLevelItemCount(), 2);
    EXPECT_EQ(reste->currentItem()->text(1), QStringLiteral("Gamma"));  // the next pilot to pass
    ASSERT_EQ(fait->topLevelItemCount(), 1);
    EXPECT_EQ(fait->topLevelItem(0)->text(1), QStringLiteral("Beta"));
    EXPECT_EQ(fait->topLevelItem(0)->text(3), QStringLiteral("1'05''03"));
    // The saved result is backed up; the change a moment later makes no second copy.
    EXPECT_EQ(ResumerSauvegardes(contexte.base.fichier()).size(), 1U);

    // The same pilot picked in the ranking: changed, then deleted.
    quandSaisieApparait([](FrmEssaisPilote* d) {
        EXPECT_EQ(boite(d, QStringLiteral("TxtCoups"))->text(), QStringLiteral("20"));
        EXPECT_TRUE(enfant<QPushButton>(d, QStringLiteral("CmdSupprimer"))->isEnabled());
        boite(d, QStringLiteral("TxtCoups"))->setText(QStringLiteral("25"));
        enfant<QPushButton>(d, QStringLiteral("CmdValider"))->click();
    });
    // itemDoubleClicked is emitted directly; only the window's handler matters, not a real mouse
    // event.
    emit fait->itemDoubleClicked(fait->topLevelItem(0), 0);
    // Column 2 shows the updated value, 26 here.
    EXPECT_EQ(fait->topLevelItem(0)->text(2), QStringLiteral("26"));
    EXPECT_EQ(ResumerSauvegardes(contexte.base.fichier()).size(), 1U);

    // Deleting asks yes or no first; the scripted answer is yes, and the prompt is recorded with
    // No as its default.
    invites.reponsesOuiNon.push_back(true);
    quandSaisieApparait(
        [](FrmEssaisPilote* d) { enfant<QPushButton>(d, QStringLiteral("CmdSupprimer"))->click(); });
    emit fait->itemDoubleClicked(fait->topLevelItem(0), 0);
    EXPECT_EQ(fait->topLevelItemCount(), 0);
    // Beta goes back to the list still to pass, which holds three again.
    EXPECT_EQ(reste->topLevelItemCount(), 3);
    ASSERT_EQ(invites.messages.size(), 1u);
    EXPECT_EQ(invites.messages[0].titre, QStringLiteral("Déinscription d'un pilote"));
    EXPECT_TRUE(invites.messages[0].nonParDefaut);
}

TEST_F(FenetresEssaisTest, MenuOuvreLaSeanceEtSesFenetresUneSeuleFois) {
    // Beta's 18 ranks ahead of Alpha's 20, which is why the display lists Beta first.
    resultat(idSeance1, 1, 20);
    resultat(idSeance1, 2, 18);
    FrmGene fenetre(contexte);
    fenetre.reconstruire();
    fenetre.show();
    auto* entree = fenetre.findChild<QAction*>(QStringLiteral("MnuEssai(1)"));
    ASSERT_NE(entree, nullptr);
    EXPECT_TRUE(entree->isEnabled());
    entree->trigger();
    // The menu entry opens the session as the only subwindow and makes it the current session.
    ASSERT_EQ(fenetre.zone()->subWindowList().size(), 1);
    auto* seance = qobject_cast<FrmEssais*>(fenetre.zone()->subWindowList().at(0)->widget());
    ASSERT_NE(seance, nullptr);
    EXPECT_EQ(contexte.IDEssaisCourant, idSeance1);

    // Clicking each button twice still gives one check window and one display window: three
    // subwindows in all.
    for (int fois = 0; fois < 2; ++fois) {
        enfant<QPushButton>(seance, QStringLiteral("CmdVerif"))->click();
        enfant<QPushButton>(seance, QStringLiteral("CmdVisualisation"))->click();
    }
    EXPECT_EQ(fenetre.zone()->subWindowList().size(), 3);
    QPointer<FrmVisualisation> vue = seance->visualisation();
    ASSERT_TRUE(vue);
    // QTRY_VERIFY runs the event loop until the timer is active, up to its timeout; the display
    // refreshes every 10 seconds.
    QTRY_VERIFY(vue->minuterie()->isActive());
    EXPECT_EQ(vue->minuterie()->interval(), 10000);
    EXPECT_EQ(enfant<QLabel>(vue, QStringLiteral("LblTitre"))->text(),
              QStringLiteral("1ère séance d'essais du Grand prix de Monaco"));
    auto* liste = enfant<QTreeWidget>(vue, QStringLiteral("LvwEssais"));
    ASSERT_EQ(liste->topLevelItemCount(), 2);
    EXPECT_EQ(liste->topLevelItem(0)->text(1), QStringLiteral("Beta"));

    // A result entered meanwhile shows at the next tick.
    resultat(idSeance1, 3, 10);
    // Restarting at 5 ms brings the next refresh at once; Gamma's 10 then puts Gamma first.
    vue->minuterie()->start(5);
    QTRY_COMPARE(liste->topLevelItemCount(), 3);
    EXPECT_EQ(liste->topLevelItem(0)->text(1), QStringLiteral("Gamma"));

    QPointer<FrmVerifEssais> verif = seance->verification();
    auto* table = enfant<QComboBox>(verif, QStringLiteral("CboTable"));
    // The table at index 1 holds only Beta.
    table->setCurrentIndex(1);
    emit table->activated(1);
    auto* resultats = enfant<QTreeWidget>(verif, QStringLiteral("LvwResultats"));
    ASSERT_EQ(resultats->topLevelItemCount(), 1);
    EXPECT_EQ(resultats->topLevelItem(0)->text(1), QStringLiteral("Beta"));

    // Full screen outside the frame, then back inside it.
    vue->pleinEcran(nullptr);
    EXPECT_TRUE(vue->isWindow());
    EXPECT_EQ(fenetre.zone()->subWindowList().size(), 2);
    vue->quitterPleinEcran();
    EXPECT_FALSE(vue->isWindow());
    EXPECT_TRUE(vue->isVisible());
    EXPECT_EQ(fenetre.zone()->subWindowList().size(), 3);

    // Another menu command closes them all.
    entree->trigger();
    QTRY_VERIFY(!vue && !verif);
    EXPECT_EQ(fenetre.zone()->subWindowList().size(), 1);
}

TEST_F(FenetresEssaisTest, VisualisationSansChronometreSeFerme) {
    // Without the CHRONO parameter the display window reports the problem and closes itself.
    executer(QStringLiteral("DELETE FROM Parametre WHERE ParCode = 'CHRONO'"));
    // Alone, then inside the main window's frame, where activation comes from the frame too: one
    // message each time.
    QPointer<FrmVisualisation> vue = new FrmVisualisation(contexte);
    vue->setAttribute(Qt::WA_DeleteOnClose);
    vue->show();
    // The window deletes itself on close, so the QPointer becomes null.
    QTRY_VERIFY(!vue);
    QMdiArea zone;
    zone.show();
    vue = new FrmVisualisation(contexte);
    QMdiSubWindow* cadre = zone.addSubWindow(vue);
    cadre->setAttribute(Qt::WA_DeleteOnClose);
    cadre->show();
    QTRY_VERIFY(!vue);
    // A short wait gives a further activation its chance, so that a second message from the same
    // window would be caught.
    QTest::qWait(20);
    EXPECT_EQ(invites.textesAffiches(),
              QStringList(2, QStringLiteral("il y a un problème sur le réglage du chronomètre!")));
}

namespace {

// Records whether the hourglass was on while each message was shown.
class InvitesSousSablier : public InvitesScriptees {
  public:
    void informer(const QString& titre, const QString& texte, Icone icone) override {
        // overrideCursor is non-null while any override cursor, the hourglass included, is set.
        sablierPendantMessage.push_back(QGuiApplication::overrideCursor() != nullptr);
        InvitesScriptees::informer(titre, texte, icone);
    }
    std::vector<bool> sablierPendantMessage;
};

}  // namespace

TEST_F(FenetresEssaisTest, ImpressionSansDossiersLeDitSansSablierEtRendLaMain) {
    InvitesSousSablier messages;
    // Prompts go through the recording object for the rest of the test; the last check shows
    // printing does not swap it out.
    contexte.invites = &messages;
    resultat(idSeance1, 1, 20);
    FrmEssais seance(contexte);
    // With no document folders, each print shows one message, and the hourglass is already off
    // when it does.
    enfant<QPushButton>(&seance, QStringLiteral("CmdImpression"))->click();
    FrmVerifEssais verif(contexte);
    enfant<QPushButton>(&verif, QStringLiteral("CmdImpression"))->click();
    EXPECT_EQ(messages.sablierPendantMessage, (std::vector<bool>{false, false}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(contexte.invites, &messages);
    // The ranks are stored before the documents are made.
    EXPECT_EQ(valeur(QStringLiteral("SELECT Classement FROM EssaisPilote")).toInt(), 1);
}
