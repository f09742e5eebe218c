/*
 * Drives the tournament configuration dialog FrmConfig the way a user would, through Qt Test
 * clicks and key presses and signals emitted by hand. It checks both the widgets and what the
 * dialog writes to the base and the ini file. Controls are looked up by object name, mostly
 * indexed names such as OptPoints(1), through the fixture's controle helper. Messages and file
 * choices go through the fixture's invites double, which records the texts shown and whose
 * fichiers list supplies the file a browse returns. The tests cover the defaults, how options
 * react to one another, the circuit and fee lists, keyboard focus, placement, refusals on OK,
 * reloading a tournament, an unreadable row and the MS Office tab.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>

#include "core/platform/ini_file.h"
#include "gui/config/frm_config.h"
#include "support/base_test.h"

using namespace bolidor;

namespace {

class FrmConfigTest : public test::BaseTest {
  protected:
    template <typename T>
    T* controle(const FrmConfig& f, const char* nom) {
        // The search is recursive by object name; a missing control records a failure naming it
        // and returns null.
        T* w = f.findChild<T*>(QString::fromUtf8(nom));
        EXPECT_NE(w, nullptr) << nom;
        return w;
    }
    QRadioButton* option(const FrmConfig& f, const char* nom) { return controle<QRadioButton>(f, nom); }

    static QStringList lignes(QTreeWidget* lvw) {
        QStringList l;
        for (int i = 0; i < lvw->topLevelItemCount(); ++i) {
            // Each line reads "number:name", for instance "1:Monza".
            l << lvw->topLevelItem(i)->text(0) + u':' + lvw->topLevelItem(i)->text(1);
        }
        return l;
    }

    static void choisirCircuit(QComboBox* cbo, const QString& nom) {
        const int i = cbo->findText(nom);
        ASSERT_GE(i, 0) << nom.toStdString();
        cbo->setCurrentIndex(i);
        // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice,
        // so it is emitted by hand to stand for a pick from the list.
        emit cbo->activated(i);
    }

    static void entree(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
};

TEST_F(FrmConfigTest, EtatInitial) {
    FrmConfig f(contexte);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Configartion du tournoi"));
    auto* onglets = controle<QTabWidget>(f, "STbConfig");
    ASSERT_EQ(onglets->count(), 4);
    EXPECT_EQ(onglets->tabText(3), QStringLiteral("MS Office"));
    // The year defaults to the current one.
    EXPECT_EQ(controle<QLineEdit>(f, "TxtAnnee")->text(), QString::number(QDate::currentDate().year()));
    // Neither the tournament kind nor the untimed trials' order is chosen at start.
    for (const char* nom : {"OptTypeTournoi(0)", "OptTypeTournoi(1)", "OptTypeTournoi(2)",
                            "OptEssaiNonChrono(0)", "OptEssaiNonChrono(4)"}) {
        EXPECT_FALSE(option(f, nom)->isChecked()) << nom;
    }
    for (const char* nom : {"OptTypeChampionnat(0)", "OptCoequipier(0)", "OptNbJoueursTable(10)",
                            "OptPoints(1)", "OptPointPilote(0)", "OptPointEcurie(0)", "OptTypeEssais(0)",
                            "OptNbEssais(2)", "OptPointsEssais(0)", "OptClassementEssai(0)"}) {
        EXPECT_TRUE(option(f, nom)->isChecked()) << nom;
    }
    // These options start disabled until other choices enable them.
    for (const char* nom :
         {"OptCoequipier(2)", "OptCoequipier(3)", "OptNbJoueursTable(13)", "OptNbEssais(0)"}) {
        EXPECT_FALSE(option(f, nom)->isEnabled()) << nom;
    }
    EXPECT_FALSE(controle<QCheckBox>(f, "ChkCoequipier(1)")->isEnabled());
    EXPECT_FALSE(controle<QPushButton>(f, "CmdAppliquer")->isEnabled());
    EXPECT_TRUE(controle<QPushButton>(f, "CmdOk")->isDefault());
    EXPECT_EQ(controle<QLineEdit>(f, "TxtMinJoueurs")->text(), QStringLiteral("6"));
    EXPECT_EQ(controle<QLineEdit>(f, "TxtMaxJoueurs")->text(), QStringLiteral("12"));
    // The catalogue holds one entry per CIRCUIT parameter row with a nonzero number.
    EXPECT_EQ(controle<QComboBox>(f, "CboCircuits")->count(),
              compter(QStringLiteral("Parametre"), QStringLiteral("ParCode = 'CIRCUIT' AND ParNum <> 0")));
}

TEST_F(FrmConfigTest, ReactionsImmediates) {
    FrmConfig f(contexte);
    // Choosing kind 1 presets points scheme 0 and option 3 for pilots and teams.
    option(f, "OptTypeTournoi(1)")->click();
    EXPECT_TRUE(option(f, "OptPoints(0)")->isChecked());
    EXPECT_TRUE(option(f, "OptPointPilote(3)")->isChecked());
    EXPECT_TRUE(option(f, "OptPointEcurie(3)")->isChecked());

    option(f, "OptTypeEssais(1)")->click();
    EXPECT_TRUE(option(f, "OptNbEssais(0)")->isEnabled());
    option(f, "OptNbEssais(0)")->click();
    option(f, "OptPoints(2)")->click();
    // Switching back to kind 0 after changes restores all of kind 0's defaults and disables
    // OptNbEssais(0) again.
    option(f, "OptTypeTournoi(0)")->click();
    for (const char* nom :
         {"OptPoints(1)", "OptPointPilote(0)", "OptPointEcurie(0)", "OptTypeEssais(0)", "OptNbEssais(2)"}) {
        EXPECT_TRUE(option(f, nom)->isChecked()) << nom;
    }
    EXPECT_FALSE(option(f, "OptNbEssais(0)")->isEnabled());
    // The chosen kind clicked again leaves the user's changes alone.
    option(f, "OptPoints(3)")->click();
    option(f, "OptTypeTournoi(0)")->click();
    EXPECT_TRUE(option(f, "OptPoints(3)")->isChecked());

    auto* d = controle<QCheckBox>(f, "ChkCoequipier(0)");
    auto* t = controle<QCheckBox>(f, "ChkCoequipier(1)");
    t->setChecked(true);
    // The two boxes exclude each other: checking d clears t.
    d->click();
    EXPECT_TRUE(d->isChecked());
    EXPECT_FALSE(t->isChecked());

    // Any quote typed becomes the acute accent.
    auto* nom = controle<QLineEdit>(f, "TxtNomOpen");
    // keyClicks sends each character as a key event, so the dialog's input filter sees the quotes.
    QTest::keyClicks(nom, "L'Est\"");
    EXPECT_EQ(nom->text(), QStringLiteral("L´Est´"));
}

TEST_F(FrmConfigTest, CircuitsEtTarifs) {
    FrmConfig f(contexte);
    auto* cbo = controle<QComboBox>(f, "CboCircuits");
    auto* lvw = controle<QTreeWidget>(f, "LvwCircuit");
    choisirCircuit(cbo, QStringLiteral("Monza"));
    choisirCircuit(cbo, QStringLiteral("Monaco"));
    // Picking Monza a second time is refused with one exclamation message, and the list keeps two
    // lines.
    choisirCircuit(cbo, QStringLiteral("Monza"));
    ASSERT_EQ(invites.messages.size(), 1u);
    EXPECT_EQ(invites.messages[0].texte, QStringLiteral("Circuit déjà sélectionné"));
    EXPECT_EQ(invites.messages[0].icone, Icone::Exclamation);
    // A typed name confirmed with Return is added, even the same name twice.
    QTest::keyClicks(cbo, "Dijon");
    entree(cbo);
    QTest::keyClicks(cbo, "Dijon");
    entree(cbo);
    EXPECT_EQ(lignes(lvw), QStringList({"1:Monza", "2:Monaco", "3:Dijon", "4:Dijon"}));

    const int large = lvw->columnWidth(1);
    choisirCircuit(cbo, QStringLiteral("Imola"));
    // Adding Imola narrows column 1 by 900/15 − 650/15, which is 60 − 43 = 17 pixels with integer
    // division.
    EXPECT_EQ(lvw->columnWidth(1), large - (900 / 15 - 650 / 15));

    // The catalogue in the orders of the pop-up menu.
    f.findChild<QAction*>(QStringLiteral("MnuClassementAlpha"))->trigger();
    EXPECT_EQ(cbo->itemText(0), QStringLiteral("Barcelone"));
    f.findChild<QAction*>(QStringLiteral("MnuClassementNumInv"))->trigger();
    // The reverse numeric order puts the highest ParNum first.
    EXPECT_EQ(cbo->itemData(0),
              valeur(QStringLiteral("SELECT max(ParNum) FROM Parametre WHERE ParCode = 'CIRCUIT'")));

    // Sorted by "Circuit", the lines keep their numbers but the save takes them in the new order.
    emit lvw->header()->sectionClicked(1);
    EXPECT_EQ(lignes(lvw), QStringList({"3:Dijon", "4:Dijon", "5:Imola", "2:Monaco", "1:Monza"}));

    auto* pactole = controle<QCheckBox>(f, "ChkPactole");
    pactole->click();
    // Ticking the pot fills in 110.
    EXPECT_EQ(controle<QLineEdit>(f, "TxtPactole")->text(), QStringLiteral("110"));

    auto* prix = controle<QComboBox>(f, "CboPrix");
    // "1x0" and "15" each add one fee, and Return on an empty box adds none, so two fees remain.
    QTest::keyClicks(prix, "1x0");
    entree(prix);
    QTest::keyClicks(prix, "15");
    entree(prix);
    entree(prix);  // nothing typed: no fee
    EXPECT_EQ(prix->count(), 2);
    // Once a fee is activated, the next typed value replaces it: 12 takes the first place, then 20
    // adds a third fee.
    prix->setCurrentIndex(0);
    emit prix->activated(0);
    QTest::keyClicks(prix, "12");
    entree(prix);
    QTest::keyClicks(prix, "20");
    entree(prix);
    ASSERT_EQ(prix->count(), 3);
    EXPECT_EQ(prix->itemText(0), QStringLiteral("12"));
    EXPECT_EQ(prix->itemText(2), QStringLiteral("20"));

    QTest::keyClicks(controle<QLineEdit>(f, "TxtNomOpen"), "Paris");
    option(f, "OptTypeTournoi(0)")->click();
    // OK with a name and a kind saves the tournament and makes it current.
    controle<QPushButton>(f, "CmdOk")->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    const long long id = contexte.IDTournoiCourant;
    ASSERT_NE(id, 0);
    QSqlQuery q = base.executer(
        QStringLiteral("SELECT Nom, NumCircuit FROM Circuit WHERE IDTournoi = ? ORDER BY OrdreCircuit"),
        {id});
    QStringList circuits;
    while (q.next()) {
        circuits << q.value(0).toString() + u':' + q.value(1).toString();
    }
    // The circuits are saved in the sorted display order, not by their numbers, and the two typed
    // Dijon lines are saved with 0.
    EXPECT_EQ(circuits, QStringList({"Dijon:0", "Dijon:0", "Imola:10", "Monaco:1", "Monza:3"}));
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT group_concat(Prix) FROM Tarif WHERE IDTournoi = ?"), {id}).toString(),
        QStringLiteral("12,15,20"));
    // Five circuits and the pot of 110 reach the Tournoi row.
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT NbCircuits || '|' || Pactole FROM Tournoi WHERE IDTournoi = ?"), {id})
            .toString(),
        QStringLiteral("5|110"));
}

TEST_F(FrmConfigTest, OkBoutonParDefautHorsDesCombos) {
    FrmConfig f(contexte);
    f.show();
    QApplication::setActiveWindow(&f);
    auto* ok = controle<QPushButton>(f, "CmdOk");
    controle<QComboBox>(f, "CboCircuits")->setFocus();
    // OK stops being the default button while a combo has focus, so Return there reaches the combo
    // instead of closing the dialog.
    EXPECT_FALSE(ok->isDefault());
    controle<QLineEdit>(f, "TxtNomOpen")->setFocus();
    EXPECT_TRUE(ok->isDefault());
    controle<QComboBox>(f, "CboPrix")->setFocus();
    EXPECT_FALSE(ok->isDefault());
    // Enter in the fee combo adds a fee and leaves the dialog open.
    QTest::keyClicks(controle<QComboBox>(f, "CboPrix"), "10");
    entree(controle<QComboBox>(f, "CboPrix"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(controle<QComboBox>(f, "CboPrix")->count(), 1);
    // Tab enters an option group on its chosen option.
    auto* onglets = controle<QTabWidget>(f, "STbConfig");
    onglets->setCurrentIndex(1);
    // qt_tabwidget_tabbar is the object name Qt gives a QTabWidget's tab bar.
    QWidget* barre = onglets->findChild<QWidget*>(QStringLiteral("qt_tabwidget_tabbar"));
    barre->setFocus();
    QTest::keyClick(barre, Qt::Key_Tab);
    // Tab lands on the checked OptPoints(1), not on the group's first option.
    EXPECT_EQ(QApplication::focusWidget(), option(f, "OptPoints(1)"));
    onglets->setCurrentIndex(0);
    // Escape still cancels from inside a combo.
    QTest::keyClick(controle<QComboBox>(f, "CboCircuits"), Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
}

TEST_F(FrmConfigTest, ParcourirLeCatalogueNAjouteRien) {
    FrmConfig f(contexte);
    f.show();
    QApplication::setActiveWindow(&f);
    auto* cbo = controle<QComboBox>(f, "CboCircuits");
    auto* lvw = controle<QTreeWidget>(f, "LvwCircuit");
    cbo->setFocus();
    // Only a choice in the list or Enter adds a circuit; passing over the catalogue does not.
    for (const Qt::Key touche : {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp}) {
        QTest::keyClick(cbo, touche);
        cbo->hidePopup();
    }
    for (const int sens : {-120, -120, 120}) {
        // A vertical step of 120 is one wheel notch in Qt's eighths of a degree: two notches down,
        // one up.
        QWheelEvent molette(QPointF(5, 5), cbo->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, sens),
                            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(cbo, &molette);
    }
    // Neither lines nor messages appear.
    EXPECT_EQ(lvw->topLevelItemCount(), 0);
    EXPECT_TRUE(invites.messages.empty());
}

TEST_F(FrmConfigTest, CentreeMemeSousUneFenetreCachee) {
    // At start-up the main window, its parent, is not shown yet.
    QWidget principale;
    FrmConfig f(contexte, &principale);
    f.show();
    QApplication::setActiveWindow(&f);
    const QPoint centre = f.screen()->availableGeometry().center();
    // The dialog's frame centre must lie within two pixels, in Manhattan distance, of the screen's
    // available centre.
    EXPECT_LE((f.frameGeometry().center() - centre).manhattanLength(), 2);
}

TEST_F(FrmConfigTest, LeNomSeTapeDesLOuvertureEtSeVoitEntier) {
    FrmConfig f(contexte);
    f.show();
    QApplication::setActiveWindow(&f);
    auto* nom = controle<QLineEdit>(f, "TxtNomOpen");
    // The name box has focus as soon as the dialog is shown, so typing goes straight into it.
    ASSERT_EQ(QApplication::focusWidget(), nom);
    QTest::keyClicks(QApplication::focusWidget(), "Club");
    EXPECT_EQ(nom->text(), QStringLiteral("Club"));
    // A name of the 50 characters the box takes is seen whole.
    const QString long50 = QStringLiteral("Coupe d´hiver des clubs de Bretagne et du Pays de ");
    ASSERT_EQ(long50.size(), 50);
    // The box must fit the 50 characters with 12 pixels to spare.
    EXPECT_GE(nom->width() - 12, nom->fontMetrics().horizontalAdvance(long50));
}

TEST_F(FrmConfigTest, RefusGardeLaFenetreOuverte) {
    // An existing Open of Paris for 2003 to collide with.
    tournoi(QStringLiteral("PARIS"), QStringLiteral("2003"), QStringLiteral("O"));
    FrmConfig f(contexte);
    f.show();
    QApplication::setActiveWindow(&f);
    auto* ok = controle<QPushButton>(f, "CmdOk");
    auto* nom = controle<QLineEdit>(f, "TxtNomOpen");
    // OK without a name shows the request for one and saves nothing.
    ok->click();
    EXPECT_EQ(invites.textesAffiches(), QStringList({"Veillez choisir un nom pour votre tournoi !"}));

    QTest::keyClicks(nom, "Paris");
    controle<QLineEdit>(f, "TxtAnnee")->setText(QStringLiteral("2003"));
    option(f, "OptTypeTournoi(0)")->click();
    // The refusal below is triggered from tab 2, to show that it brings back tab 0 and the name
    // box.
    controle<QTabWidget>(f, "STbConfig")->setCurrentIndex(2);
    ok->click();
    EXPECT_EQ(invites.textesAffiches().last(), QStringLiteral("L'Open de Paris de 2003 existe déjà !"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(controle<QTabWidget>(f, "STbConfig")->currentIndex(), 0);
    EXPECT_TRUE(nom->hasFocus());
    // No tournament becomes current after a refusal.
    EXPECT_EQ(contexte.IDTournoiCourant, 0);

    // Untimed trials need their order: the Essais tab is shown.
    controle<QLineEdit>(f, "TxtAnnee")->setText(QStringLiteral("2004"));
    // Untimed trials with no order chosen refuse OK and show tab 2.
    option(f, "OptTypeEssais(1)")->click();
    ok->click();
    EXPECT_EQ(controle<QTabWidget>(f, "STbConfig")->currentIndex(), 2);
    option(f, "OptEssaiNonChrono(4)")->click();
    controle<QLineEdit>(f, "TxtEnchere")->setText(QStringLiteral("5"));
    // With the order and a bid set, OK closes the dialog and saves.
    ok->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT Essais FROM Tournoi WHERE IDTournoi = ?"), {contexte.IDTournoiCourant})
            .toString(),
        QStringLiteral("N2AE5"));
}

TEST_F(FrmConfigTest, RepriseDUnTournoi) {
    // MASTERS 2003 of kind A, with custom settings written straight to its row.
    const long long id = tournoi(QStringLiteral("MASTERS"), QStringLiteral("2003"), QStringLiteral("A"));
    executer(
        QStringLiteral("UPDATE Tournoi SET TypeAutre = 'Grand Prix', Coequipier = '4T', Tables = '6/11', "
                       "ClassementAnnexe = 'JA', ClassementAutre = 'Vétérans', "
                       "Notation = 'V/10/9/8/7/6/5/4/3/2/1/0/0P' WHERE IDTournoi = ?"),
        {id});
    contexte.IDTournoiCourant = id;
    FrmConfig f(contexte);
    // Loading copies the row into the controls and leaves no tournament current, with no message.
    EXPECT_EQ(contexte.IDTournoiCourant, 0);
    EXPECT_TRUE(invites.messages.empty());
    EXPECT_EQ(controle<QLineEdit>(f, "TxtNomOpen")->text(), QStringLiteral("MASTERS"));
    EXPECT_TRUE(option(f, "OptTypeTournoi(2)")->isChecked());
    EXPECT_EQ(controle<QLineEdit>(f, "TxtTypeTournoiAutre")->text(), QStringLiteral("Grand Prix"));
    EXPECT_EQ(controle<QLineEdit>(f, "TxtAnnee")->text(), QStringLiteral("2003"));
    // Coequipier '4T' loads as option 3 with 4 in the box and ChkCoequipier(1) checked; Tables
    // '6/11' loads as option 13 with 11 as the maximum.
    EXPECT_TRUE(option(f, "OptCoequipier(3)")->isChecked());
    EXPECT_EQ(controle<QLineEdit>(f, "TxtCoequipier")->text(), QStringLiteral("4"));
    EXPECT_TRUE(controle<QCheckBox>(f, "ChkCoequipier(1)")->isChecked());
    EXPECT_TRUE(option(f, "OptNbJoueursTable(13)")->isChecked());
    EXPECT_EQ(controle<QLineEdit>(f, "TxtMaxJoueurs")->text(), QStringLiteral("11"));
    EXPECT_TRUE(controle<QCheckBox>(f, "ChkClassementAnnexe(2)")->isChecked());
    EXPECT_FALSE(controle<QCheckBox>(f, "ChkClassementAnnexe(0)")->isChecked());
    EXPECT_EQ(controle<QLineEdit>(f, "TxtClasementAutre")->text(), QStringLiteral("Vétérans"));
    // The Notation string loads as custom points.
    EXPECT_TRUE(option(f, "OptPoints(2)")->isChecked());
    EXPECT_EQ(controle<QLineEdit>(f, "TxtPointsPersonalise(11)")->text(), QStringLiteral("0"));
    EXPECT_TRUE(controle<QCheckBox>(f, "ChkPointPole")->isChecked());
    EXPECT_FALSE(controle<QCheckBox>(f, "ChkTourTete")->isChecked());

    // A new year of the same tournament.
    controle<QLineEdit>(f, "TxtAnnee")->setText(QStringLiteral("2004"));
    controle<QPushButton>(f, "CmdOk")->click();
    ASSERT_NE(contexte.IDTournoiCourant, 0);
    // The new tournament's row holds the same settings, concatenated here into one string.
    EXPECT_EQ(valeur(QStringLiteral("SELECT Type || TypeAutre || Coequipier || Tables || ClassementAnnexe || "
                                    "Notation FROM Tournoi WHERE IDTournoi = ?"),
                     {contexte.IDTournoiCourant})
                  .toString(),
              QStringLiteral("AGrand Prix4T6/11JAV/10/9/8/7/6/5/4/3/2/1/0/0P"));
}

TEST_F(FrmConfigTest, LigneIllisible) {
    const long long id = tournoi();
    // A Tables value without the slash of the '6/11' form cannot be read.
    executer(QStringLiteral("UPDATE Tournoi SET Tables = '8' WHERE IDTournoi = ?"), {id});
    contexte.IDTournoiCourant = id;
    FrmConfig f(contexte);
    // Loading stops with one "Base corrompue" message and no icon, leaves the fields empty and no
    // tournament current.
    ASSERT_EQ(invites.messages.size(), 1u);
    EXPECT_EQ(invites.messages[0].titre, QStringLiteral("Base corrompue"));
    EXPECT_EQ(invites.messages[0].texte,
              QStringLiteral("Impossible de chargé les données car elles sont erronées."));
    EXPECT_EQ(invites.messages[0].icone, Icone::Aucune);
    EXPECT_TRUE(controle<QLineEdit>(f, "TxtNomOpen")->text().isEmpty());
    EXPECT_EQ(contexte.IDTournoiCourant, 0);
}

TEST_F(FrmConfigTest, OngletMsOffice) {
    const IniFile ini(contexte.CheminIni);
    // The base path from the ini is shown in TxtBase.
    ini.ecrire(QStringLiteral("Chemin"), QStringLiteral("Base"), dossier());
    // The Word version w10.0 checks OptWord(2) and is written to the ini when the dialog opens;
    // clicking OptWord(0) writes w8.0.
    contexte.VersionWord = QStringLiteral("w10.0");
    FrmConfig f(contexte);
    EXPECT_EQ(controle<QLineEdit>(f, "TxtBase")->text(), dossier());
    EXPECT_TRUE(option(f, "OptWord(2)")->isChecked());
    EXPECT_EQ(ini.lire(QStringLiteral("Option"), QStringLiteral("Word")), QStringLiteral("w10.0"));
    option(f, "OptWord(0)")->click();
    EXPECT_EQ(ini.lire(QStringLiteral("Option"), QStringLiteral("Word")), QStringLiteral("w8.0"));

    QDir(dossier()).mkdir(QStringLiteral("maquettes"));
    const QString modele = QDir(dossier()).filePath(QStringLiteral("maquettes/B.dotx"));
    QFile(modele).open(QIODevice::WriteOnly);
    invites.fichiers.push_back(modele);
    // The browse returns the queued file, and its folder is stored with native separators in both
    // the box and the ini.
    controle<QPushButton>(f, "CmdParcourir(1)")->click();
    const QString attendu = QDir::toNativeSeparators(QDir(dossier()).filePath(QStringLiteral("maquettes")));
    EXPECT_EQ(controle<QLineEdit>(f, "TxtMaquette")->text(), attendu);
    EXPECT_EQ(ini.lire(QStringLiteral("Chemin"), QStringLiteral("Maquette")), attendu);

    // With no file queued, the second browse gets nothing and reports an invalid path.
    controle<QPushButton>(f, "CmdParcourir(2)")->click();  // cancelled
    EXPECT_EQ(invites.textesAffiches().last(), QStringLiteral("Le chemin sélectionné est non valide !"));
}

}  // namespace
