// The race on the generated tournament of 1,000 pilots: seating them on 100 tables with team-mates kept
// apart, and saving the race sheet of one table.
#include <benchmark/benchmark.h>

#include "core/config/config_tournoi.h"
#include "core/platform/invites.h"
#include "core/races/feuille_course.h"
#include "core/races/placement.h"
#include "core/shell/contexte.h"
#include "support/grand_tournoi.h"

using namespace bolidor;

namespace {

// A context on the generated tournament's first race, 100 tables of 10.
struct CourseGeneree {
    bench::GrandTournoi tournoi;
    InvitesScriptees invites;
    Contexte contexte{invites};

    CourseGeneree() {
        contexte.base.ouvrir(tournoi.fichier());
        contexte.IDTournoiCourant = tournoi.idTournoi();
        ChargerConfigTournoi(contexte.base, tournoi.idTournoi(), &contexte.TournoiCourant);
        contexte.IDCircuitCourant =
            contexte.base
                .valeur(QStringLiteral("SELECT IDCircuit FROM Circuit WHERE IDTournoi = ? "
                                       "AND OrdreCircuit = 1"),
                        {tournoi.idTournoi()})
                .toString();
        contexte.TournoiCourant.NbTables = 100;
        contexte.TournoiCourant.Tables = QStringLiteral("10");
    }
};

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
    c.contexte.TournoiCourant.Pactole = 440;
    const std::vector<LigneTable> lignes = ChargerTable(c.contexte, 1);
    SaisieTable saisie;
    saisie.table = 1;
    int tour = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Other values each time, so that the stocks move on every save.
        saisie.sieges.clear();
        ++tour;
        for (const LigneTable& l : lignes) {
            SaisieSiege s;
            s.idPilote = l.idPilote;
            s.ordre = l.ordre;
            s.classement = QString::number(l.ordre);
            s.pneu = QString::number(1 + tour % 5);
            s.total = QString::number(2 + tour % 7);
            s.toursEnTete = QString::number(l.ordre % 3);
            s.ppUtilise = QString::number(tour % 2);
            s.typePneu = tour % 3;
            saisie.sieges.push_back(s);
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(EnregistrerTable(c.contexte, saisie));
    }
    state.counters["pilotes"] = static_cast<double>(lignes.size());
}
BENCHMARK(EnregistrementDUneTable)->Unit(benchmark::kMillisecond);

}  // namespace
