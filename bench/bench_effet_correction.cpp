// A race sheet saved again on the generated tournament (20 races with sheets): the check every save
// of a table makes, the change list of the final and team rankings shown before a correction, and
// the correction's save.
#include <benchmark/benchmark.h>

#include "core/races/feuilles_enregistrees.h"
#include "core/rankings/effet_correction.h"
#include "support/tournoi_courant.h"

using namespace bolidor;

namespace {

using bench::CourseGeneree;
using bench::TailleTournoi;

// Whether a save of the first race's table is a correction. Second argument 1: the later races seated
// but none of their sheets saved, so that every row of theirs is read (the worst case); 0: they have
// sheets, found at once.
void VerificationDeCorrection(benchmark::State& state) {
    CourseGeneree c(TailleTournoi::DePilotes(state.range(0)), true);
    const long long premier = c.contexte.IDCircuitCourant.toLongLong();
    if (state.range(1) == 1) {
        for (const auto& circuit : c.contexte.TabCircuits) {
            if (circuit.IDCircuit.toLongLong() != premier) {
                EffacerResultatsCourse(c.contexte.base, c.invites, circuit.IDCircuit.toLongLong());
            }
        }
    }
    NoterImpressionClassement(c.contexte.base, c.invites, c.contexte.IDTournoiCourant);
    bool demandee = false;
    for (auto _ : state) {
        demandee = RaisonDeCorrection(c.contexte.base, c.contexte.IDTournoiCourant, premier, 1).aDemander();
        benchmark::DoNotOptimize(demandee);
    }
    state.counters["demandee"] = demandee ? 1 : 0;
    c.verifierPlans(state);
}
BENCHMARK(VerificationDeCorrection)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMicrosecond);

// The change list of a correction of the first race's first table: both rankings before and after the
// entries, in a transaction rolled back.
void ApercuDUneCorrection(benchmark::State& state) {
    CourseGeneree c(TailleTournoi::DePilotes(state.range(0)), true);
    SaisieTable saisie = bench::SaisieDeTable(ChargerTable(c.contexte, 1), 1, 1);
    // The first two swapped.
    std::swap(saisie.sieges[0].classement, saisie.sieges[1].classement);
    std::size_t changements = 0;
    for (auto _ : state) {
        const EffetCorrection effet = ApercuCorrection(c.contexte, saisie);
        changements = effet.changements.size();
        benchmark::DoNotOptimize(changements);
    }
    state.counters["changements"] = static_cast<double>(changements);
    c.verifierPlans(state);
}
BENCHMARK(ApercuDUneCorrection)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The save of a corrected table of the first race, which records what it moved in the rankings
// (bench_course measures the ordinary save of a table of the race under way).
void EnregistrementDUneCorrection(benchmark::State& state) {
    CourseGeneree c(TailleTournoi::DePilotes(state.range(0)), true);
    bench::MesurerEnregistrementsDeTable(state, c.contexte);
    c.verifierPlans(state);
}
BENCHMARK(EnregistrementDUneCorrection)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
