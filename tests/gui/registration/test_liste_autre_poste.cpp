/*
 * Checks that the registration list of one desk shows a pilot registered by another desk on the
 * same server with no click, while keeping its current item and scroll position. The fixture needs
 * a test server, switches the main base onto a schema of its own when it runs on a file, listens
 * through contexte.avis, and opens a second connection named "Accueil". inscrireAilleurs writes a
 * player, pilot and registration through that second connection in one committed transaction;
 * contient searches the list's second column.
 */
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "core/config/config_tournoi.h"
#include "core/platform/cle.h"
#include "core/shell/schema.h"
#include "gui/registration/frm_inscription.h"
#include "gui/registration/frm_inscription_pilote.h"
#include "support/base_test.h"
#include "support/serveur_test.h"

using namespace bolidor;

namespace {

// The registration list of one desk while another desk registers pilots on the same server.
class ListeAutrePosteTest : public test::BaseTest {
  protected:
    void SetUp() override {
        BaseTest::SetUp();
        // With no test server defined, the test is skipped, not failed.
        if (!test::ServeurEssai()) {
            GTEST_SKIP() << "BOLIDOR_ESSAI_SERVEUR n'est pas défini : pas de serveur d'essai";
        }
        QString erreur;
        // The other tests may run on the file: this one needs the server whatever they use.
        if (!base.estServeur()) {
            // A schema of its own is created and applied so the server-side tables exist before
            // the tournament is made.
            schemaPropre_ = std::make_unique<test::SchemaEssai>();
            ASSERT_TRUE(schemaPropre_->estPret()) << schemaPropre_->erreur().toStdString();
            ASSERT_EQ(base.ouvrirServeur(schemaPropre_->parametres(), &erreur, true),
                      BaseDeDonnees::Ouverture::Ok)
                << erreur.toStdString();
            ASSERT_TRUE(AppliquerSchema(base, true, &erreur)) << erreur.toStdString();
        }
        contexte.IDTournoiCourant = tournoi();
        ASSERT_TRUE(ChargerConfigTournoi(base, contexte.IDTournoiCourant, &contexte.TournoiCourant));
        // Listening starts before the other connection writes, so its notification is not missed.
        ASSERT_TRUE(contexte.avis.ecouter());
        autre.nommerPoste(QStringLiteral("Accueil"));
        ASSERT_EQ(autre.ouvrirServeur(base.serveur(), &erreur), BaseDeDonnees::Ouverture::Ok)
            << erreur.toStdString();
    }

    void TearDown() override {
        // The second connection closes before the base fixture cleans up, and the schema goes
        // last, once both connections are closed.
        autre.fermer();
        BaseTest::TearDown();
        schemaPropre_.reset();
    }

    // A pilot registered by the other desk, in one operation of its own.
    void inscrireAilleurs(const QString& pseudo, long long numero) {
        Transaction t(autre);
        const QString nom = QStringLiteral("Nom ") + pseudo;
        const QString prenom = QStringLiteral("Prénom");
        const long long j =
            autre.inserer(QStringLiteral("INSERT INTO Joueur (Nom, Prenom, Responsable, NomCle, "
                                         "PrenomCle) VALUES (?, ?, 'N', ?, ?)"),
                          {nom, prenom, CleTexte(nom), CleTexte(prenom)});
        const long long p =
            autre.inserer(QStringLiteral("INSERT INTO Pilote (IDJoueur, Pseudo, PseudoMajuscule, "
                                         "Championnat, PseudoCle) VALUES (?, ?, ?, '', ?)"),
                          {j, pseudo, pseudo.toUpper(), CleTexte(pseudo)});
        // The registration number is given explicitly, so the test controls IDInscription; an
        // ASSERT failure inside this void helper stops only the helper.
        ASSERT_TRUE(
            autre.essayer(QStringLiteral("INSERT INTO Inscription (IDInscription, IDPseudo, IDTournoi, "
                                         "IDEcurie, Confirmation, Paiment, Somme) VALUES (?, ?, ?, 0, "
                                         "'N', 'N', 0)"),
                          {numero, p, contexte.IDTournoiCourant}));
        ASSERT_TRUE(t.valider());
    }

    static bool contient(const QTreeWidget* liste, const QString& pseudo) {
        for (int i = 0; i < liste->topLevelItemCount(); ++i) {
            // Column 1 of each row holds the pseudo.
            if (liste->topLevelItem(i)->text(1) == pseudo) {
                return true;
            }
        }
        return false;
    }

    BaseDeDonnees autre{QStringLiteral("autre-poste")};
    // Set only when the fixture had to move the base onto the server itself.
    std::unique_ptr<test::SchemaEssai> schemaPropre_;
};

TEST_F(ListeAutrePosteTest, UnPiloteInscritAilleursParaitSansClicEtLaListeRestePlaceeOuElleEtait) {
    for (int i = 1; i <= 60; ++i) {
        // Pseudos are padded to two digits: 7 gives "Pilote 07".
        piloteInscrit(contexte.IDTournoiCourant, QStringLiteral("Pilote %1").arg(i, 2, 10, QChar(u'0')), i);
    }
    FrmInscription fenetre(contexte);
    fenetre.resize(900, 400);
    fenetre.show();
    auto* inscrits = fenetre.findChild<QTreeWidget*>(QStringLiteral("LvwInscrit"));
    ASSERT_NE(inscrits, nullptr);
    // Row 40 of 60 in a window 400 high sits below the first screen, so choosing it scrolls the
    // list.
    inscrits->setCurrentItem(inscrits->topLevelItem(40));
    const QString choisi = inscrits->currentItem()->text(1);
    const int defilement = inscrits->verticalScrollBar()->value();
    // The scroll must have moved, otherwise the later equality would hold even after a reset to
    // the top.
    ASSERT_GT(defilement, 0);

    inscrireAilleurs(QStringLiteral("Venu Ailleurs"), 61);
    // qWaitFor keeps the event loop running for up to 3000 ms, so the notification can arrive and
    // the list reload.
    EXPECT_TRUE(QTest::qWaitFor([&] { return contient(inscrits, QStringLiteral("Venu Ailleurs")); }, 3000));
    // 60 rows before plus the one from the other desk.
    EXPECT_EQ(inscrits->topLevelItemCount(), 61);
    ASSERT_NE(inscrits->currentItem(), nullptr);
    EXPECT_EQ(inscrits->currentItem()->text(1), choisi);
    EXPECT_EQ(inscrits->verticalScrollBar()->value(), defilement);
}

}  // namespace
