// The race on the generated tournament of 1,000 pilots: seating them on 100 tables with team-mates kept
// apart, and saving the race sheet of one table.
#include <benchmark/benchmark.h>

#include "core/races/placement.h"
#include "support/tournoi_courant.h"

using namespace bolidor;

namespace {

using bench::CourseGeneree;

void PlacementDeMillePilotesSurCentTables(benchmark::State& state) {
    CourseGeneree c;
    for (auto _ : state) {
        state.PauseTiming();
        // A race never seated: every row is created, then the rule runs.
        c.contexte.base.essayer(QStringLiteral("DELETE FROM Course WHERE IDCourse = ?"),
                                {c.contexte.IDCircuitCourant.toLongLong()});
        c.contexte.base.essayer(QStringLiteral("UPDATE Circuit SET NbTables = 0 WHERE IDCircuit = ?"),
                                {c.contexte.IDCircuitCourant.toLongLong()});
        state.ResumeTiming();
        const ResultatPlacement r = PlacerPilotes(c.contexte);
        benchmark::DoNotOptimize(r.lignesCreees);
    }
    if (!c.invites.messages.empty()) {
        state.SkipWithError("la règle des coéquipiers a échoué");
    }
}
BENCHMARK(PlacementDeMillePilotesSurCentTables)->Unit(benchmark::kMillisecond);

void EnregistrementDUneTable(benchmark::State& state) {
    CourseGeneree c;
    const std::vector<LigneTable> lignes = ChargerTable(c.contexte, 1);
    int tour = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const SaisieTable saisie = bench::SaisieDeTable(lignes, 1, ++tour);
        state.ResumeTiming();
        benchmark::DoNotOptimize(EnregistrerTable(c.contexte, saisie));
    }
    state.counters["pilotes"] = static_cast<double>(lignes.size());
}
BENCHMARK(EnregistrementDUneTable)->Unit(benchmark::kMillisecond);

}  // namespace
