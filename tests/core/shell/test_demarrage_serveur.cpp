#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <latch>
#include <optional>
#include <thread>

#include "core/platform/ini_file.h"
#include "core/platform/invites.h"
#include "core/platform/sauvegarde.h"
#include "core/shell/connexion_serveur.h"
#include "core/shell/contexte.h"
#include "core/shell/demarrage.h"
#include "core/shell/mise_a_niveau.h"
#include "core/shell/postes_connectes.h"
#include "core/shell/reglages_serveur.h"
#include "core/shell/sauvegardes.h"
#include "core/shell/schema.h"
#include "core/shell/verrou_mise_a_niveau.h"
#include "support/serveur_test.h"

using namespace bolidor;

namespace {

// A settings file naming a server, and the paths dialog of the start-up played by a function.
class DemarrageServeurTest : public ::testing::Test {
  protected:
    void SetUp() override {
        contexte.CheminIni = racine.filePath(QStringLiteral("TournoiBolidor.ini"));
        // The password comes from the test's answers only, never from the user's own files.
        ancienFichier = qgetenv("PGPASSFILE");
        ancienMotDePasse = qgetenv("PGPASSWORD");
        qputenv("PGPASSFILE", racine.filePath(QStringLiteral("absent.pgpass")).toLocal8Bit());
        qunsetenv("PGPASSWORD");
    }
    void TearDown() override {
        contexte.base.fermer();
        qputenv("PGPASSFILE", ancienFichier);
        if (!ancienMotDePasse.isEmpty()) {
            qputenv("PGPASSWORD", ancienMotDePasse);
        }
    }

    void reglerServeur(ParametresServeur p) {
        p.motDePasse.clear();
        ASSERT_TRUE(EcrireReglagesServeur(contexte.CheminIni, {true, p}));
    }

    // The paths dialog: counts its calls, then does what the test asks (nothing: the user quits).
    std::function<bool()> dialogue(std::function<bool()> action = {}) {
        return [this, action] {
            ++dialogues;
            return action ? action() : false;
        };
    }

    QString messagesServeur() const {
        QStringList t;
        for (const auto& m : invites.messages) {
            if (m.titre == QLatin1String("Connexion au serveur")) {
                t << m.texte;
            }
        }
        return t.join(u'\n');
    }

    QTemporaryDir racine;
    InvitesScriptees invites;
    Contexte contexte{invites};
    int dialogues = 0;
    QByteArray ancienFichier;
    QByteArray ancienMotDePasse;
};

// A server that cannot serve is explained and leads to the paths dialog; quitting there ends the
// program, and choosing the file there starts on the file.
TEST_F(DemarrageServeurTest, ServeurInjoignableOuIncompletMeneAuxChemins) {
    struct Cas {
        const char* quoi;
        QString hote;
        QString attendu;
    };
    const Cas cas[] = {
        {"port fermé", QStringLiteral("127.0.0.1"), QStringLiteral("ne répond pas")},
        {"sans hôte", QString(), QStringLiteral("n'est pas entièrement indiqué")},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.quoi);
        invites.messages.clear();
        dialogues = 0;
        ParametresServeur p;
        p.hote = k.hote;
        p.port = 1;
        p.base = QStringLiteral("tournoi");
        p.utilisateur = QStringLiteral("bolidor");
        reglerServeur(p);
        EXPECT_EQ(Demarrage(contexte), ResultatDemarrage::Fin);
        EXPECT_EQ(Demarrage(contexte, {}, dialogue()), ResultatDemarrage::Fin);
        EXPECT_EQ(dialogues, 1);
        EXPECT_EQ(invites.nombre(QStringLiteral("Connexion au serveur")), 2);
        EXPECT_TRUE(messagesServeur().contains(k.attendu)) << messagesServeur().toStdString();
        EXPECT_FALSE(contexte.base.estOuverte());
    }
    // Back to the file in the dialog: the start-up goes on with it.
    const QString dossierBase = racine.filePath(QStringLiteral("base"));
    QString erreur;
    ASSERT_TRUE(CreerBase(dossierBase, &erreur)) << erreur.toStdString();
    const auto versLeFichier = [&] {
        ReglagesServeur r = LireReglagesServeur(contexte.CheminIni);
        r.actif = false;
        IniFile(contexte.CheminIni).ecrire(QStringLiteral("Chemin"), QStringLiteral("Base"), dossierBase);
        return EcrireReglagesServeur(contexte.CheminIni, r);
    };
    dialogues = 0;
    EXPECT_EQ(Demarrage(contexte, {}, dialogue(versLeFichier)), ResultatDemarrage::Ok);
    EXPECT_EQ(dialogues, 1);
    EXPECT_FALSE(contexte.base.estServeur());
    EXPECT_TRUE(contexte.base.estOuverte());
}

