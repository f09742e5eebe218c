// The safety work on the 1,000-pilot tournament: one backup of the database with the check of the copy
// (made before an import and after saved sheets, it must not slow a save noticeably: under 150 ms),
// the quick check run at start-up, and the check that the file is still in its folder, made before
// each commit (under 0.1 ms).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/platform/base_de_donnees.h"
#include "core/platform/sauvegarde.h"
#include "support/grand_tournoi.h"

using namespace bolidor;

namespace {

bench::GrandTournoi& Tournoi() {
    static bench::GrandTournoi tournoi;
    return tournoi;
}

void SauvegardeDuGrandTournoi(benchmark::State& state) {
    bench::GrandTournoi& tournoi = Tournoi();
    QString erreur;
    for (auto _ : state) {
        const QString copie = EcrireSauvegarde(tournoi.base(), tournoi.idTournoi(), &erreur);
        if (copie.isEmpty()) {
            state.SkipWithError(qPrintable(erreur));
            break;
        }
        state.PauseTiming();
        QFile::remove(copie);
        state.ResumeTiming();
    }
    state.counters["octets"] = static_cast<double>(QFileInfo(tournoi.fichier()).size());
}
BENCHMARK(SauvegardeDuGrandTournoi)->Unit(benchmark::kMillisecond);

void ControleRapideAuDemarrage(benchmark::State& state) {
    bench::GrandTournoi& tournoi = Tournoi();
    for (auto _ : state) {
        QString detail;
        if (!tournoi.base().verifierIntegrite(&detail)) {
            state.SkipWithError(qPrintable(detail));
            break;
        }
    }
}
BENCHMARK(ControleRapideAuDemarrage)->Unit(benchmark::kMillisecond);

void FichierToujoursEnPlace(benchmark::State& state) {
    const BaseDeDonnees& base = Tournoi().base();
    for (auto _ : state) {
        if (!base.fichierEnPlace()) {
            state.SkipWithError("the file is not in its folder");
            break;
        }
    }
}
BENCHMARK(FichierToujoursEnPlace)->Unit(benchmark::kMicrosecond);

}  // namespace
