#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/platform/ini_file.h"
#include "core/shell/reglages_serveur.h"
#include "gui/shell/frm_chemin.h"
#include "support/base_test.h"

namespace bolidor::test {
namespace {

class FrmCheminServeurTest : public BaseTest {
  protected:
    template <typename T>
    T* enfant(QWidget* w, const char* nom) {
        T* e = w->findChild<T*>(QString::fromLatin1(nom));
        EXPECT_NE(e, nullptr) << nom;
        return e;
    }

    void remplir(FrmChemin& d, const QString& hote) {
        enfant<QRadioButton>(&d, "OptServeur")->click();
        enfant<QLineEdit>(&d, "TxtHote")->setText(hote);
        enfant<QLineEdit>(&d, "TxtPort")->setText(QStringLiteral("1"));
        enfant<QLineEdit>(&d, "TxtNomBase")->setText(QStringLiteral("tournoi"));
        enfant<QLineEdit>(&d, "TxtUtilisateur")->setText(QStringLiteral("bolidor"));
        enfant<QLineEdit>(&d, "TxtPoste")->setText(QStringLiteral("Accueil"));
    }
};

// The server chosen and named is saved when the dialog closes, beside the other settings; the
// file's folder is then out of play.
TEST_F(FrmCheminServeurTest, LeChoixDuServeurEstEnregistre) {
    const IniFile ini(contexte.CheminIni);
    ini.ecrire(QStringLiteral("Chemin"), QStringLiteral("Maquette"), QStringLiteral("/club/maquettes"));
    FrmChemin d(contexte);
    d.show();
    EXPECT_TRUE(enfant<QRadioButton>(&d, "OptFichier")->isChecked());
    EXPECT_FALSE(enfant<QLineEdit>(&d, "TxtHote")->isVisible());

    remplir(d, QStringLiteral("127.0.0.1"));
    enfant<QCheckBox>(&d, "ChkTls")->click();
    EXPECT_TRUE(enfant<QLineEdit>(&d, "TxtHote")->isVisible());
    EXPECT_FALSE(enfant<QPushButton>(&d, "CmdParcourir(0)")->isEnabled());
    enfant<QPushButton>(&d, "CmdFermer")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // This desk still works on its file: it is told so, and offered a restart (No by default).
    ASSERT_EQ(invites.messages.size(), 1u);
    EXPECT_EQ(invites.messages[0].genre, QStringLiteral("ouinon"));
    EXPECT_TRUE(invites.messages[0].nonParDefaut);
    EXPECT_EQ(invites.messages[0].texte,
              QStringLiteral("Le choix de la base prendra effet au prochain démarrage : ce poste travaille "
                             "encore sur le fichier %1 ; il travaillera ensuite sur le serveur 127.0.0.1 / "
                             "tournoi.\n\nRedémarrer le programme maintenant ? Les fenêtres ouvertes seront "
                             "fermées ; tout ce qui a été enregistré reste dans la base actuelle.")
                  .arg(QDir::toNativeSeparators(base.fichier())));

    const ReglagesServeur r = LireReglagesServeur(contexte.CheminIni);
    EXPECT_TRUE(r.actif);
    EXPECT_EQ(r.parametres.description(), QStringLiteral("bolidor@127.0.0.1:1/tournoi"));
    EXPECT_TRUE(r.parametres.tlsExigee);
    EXPECT_EQ(r.parametres.poste, QStringLiteral("Accueil"));
    EXPECT_EQ(ini.lire(QStringLiteral("Chemin"), QStringLiteral("Maquette")),
              QStringLiteral("/club/maquettes"));

    // Opened again, it shows what was saved; back to the file, the folder is in play again.
    FrmChemin encore(contexte);
    encore.show();
    EXPECT_TRUE(enfant<QRadioButton>(&encore, "OptServeur")->isChecked());
    EXPECT_EQ(enfant<QLineEdit>(&encore, "TxtHote")->text(), QStringLiteral("127.0.0.1"));
    enfant<QRadioButton>(&encore, "OptFichier")->click();
    EXPECT_TRUE(enfant<QPushButton>(&encore, "CmdParcourir(0)")->isEnabled());
    enfant<QPushButton>(&encore, "CmdFermer")->click();
    EXPECT_EQ(invites.messages.size(), 1u) << "back to the base in use: nothing to restart";
    EXPECT_FALSE(LireReglagesServeur(contexte.CheminIni).actif);
    EXPECT_EQ(LireReglagesServeur(contexte.CheminIni).parametres.hote, QStringLiteral("127.0.0.1"));
}

// A server without its address is not left behind; the test says in the dialog what it found.
TEST_F(FrmCheminServeurTest, ServeurIncompletRetenuEtTestExplique) {
    FrmChemin d(contexte);
    d.show();
    remplir(d, QString());
    enfant<QPushButton>(&d, "CmdFermer")->click();
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(invites.nombre(QStringLiteral("Chemins")), 1);
    EXPECT_TRUE(invites.messages.back().texte.contains(QStringLiteral("Indiquez l'hôte")));

    enfant<QLineEdit>(&d, "TxtHote")->setText(QStringLiteral("127.0.0.1"));
    enfant<QPushButton>(&d, "CmdTester")->click();
    const QString resultat = enfant<QLabel>(&d, "LblResultatTest")->text();
    EXPECT_TRUE(resultat.contains(QStringLiteral("ne répond pas"))) << resultat.toStdString();
    EXPECT_TRUE(resultat.contains(QStringLiteral("bolidor@127.0.0.1:1/tournoi"))) << resultat.toStdString();
}

// At start-up the dialog offers to go on with the settings shown, or to quit without saving them.
TEST_F(FrmCheminServeurTest, AuDemarrageQuitterNEnregistreRien) {
    FrmChemin d(contexte, nullptr, FrmChemin::Usage::AuDemarrage);
    d.show();
    EXPECT_EQ(enfant<QPushButton>(&d, "CmdFermer")->text(), QStringLiteral("Continuer"));
    enfant<QLineEdit>(&d, "TxtHote")->setText(QStringLiteral("serveur-du-club"));
    enfant<QPushButton>(&d, "CmdQuitter")->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_TRUE(invites.messages.empty());
    EXPECT_TRUE(LireReglagesServeur(contexte.CheminIni).parametres.hote.isEmpty());
}

}  // namespace
}  // namespace bolidor::test