// A base on the throwaway server, in a schema of its own.
class DemarrageSurServeurTest : public DemarrageServeurTest {
  protected:
    void SetUp() override {
        DemarrageServeurTest::SetUp();
        if (!test::ServeurEssai()) {
            GTEST_SKIP() << "BOLIDOR_ESSAI_SERVEUR n'est pas défini";
        }
        schema.emplace();
        ASSERT_TRUE(schema->estPret()) << schema->erreur().toStdString();
        BaseDeDonnees creation(QStringLiteral("creation"));
        QString erreur;
        ASSERT_EQ(creation.ouvrirServeur(schema->parametres(), &erreur, true), BaseDeDonnees::Ouverture::Ok)
            << erreur.toStdString();
        ASSERT_TRUE(AppliquerSchema(creation, true, &erreur)) << erreur.toStdString();
        parametres = schema->parametres();
        parametres.poste = QStringLiteral("Accueil");
        reglerServeur(parametres);
    }
    void TearDown() override {
        contexte.base.fermer();
        schema.reset();
        DemarrageServeurTest::TearDown();
    }

    std::optional<test::SchemaEssai> schema;
    ParametresServeur parametres;
};

// The password is asked while the server refuses it, kept in memory only, and the desk is named.
TEST_F(DemarrageSurServeurTest, MotDePasseDemandeJusquAuBon) {
    ASSERT_FALSE(test::ServeurEssai()->motDePasse.isEmpty()) << "le serveur d'essai demande un mot de passe";
    invites.motsDePasse = {QStringLiteral("faux"), test::ServeurEssai()->motDePasse};
    ASSERT_EQ(Demarrage(contexte, {}, dialogue()), ResultatDemarrage::Ok)
        << invites.textesAffiches().join(u'\n').toStdString();
    EXPECT_TRUE(contexte.base.estServeur());
    EXPECT_EQ(contexte.base.poste(), QStringLiteral("Accueil"));
    EXPECT_EQ(dialogues, 0);
    ASSERT_EQ(invites.nombre(QStringLiteral("Mot de passe du serveur")), 2);
    EXPECT_FALSE(invites.messages[0].texte.contains(QStringLiteral("refusé")));
    EXPECT_TRUE(invites.messages[1].texte.contains(QStringLiteral("refusé")));
    QFile ini(contexte.CheminIni);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains(test::ServeurEssai()->motDePasse.toUtf8()));

    // This desk, and another one, are listed as connected.
    BaseDeDonnees autre(QStringLiteral("autre-poste"));
    ParametresServeur p = schema->parametres();
    p.poste = QStringLiteral("Table 2");
    ASSERT_EQ(autre.ouvrirServeur(p), BaseDeDonnees::Ouverture::Ok);
    QStringList noms;
    for (const PosteConnecte& poste : PostesConnectes(contexte.base)) {
        noms << poste.nom + (poste.cePoste ? QStringLiteral("*") : QString());
        EXPECT_TRUE(poste.depuis.isValid());
    }
    EXPECT_TRUE(noms.contains(QStringLiteral("Accueil*"))) << noms.join(u',').toStdString();
    EXPECT_TRUE(noms.contains(QStringLiteral("Table 2"))) << noms.join(u',').toStdString();
}

// A base missing what this version adds is upgraded on the server as a file is, after a backup of
// it into a file of the backup folder.
TEST_F(DemarrageSurServeurTest, MiseANiveauAvecSauvegarde) {
    {
        BaseDeDonnees b(QStringLiteral("ancienne"));
        ASSERT_EQ(b.ouvrirServeur(schema->parametres()), BaseDeDonnees::Ouverture::Ok);
        ASSERT_TRUE(b.essayer(QStringLiteral("DROP INDEX IdxTournoiCle")));
    }
    IniFile(contexte.CheminIni).ecrire(QStringLiteral("Chemin"), QStringLiteral("Base"), racine.path());
    invites.motsDePasse = {test::ServeurEssai()->motDePasse};
    ASSERT_EQ(Demarrage(contexte, {}, dialogue()), ResultatDemarrage::Ok)
        << invites.textesAffiches().join(u'\n').toStdString();
    EXPECT_TRUE(contexte.base.existeLigne(
        QStringLiteral("SELECT 1 FROM pg_indexes WHERE schemaname = current_schema() AND indexname = ?"),
        {QStringLiteral("idxtournoicle")}));
    EXPECT_EQ(ListerSauvegardes(FichierSauvegardes(contexte)).size(), 1U);
}

