// How soon a desk hears another desk's commit on a server (target: under 100 ms): the time from the start
// of a commit on one connection to the changement() signal on another, after a quiet moment (the first
// commit of a burst is told at once). Needs a server: BOLIDOR_ESSAI_SERVEUR=postgresql://user@host:port/base
// (scripts/serveur-essai.sh --url prints one).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>

#include "core/platform/avis_serveur.h"
#include "core/platform/base_de_donnees.h"

using namespace bolidor;

namespace {

void AvisDUnCommitSurUnAutrePoste(benchmark::State& state) {
    QString erreur;
    const std::optional<ParametresServeur> parametres =
        ParametresServeur::depuisUrl(qEnvironmentVariable("BOLIDOR_ESSAI_SERVEUR"), &erreur);
    if (!parametres) {
        state.SkipWithError("BOLIDOR_ESSAI_SERVEUR ne donne pas de serveur");
        return;
    }
    BaseDeDonnees ecoute(QStringLiteral("bench-ecoute"));
    BaseDeDonnees saisie(QStringLiteral("bench-saisie"));
    if (ecoute.ouvrirServeur(*parametres, &erreur, true) != BaseDeDonnees::Ouverture::Ok ||
        saisie.ouvrirServeur(*parametres, &erreur, true) != BaseDeDonnees::Ouverture::Ok) {
        state.SkipWithError(qPrintable(erreur));
        return;
    }
    AvisServeur avis(ecoute);
    if (!avis.ecouter()) {
        state.SkipWithError("abonnement refusé");
        return;
    }
    QElapsedTimer montre;
    double pire = 0;
    for (auto _ : state) {
        // A quiet moment first, longer than the grouping, so that the commit is told at once.
        QEventLoop calme;
        QTimer::singleShot(AvisServeur::kDelaiRegroupementMs + 20, &calme, &QEventLoop::quit);
        calme.exec();

        QEventLoop attente;
        bool entendu = false;
        const auto liaison = QObject::connect(&avis, &AvisServeur::changement, &attente, [&] {
            entendu = true;
            attente.quit();
        });
        QTimer::singleShot(2000, &attente, &QEventLoop::quit);
        montre.start();
        {
            Transaction t(saisie);
            t.valider();
        }
        if (!entendu) {
            attente.exec();
        }
        const double secondes = static_cast<double>(montre.nsecsElapsed()) / 1e9;
        QObject::disconnect(liaison);
        if (!entendu) {
            state.SkipWithError("aucun avis en 2 s");
            return;
        }
        pire = std::max(pire, secondes);
        state.SetIterationTime(secondes);
    }
    state.counters["pire_ms"] = pire * 1000;
}
BENCHMARK(AvisDUnCommitSurUnAutrePoste)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
