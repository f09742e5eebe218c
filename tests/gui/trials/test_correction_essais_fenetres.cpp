// A trial result corrected once its race is seated, through the windows: the change list and its
// question, and a table count dialog that writes nothing when it is cancelled.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "core/races/feuille_course.h"
#include "core/races/historique.h"
#include "core/races/placement.h"
#include "core/races/validation_course.h"
#include "core/trials/seance_essais.h"
#include "gui/races/dlg_effet_correction.h"
#include "gui/races/frm_nb_tables.h"
#include "gui/shell/frm_gene.h"
#include "gui/trials/frm_essais_pilote.h"
#include "support/course_test.h"

using namespace bolidor;

namespace {

// Monaco seated from session 1 (graded trial points), its sheet saved 1-2-3-4; Spa after it.
class CorrectionEssaisFenetres : public test::CourseTest {
  protected:
    void SetUp() override {
        CourseTest::SetUp();
        regler(QStringLiteral("2"), QStringLiteral("C"), QStringLiteral("C1DBT"));
        pilotesEssais(4);
        contexte.SeanceCourante = 1;
        contexte.IDEssaisCourant =
            valeur(QStringLiteral("SELECT IDEssais FROM Essais WHERE IDCircuit = ?"), {idCircuit})
                .toLongLong();
        // The session printed before the race is seated, as on a tournament day.
        const CleSeance cle = CleSeance::DuContexte(contexte);
        ASSERT_TRUE(
            EnregistrerClassementSeance(base, invites, cle, ClasserSeance(LireResultatsSeance(base, cle))));
        fixerTables(1, 4);
        ASSERT_FALSE(PlacerPilotes(contexte).echec);
        ASSERT_TRUE(EnregistrerTable(contexte, ArriveesDansLOrdre(4)));
        spa = circuit(idTournoi, QStringLiteral("Spa"), 2);
        contexte.SeanceCourante = 1;
        contexte.IDEssaisCourant =
            valeur(QStringLiteral("SELECT IDEssais FROM Essais WHERE IDCircuit = ?"), {idCircuit})
                .toLongLong();
        invites.messages.clear();
    }

    // The race rows, the trial results and the history, as text.
    QString etat() {
        QString texte = LignesEnJson(LireLignesTable(base, idTournoi, idCircuit, 1));
        QSqlQuery q = base.executer(QStringLiteral(
            "SELECT IDPilote, Coups, Total, Classement, Points FROM EssaisPilote ORDER BY IDPilote"));
        while (q.next()) {
            for (int i = 0; i < 5; ++i) {
                texte += u' ' + q.value(i).toString();
            }
        }
        return texte + QStringLiteral(" %1").arg(compter(QStringLiteral("Historique")));
    }

    long long spa = 0;
};

// Once Spa has a saved sheet, Pilote4's result made the best of the session shows what it moves; Non
// (or Échap), the default, keeps everything and the typed result on screen; Oui saves and carries it.
TEST_F(CorrectionEssaisFenetres, LaListeDAbordNonGardeToutOuiCorrige) {
    executer(
        QStringLiteral("INSERT INTO Course (IDCourse, IDPilote, TableCourse, OrdreTable, Classement, Points) "
                       "VALUES (?, 1, 1, 1, 1, 10)"),
        {spa});
    FrmEssaisPilote d(contexte, 4, true, -1);
    d.show();
    d.findChild<QLineEdit*>(QStringLiteral("TxtChrono(0)"))->setText(QStringLiteral("0"));
    d.findChild<QLineEdit*>(QStringLiteral("TxtCoups"))->setText(QStringLiteral("0"));
    const QString avant = etat();
    auto* valider = d.findChild<QPushButton*>(QStringLiteral("CmdValider"));
    for (const char* reponse : {"Escape", "CmdNon", "CmdOui"}) {
        SCOPED_TRACE(reponse);
        int lignes = 0;
        QTimer::singleShot(0, [&] {
            auto* e = qobject_cast<DlgEffetCorrection*>(QApplication::activeModalWidget());
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->windowTitle(), QStringLiteral("Correction des essais de Monaco"));
            lignes = e->findChild<QTreeWidget*>(QStringLiteral("LstChangements"))->topLevelItemCount();
            EXPECT_TRUE(e->findChild<QPushButton*>(QStringLiteral("CmdNon"))->isDefault());
            if (QLatin1String(reponse) == QLatin1String("Escape")) {
                QTest::keyClick(e, Qt::Key_Escape);
            } else {
                e->findChild<QPushButton*>(QString::fromLatin1(reponse))->click();
            }
        });
        valider->click();
        EXPECT_GT(lignes, 0);
        if (QLatin1String(reponse) != QLatin1String("CmdOui")) {
            EXPECT_EQ(etat(), avant);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("TxtCoups"))->text(), QStringLiteral("0"));
        }
    }
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(colonneCourse(4, QStringLiteral("PointsEssais")).toDouble(), 4);
    EXPECT_TRUE(invites.messages.empty()) << invites.textesAffiches().join(u'|').toStdString();
}

// Courses › Monaco, then Échap or Annuler in "Nombre de tables": nothing at all is written, even when
// the race's trial points no longer match the stored session points (a base from before they were
// kept together).
TEST_F(CorrectionEssaisFenetres, AnnulerLeNombreDeTablesNEcritRien) {
    ASSERT_TRUE(ValidationCourse(base, invites, idTournoi, idCircuit).valider());
    executer(QStringLiteral("UPDATE EssaisPilote SET Points = 9 WHERE IDPilote = 1"));
    FrmGene g(contexte);
    g.reconstruire();
    QAction* monaco = g.findChild<QAction*>(QStringLiteral("MnuCourse(1)"));
    ASSERT_NE(monaco, nullptr);
    for (const char* reponse : {"Escape", "CmdAnnuler"}) {
        SCOPED_TRACE(reponse);
        const QString avant = etat();
        bool vu = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<FrmNbTables*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            vu = true;
            if (QLatin1String(reponse) == QLatin1String("Escape")) {
                QTest::keyClick(d, Qt::Key_Escape);
            } else {
                d->findChild<QPushButton*>(QString::fromLatin1(reponse))->click();
            }
        });
        monaco->trigger();
        EXPECT_TRUE(vu);
        EXPECT_EQ(etat(), avant);
    }
}

}  // namespace
