#include <benchmark/benchmark.h>

#include "core/platform/invites.h"
#include "core/shell/contexte.h"
#include "core/shell/menus.h"
#include "support/grand_tournoi.h"

using namespace bolidor;

// Writing the large tournament: 1,000 pilots, 20 circuits, 3 sessions, trial results and race rows
// (the other benchmarks take it from the cache).
static void GenerationDuGrandTournoi(benchmark::State& etat) {
    for (auto _ : etat) {
        bench::GrandTournoi tournoi({}, 42, false);
        benchmark::DoNotOptimize(tournoi.idTournoi());
    }
}
BENCHMARK(GenerationDuGrandTournoi)->Unit(benchmark::kMillisecond)->Iterations(1);

// Loading the current tournament and the entries of its three menus, as after each change of tournament.
static void ChargementDuTournoiEtDesMenus(benchmark::State& etat) {
    bench::GrandTournoi tournoi(bench::TailleTournoi::DePilotes(etat.range(0)));
    InvitesScriptees invites;
    Contexte contexte(invites);
    contexte.base.ouvrir(tournoi.fichier());
    contexte.IDTournoiCourant = tournoi.idTournoi();
    for (auto _ : etat) {
        ChargerTournoiCourant(contexte);
        benchmark::DoNotOptimize(EntreesEssais(contexte).size() + EntreesClassements(contexte).size());
    }
}
BENCHMARK(ChargementDuTournoiEtDesMenus)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
