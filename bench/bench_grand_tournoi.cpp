#include <benchmark/benchmark.h>

#include "core/platform/invites.h"
#include "core/shell/contexte.h"
#include "core/shell/menus.h"
#include "support/grand_tournoi.h"

using namespace bolidor;

// Writing the large tournament: 1,000 pilots, 20 circuits, 3 sessions, trial results and race rows.
static void GenerationDuGrandTournoi(benchmark::State& etat) {
    for (auto _ : etat) {
        bench::GrandTournoi tournoi;
        benchmark::DoNotOptimize(tournoi.idTournoi());
    }
}
BENCHMARK(GenerationDuGrandTournoi)->Unit(benchmark::kMillisecond)->Iterations(1);

// Loading the current tournament and the entries of its three menus, as after each change of tournament.
static void ChargementDuTournoiEtDesMenus(benchmark::State& etat) {
    bench::GrandTournoi tournoi;
    InvitesScriptees invites;
    Contexte contexte(invites);
    contexte.base.ouvrir(tournoi.fichier());
    contexte.IDTournoiCourant = tournoi.idTournoi();
    for (auto _ : etat) {
        ChargerTournoiCourant(contexte);
        benchmark::DoNotOptimize(EntreesEssais(contexte).size() + EntreesClassements(contexte).size());
    }
}
BENCHMARK(ChargementDuTournoiEtDesMenus)->Unit(benchmark::kMicrosecond);
