// The history of a race table, seen and undone from the race window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "gui/races/dlg_historique.h"
#include "gui/races/frm_course.h"
#include "support/course_test.h"

using namespace bolidor;

namespace {

// Helpers that drive the race window's arrival fields and save button as a user would.
class HistoriqueCourse : public test::CourseTest {
  protected:
    // Finds a seat's arrival field by object name, "TxtClassement(3)" for seat 3, and returns null
    // when the window has no such field.
    static QLineEdit* arrivee(QWidget* f, int siege) {
        return f->findChild<QLineEdit*>(QStringLiteral("TxtClassement(%1)").arg(siege));
    }

    // Index 0 goes to seat 1, index 1 to seat 2 and so on. Each field is cleared first, so a
    // second call replaces the earlier entry, and key clicks make the field react as it would to
    // typing.
    static void saisirEtEnregistrer(FrmCourse& f, const QStringList& places) {
        for (int siege = 1; siege <= places.size(); ++siege) {
            arrivee(&f, siege)->clear();
            QTest::keyClicks(arrivee(&f, siege), places.at(siege - 1));
        }
        QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("CmdEnregistrer")), Qt::LeftButton);
    }
};

TEST_F(HistoriqueCourse, LaCorrectionSeVoitPuisSeDefaitDepuisLaFenetreDeCourse) {
    pilotesEssais(4);
    fixerTables(1, 4);
    FrmCourse f(contexte);
    f.show();
    ASSERT_TRUE(f.ouvrir());
    saisirEtEnregistrer(f,
                        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    // The first two places swapped by a correction.
    saisirEtEnregistrer(f,
                        {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4")});
    // The correction reached the stored table: the place read here went from 1 to 2.
    ASSERT_EQ(colonneCourse(1, QStringLiteral("Classement")).toInt(), 2);

    QStringList lignes;
    std::vector<bool> arriveesChangees;
    // Yes to the restore confirmation, whose text and No default are checked at the end.
    invites.reponsesOuiNon = {true};
    // The click below opens the history dialog modally, so this zero-delay timer runs inside the
    // dialog's event loop. A failed fatal assertion here leaves only this lambda.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<DlgHistorique*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        auto* liste = d->findChild<QTreeWidget*>(QStringLiteral("LstVersions"));
        for (int i = 0; i < liste->topLevelItemCount(); ++i) {
            lignes << liste->topLevelItem(i)->text(2);
        }
        // The correction, newest first, shows the two places it changed.
        const auto* grille = d->findChild<QTableWidget*>(QStringLiteral("GrdVersion"));
        for (int r = 0; r < grille->rowCount(); ++r) {
            // Only cells the correction changed carry a tooltip starting with "Avant : ". One flag
            // is kept per grid row.
            arriveesChangees.push_back(grille->item(r, 2)->toolTip().startsWith(QStringLiteral("Avant : ")));
        }
        liste->setCurrentItem(liste->topLevelItem(1));
        d->retablirChoisie();
        d->accept();
    });
    QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("CmdHistorique")), Qt::LeftButton);

    EXPECT_EQ(lignes, (QStringList{QStringLiteral("Feuille"), QStringLiteral("Feuille"),
                                   QStringLiteral("Placement")}));
    // The swap changed rows 0 and 1, while rows 2 and 3 kept places 3 and 4.
    EXPECT_EQ(arriveesChangees, (std::vector<bool>{true, true, false, false}));
    // Undone: stored and shown again as first saved, with nothing left to save.
    EXPECT_EQ(colonneCourse(1, QStringLiteral("Classement")).toInt(), 1);
    EXPECT_EQ(arrivee(&f, 1)->text(), QStringLiteral("1"));
    EXPECT_EQ(arrivee(&f, 2)->text(), QStringLiteral("2"));
    EXPECT_FALSE(f.modifie());
    ASSERT_EQ(invites.messages.size(), 1U);
    EXPECT_TRUE(invites.messages[0].texte.startsWith(QStringLiteral("Rétablir la version du ")));
    // The restore question defaults to No, so Enter alone does not replace the sheet.
    EXPECT_TRUE(invites.messages[0].nonParDefaut);
}

// "Rétablir cette version" greyed says why: on a validated race, the race must be unlocked; on a line
// that holds no version of the sheet, there is nothing to restore.
TEST_F(HistoriqueCourse, RetablirGriseDitPourquoi) {
    pilotesEssais(4);
    fixerTables(1, 4);
    FrmCourse f(contexte);
    f.show();
    ASSERT_TRUE(f.ouvrir());
    saisirEtEnregistrer(f,
                        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    const QString validee = QStringLiteral(
        "La course « Monaco » est validée : déverrouillez-la pour rétablir une version de ses "
        "feuilles.");
    const QString operation = QStringLiteral(
        "Cette ligne note une opération (placement), pas une version enregistrée : il n'y a "
        "rien à rétablir.");
    // Holds one history line's kind, whether the restore button is enabled for it, and the
    // button's tooltip. The defaulted == lets EXPECT_EQ compare whole vectors.
    struct Etat {
        QString genre;
        bool actif;
        QString bulle;
        bool operator==(const Etat&) const = default;
    };
    // Opens the history dialog, selects each line in turn and records the button's state for it,
    // so the same check can run before and after validation.
    const auto etats = [&] {
        std::vector<Etat> e;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<DlgHistorique*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            auto* liste = d->findChild<QTreeWidget*>(QStringLiteral("LstVersions"));
            auto* bouton = d->findChild<QPushButton*>(QStringLiteral("CmdRetablir"));
            for (int i = 0; i < liste->topLevelItemCount(); ++i) {
                liste->setCurrentItem(liste->topLevelItem(i));
                e.push_back({liste->topLevelItem(i)->text(2), bouton->isEnabled(), bouton->toolTip()});
            }
            d->accept();
        });
        QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("CmdHistorique")), Qt::LeftButton);
        return e;
    };
    // Before validation the sheet line can be restored, while the placement line is greyed with
    // the operation text.
    EXPECT_EQ(etats(), (std::vector<Etat>{{QStringLiteral("Feuille"), true, QString()},
                                          {QStringLiteral("Placement"), false, operation}}));
    invites.reponsesOuiNon = {true};
    QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("CmdValider")), Qt::LeftButton);
    // Validation adds its own newest line, and every line is then greyed with the unlock text.
    EXPECT_EQ(etats(), (std::vector<Etat>{{QStringLiteral("Validation"), false, validee},
                                          {QStringLiteral("Feuille"), false, validee},
                                          {QStringLiteral("Placement"), false, validee}}));
}

}  // namespace
