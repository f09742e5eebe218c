#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "core/platform/avis_serveur.h"
#include "core/platform/base_de_donnees.h"
#include "core/platform/version_donnees.h"

using namespace bolidor;

namespace {

struct Avis {
    QString poste;
    QString sujet;
    qint64 moment = 0;  // ms since the test began
};

// Runs the event loop until the condition holds or the time is up.
bool Attendre(const std::function<bool()>& condition, int millisecondes = 2000) {
    QElapsedTimer montre;
    montre.start();
    while (!condition() && montre.elapsed() < millisecondes) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return condition();
}

// Two desks on the test server (BOLIDOR_ESSAI_SERVEUR): "ici" listens, "ailleurs" commits. Other tests
// may commit on the same server meanwhile: the desks carry names of their own, every notice heard is
// recorded with its desk, and what is checked of the grouped signal holds whoever committed.
class AvisServeurTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString url = qEnvironmentVariable("BOLIDOR_ESSAI_SERVEUR");
        if (url.isEmpty()) {
            GTEST_SKIP() << "BOLIDOR_ESSAI_SERVEUR n'est pas défini : pas de serveur d'essai";
        }
        QString erreur;
        const std::optional<ParametresServeur> parametres = ParametresServeur::depuisUrl(url, &erreur);
        ASSERT_TRUE(parametres.has_value()) << erreur.toStdString();
        const QString suffixe = QUuid::createUuid().toString(QUuid::Id128).left(12);
        for (auto* base : {&ici, &ailleurs}) {
            base->nommerPoste((base == &ici ? QStringLiteral("ici-") : QStringLiteral("ailleurs-")) +
                              suffixe);
            ASSERT_EQ(base->ouvrirServeur(*parametres, &erreur, true), BaseDeDonnees::Ouverture::Ok)
                << erreur.toStdString();
        }
        montre.start();
        QObject::connect(&avis, &AvisServeur::avisRecu, &avis,
                         [this](const QString& poste, const QString& sujet) {
                             entendus.push_back({poste, sujet, montre.elapsed()});
                         });
        QObject::connect(&avis, &AvisServeur::changement, &avis,
                         [this](const QString& poste, const QString& sujet) {
                             signaux.push_back({poste, sujet, montre.elapsed()});
                         });
        ASSERT_TRUE(avis.ecouter());
    }

    // An operation committed on a desk, announcing sujet ("" leaves the default).
    static void valider(const BaseDeDonnees& base, const QString& sujet = QString()) {
        Transaction t(base);
        if (!sujet.isEmpty()) {
            base.annoncer(sujet);
        }
        ASSERT_TRUE(t.valider());
    }

    std::vector<Avis> de(const BaseDeDonnees& base) const {
        std::vector<Avis> v;
        std::copy_if(entendus.begin(), entendus.end(), std::back_inserter(v),
                     [&base](const Avis& a) { return a.poste == base.poste(); });
        return v;
    }

    BaseDeDonnees ici{QStringLiteral("avis-ici")};
    BaseDeDonnees ailleurs{QStringLiteral("avis-ailleurs")};
    AvisServeur avis{ici};
    QElapsedTimer montre;
    std::vector<Avis> entendus;  // every notice, one by one
    std::vector<Avis> signaux;   // the grouped signal
};

TEST_F(AvisServeurTest, UnCommitDUnAutrePosteArriveAvecSonNomEtSonSujetPasCeuxDuPosteLuiMeme) {
    valider(ailleurs, QStringLiteral("table 3"));
    ASSERT_TRUE(Attendre([&] { return de(ailleurs).size() == 1; }));
    EXPECT_EQ(de(ailleurs)[0].sujet, QStringLiteral("table 3"));
    EXPECT_FALSE(signaux.empty());

    // The desk's own commits, with or without a subject, never come back to it.
    valider(ici);
    valider(ici, QStringLiteral("table 4"));
    valider(ailleurs);
    ASSERT_TRUE(Attendre([&] { return de(ailleurs).size() == 2; }));
    Attendre([] { return false; }, 300);
    EXPECT_TRUE(de(ici).empty());
    EXPECT_EQ(de(ailleurs)[1].sujet, QStringLiteral("changement"));
}

TEST_F(AvisServeurTest, UneRafaleDeCommitsDonneUnSignalParDelaiAuPlusEtUnDernierApresLaRafale) {
    for (int i = 0; i < 15; ++i) {
        valider(ailleurs, QStringLiteral("table %1").arg(i + 1));
    }
    ASSERT_TRUE(Attendre([&] { return de(ailleurs).size() == 15; }));
    const qint64 dernier = de(ailleurs).back().moment;
    // The last notice is followed by a signal, once the grouping under way ends.
    ASSERT_TRUE(Attendre([&] { return !signaux.empty() && signaux.back().moment >= dernier; },
                         AvisServeur::kDelaiRegroupementMs * 3));
    EXPECT_LT(signaux.size(), entendus.size());
    // Timers may fire a little early: a few milliseconds of slack.
    for (size_t i = 1; i < signaux.size(); ++i) {
        EXPECT_GE(signaux[i].moment - signaux[i - 1].moment, AvisServeur::kDelaiRegroupementMs - 10) << i;
    }
}

TEST_F(AvisServeurTest, LaVersionDesPagesChangeApresUnCommitDUnAutrePosteSansAttendreLaBoucle) {
    SuiviVersionDonnees version(ici);
    const long long v0 = version.valeur();
    ASSERT_GE(v0, 0);
    valider(ailleurs);
    // The notice reaches the connection's socket; the event loop has not run, the version still knows.
    QElapsedTimer montre;
    montre.start();
    long long v1 = v0;
    while (v1 == v0 && montre.elapsed() < 2000) {
        QThread::msleep(5);
        v1 = version.valeur();
    }
    EXPECT_NE(v1, v0);
}

TEST_F(AvisServeurTest, UneConnexionRouverteEcouteDeNouveauEtLeDit) {
    QSqlDatabase connexion = ici.connexion();
    connexion.close();
    ASSERT_TRUE(connexion.open());
    ASSERT_FALSE(avis.estALEcoute());
    const long long avant = avis.recus();
    ASSERT_TRUE(Attendre([&] { return avis.estALEcoute(); }, AvisServeur::kDelaiVeilleMs * 2));
    EXPECT_GT(avis.recus(), avant);
    valider(ailleurs);
    EXPECT_TRUE(Attendre([&] { return de(ailleurs).size() == 1; }));
}

TEST(AvisServeurFichier, UnFichierNeSAbonneANeRienEtSaVersionEstCelleDeSQLite) {
    QTemporaryDir dossier;
    BaseDeDonnees base(QStringLiteral("avis-fichier"));
    ASSERT_EQ(base.ouvrir(QDir(dossier.path()).filePath(BaseDeDonnees::nomFichier()), nullptr, true),
              BaseDeDonnees::Ouverture::Ok);
    AvisServeur avis(base);
    EXPECT_FALSE(avis.ecouter());
    EXPECT_FALSE(avis.estALEcoute());
    SuiviVersionDonnees version(base);
    EXPECT_EQ(version.valeur(), VersionDonnees(base));
    EXPECT_GE(version.valeur(), 0);
}

}  // namespace
