/*
 * GUI tests for the race windows: the tables-count dialog, the race sheet, and the main window's
 * menu path between them. Each test builds its data with the fixture's helpers (`pilotesEssais`,
 * `fixerTables`, `regler`), drives widgets found by object name through QTest, and checks the
 * stored rows with `colonneCourse`, `compter` and `valeur`. Prompt answers are queued in `invites`
 * before the action that asks them, and the prompts it records are then counted or read. A modal
 * dialog blocks the call that opens it, so it is answered from a zero-delay `QTimer::singleShot`
 * queued just before that call.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "core/races/placement.h"
#include "gui/races/frm_course.h"
#include "gui/races/frm_nb_tables.h"
#include "gui/shell/frm_gene.h"
#include "support/course_test.h"

using namespace bolidor;

namespace {

// Adds lookups of child widgets by object name to the shared race fixture.
class FenetresCourse : public test::CourseTest {
  protected:
    // Records a non-fatal failure naming the widget when it is absent, so the test continues and
    // the missing name shows in the output; it then returns nullptr.
    template <typename T>
    static T* enfant(QWidget* w, const QString& nom) {
        T* e = w->findChild<T*>(nom);
        EXPECT_NE(e, nullptr) << nom.toStdString();
        return e;
    }
    // Seat boxes are named "Name(seat)": for example `texte(w, "TxtPneus", 3)` looks up
    // "TxtPneus(3)".
    static QLineEdit* texte(QWidget* w, const char* nom, int siege) {
        return enfant<QLineEdit>(w, QStringLiteral("%1(%2)").arg(QString::fromLatin1(nom)).arg(siege));
    }
};

// With no pilot through trials the dialog refuses to prepare. The expected values fit a ceiling
// division: 23 pilots at "12" per table give a proposal of 2 tables, and choosing 3 tables stores
// "8" in `Tables`.
TEST_F(FenetresCourse, NombreDeTablesProposeRefuseZeroEtFixeLesSieges) {
    FrmNbTables vide(contexte);
    EXPECT_FALSE(vide.preparer());
    EXPECT_EQ(invites.nombre(QStringLiteral("Course Impossible")), 1);
    EXPECT_EQ(invites.messages.back().texte, QStringLiteral("Aucun pilote n'a fait ses essais !"));

    pilotesEssais(23);
    contexte.TournoiCourant.Tables = QStringLiteral("12");
    FrmNbTables d(contexte);
    ASSERT_TRUE(d.preparer());
    d.show();
    auto* case_ = enfant<QLineEdit>(&d, QStringLiteral("TxtNbTables"));
    EXPECT_EQ(enfant<QLabel>(&d, QStringLiteral("LblNbJoueurs"))->text(),
              QStringLiteral("23 Pilotes ont fait leurs essais."));
    EXPECT_EQ(case_->text(), QStringLiteral("2"));
    // The proposal must be fully selected, so the first key typed replaces it.
    EXPECT_EQ(case_->selectedText(), QStringLiteral("2"));
    // Letters never reach the box; zero and blank are refused and the dialog stays.
    case_->clear();
    // The letter is dropped and the zero is kept, so the refusal at OK comes from the value check,
    // not from the key filter.
    QTest::keyClicks(case_, QStringLiteral("x0"));
    EXPECT_EQ(case_->text(), QStringLiteral("0"));
    QTest::mouseClick(enfant<QPushButton>(&d, QStringLiteral("CmdOk")), Qt::LeftButton);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(invites.messages.back().texte, QStringLiteral("Indiquez un nombre de tables supérieur à 0."));
    case_->setText(QStringLiteral("3"));
    QTest::mouseClick(enfant<QPushButton>(&d, QStringLiteral("CmdOk")), Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(contexte.TournoiCourant.NbTables, 3);
    EXPECT_EQ(contexte.TournoiCourant.Tables, QStringLiteral("8"));

    // A race already seated proposes its number of tables with the other sentence.
    executer(QStringLiteral("UPDATE Circuit SET NbTables = 5 WHERE IDCircuit = ?"), {idCircuit});
    // A `NbTables` already stored on the circuit takes over from the computed proposal.
    FrmNbTables deja(contexte);
    ASSERT_TRUE(deja.preparer());
    EXPECT_EQ(enfant<QLineEdit>(&deja, QStringLiteral("TxtNbTables"))->text(), QStringLiteral("5"));
    EXPECT_EQ(enfant<QLabel>(&deja, QStringLiteral("LblNbTables"))->text(),
              QStringLiteral("Le programme a créer               tables !"));
}

// A 16-seat table must show its last row too, and the seat boxes filter what can be typed or
// pasted into them.
TEST_F(FenetresCourse, ToutesLesPlacesDUneGrandeTableEtFiltreDesTouches) {
    pilotesEssais(16);
    fixerTables(1, 16);
    FrmCourse f(contexte);
    f.show();
    f.ouvrir();
    EXPECT_EQ(f.NbPilotesTable(), 16);
    EXPECT_TRUE(texte(&f, "TxtPneus", 16)->isVisible());
    EXPECT_EQ(enfant<QLabel>(&f, QStringLiteral("LblPilote(16)"))->text(), QStringLiteral("Pilote16"));

    // Digits pass, letters and blanks are dropped; a paste with letters is refused; the total follows
    // the wear boxes.
    QLineEdit* pneus = texte(&f, "TxtPneus", 1);
    pneus->clear();
    // Letters and the blank are each dropped one key at a time: "a1 b2" leaves "12".
    QTest::keyClicks(pneus, QStringLiteral("a1 b2"));
    EXPECT_EQ(pneus->text(), QStringLiteral("12"));
    texte(&f, "TxtStand", 1)->clear();
    QTest::keyClicks(texte(&f, "TxtStand", 1), QStringLiteral("3"));
    // The total adds the wear boxes: 12 typed in the tyre box plus 3 in the stand box gives 15.
    EXPECT_EQ(texte(&f, "TxtTotal", 1)->text(), QStringLiteral("15"));
    QApplication::clipboard()->setText(QStringLiteral("7 tours"));
    QLineEdit* tours = texte(&f, "TxtTourEnTete", 1);
    tours->clear();
    tours->paste();
    // A paste holding any non-digit is refused whole, not filtered down to "7".
    EXPECT_EQ(tours->text(), QString());
    // "/" only in the date box.
    QTest::keyClicks(texte(&f, "TxtFrein", 1), QStringLiteral("/"));
    // The brake box was not cleared, so it keeps its "0" and the "/" is dropped.
    EXPECT_EQ(texte(&f, "TxtFrein", 1)->text(), QStringLiteral("0"));
    auto* date = enfant<QLineEdit>(&f, QStringLiteral("TxtDate"));
    QTest::keyClicks(date, QStringLiteral("14/06/2003"));
    EXPECT_EQ(date->text(), QStringLiteral("14/06/2003"));
    EXPECT_TRUE(f.DateMeteoModifiee());
    // A points-spent box selects its text when it takes the focus, by the mouse or by Tab: the first
    // key replaces the old value, the next ones add digits.
    QApplication::setActiveWindow(&f);
    for (const char* nom : {"TxtPointPilote", "TxtPointEcurie"}) {
        for (const char* points : {"10", "12", "125"}) {
            for (const bool parTab : {false, true}) {
                SCOPED_TRACE(std::string(nom) + " " + points + (parTab ? " Tab" : " clic"));
                QLineEdit* c = texte(&f, nom, 1);
                c->setText(QStringLiteral("3"));
                // Focus is moved away first, so that each pass gives the box a new focus-in.
                texte(&f, "TxtTourEnTete", 1)->setFocus(Qt::OtherFocusReason);
                if (parTab) {
                    c->setFocus(Qt::TabFocusReason);
                } else {
                    QTest::mouseClick(c, Qt::LeftButton);
                }
                // Queued events from the focus change are handled before checking focus and
                // typing.
                QCoreApplication::processEvents();
                ASSERT_TRUE(c->hasFocus());
                QTest::keyClicks(c, QString::fromLatin1(points));
                // Starting from "3", typing "125" must give "125", not "3125": the first key
                // replaced the selected text.
                EXPECT_EQ(c->text(), QString::fromLatin1(points));
            }
        }
    }
}

TEST_F(FenetresCourse, AbandonVideEtDesactiveLArriveeEtEnregistrementRelu) {
    regler(QStringLiteral("2"), QStringLiteral("CPL"), QStringLiteral("C1ABT"), 44);
    pilotesEssais(4);
    fixerTables(1, 4);
    FrmCourse f(contexte);
    f.show();
    f.ouvrir();
    QTest::keyClicks(texte(&f, "TxtClassement", 1), QStringLiteral("1"));
    QTest::keyClicks(texte(&f, "TxtClassement", 2), QStringLiteral("2"));
    auto* casse = enfant<QComboBox>(&f, QStringLiteral("CboCasse(2)"));
    // Abandon choice 1 empties the arrival box and disables it. Choice 7 enables it again, so not
    // every abandon choice disables arrival.
    casse->setCurrentIndex(1);
    EXPECT_EQ(texte(&f, "TxtClassement", 2)->text(), QString());
    EXPECT_FALSE(texte(&f, "TxtClassement", 2)->isEnabled());
    casse->setCurrentIndex(7);
    EXPECT_TRUE(texte(&f, "TxtClassement", 2)->isEnabled());
    casse->setCurrentIndex(1);
    QTest::keyClicks(texte(&f, "TxtPneus", 1), QStringLiteral("6"));
    // The pilot's pot is empty: the save asks before taking it to -6, and Yes saves.
    invites.reponsesOuiNon = {true};
    QTest::mouseClick(enfant<QPushButton>(&f, QStringLiteral("CmdEnregistrer")), Qt::LeftButton);
    ASSERT_EQ(invites.messages.size(), 1U) << invites.textesAffiches().join(u'\n').toStdString();
    EXPECT_TRUE(invites.messages[0].texte.contains(QStringLiteral("Pilote1 : pactole -6")));
    EXPECT_FALSE(f.modifie());
    EXPECT_DOUBLE_EQ(colonneCourse(1, QStringLiteral("Points")).toDouble(), 12.02);
    EXPECT_EQ(colonneCourse(2, QStringLiteral("Abandon")).toString(), QStringLiteral("S"));

    // A second window reads the saved sheet back from the base. The total is 6 because only the
    // tyre box was filled.
    FrmCourse relue(contexte);
    relue.show();
    relue.ouvrir();
    EXPECT_EQ(texte(&relue, "TxtClassement", 1)->text(), QStringLiteral("1"));
    EXPECT_EQ(texte(&relue, "TxtTotal", 1)->text(), QStringLiteral("6"));
    EXPECT_EQ(enfant<QComboBox>(&relue, QStringLiteral("CboCasse(2)"))->currentIndex(), 1);
    EXPECT_EQ(enfant<QLabel>(&relue, QStringLiteral("LbPactole(1)"))->text(), QStringLiteral("-6"));
}

TEST_F(FenetresCourse, SaisiesNonEnregistreesProposeesAvantDeChangerDeTableOuDeFermer) {
    pilotesEssais(4);
    fixerTables(2, 2);
    QMdiArea zone;
    auto* f = new FrmCourse(contexte);
    QMdiSubWindow* cadre = zone.addSubWindow(f);
    // The sub-window owns `f` and deletes it on close, so `closeAllSubWindows` below really closes
    // and destroys the sheet.
    cadre->setAttribute(Qt::WA_DeleteOnClose);
    zone.show();
    f->ouvrir();

    // No: the entries are dropped and table 2 shows.
    QTest::keyClicks(texte(f, "TxtClassement", 1), QStringLiteral("1"));
    invites.reponsesOuiNon = {false};
    EXPECT_TRUE(f->choisirTable(2));
    EXPECT_EQ(invites.nombre(QStringLiteral("Course")), 1);
    EXPECT_EQ(f->tableAffichee(), 2);
    // The pilot's points are still 0: answering No wrote nothing.
    EXPECT_DOUBLE_EQ(colonneCourse(1, QStringLiteral("Points")).toDouble(), 0);

    // Yes: saved before table 1 shows again.
    QTest::keyClicks(texte(f, "TxtClassement", 1), QStringLiteral("1"));
    // The pilot id is read from the label: with "Pilote1", `mid(6)` skips "Pilote" and leaves 1.
    const long long premier =
        f->findChild<QLabel*>(QStringLiteral("LblPilote(1)"))->text().mid(6).toLongLong();
    invites.reponsesOuiNon = {true};
    EXPECT_TRUE(f->choisirTable(1));
    EXPECT_EQ(colonneCourse(premier, QStringLiteral("Classement")).toInt(), 1);

    // Printing asks too; No prints the stored sheets and keeps the entries on screen, still unsaved.
    QTest::keyClicks(texte(f, "TxtClassement", 2), QStringLiteral("2"));
    invites.reponsesOuiNon = {false};
    f->imprimer();
    EXPECT_TRUE(f->modifie());

    // Closing the frame (as every menu command does) asks too.
    invites.reponsesOuiNon = {true};
    zone.closeAllSubWindows();
    // Four "Course" prompts in all: two table changes, the print, and the close.
    EXPECT_EQ(invites.nombre(QStringLiteral("Course")), 4);
    EXPECT_TRUE(zone.subWindowList().isEmpty());
    // The Yes given at close saved the place 2 typed before printing.
    EXPECT_EQ(valeur(QStringLiteral("SELECT count(*) FROM Course WHERE Classement = 2")).toInt(), 1);
}

// `setCurrentIndex` does not emit `activated`, which Qt sends only on user choice, so the signal
// is emitted by hand. Cancel puts the combo back on index 0 and keeps the typed entries without
// writing them.
TEST_F(FenetresCourse, AnnulerAuChangementDeTableResteSurLaTableAvecSesSaisies) {
    pilotesEssais(4);
    fixerTables(2, 2);
    FrmCourse f(contexte);
    f.show();
    ASSERT_TRUE(f.ouvrir());
    QTest::keyClicks(texte(&f, "TxtClassement", 1), QStringLiteral("1"));
    auto* tables = enfant<QComboBox>(&f, QStringLiteral("CboTable"));
    invites.reponsesOuiNonAnnuler = {Reponse::Annuler};
    tables->setCurrentIndex(1);
    emit tables->activated(1);
    ASSERT_EQ(invites.messages.size(), 1U);
    EXPECT_EQ(invites.messages[0].genre, QStringLiteral("ouinonannuler"));
    EXPECT_EQ(f.tableAffichee(), 1);
    EXPECT_EQ(tables->currentIndex(), 0);
    EXPECT_EQ(texte(&f, "TxtClassement", 1)->text(), QStringLiteral("1"));
    EXPECT_TRUE(f.modifie());
    EXPECT_EQ(compter(QStringLiteral("Course"), QStringLiteral("Classement <> 0")), 0);
}

TEST_F(FenetresCourse, UnPlacementQuiNaPasPuEtreEcritNOuvrePasLaFenetre) {
    pilotesEssais(150);
    fixerTables(12, 13);
    // The disk is full: the seating's rows cannot be written.
    const long long pages = valeur(QStringLiteral("PRAGMA page_count")).toLongLong();
    // Capping the page count at its current value stops SQLite from growing the file, so writing
    // the seating of 150 pilots fails.
    executer(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
    QMdiArea zone;
    auto* f = new FrmCourse(contexte);
    QMdiSubWindow* cadre = zone.addSubWindow(f);
    cadre->setAttribute(Qt::WA_DeleteOnClose);
    zone.show();
    // The failed seating leaves no `Course` row, and the sub-window is closed.
    EXPECT_FALSE(f->ouvrir());
    EXPECT_TRUE(zone.subWindowList().isEmpty());
    EXPECT_EQ(compter(QStringLiteral("Course")), 0);
    EXPECT_EQ(invites.nombre(QStringLiteral("Enregistrement interrompu")), 1)
        << invites.textesAffiches().join(u'\n').toStdString();
}

TEST_F(FenetresCourse, UneTableSansPiloteNeMontreAucuneLigne) {
    pilotesEssais(2);
    fixerTables(2, 1);
    // The pilots are seated first so the UPDATE has rows to move. Table 2's only pilot goes to
    // seat 2 of table 1, which leaves table 2 empty.
    PlacerPilotes(contexte);
    executer(QStringLiteral("UPDATE Course SET TableCourse = 1, OrdreTable = 2 WHERE TableCourse = 2"));
    FrmCourse f(contexte);
    f.show();
    f.ouvrir();
    EXPECT_EQ(f.NbPilotesTable(), 2);
    ASSERT_TRUE(f.choisirTable(2));
    EXPECT_EQ(f.NbPilotesTable(), 0);
    EXPECT_FALSE(texte(&f, "TxtPneus", 1)->isVisible());
    // Saving an empty table succeeds and asks nothing.
    EXPECT_TRUE(f.enregistrer());
    EXPECT_TRUE(invites.messages.empty());
}

// A saved table says so in the main window's status bar; a refused save says nothing there.
TEST_F(FenetresCourse, UneTableEnregistreeLeDitDansLaBarreDEtat) {
    pilotesEssais(4);
    fixerTables(2, 2);
    // The sheet sits in a `QMainWindow` so that its save message has a status bar to show in.
    QMainWindow principale;
    auto* f = new FrmCourse(contexte);
    principale.setCentralWidget(f);
    principale.show();
    ASSERT_TRUE(f->ouvrir());
    const struct {
        const char* date;
        bool enregistree;
    } cas[] = {{"31/02/2003", false}, {"14/06/2003", true}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.date);
        // The status bar is cleared before each pass, so a message left by the previous pass
        // cannot satisfy the check.
        principale.statusBar()->clearMessage();
        auto* date = enfant<QLineEdit>(f, QStringLiteral("TxtDate"));
        date->clear();
        QTest::keyClicks(date, QString::fromUtf8(c.date));
        EXPECT_EQ(f->enregistrer(), c.enregistree);
        if (c.enregistree) {
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^Table 1 enregistrée à \\d\\d:\\d\\d$"))
                            .match(principale.statusBar()->currentMessage())
                            .hasMatch())
                << principale.statusBar()->currentMessage().toStdString();
        } else {
            EXPECT_EQ(principale.statusBar()->currentMessage(), QString());
        }
    }
}

TEST_F(FenetresCourse, LeMenuCoursesMeneParLeNombreDeTablesALaFenetreDeCourse) {
    pilotesEssais(4);
    // Every pilot gets trial points, which is also what enables the Monaco menu entry checked
    // below.
    executer(QStringLiteral("UPDATE EssaisPilote SET Points = 5"));
    FrmGene g(contexte);
    g.reconstruire();
    QAction* monaco = g.findChild<QAction*>(QStringLiteral("MnuCourse(1)"));
    ASSERT_NE(monaco, nullptr);
    ASSERT_TRUE(monaco->isEnabled());
    // The table dialog is modal: it is answered once it shows.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<FrmNbTables*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->findChild<QLineEdit*>(QStringLiteral("TxtNbTables"))->setText(QStringLiteral("2"));
        d->findChild<QPushButton*>(QStringLiteral("CmdOk"))->click();
    });
    monaco->trigger();
    ASSERT_EQ(g.zone()->subWindowList().size(), 1);
    auto* f = qobject_cast<FrmCourse*>(g.zone()->subWindowList().first()->widget());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->NbPilotesTable(), 2);
    EXPECT_EQ(contexte.TournoiCourant.NbTables, 2);
    EXPECT_EQ(compter(QStringLiteral("Course")), 4);
    // The trial points are copied into the race rows when the pilots are seated.
    EXPECT_DOUBLE_EQ(colonneCourse(1, QStringLiteral("PointsEssais")).toDouble(), 5e-12);

    // Entries left unsaved are saved into this race when another menu command closes the window,
    // before that command changes the current choices.
    QTest::keyClicks(texte(f, "TxtClassement", 1), QStringLiteral("1"));
    const long long premier =
        f->findChild<QLabel*>(QStringLiteral("LblPilote(1)"))->text().mid(6).toLongLong();
    invites.reponsesOuiNon = {true};
    QAction* final = nullptr;
    // The action is found by its text, since it is looked up without an object name.
    for (QAction* a : g.menuClassements()->actions()) {
        if (a->text() == QStringLiteral("Classement final")) {
            final = a;
        }
    }
    ASSERT_NE(final, nullptr);
    // The command closes the race window first. The queued Yes saves place 1 into this race before
    // the command changes the current choices.
    final->trigger();
    EXPECT_EQ(colonneCourse(premier, QStringLiteral("Classement")).toInt(), 1);
    EXPECT_EQ(invites.nombre(QStringLiteral("Course")), 1);
}

}  // namespace
