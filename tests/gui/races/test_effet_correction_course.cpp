// Correcting a race sheet from the race window once a later race is saved: the change list, then Non
// or Oui.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "core/races/historique.h"
#include "gui/races/dlg_effet_correction.h"
#include "gui/races/dlg_historique.h"
#include "gui/races/frm_course.h"
#include "support/course_test.h"

using namespace bolidor;

namespace {

class EffetCorrectionCourse : public test::CourseTest {
  protected:
    static void saisir(FrmCourse& f, const QStringList& places) {
        for (int siege = 1; siege <= places.size(); ++siege) {
            auto* arrivee = f.findChild<QLineEdit*>(QStringLiteral("TxtClassement(%1)").arg(siege));
            arrivee->clear();
            QTest::keyClicks(arrivee, places.at(siege - 1));
        }
    }

    // A race of three seats saved once, then the next race's sheet saved.
    void premiereFeuillePuisCourseSuivante(FrmCourse& f) {
        regler(QStringLiteral("2"), QStringLiteral("C"), QStringLiteral("C2PT"));
        pilotesEssais(3);
        fixerTables(1, 3);
        f.show();
        ASSERT_TRUE(f.ouvrir());
        saisir(f, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("CmdEnregistrer")), Qt::LeftButton);
        // The next race has a saved sheet: Pilote3 won it.
        const long long spa = circuit(idTournoi, QStringLiteral("Spa"), 2);
        executer(QStringLiteral(
                     "INSERT INTO Course (IDCourse, IDPilote, TableCourse, OrdreTable, Classement, Points) "
                     "VALUES (?, 3, 1, 1, 1, 10)"),
                 {spa});
    }

    // Clicks "Enregistrer", answers the dialog with the button named, and returns its lines.
    static std::vector<QStringList> enregistrerEtRepondre(FrmCourse& f, const QString& bouton) {
        std::vector<QStringList> lignes;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<DlgEffetCorrection*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            const auto* liste = d->findChild<QTreeWidget*>(QStringLiteral("LstChangements"));
            for (int i = 0; i < liste->topLevelItemCount(); ++i) {
                QStringList cases;
                for (int c = 0; c < liste->columnCount(); ++c) {
                    cases << liste->topLevelItem(i)->text(c);
                }
                lignes.push_back(cases);
            }
            EXPECT_TRUE(d->findChild<QPushButton*>(QStringLiteral("CmdNon"))->isDefault());
            QTest::mouseClick(d->findChild<QPushButton*>(bouton), Qt::LeftButton);
        });
        QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("CmdEnregistrer")), Qt::LeftButton);
        return lignes;
    }
};

TEST_F(EffetCorrectionCourse, NonNeGardeRienEtLaisseLaSaisieOuiEnregistreEtGardeLaListe) {
    FrmCourse f(contexte);
    premiereFeuillePuisCourseSuivante(f);

    saisir(f, {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("3")});
    const std::vector<QStringList> lignes = enregistrerEtRepondre(f, QStringLiteral("CmdNon"));
    ASSERT_EQ(lignes.size(), 2U);
    EXPECT_EQ(lignes[0], (QStringList{"Final", "Pilote2", "3e → 2e", "6 → 10"}));
    EXPECT_EQ(lignes[1], (QStringList{"Final", "Pilote1", "2e → 3e", "10 → 6"}));
    // Nothing saved, the typed places still on screen, still to be saved.
    EXPECT_EQ(colonneCourse(1, QStringLiteral("Classement")).toInt(), 1);
    EXPECT_EQ(f.findChild<QLineEdit*>(QStringLiteral("TxtClassement(1)"))->text(), QStringLiteral("2"));
    EXPECT_TRUE(f.modifie());

    enregistrerEtRepondre(f, QStringLiteral("CmdOui"));
    EXPECT_EQ(colonneCourse(1, QStringLiteral("Classement")).toInt(), 2);
    EXPECT_FALSE(f.modifie());
    EXPECT_EQ(compter(QStringLiteral("Historique"), QStringLiteral("Genre = ?"), {kGenreCorrection}), 1);
    EXPECT_TRUE(invites.messages.empty());
}

// Going back to the first sheet from the history corrects the race too: the same list first, and Non
// keeps the correction.
TEST_F(EffetCorrectionCourse, UnRetablissementQuiCorrigeMontreAussiLaListe) {
    FrmCourse f(contexte);
    premiereFeuillePuisCourseSuivante(f);
    saisir(f, {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("3")});
    enregistrerEtRepondre(f, QStringLiteral("CmdOui"));
    ASSERT_EQ(colonneCourse(1, QStringLiteral("Classement")).toInt(), 2);

    invites.reponsesOuiNon = {true};
    bool listeMontree = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<DlgHistorique*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        auto* liste = d->findChild<QTreeWidget*>(QStringLiteral("LstVersions"));
        // Newest first: the first sheet is the last "Feuille" of the list.
        for (int i = liste->topLevelItemCount() - 1; i >= 0; --i) {
            if (liste->topLevelItem(i)->text(2) == QStringLiteral("Feuille")) {
                liste->setCurrentItem(liste->topLevelItem(i));
                break;
            }
        }
        QTimer::singleShot(0, [&] {
            auto* e = qobject_cast<DlgEffetCorrection*>(QApplication::activeModalWidget());
            ASSERT_NE(e, nullptr);
            listeMontree = true;
            QTest::mouseClick(e->findChild<QPushButton*>(QStringLiteral("CmdNon")), Qt::LeftButton);
        });
        EXPECT_FALSE(d->retablirChoisie());
        d->accept();
    });
    QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("CmdHistorique")), Qt::LeftButton);
    EXPECT_TRUE(listeMontree);
    EXPECT_EQ(colonneCourse(1, QStringLiteral("Classement")).toInt(), 2);
    EXPECT_EQ(compter(QStringLiteral("Historique"), QStringLiteral("Genre = ?"), {kGenreCorrection}), 1);
}

}  // namespace
