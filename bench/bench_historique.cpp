// What the history adds to the save of a race table, at 1,000 and 10,000 pilots: the table's rows read
// before and after the change and one event written, against the same change saved without them.
#include <benchmark/benchmark.h>

#include <optional>

#include "core/races/historique.h"
#include "support/tournoi_courant.h"

using namespace bolidor;

namespace {

using bench::CourseGeneree;
using bench::TailleTournoi;

// One box of the table changed and committed, with or without its history.
void ChangerUneCase(benchmark::State& state, bool avecHistorique) {
    CourseGeneree c(TailleTournoi::DePilotes(state.range(0)));
    const long long circuit = c.contexte.IDCircuitCourant.toLongLong();
    const std::vector<LigneTable> lignes = ChargerTable(c.contexte, 1);
    int tour = 0;
    for (auto _ : state) {
        Transaction transaction(c.contexte.base);
        std::optional<SuiviTable> suivi;
        if (avecHistorique) {
            suivi.emplace(c.contexte.base, c.contexte.IDTournoiCourant, circuit, 1);
        }
        c.contexte.base.essayer(
            QStringLiteral("UPDATE Course SET Pneu = ? WHERE IDCourse = ? AND IDPilote = ?"),
            {++tour % 100, circuit, lignes.front().idPilote});
        if (suivi) {
            benchmark::DoNotOptimize(suivi->enregistrer(c.invites, kGenreFeuille));
        }
        benchmark::DoNotOptimize(transaction.valider());
    }
    c.verifierPlans(state);
}

void ChangementSansHistorique(benchmark::State& state) {
    ChangerUneCase(state, false);
}
BENCHMARK(ChangementSansHistorique)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void ChangementAvecHistorique(benchmark::State& state) {
    ChangerUneCase(state, true);
}
BENCHMARK(ChangementAvecHistorique)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
