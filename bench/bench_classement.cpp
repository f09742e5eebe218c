#include <benchmark/benchmark.h>

#include <QDir>

#include "core/rankings/classement.h"
#include "core/rankings/export_velmo.h"
#include "core/statistics/statistique.h"
#include "support/tournoi_courant.h"
#include "support/tournoi_serveur.h"

using namespace bolidor;
// The large tournament (1,000 or 10,000 pilots, 20 circuits, race rows) loaded as the current one.
using bench::TailleTournoi;
using bench::TournoiCourant;

// The final ranking as the window computes it: totals of the pilots over 20 races, stored with the
// file, and the list in order.
static void ClassementFinal(benchmark::State& etat) {
    TournoiCourant t(TailleTournoi::DePilotes(etat.range(0)));
    for (auto _ : etat) {
        benchmark::DoNotOptimize(CalculerClassement(t.contexte).lignes.size());
    }
    t.verifierPlans(etat);
}
BENCHMARK(ClassementFinal)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same on the server (BOLIDOR_ESSAI_SERVEUR), the tournament copied there: computed for the desk
// alone, nothing written. Skipped without a server.
static void ClassementFinalServeur(benchmark::State& etat) {
    const std::optional<ParametresServeur> serveur = bench::ServeurDeMesure();
    if (!serveur) {
        etat.SkipWithError("BOLIDOR_ESSAI_SERVEUR n'est pas défini");
        return;
    }
    bench::TournoiSurServeur t(TailleTournoi::DePilotes(etat.range(0)), *serveur);
    for (auto _ : etat) {
        benchmark::DoNotOptimize(CalculerClassement(t.contexte).lignes.size());
    }
}
BENCHMARK(ClassementFinalServeur)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The team ranking: the pilots' totals as for the final one, then the teams (one for two pilots).
static void ClassementEcurie(benchmark::State& etat) {
    TournoiCourant t(TailleTournoi::DePilotes(etat.range(0)));
    t.contexte.ModeClassementEcurie = true;
    for (auto _ : etat) {
        benchmark::DoNotOptimize(CalculerClassement(t.contexte).lignes.size());
    }
    t.verifierPlans(etat);
}
BENCHMARK(ClassementEcurie)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The results workbook of the 20,000 or 200,000 race rows, with the pilots' trial results.
static void ExportVelmo(benchmark::State& etat) {
    TournoiCourant t(TailleTournoi::DePilotes(etat.range(0)));
    const QString chemin = QDir(t.tournoi.dossier()).filePath(QStringLiteral("Velmo.xlsx"));
    for (auto _ : etat) {
        const std::vector<LigneVelmo> lignes = LignesVelmo(t.contexte.base, t.contexte.IDTournoiCourant, 10);
        QString erreur;
        benchmark::DoNotOptimize(EcrireClasseurVelmo(chemin, lignes, &erreur));
    }
    t.verifierPlans(etat);
}
BENCHMARK(ExportVelmo)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// "Average wear of the first three on the grid on hard tyres", over every race of the tournament.
static void StatistiqueTroisPremiersSurLaGrille(benchmark::State& etat) {
    TournoiCourant t(TailleTournoi::DePilotes(etat.range(0)));
    CriteresStat criteres;
    criteres.departDe = 1;
    criteres.departA = 3;
    criteres.pneu = 2;
    for (auto _ : etat) {
        benchmark::DoNotOptimize(
            CalculerStatistique(t.contexte.base, t.contexte.IDTournoiCourant, criteres).moyennes);
    }
    t.verifierPlans(etat);
}
BENCHMARK(StatistiqueTroisPremiersSurLaGrille)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same question asked for one team's pilots on one circuit.
static void StatistiqueDUneEcurieSurUnCircuit(benchmark::State& etat) {
    TournoiCourant t(TailleTournoi::DePilotes(etat.range(0)));
    const ChoixStat choix = ChargerChoixStat(t.contexte.base, t.contexte.IDTournoiCourant);
    CriteresStat criteres;
    criteres.idCircuit = choix.circuits.at(3).id;
    for (const PiloteStat& p :
         PilotesDeLEcurie(t.contexte.base, t.contexte.IDTournoiCourant, choix.ecuries.at(7).id)) {
        criteres.pilotes.push_back(p.numero);
    }
    for (auto _ : etat) {
        benchmark::DoNotOptimize(
            CalculerStatistique(t.contexte.base, t.contexte.IDTournoiCourant, criteres).lignes.size());
    }
    t.verifierPlans(etat);
}
BENCHMARK(StatistiqueDUneEcurieSurUnCircuit)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
