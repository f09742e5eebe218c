// The tournament day on a PostgreSQL server beside the same work on the file: saving a race table,
// importing a spreadsheet export. Run with BOLIDOR_ESSAI_SERVEUR=postgresql://user:password@host:port/base
// (scripts/serveur-essai.sh --url prints one); without it only the file's figures are measured.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QSqlError>
#include <QStringList>
#include <QTemporaryDir>

#include "core/platform/copie_base.h"
#include "core/platform/parametres_serveur.h"
#include "core/registration/importation_excel.h"
#include "core/shell/schema.h"
#include "support/import_excel.h"
#include "support/tournoi_courant.h"

using namespace bolidor;

namespace {

std::optional<ParametresServeur> Serveur() {
    const QString url = qEnvironmentVariable("BOLIDOR_ESSAI_SERVEUR");
    return url.isEmpty() ? std::nullopt : ParametresServeur::depuisUrl(url);
}

// A schema of its own on the server, dropped at the end.
class SchemaBench {
  public:
    explicit SchemaBench(const ParametresServeur& p) : parametres_(p) {
        static int n = 0;
        parametres_.schema = QStringLiteral("bench_%1_%2").arg(QCoreApplication::applicationPid()).arg(++n);
        admin(QStringLiteral("CREATE SCHEMA %1").arg(parametres_.schema));
    }
    ~SchemaBench() { admin(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(parametres_.schema)); }
    const ParametresServeur& parametres() const { return parametres_; }

  private:
    void admin(const QString& sql) const {
        ParametresServeur p = parametres_;
        p.schema.clear();
        BaseDeDonnees base(QStringLiteral("bench_admin"));
        base.ouvrirServeur(p, nullptr, true);
        base.essayer(sql);
    }
    ParametresServeur parametres_;
};

// The generated tournament's first race as the current one, on the file or copied onto the server.
struct CourseSurMoteur {
    bench::GrandTournoi tournoi;
    InvitesScriptees invites;
    Contexte contexte{invites};
    std::unique_ptr<SchemaBench> schema;

    CourseSurMoteur(long long pilotes, bool serveur) : tournoi(bench::TailleTournoi::DePilotes(pilotes)) {
        if (serveur) {
            schema = std::make_unique<SchemaBench>(*Serveur());
            QString erreur;
            if (contexte.base.ouvrirServeur(schema->parametres(), &erreur, true) !=
                    BaseDeDonnees::Ouverture::Ok ||
                !AppliquerSchema(contexte.base, false, &erreur) ||
                !CopierContenuBase(tournoi.base(), contexte.base, {}, &erreur, CibleCopie::Remplacee)) {
                throw std::runtime_error(erreur.toStdString());
            }
        } else if (contexte.base.ouvrir(tournoi.fichier()) != BaseDeDonnees::Ouverture::Ok) {
            throw std::runtime_error("ouverture du grand tournoi");
        }
        contexte.IDTournoiCourant = tournoi.idTournoi();
        ChargerTournoiCourant(contexte);
        // The race under way: its saves are ordinary ones, no correction.
        contexte.IDCircuitCourant = contexte.TabCircuits.back().IDCircuit;
        contexte.TournoiCourant.NbTables = static_cast<int>((pilotes + 9) / 10);
        contexte.TournoiCourant.Tables = QStringLiteral("10");
        contexte.TournoiCourant.Pactole = 440;
    }
};

bool PasDeServeur(benchmark::State& state) {
    if (state.range(1) == 1 && !Serveur()) {
        state.SkipWithError("BOLIDOR_ESSAI_SERVEUR n'est pas défini");
        return true;
    }
    return false;
}

// Arguments: pilots, then 0 for the file and 1 for the server.
void EnregistrementDUneTableSurMoteur(benchmark::State& state) {
    if (PasDeServeur(state)) {
        return;
    }
    CourseSurMoteur c(state.range(0), state.range(1) == 1);
    bench::MesurerEnregistrementsDeTable(state, c.contexte);
    if (c.invites.nombre(QStringLiteral("Requête non passée")) > 0) {
        state.SkipWithError(c.invites.textesAffiches().join(u'\n').toStdString().c_str());
    }
}
BENCHMARK(EnregistrementDUneTableSurMoteur)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMillisecond);

void ImportationSurMoteur(benchmark::State& state) {
    if (PasDeServeur(state)) {
        return;
    }
    const QStringList lignes = bench::LignesExcel(state.range(0));
    QTemporaryDir dossier;
    InvitesScriptees invites;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<SchemaBench> schema;
        BaseDeDonnees base(QStringLiteral("bench_import"));
        if (state.range(1) == 1) {
            schema = std::make_unique<SchemaBench>(*Serveur());
            base.ouvrirServeur(schema->parametres(), nullptr, true);
        } else {
            const QString fichier = QDir(dossier.path()).filePath(BaseDeDonnees::nomFichier());
            QFile::remove(fichier);
            base.ouvrir(fichier, nullptr, true);
        }
        const long long tournoi = bench::TournoiAImporter(base);
        state.ResumeTiming();
        ImportationExcel import(base, invites, tournoi, lignes);
        import.toutImporter();
        benchmark::DoNotOptimize(import.importees());
        state.PauseTiming();
        base.fermer();
        schema.reset();
        state.ResumeTiming();
    }
    state.counters["lignes"] = static_cast<double>(lignes.size());
}
BENCHMARK(ImportationSurMoteur)->Args({2000, 0})->Args({2000, 1})->Unit(benchmark::kMillisecond);

}  // namespace
