// The trial session desk on the generated tournament of 1,000 and 10,000 pilots: the session ranking
// refresh, the live display refresh, and printing a session of 200 and 2,000 pilots.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include "chemins_sources.h"
#include "core/platform/ini_file.h"
#include "core/trials/seance_essais.h"
#include "core/trials/visualisation.h"
#include "support/tournoi_courant.h"

using namespace bolidor;

namespace {

// The generated tournament on the first session of its first circuit, as the Essais menu chooses it.
struct PremiereSeance : bench::TournoiCourant {
    explicit PremiereSeance(const bench::TailleTournoi& taille = {}) : TournoiCourant(taille) {
        ChoisirSeance(contexte, 1);
    }
};

// What the session window's refresh reads and computes: the pilots still to pass and the ranking.
void RafraichissementDuClassementDeSeance(benchmark::State& etat) {
    PremiereSeance s(bench::TailleTournoi::DePilotes(etat.range(0)));
    const CleSeance cle = CleSeance::DuContexte(s.contexte);
    for (auto _ : etat) {
        const auto restants = PilotesRestants(s.contexte.base, cle);
        const auto classement = ClasserSeance(LireResultatsSeance(s.contexte.base, cle));
        benchmark::DoNotOptimize(restants.size() + classement.size());
    }
    s.verifierPlans(etat);
}
BENCHMARK(RafraichissementDuClassementDeSeance)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One tick of the live display: the session, the circuit's best results over 3 sessions, the totals.
void RafraichissementDeLaVisualisation(benchmark::State& etat) {
    PremiereSeance s(bench::TailleTournoi::DePilotes(etat.range(0)));
    const CleSeance cle = CleSeance::DuContexte(s.contexte);
    for (auto _ : etat) {
        const DonneesVisualisation d = ChargerVisualisation(s.contexte.base, cle);
        benchmark::DoNotOptimize(d.seance.size() + d.final.size() + d.coups.size());
    }
    s.verifierPlans(etat);
}
BENCHMARK(RafraichissementDeLaVisualisation)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// "Impression" of a session: ranks and points stored, both documents merged.
void ImpressionDUneSeance(benchmark::State& etat) {
    bench::TailleTournoi taille;
    taille.pilotes = static_cast<int>(etat.range(0));
    taille.circuits = 1;
    taille.seances = 1;
    taille.lignesCourse = false;
    PremiereSeance s(taille);
    Contexte& contexte = s.contexte;
    const QDir dossier(s.tournoi.dossier());
    dossier.mkpath(QStringLiteral("maquettes"));
    dossier.mkpath(QStringLiteral("documents"));
    const QDir dist(QStringLiteral(BOLIDOR_TEMPLATES_SOURCE_DIR "/dist"));
    for (const QString& nom : dist.entryList({QStringLiteral("*.dotx")}, QDir::Files)) {
        QFile::copy(dist.filePath(nom), dossier.filePath(QStringLiteral("maquettes/") + nom));
    }
    contexte.CheminIni = dossier.filePath(QStringLiteral("TournoiBolidor.ini"));
    const IniFile ini(contexte.CheminIni);
    ini.ecrire(QStringLiteral("Chemin"), QStringLiteral("Maquette"),
               dossier.filePath(QStringLiteral("maquettes")));
    ini.ecrire(QStringLiteral("Chemin"), QStringLiteral("Document"),
               dossier.filePath(QStringLiteral("documents")));
    for (auto _ : etat) {
        if (!ImprimerSeance(contexte) || !s.invites.messages.empty()) {
            etat.SkipWithError("impression refusée");
            break;
        }
    }
    s.verifierPlans(etat);
}
BENCHMARK(ImpressionDUneSeance)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
