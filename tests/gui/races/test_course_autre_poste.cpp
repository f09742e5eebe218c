// The race window when another desk saved the shown table since it was loaded.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "core/races/feuille_course.h"
#include "core/races/version_table.h"
#include "gui/races/frm_course.h"
#include "support/course_test.h"

using namespace bolidor;

namespace {

class CourseAutrePoste : public test::CourseTest {
  protected:
    void TearDown() override {
        if (autre) {
            autre->base.fermer();
        }
        CourseTest::TearDown();
    }

    // The other desk, « Accueil », saves the table with the places given in grid order.
    void enregistrerAilleurs(const QStringList& places) {
        autre = std::make_unique<Contexte>(invitesAutre, QStringLiteral("autre poste"));
        ouvrirAutreConnexion(autre->base);
        autre->base.nommerPoste(QStringLiteral("Accueil"));
        autre->CheminBase = contexte.CheminBase;
        autre->CheminIni = contexte.CheminIni;
        autre->IDTournoiCourant = contexte.IDTournoiCourant;
        autre->IDCircuitCourant = contexte.IDCircuitCourant;
        autre->TournoiCourant = contexte.TournoiCourant;
        SaisieTable t;
        t.table = 1;
        const std::vector<LigneTable> lignes = ChargerTable(*autre, 1);
        for (size_t i = 0; i < lignes.size(); ++i) {
            SaisieSiege s;
            s.idPilote = lignes[i].idPilote;
            s.ordre = lignes[i].ordre;
            s.classement = places.value(static_cast<qsizetype>(i));
            t.sieges.push_back(s);
        }
        t.versionChargee = VersionTable(autre->base, idCircuit, 1).version;
        ASSERT_TRUE(EnregistrerTable(*autre, t));
    }

    static QLineEdit* arrivee(QWidget* f, int siege) {
        return f->findChild<QLineEdit*>(QStringLiteral("TxtClassement(%1)").arg(siege));
    }

    InvitesScriptees invitesAutre;
    std::unique_ptr<Contexte> autre;
};

TEST_F(CourseAutrePoste, EnregistrementRefuseGardeLesSaisiesMontreLesValeursDeLAutrePostePuisRecharge) {
    pilotesEssais(4);
    fixerTables(1, 4);
    FrmCourse f(contexte);
    f.show();
    ASSERT_TRUE(f.ouvrir());
    for (int siege = 1; siege <= 4; ++siege) {
        arrivee(&f, siege)->clear();
        QTest::keyClicks(arrivee(&f, siege), QString::number(siege));
    }
    // The other desk agrees on the second and third places only.
    enregistrerAilleurs({QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")});

    QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("CmdEnregistrer")), Qt::LeftButton);
    ASSERT_EQ(invites.messages.size(), 1U);
    EXPECT_TRUE(invites.messages[0].texte.startsWith(
        QStringLiteral("La table 1 a été enregistrée par le poste « Accueil » à ")));
    // The entries stay, still to be saved; the boxes the other desk filled otherwise say what it stored.
    EXPECT_TRUE(f.modifie());
    for (int siege = 1; siege <= 4; ++siege) {
        EXPECT_EQ(arrivee(&f, siege)->text(), QString::number(siege));
    }
    EXPECT_EQ(arrivee(&f, 1)->toolTip(), QStringLiteral("Enregistré par l'autre poste : 4"));
    EXPECT_EQ(arrivee(&f, 2)->toolTip(), QString());
    EXPECT_TRUE(f.findChild<QLabel*>(QStringLiteral("LblAutrePoste"))->isVisible());
    EXPECT_TRUE(f.findChild<QLabel*>(QStringLiteral("LblAutrePoste"))
                    ->text()
                    .contains(QStringLiteral("« Accueil »")));
    EXPECT_EQ(colonneCourse(1, QStringLiteral("Classement")).toInt(), 4);

    // Loaded again: the other desk's places, and a save goes through.
    QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("CmdRecharger")), Qt::LeftButton);
    EXPECT_EQ(arrivee(&f, 1)->text(), QStringLiteral("4"));
    EXPECT_EQ(arrivee(&f, 1)->toolTip(), QString());
    EXPECT_FALSE(f.findChild<QLabel*>(QStringLiteral("LblAutrePoste"))->isVisible());
    EXPECT_FALSE(f.modifie());
    EXPECT_TRUE(f.enregistrer());
    EXPECT_EQ(invites.messages.size(), 1U);
}

// A table whose read fails (the base out of reach; here its race rows made unreadable) is never shown
// as an empty table: it says so, offers no save, and is read again once the link is back.
TEST_F(CourseAutrePoste, UneTableQuiNAPasPuEtreLueLeDitNeMontreRienEtSeRelitAuRetourDuLien) {
    pilotesEssais(4);
    fixerTables(1, 4);
    FrmCourse f(contexte);
    f.show();
    ASSERT_TRUE(f.ouvrir());
    ASSERT_TRUE(arrivee(&f, 1)->isVisible());
    auto* note = f.findChild<QLabel*>(QStringLiteral("LblAutrePoste"));
    auto* enregistrer = f.findChild<QPushButton*>(QStringLiteral("CmdEnregistrer"));

    executer(QStringLiteral("ALTER TABLE Course RENAME TO CourseAbsente"));
    f.recharger();
    EXPECT_TRUE(f.lectureEchouee());
    for (int siege = 1; siege <= 4; ++siege) {
        EXPECT_FALSE(arrivee(&f, siege)->isVisible()) << siege;
    }
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().startsWith(QStringLiteral("La table 1 n'a pas pu être lue")));
    EXPECT_FALSE(enregistrer->isEnabled());
    EXPECT_FALSE(f.enregistrer());
    EXPECT_TRUE(invites.messages.empty());

    // The link comes back: every window is told once, and the table is read again.
    executer(QStringLiteral("ALTER TABLE CourseAbsente RENAME TO Course"));
    emit contexte.avis.changement(QString(), QStringLiteral("reconnexion"));
    EXPECT_FALSE(f.lectureEchouee());
    EXPECT_TRUE(arrivee(&f, 4)->isVisible());
    EXPECT_FALSE(note->isVisible());
    EXPECT_TRUE(enregistrer->isEnabled());
}

}  // namespace