// Two desks opening an older base at once: the one that came second waits for the other's upgrade,
// then opens the base as it is, with neither a backup nor an upgrade of its own.
TEST_F(DemarrageSurServeurTest, DeuxPostesSurUneBaseAncienneUnSeulLaMetANiveau) {
    IniFile(contexte.CheminIni).ecrire(QStringLiteral("Chemin"), QStringLiteral("Base"), racine.path());
    invites.motsDePasse = {test::ServeurEssai()->motDePasse};
    std::latch commencee(1);
    bool miseANiveau = false;
    std::thread autrePoste([&] {
        BaseDeDonnees autre(QStringLiteral("autre-poste"));
        if (autre.ouvrirServeur(schema->parametres()) != BaseDeDonnees::Ouverture::Ok ||
            !autre.essayer(QStringLiteral("DROP INDEX IdxTournoiCle"))) {
            commencee.count_down();
            return;
        }
        {
            const VerrouMiseANiveau verrou(autre);
            commencee.count_down();
            QThread::msleep(600);
            InvitesScriptees i;
            MiseANiveauBase(autre, i, kVersionBaseCourante);
            miseANiveau = i.messages.empty();
        }
        autre.fermer();
    });
    commencee.wait();
    const ResultatDemarrage r = Demarrage(contexte, {}, dialogue());
    autrePoste.join();
    ASSERT_TRUE(miseANiveau);
    ASSERT_EQ(r, ResultatDemarrage::Ok) << invites.textesAffiches().join(u'\n').toStdString();
    EXPECT_TRUE(contexte.base.existeLigne(
        QStringLiteral("SELECT 1 FROM pg_indexes WHERE schemaname = current_schema() AND indexname = ?"),
        {QStringLiteral("idxtournoicle")}));
    EXPECT_TRUE(ListerSauvegardes(FichierSauvegardes(contexte)).empty()) << "this desk upgraded it again";
    EXPECT_EQ(invites.nombre(QStringLiteral("Requête non passée")), 0);
}

// What a base on the server may be that this desk cannot use: said, then the paths dialog.
TEST_F(DemarrageSurServeurTest, BaseInutilisableExpliquee) {
    struct Cas {
        const char* quoi;
        std::function<void(ParametresServeur&)> preparer;
        QString attendu;
    };
    const Cas cas[] = {
        {"version plus récente",
         [this](ParametresServeur&) {
             BaseDeDonnees b(QStringLiteral("version"));
             ASSERT_EQ(b.ouvrirServeur(schema->parametres()), BaseDeDonnees::Ouverture::Ok);
             ASSERT_TRUE(b.essayer(QStringLiteral(
                 "UPDATE Parametre SET ParInfoN = 2.5 WHERE ParCode = 'BASE' AND ParNum = 0")));
         },
         QStringLiteral("plus récente")},
        {"base d'un autre programme",
         [](ParametresServeur& p) { p.schema = QStringLiteral("public_absent"); },
         QStringLiteral("ne contient pas de tournoi")},
        {"base absente", [](ParametresServeur& p) { p.base = QStringLiteral("base_absente_bolidor"); },
         QStringLiteral("n'existe pas")},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.quoi);
        invites.messages.clear();
        dialogues = 0;
        ParametresServeur p = parametres;
        k.preparer(p);
        reglerServeur(p);
        invites.motsDePasse = {test::ServeurEssai()->motDePasse};
        EXPECT_EQ(Demarrage(contexte, {}, dialogue()), ResultatDemarrage::Fin);
        EXPECT_EQ(dialogues, 1);
        EXPECT_TRUE(messagesServeur().contains(k.attendu)) << messagesServeur().toStdString();
        EXPECT_FALSE(contexte.base.estOuverte());
    }
}

// The paths dialog's test: what it reached, or why not; a cancelled password is no failure to report.
TEST_F(DemarrageSurServeurTest, TestDeConnexion) {
    ParametresServeur p = parametres;
    p.motDePasse.clear();
    invites.motsDePasse = {test::ServeurEssai()->motDePasse};
    const ConnexionServeur ok = TesterServeur(p, invites);
    EXPECT_EQ(ok.etat, EtatServeur::Ok);
    EXPECT_TRUE(ok.message.contains(QStringLiteral("Connexion réussie"))) << ok.message.toStdString();
    EXPECT_TRUE(ok.message.contains(p.description())) << ok.message.toStdString();

    ParametresServeur sans = parametres;
    sans.motDePasse.clear();
    EXPECT_EQ(TesterServeur(sans, invites).etat, EtatServeur::Annule);
}

}  // namespace
