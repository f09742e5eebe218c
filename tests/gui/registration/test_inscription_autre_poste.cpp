/*
 * Checks that when another desk saves a pilot's registration while this desk's dialog is open on
 * the same pilot, the save here is refused, everything typed stays in place, and the message names
 * that desk. The fixture loads the tournament configuration for each test; enfant looks up
 * children by object name. The second desk writes through its own connection inside its own
 * committed transaction before OK is clicked.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/config/config_tournoi.h"
#include "core/registration/version_inscription.h"
#include "gui/registration/frm_inscription_pilote.h"
#include "support/base_test.h"

using namespace bolidor;

namespace {

class InscriptionAutrePosteTest : public test::BaseTest {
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
};

}  // namespace

// Chloé is already registered and opened as an existing pilot, so the dialog edits her record.
TEST_F(InscriptionAutrePosteTest, LEnregistrementRefuseGardeCeQuiEstTape) {
    const long long chloe = piloteInscrit(contexte.IDTournoiCourant, QStringLiteral("Chloé"), 0);
    contexte.IDPseudoCourant = chloe;
    contexte.PiloteDejaInscrit = true;
    FrmInscriptionPilote d(contexte);
    d.show();
    QApplication::setActiveWindow(&d);
    auto* pp = enfant<QLineEdit>(&d, QStringLiteral("TxtPP"));
    pp->clear();
    QTest::keyClicks(pp, QStringLiteral("12"));
    QTest::keyClicks(enfant<QLineEdit>(&d, QStringLiteral("TxtVille")), QStringLiteral("Lyon"));
    enfant<QCheckBox>(&d, QStringLiteral("ChkReglement"))->setChecked(true);

    // Meanwhile the Accueil desk saves her registration.
    {
        // A second connection named "Accueil" stands for the other desk; its name is the one
        // expected in the message.
        BaseDeDonnees accueil(QStringLiteral("accueil"));
        ouvrirAutreConnexion(accueil);
        accueil.nommerPoste(QStringLiteral("Accueil"));
        Transaction t(accueil);
        // The marking is committed before the click, so the dialog's save meets a record already
        // changed elsewhere.
        ASSERT_TRUE(MarquerInscription(accueil, invites, chloe, contexte.IDTournoiCourant, {}));
        ASSERT_TRUE(t.valider());
    }

    QTest::mouseClick(enfant<QPushButton>(&d, QStringLiteral("CmdOk")), Qt::LeftButton);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(pp->text(), QStringLiteral("12"));
    EXPECT_EQ(enfant<QLineEdit>(&d, QStringLiteral("TxtVille"))->text(), QStringLiteral("Lyon"));
    EXPECT_EQ(enfant<QLineEdit>(&d, QStringLiteral("TxtPseudo"))->text(), QStringLiteral("Chloé"));
    EXPECT_TRUE(enfant<QCheckBox>(&d, QStringLiteral("ChkReglement"))->isChecked());
    // OK stays enabled so the desk can save again once it has read the message.
    EXPECT_TRUE(enfant<QPushButton>(&d, QStringLiteral("CmdOk"))->isEnabled());
    ASSERT_FALSE(invites.messages.empty());
    EXPECT_TRUE(invites.textesAffiches().last().startsWith(
        QStringLiteral("L'inscription de Chloé a été enregistrée par le poste « Accueil » à ")))
        << invites.textesAffiches().last().toStdString();
    // Nothing typed reached the base: no player with the town, no registration with 12 points or a
    // Paiment starting with O.
    EXPECT_EQ(compter(QStringLiteral("Joueur"), QStringLiteral("Ville = 'Lyon'")), 0);
    EXPECT_EQ(compter(QStringLiteral("Inscription"), QStringLiteral("PP = 12 OR Paiment LIKE 'O%'")), 0);
}
