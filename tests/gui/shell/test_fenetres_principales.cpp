/*
 * Tests the shell windows by building database rows with BaseTest's helpers (tournoi, circuit,
 * executer), pointing contexte.IDTournoiCourant at one of them, building the window and looking up
 * its widgets and actions by object name. FrmOuverture is checked for how it lists and picks a
 * tournament, FrmGene for its title and tournament menus, which only follow the current tournament
 * after reconstruire(), and FrmChemin for paths it reads from and writes to the ini file. The file
 * also covers TrierColonne on a QTreeWidget and the Fenêtres menu over the frame's QMdiArea.
 * Prompts are not shown: file answers are queued in invites.fichiers and messages are read back
 * from invites.messages.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "core/platform/ini_file.h"
#include "gui/platform/liste.h"
#include "gui/shell/frm_chemin.h"
#include "gui/shell/frm_gene.h"
#include "gui/shell/frm_ouverture.h"
#include "support/base_test.h"

using namespace bolidor;
using bolidor::test::BaseTest;

namespace {

// Fixture over BaseTest's database and context, adding lookups by object name and a reader for
// menu captions.
class FenetresPrincipalesTest : public BaseTest {
  protected:
    // Searches the whole child tree, since findChild recurses by default. It uses EXPECT rather
    // than ASSERT because gtest's ASSERT macros only compile in functions returning void, so a
    // missing child is reported by name and null is returned.
    template <typename T>
    static T* enfant(QObject* parent, const QString& nom) {
        T* w = parent->findChild<T*>(nom);
        EXPECT_NE(w, nullptr) << nom.toStdString();
        return w;
    }

    // Captions of a menu's visible entries, separators as "-".
    static QStringList entrees(QMenu* menu) {
        // Hidden actions are skipped, so a hidden template entry in a tournament menu does not
        // show up in the captions compared below.
        QStringList l;
        const QList<QAction*> actions = menu->actions();
        for (QAction* a : actions) {
            if (a->isVisible()) {
                l << (a->isSeparator() ? QStringLiteral("-") : a->text());
            }
        }
        return l;
    }
};

}  // namespace

// With an empty base only creation is offered: option 0 is checked, options 1 and 2 are greyed and
// Cancel is disabled.
TEST_F(FenetresPrincipalesTest, OuvertureSansTournoiNeProposeQueLaCreation) {
    FrmOuverture ouverture(contexte);
    EXPECT_EQ(ouverture.windowTitle(), QStringLiteral("Gestion de Tournoi Bolidor"));
    EXPECT_TRUE(enfant<QRadioButton>(&ouverture, QStringLiteral("OptOuveture(0)"))->isChecked());
    EXPECT_FALSE(enfant<QRadioButton>(&ouverture, QStringLiteral("OptOuveture(1)"))->isEnabled());
    EXPECT_FALSE(enfant<QRadioButton>(&ouverture, QStringLiteral("OptOuveture(2)"))->isEnabled());
    EXPECT_FALSE(enfant<QPushButton>(&ouverture, QStringLiteral("CmdAnnuler"))->isEnabled());
    ouverture.show();
    ouverture.close();
    // Neither close() nor reject() hides the dialog, so with nothing to open the user can only go
    // on to creation.
    EXPECT_TRUE(ouverture.isVisible());
    ouverture.reject();
    EXPECT_TRUE(ouverture.isVisible());
}

// Tournaments come from two paths, the helper and raw SQL, so the list is checked against rows of
// every Type, including a 'C' row.
TEST_F(FenetresPrincipalesTest, OuvertureListeLesAnneesRecentesDAbordEtOuvreLeTournoiChoisi) {
    tournoi(QStringLiteral("LYON"), QStringLiteral("2002"));
    const long long paris = tournoi(QStringLiteral("PARIS"), QStringLiteral("2003"));
    executer(QStringLiteral(
        "INSERT INTO Tournoi (Nom, Annee, Type, TypeAutre) VALUES ('NICE', '2001', 'A', 'Masters'), "
        "('METZ', '2002', 'C', 'B')"));
    FrmOuverture ouverture(contexte);
    QListWidget* liste = ouverture.liste();
    // All four rows are listed, newest year first: PARIS 2003 at the top, NICE 2001 at the bottom,
    // the two 2002 rows in between.
    ASSERT_EQ(liste->count(), 4);
    EXPECT_EQ(liste->item(0)->text(), QStringLiteral("Open de PARIS 2003"));
    // A row of Type 'A' takes its TypeAutre as the caption's prefix, giving "Masters NICE 2001".
    EXPECT_EQ(liste->item(3)->text(), QStringLiteral("Masters NICE 2001"));
    // When tournaments exist, the newest is highlighted and the "open" option (2) is preset, so a
    // plain OK opens it.
    EXPECT_TRUE(liste->item(0)->isSelected());
    EXPECT_TRUE(enfant<QRadioButton>(&ouverture, QStringLiteral("OptOuveture(2)"))->isChecked());
    enfant<QPushButton>(&ouverture, QStringLiteral("CmdOK"))->click();
    EXPECT_EQ(ouverture.result(), QDialog::Accepted);
    // The chosen row's id, as returned by tournoi(), becomes the current tournament.
    EXPECT_EQ(contexte.IDTournoiCourant, paris);
}

TEST_F(FenetresPrincipalesTest, OuvertureOkNOuvreQueLeTournoiSurligne) {
    tournoi(QStringLiteral("LYON"), QStringLiteral("2002"));
    const long long paris = tournoi(QStringLiteral("PARIS"), QStringLiteral("2003"));
    FrmOuverture ouverture(contexte);
    ouverture.show();
    QListWidget* liste = ouverture.liste();
    // A click below the last tournament clears the highlight.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(10, liste->viewport()->height() - 5));
    ASSERT_TRUE(liste->selectedItems().isEmpty());
    enfant<QPushButton>(&ouverture, QStringLiteral("CmdOK"))->click();
    // OK with nothing highlighted keeps the dialog open and leaves the current id at 0.
    EXPECT_TRUE(ouverture.isVisible());
    EXPECT_EQ(contexte.IDTournoiCourant, 0);
    // Row 0 is PARIS 2003, the newest, so clicking its centre chooses it.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, Qt::NoModifier,
                      liste->visualItemRect(liste->item(0)).center());
    enfant<QPushButton>(&ouverture, QStringLiteral("CmdOK"))->click();
    EXPECT_EQ(ouverture.result(), QDialog::Accepted);
    EXPECT_EQ(contexte.IDTournoiCourant, paris);
}

TEST_F(FenetresPrincipalesTest, FenetrePrincipaleConstruitSesMenusEtLesRemplaceAuChangementDeTournoi) {
    // The extra arguments of tournoi() set the tournament's settings; the last one is not the
    // circuit count, as the three circuit() calls follow.
    contexte.IDTournoiCourant = tournoi(QStringLiteral("PARIS"), QStringLiteral("2003"), QStringLiteral("O"),
                                        QStringLiteral("C2ABT"), QStringLiteral("2D"), 3);
    // Circuits are inserted with order values 2, 1, 3, yet every menu below lists Monaco, Monza,
    // Spa.
    circuit(contexte.IDTournoiCourant, QStringLiteral("Monza"), 2);
    circuit(contexte.IDTournoiCourant, QStringLiteral("Monaco"), 1);
    circuit(contexte.IDTournoiCourant, QStringLiteral("Spa"), 3);
    FrmGene fenetre(contexte);
    // Before reconstruire() the title is generic; the current tournament is only read when the
    // window is rebuilt.
    EXPECT_EQ(fenetre.windowTitle(), QStringLiteral("Tournoi de Bolidor"));
    fenetre.reconstruire();
    EXPECT_EQ(fenetre.windowTitle(), QStringLiteral("Open de PARIS 2003"));
    // The status bar says where the base is.
    EXPECT_EQ(fenetre.findChild<QLabel*>(QStringLiteral("LblBase"))->text(),
              QStringLiteral("Base : fichier ") + QDir::toNativeSeparators(base.fichier()));
    // Each circuit gets two session entries, and a separator parts one circuit's group from the
    // next: 3 × 2 entries plus 2 separators.
    EXPECT_EQ(entrees(fenetre.menuEssais()),
              (QStringList{"1 ère séance de Monaco", "2 ème séance de Monaco", "-", "1 ère séance de Monza",
                           "2 ème séance de Monza", "-", "1 ère séance de Spa", "2 ème séance de Spa"}));
    EXPECT_EQ(entrees(fenetre.menuCourses()), (QStringList{"Monaco", "Monza", "Spa"}));
    EXPECT_EQ(entrees(fenetre.menuClassements()),
              (QStringList{"Monaco", "Monza", "Spa", "-", "Classement final", "Classement écurie",
                           "Classement essais"}));
    // As these expectations show, the number in an object name counts positions from 1 with
    // separators included: Monaco 1 and 2, separator 3, Monza 4 and 5; likewise Monaco, Monza,
    // Spa, separator, final, écurie makes MnuClassement(6).
    EXPECT_NE(fenetre.findChild<QAction*>(QStringLiteral("MnuEssai(5)")), nullptr);
    EXPECT_EQ(fenetre.findChild<QAction*>(QStringLiteral("MnuEssai(5)"))->text(),
              QStringLiteral("2 ème séance de Monza"));
    EXPECT_EQ(fenetre.findChild<QAction*>(QStringLiteral("MnuClassement(6)"))->text(),
              QStringLiteral("Classement écurie"));
    EXPECT_EQ(fenetre.findChild<QAction*>(QStringLiteral("MnuQuitter"))->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+Q")));

    // Another tournament, untimed trials, one circuit.
    contexte.IDTournoiCourant = tournoi(QStringLiteral("Masters"), QStringLiteral("2004"),
                                        QStringLiteral("A"), QStringLiteral("N0AM"), QStringLiteral("3"), 1);
    // The update gives the row a TypeAutre, which the title shows as "Masters de LILLE 2004",
    // unlike the caption form in the opening list.
    executer(QStringLiteral("UPDATE Tournoi SET TypeAutre = 'Masters', Nom = 'LILLE' WHERE IDTournoi = ?"),
             {contexte.IDTournoiCourant});
    circuit(contexte.IDTournoiCourant, QStringLiteral("Imola"), 1);
    // Rebuilding replaces the entries instead of appending: none of PARIS's circuits remain below.
    fenetre.reconstruire();
    EXPECT_EQ(fenetre.windowTitle(), QStringLiteral("Masters de LILLE 2004"));
    EXPECT_TRUE(entrees(fenetre.menuEssais()).isEmpty());
    EXPECT_EQ(entrees(fenetre.menuCourses()), QStringList{"Imola"});
    EXPECT_EQ(entrees(fenetre.menuClassements()),
              (QStringList{"Imola", "-", "Classement final", "Classement écurie", "Classement essais"}));
}

// FrmChemin loads its fields from the ini file at construction and writes each change back at
// once.
TEST_F(FenetresPrincipalesTest, CheminsLusEtEcritsDansLeFichierDeParametres) {
    const IniFile ini(contexte.CheminIni);
    ini.ecrire(QStringLiteral("Chemin"), QStringLiteral("Maquette"), QStringLiteral("/club/maquettes"));
    // The Word version is taken from the context: "w9.0" preselects OptWord(1).
    contexte.VersionWord = QStringLiteral("w9.0");
    FrmChemin chemins(contexte);
    EXPECT_EQ(enfant<QLineEdit>(&chemins, QStringLiteral("TxtBase"))->text(), QString());
    EXPECT_EQ(enfant<QLineEdit>(&chemins, QStringLiteral("TxtMaquette"))->text(),
              QStringLiteral("/club/maquettes"));
    EXPECT_TRUE(enfant<QRadioButton>(&chemins, QStringLiteral("OptWord(1)"))->isChecked());

    enfant<QRadioButton>(&chemins, QStringLiteral("OptWord(2)"))->click();
    // The click writes the new version to the ini file but leaves contexte.VersionWord as it was
    // for this run.
    EXPECT_EQ(ini.lire(QStringLiteral("Option"), QStringLiteral("Word")), QStringLiteral("w10.0"));
    EXPECT_EQ(contexte.VersionWord, QStringLiteral("w9.0"));

    // Picking any file of a folder chooses the folder.
    const QString modele = QDir(dossier()).filePath(QStringLiteral("Facture.dotx"));
    // The file must exist for the picker's answer to be taken; it is created empty.
    QFile f(modele);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The queued answer stands in for the user's choice in the next file prompt.
    invites.fichiers = {modele};
    enfant<QPushButton>(&chemins, QStringLiteral("CmdParcourir(1)"))->click();
    EXPECT_EQ(enfant<QLineEdit>(&chemins, QStringLiteral("TxtMaquette"))->text(),
              QDir::toNativeSeparators(dossier()));
    EXPECT_EQ(ini.lire(QStringLiteral("Chemin"), QStringLiteral("Maquette")),
              QDir::toNativeSeparators(dossier()));

    // A cancelled choice changes nothing.
    enfant<QPushButton>(&chemins, QStringLiteral("CmdParcourir(2)"))->click();
    ASSERT_FALSE(invites.messages.empty());
    EXPECT_EQ(invites.messages.back().texte, QStringLiteral("Le chemin sélectionné est non valide !"));
    EXPECT_EQ(invites.messages.back().titre, QStringLiteral("Sélection de dossier"));
    EXPECT_EQ(ini.lire(QStringLiteral("Chemin"), QStringLiteral("Document")), QString());

    // A fixed border: the user cannot change its size.
    chemins.show();
    EXPECT_EQ(chemins.minimumSize(), chemins.maximumSize());
}

TEST_F(FenetresPrincipalesTest, MenuOuvertVideSeRemplitAuChangementDeTournoi) {
    // A tournament without circuits, whose empty Courses menu is looked at once.
    contexte.IDTournoiCourant = tournoi(QStringLiteral("VIDE"), QStringLiteral("2003"), QStringLiteral("O"),
                                        QStringLiteral("N0AM"), QStringLiteral("2D"), 0);
    FrmGene fenetre(contexte);
    fenetre.reconstruire();
    fenetre.show();
    // Clicks on the menu bar only open a popup in the active window.
    QApplication::setActiveWindow(&fenetre);
    QMenuBar* barre = fenetre.menuBar();
    QMenu* courses = fenetre.menuCourses();
    // Clicks the centre of the Courses title in the bar, then processes events so that any popup
    // is shown before the checks.
    const auto cliquerTitre = [&] {
        QTest::mouseClick(barre, Qt::LeftButton, Qt::NoModifier,
                          barre->actionGeometry(courses->menuAction()).center());
        QApplication::processEvents();
    };
    // Nothing to drop down: the title is greyed and a click opens no window of no size (which the
    // X11 toolkit would never show again once filled).
    EXPECT_FALSE(courses->menuAction()->isEnabled());
    EXPECT_FALSE(fenetre.menuEssais()->menuAction()->isEnabled());
    cliquerTitre();
    EXPECT_FALSE(courses->isVisible());
    // Escape goes to the popup if one opened, otherwise to the bar, so no menu is left open for
    // the next step.
    QTest::keyClick(courses->isVisible() ? static_cast<QWidget*>(courses) : barre, Qt::Key_Escape);
    QApplication::processEvents();

    // Another competition with three circuits: its entries drop down.
    const long long paris = tournoi(QStringLiteral("PARIS"), QStringLiteral("2004"));
    int ordre = 0;
    for (const char* nom : {"Monaco", "Monza", "Spa"}) {
        circuit(paris, QString::fromUtf8(nom), ++ordre);
    }
    contexte.IDTournoiCourant = paris;
    // The same QMenu object is kept across reconstruire(): the courses pointer taken earlier is
    // reused and is now enabled and filled.
    fenetre.reconstruire();
    cliquerTitre();
    ASSERT_TRUE(courses->isVisible());
    // The open popup is taller than three text lines, so it was sized for its three entries rather
    // than kept at the empty size.
    EXPECT_GT(courses->height(), 3 * courses->fontMetrics().height());
    EXPECT_EQ(entrees(courses), (QStringList{"Monaco", "Monza", "Spa"}));
    QTest::keyClick(courses, Qt::Key_Escape);

    // An entry whose window is given runs its command with its index.
    int choisi = 0;
    // The command receives the entry's number: MnuCourse(3) is Spa and passes 3.
    fenetre.definirCommande(FrmGene::MenuTournoi::Courses, [&choisi](int index) { choisi = index; });
    fenetre.reconstruire();
    QAction* spa = fenetre.findChild<QAction*>(QStringLiteral("MnuCourse(3)"));
    ASSERT_NE(spa, nullptr);
    EXPECT_TRUE(spa->isEnabled());
    spa->trigger();
    EXPECT_EQ(choisi, 3);
    // A menu without a command shows its entries disabled.
    fenetre.definirCommande(FrmGene::MenuTournoi::Classements, nullptr);
    fenetre.reconstruire();
    EXPECT_FALSE(fenetre.findChild<QAction*>(QStringLiteral("MnuClassement(1)"))->isEnabled());
}

// The first call on a column sorts ascending, a second on the same column reverses it, and another
// column starts ascending.
TEST(TrierColonne, MemeColonneInverseAutreColonneCroissante) {
    QTreeWidget liste;
    liste.setHeaderLabels({QStringLiteral("N°"), QStringLiteral("Nom du pilote")});
    const QStringList lignes[] = {{"2", "Paul"}, {"10", "Éloïse"}, {"1", "de La Tour"}, {" ", "Pérez"}};
    for (const QStringList& l : lignes) {
        new QTreeWidgetItem(&liste, l);
    }
    // The name column is set to its header's size hint before sorting, so the later check shows
    // the sort arrow widened it instead of cropping the caption.
    liste.setColumnWidth(1, liste.header()->sectionSizeHint(1));
    const auto colonne = [&liste](int c) {
        QStringList l;
        for (int i = 0; i < liste.topLevelItemCount(); ++i) {
            l << liste.topLevelItem(i)->text(c);
        }
        return l;
    };
    TrierColonne(&liste, 0);
    // The blank number sorts first and "10" after "2", so values are compared as numbers, not as
    // text.
    EXPECT_EQ(colonne(0), (QStringList{" ", "1", "2", "10"}));  // numbers by value
    TrierColonne(&liste, 0);
    EXPECT_EQ(colonne(0), (QStringList{"10", "2", "1", " "}));
    TrierColonne(&liste, 1);
    // Accented letters sort with their base letter and case does not come first: "de La Tour"
    // before "Éloïse", "Paul" before "Pérez".
    EXPECT_EQ(colonne(1), (QStringList{"de La Tour", "Éloïse", "Paul", "Pérez"}));
    // The arrow of the sorted heading leaves its caption whole.
    EXPECT_GE(liste.header()->sectionSize(1), liste.header()->sectionSizeHint(1));
    // Going back to column 0 starts ascending again instead of reversing its earlier order.
    TrierColonne(&liste, 0);
    EXPECT_EQ(colonne(0), (QStringList{" ", "1", "2", "10"}));
}

TEST_F(FenetresPrincipalesTest, MenuFenetresEnDernierListeEtRangeLesFenetres) {
    contexte.IDTournoiCourant = tournoi();
    FrmGene fenetre(contexte);
    fenetre.reconstruire();
    fenetre.show();
    QApplication::setActiveWindow(&fenetre);
    // Last of the bar: "&?" and every menu before it keep their places.
    const QList<QAction*> barre = fenetre.menuBar()->actions();
    ASSERT_GE(barre.size(), 2);
    ASSERT_NE(barre.last()->menu(), nullptr);
    QMenu* menu = barre.last()->menu();
    EXPECT_EQ(menu->objectName(), QStringLiteral("MnuFenetres"));
    EXPECT_EQ(barre.at(barre.size() - 2)->objectName(), QStringLiteral("MnuInfo"));

    // Opens the FrmInscription window in the frame, the first of the two sub-windows.
    fenetre.findChild<QAction*>(QStringLiteral("MnuPreinscription"))->trigger();
    // A second window in the frame, as the trial session opens its verification beside it.
    auto* autre = new QWidget;
    autre->setObjectName(QStringLiteral("FrmAutre"));
    autre->setWindowTitle(QStringLiteral("Autre"));
    fenetre.ouvrirFenetre(autre);
    // The list of windows is rebuilt on aboutToShow, so the signal is emitted by hand instead of
    // popping the menu up.
    emit menu->aboutToShow();
    // Windows are numbered from 1 with & mnemonics in sub-window order; the window just added is
    // active, so MnuFenetre(2) carries the check.
    EXPECT_EQ(entrees(menu),
              (QStringList{"&Cascade", "&Mosaïque", "-", "&1 Inscription au tournoi", "&2 Autre"}));
    EXPECT_TRUE(enfant<QAction>(menu, QStringLiteral("MnuFenetre(2)"))->isChecked());

    // An entry brings its window to the front.
    enfant<QAction>(menu, QStringLiteral("MnuFenetre(1)"))->trigger();
    EXPECT_EQ(fenetre.zone()->currentSubWindow()->widget()->objectName(), QStringLiteral("FrmInscription"));

    // Mosaïque shows both windows side by side.
    enfant<QAction>(menu, QStringLiteral("MnuMosaique"))->trigger();
    const QList<QMdiSubWindow*> sous = fenetre.zone()->subWindowList();
    ASSERT_EQ(sous.size(), 2);
    // After tiling, the two sub-windows do not overlap.
    EXPECT_FALSE(sous[0]->geometry().intersects(sous[1]->geometry()));
    EXPECT_TRUE(sous[0]->isVisible() && sous[1]->isVisible());

    // The list follows the windows: once they are closed, only the two commands remain, greyed.
    fenetre.FermerFenetres();
    // Lets the closing finish before the list is rebuilt.
    QApplication::processEvents();
    emit menu->aboutToShow();
    EXPECT_EQ(entrees(menu), (QStringList{"&Cascade", "&Mosaïque"}));
    // With no window left, Cascade is disabled.
    EXPECT_FALSE(enfant<QAction>(menu, QStringLiteral("MnuCascade"))->isEnabled());
}

TEST_F(FenetresPrincipalesTest, MenusDInscriptionOuvrentUneSeuleFenetreDansLeCadre) {
    contexte.IDTournoiCourant = tournoi();
    FrmGene fenetre(contexte);
    fenetre.reconstruire();
    // MnuValidation switches the context into validation mode and opens the inscription window in
    // the frame.
    fenetre.findChild<QAction*>(QStringLiteral("MnuValidation"))->trigger();
    EXPECT_TRUE(contexte.ModeValidation);
    ASSERT_EQ(fenetre.zone()->subWindowList().size(), 1);
    EXPECT_EQ(fenetre.zone()->subWindowList().front()->widget()->objectName(),
              QStringLiteral("FrmInscription"));

    // Each command closes the other windows before opening its own.
    fenetre.findChild<QAction*>(QStringLiteral("MnuEcurie"))->trigger();
    // Processes events so that the window being closed has left subWindowList before it is
    // counted.
    QApplication::processEvents();
    ASSERT_EQ(fenetre.zone()->subWindowList().size(), 1);
    EXPECT_EQ(fenetre.zone()->subWindowList().front()->widget()->objectName(), QStringLiteral("FrmEcurie"));

    fenetre.findChild<QAction*>(QStringLiteral("MnuPreinscription"))->trigger();
    QApplication::processEvents();
    // Pre-registration uses the same inscription window but turns validation mode back off.
    EXPECT_FALSE(contexte.ModeValidation);
    ASSERT_EQ(fenetre.zone()->subWindowList().size(), 1);
}
