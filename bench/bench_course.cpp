// The race on the generated tournament, at 1,000 and 10,000 pilots: seating them on tables of ten
// with team-mates kept apart, and saving the race sheet of one table.
#include <benchmark/benchmark.h>

#include <QDateTime>

#include "core/races/placement.h"
#include "support/tournoi_courant.h"

using namespace bolidor;

namespace {

using bench::CourseGeneree;
using bench::TailleTournoi;

void PlacementDesPilotes(benchmark::State& state) {
    CourseGeneree c(TailleTournoi::DePilotes(state.range(0)));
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
    c.verifierPlans(state);
}
BENCHMARK(PlacementDesPilotes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Always ten seats, of the race under way: the time must not grow with the tournament.
void EnregistrementDUneTable(benchmark::State& state) {
    CourseGeneree c(TailleTournoi::DePilotes(state.range(0)));
    bench::MesurerEnregistrementsDeTable(state, c.contexte);
    c.verifierPlans(state);
}
BENCHMARK(EnregistrementDUneTable)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
