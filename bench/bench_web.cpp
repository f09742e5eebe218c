// The results pages on the generated tournament of 1,000 pilots: one answer of each page as a phone
// asks for it, through the pages' own read-only connection.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "core/platform/base_de_donnees.h"
#include "core/web/pages_resultats.h"
#include "support/grand_tournoi.h"

using namespace bolidor;

namespace {

void ReponseDUnePage(benchmark::State& etat, const QByteArray& modele) {
    bench::GrandTournoi tournoi;
    BaseDeDonnees lecture(QStringLiteral("bench-web"));
    if (!lecture.ouvrirLecture(tournoi.fichier())) {
        throw std::runtime_error("lecture du grand tournoi");
    }
    const long long idCircuit =
        lecture
            .valeur("SELECT IDCircuit FROM Circuit WHERE IDTournoi = ? AND OrdreCircuit = 1",
                    {tournoi.idTournoi()})
            .toLongLong();
    const PagesResultats pages(lecture, tournoi.idTournoi());
    const QByteArray cible = QByteArray(modele).replace("%1", QByteArray::number(idCircuit));
    for (auto _ : etat) {
        const ReponseHttp r = pages.repondre("GET", cible);
        if (r.statut != 200) {
            etat.SkipWithError("page refusée");
            break;
        }
        benchmark::DoNotOptimize(r.corps.size());
    }
}

}  // namespace

BENCHMARK_CAPTURE(ReponseDUnePage, Circuits, QByteArray("/api/"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReponseDUnePage, SeanceEnDirect, QByteArray("/api/seance?circuit=%1&seance=1"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReponseDUnePage, PlacementDeLaCourse, QByteArray("/api/course?circuit=%1"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReponseDUnePage, PageDuPlacement, QByteArray("/course?circuit=%1"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReponseDUnePage, ClassementFinal, QByteArray("/api/classement?genre=pilotes"))
    ->Unit(benchmark::kMillisecond);
