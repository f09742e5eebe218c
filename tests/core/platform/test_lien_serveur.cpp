// A desk's link to the shared server: noticed lost when idle, mended by itself, listening again; and
// the settings every server connection carries so that a silent desk never holds the others.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QUuid>
#include <functional>

#include "core/platform/avis_serveur.h"
#include "core/platform/base_de_donnees.h"
#include "core/platform/lien_serveur.h"
#include "support/serveur_test.h"

using namespace bolidor;

namespace {

bool Attendre(const std::function<bool()>& condition, int millisecondes) {
    QElapsedTimer montre;
    montre.start();
    while (!condition() && montre.elapsed() < millisecondes) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return condition();
}

// « ici » is the idle desk whose link is watched; « ailleurs » commits and, as an administrator
// would, ends the other's session on the server.
class LienServeurTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::optional<ParametresServeur> parametres = test::ServeurEssai();
        if (!parametres) {
            GTEST_SKIP() << "BOLIDOR_ESSAI_SERVEUR n'est pas défini : pas de serveur d'essai";
        }
        const QString suffixe = QUuid::createUuid().toString(QUuid::Id128).left(12);
        QString erreur;
        for (auto* base : {&ici, &ailleurs}) {
            base->nommerPoste((base == &ici ? QStringLiteral("ici-") : QStringLiteral("ailleurs-")) +
                              suffixe);
            ASSERT_EQ(base->ouvrirServeur(*parametres, &erreur, true), BaseDeDonnees::Ouverture::Ok)
                << erreur.toStdString();
        }
        QObject::connect(&avis, &AvisServeur::avisRecu, &avis, [this](const QString& poste, const QString&) {
            if (poste == ailleurs.poste()) {
                ++entendus;
            }
        });
        QObject::connect(&avis, &AvisServeur::changement, &avis,
                         [this](const QString&, const QString& sujet) { sujets << sujet; });
        QObject::connect(&lien, &LienServeur::etatChange, &lien,
                         [this](const QString& texte) { textes << texte; });
        ASSERT_TRUE(avis.ecouter());
        lien.demarrer();
    }

    BaseDeDonnees ici{QStringLiteral("lien-ici")};
    BaseDeDonnees ailleurs{QStringLiteral("lien-ailleurs")};
    AvisServeur avis{ici};
    LienServeur lien{ici, avis};
    int entendus = 0;
    QStringList sujets;
    QStringList textes;
};

TEST_F(LienServeurTest, ChaqueConnexionBorneLesAttentesEtLesTransactionsOubliees) {
    EXPECT_EQ(lien.texte(), QStringLiteral("Serveur : connecté"));
    const struct {
        const char* reglage;
        const char* attendu;
    } cas[] = {{"lock_timeout", "3s"},
               {"idle_in_transaction_session_timeout", "30s"},
               {"tcp_keepalives_idle", "5"},
               {"tcp_user_timeout", "10000"}};
    for (const auto& c : cas) {
        EXPECT_EQ(ici.valeur(QStringLiteral("SHOW ") + QLatin1String(c.reglage)).toString(),
                  QLatin1String(c.attendu))
            << c.reglage;
    }
}

TEST_F(LienServeurTest, UneSessionFinieParLeServeurEstVueSeuleRetablieEtEntendDeNouveauEnCinqSecondes) {
    const QVariant pid = ici.valeur(QStringLiteral("SELECT pg_backend_pid()"));
    ASSERT_TRUE(pid.isValid());
    QElapsedTimer montre;
    montre.start();
    ASSERT_TRUE(ailleurs.essayer(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid}));
    // Nobody on this desk runs anything: the heartbeat alone finds the session gone and opens another.
    ASSERT_TRUE(Attendre([&] { return lien.etat() == LienServeur::Etat::Reconnecte; }, 5000))
        << textes.join(u'|').toStdString();
    EXPECT_LE(montre.elapsed(), 5000);
    EXPECT_NE(ici.valeur(QStringLiteral("SELECT pg_backend_pid()")), pid);
    EXPECT_TRUE(textes.contains(QStringLiteral("Connexion perdue — nouvel essai dans 1 s")))
        << textes.join(u'|').toStdString();
    EXPECT_TRUE(lien.texte().startsWith(QStringLiteral("Reconnecté à ")));
    EXPECT_TRUE(lien.texte().endsWith(QStringLiteral(" — listes mises à jour")));
    // The windows were told once to read what they missed, and the other desk is heard again.
    EXPECT_EQ(sujets.count(QStringLiteral("reconnexion")), 1);
    {
        Transaction t(ailleurs);
        ASSERT_TRUE(t.valider());
    }
    EXPECT_TRUE(Attendre([&] { return entendus == 1; }, 5000));
}

}  // namespace
