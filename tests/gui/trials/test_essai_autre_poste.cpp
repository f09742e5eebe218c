// The trial result dialog when another desk saved the same result since it was opened.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/trials/saisie_essai.h"
#include "gui/trials/frm_essais_pilote.h"
#include "support/essais_test.h"

using namespace bolidor;

namespace {

class EssaiAutrePoste : public test::EssaisTest {};

TEST_F(EssaiAutrePoste, EnregistrementRefuseGardeLesSaisiesEtMontreLeResultatDeLAutrePoste) {
    piloteInscrit(contexte.IDTournoiCourant, QStringLiteral("Alpha"), 1);
    // Pilot 1 starts with a saved result, which the dialog reads when it is built.
    resultat(cle().IDEssais, 1, 25, 2);
    FrmEssaisPilote d(contexte, 1, true, -1);
    d.show();
    auto* coups = d.findChild<QLineEdit*>(QStringLiteral("TxtCoups"));
    // Typed but not saved: this value must survive the refused save.
    coups->setText(QStringLiteral("33"));

    // Meanwhile another desk, « Accueil », changes the same result.
    Contexte autre(invites, QStringLiteral("autre poste"));
    // A second connection, named Accueil, stands for another desk on the same base.
    ouvrirAutreConnexion(autre.base);
    autre.base.nommerPoste(QStringLiteral("Accueil"));
    SaisieEssai la;
    ASSERT_TRUE(LireSaisieEssai(autre.base, cle(), 1, &la));
    la.Coups = QStringLiteral("12");
    la.Pneu = 1;
    la.Total = QStringLiteral("14");
    // Saved after the dialog read the result, so the dialog's copy is now out of date.
    ASSERT_EQ(EnregistrerSaisieEssai(autre.base, invites, cle(), 1, la, true),
              EnregistrementEssai::Enregistre);

    // The save is refused: one message naming the other desk, the dialog left open with 33 still
    // typed, a label showing the other desk's values, and the base still holding 12.
    d.findChild<QPushButton*>(QStringLiteral("CmdValider"))->click();
    ASSERT_EQ(invites.messages.size(), 1U);
    EXPECT_TRUE(invites.messages[0].texte.startsWith(
        QStringLiteral("Le résultat du pilote n° 1 a été enregistré par le poste « Accueil » à ")));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(coups->text(), QStringLiteral("33"));
    auto* autrePoste = d.findChild<QLabel*>(QStringLiteral("LblAutrePoste"));
    EXPECT_TRUE(autrePoste->isVisible());
    EXPECT_TRUE(autrePoste->text().contains(QStringLiteral("« Accueil » : 2'00''00, 12 coups, Durs")))
        << autrePoste->text().toStdString();
    EXPECT_EQ(valeur(QStringLiteral("SELECT Coups FROM EssaisPilote WHERE IDPilote = 1")).toInt(), 12);

    // Recharger takes the other desk's result; then a save goes through.
    d.findChild<QPushButton*>(QStringLiteral("CmdRecharger"))->click();
    EXPECT_EQ(coups->text(), QStringLiteral("12"));
    EXPECT_FALSE(autrePoste->isVisible());
    coups->setText(QStringLiteral("13"));
    d.findChild<QPushButton*>(QStringLiteral("CmdValider"))->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(valeur(QStringLiteral("SELECT Coups FROM EssaisPilote WHERE IDPilote = 1")).toInt(), 13);
    // The second connection is closed before the fixture tears down.
    autre.base.fermer();
}

}  // namespace
