// The registration desk on a large tournament: importing a spreadsheet export of 2,000 lines, and
// reading the registration list of 2,000 registrations.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include "core/platform/base_de_donnees.h"
#include "core/platform/invites.h"
#include "core/registration/importation_excel.h"
#include "core/registration/liste_inscription.h"
#include "core/shell/schema.h"

using namespace bolidor;

namespace {

constexpr int kLignes = 2000;

// A fresh database with one tournament; returns the tournament's key.
long long NouvelleBase(BaseDeDonnees& base, const QTemporaryDir& dossier) {
    const QString fichier = QDir(dossier.path()).filePath(BaseDeDonnees::nomFichier());
    QFile::remove(fichier);
    base.ouvrir(fichier, nullptr, true);
    AppliquerSchema(base, false);
    return base.inserer(
        QStringLiteral("INSERT INTO Tournoi (Nom, Annee, Type, Coequipier, Tables, NbCircuits, "
                       "PointPilote, PointEcurie, Essais, Pactole) "
                       "VALUES ('GRAND', '2003', 'O', '3', '10', '20', '0', '0', 'C2ABT', 0)"));
}

QStringList LignesExcel() {
    QStringList lignes;
    for (int i = 1; i <= kLignes; ++i) {
        QStringList champs;
        champs << QStringLiteral("01/04/2003") << QStringLiteral("Web") << QString::number(i)
               << (i % 3 ? QStringLiteral("15") : QString()) << QString() << QString()
               << QStringLiteral("Ecurie %1").arg(i / 3) << QStringLiteral("Pilote%1").arg(i)
               << QStringLiteral("01/02/19%1").arg(60 + i % 40) << QString::number(3 + i % 40)
               << (i % 2 ? QStringLiteral("OUI") : QStringLiteral("NON")) << QStringLiteral("Nom%1").arg(i)
               << QStringLiteral("Jean-Marc") << QStringLiteral("%1 rue de l'Église").arg(i)
               << QStringLiteral("Paris") << QStringLiteral("75001") << QStringLiteral("France")
               << QStringLiteral("Île-de-France") << QStringLiteral("p%1@exemple.fr").arg(i)
               << QStringLiteral("0102030405");
        lignes.append(champs.join(u'\t'));
    }
    return lignes;
}

void ImportationDeDeuxMilleLignes(benchmark::State& state) {
    const QStringList lignes = LignesExcel();
    QTemporaryDir dossier;
    InvitesScriptees invites;
    for (auto _ : state) {
        state.PauseTiming();
        BaseDeDonnees base(QStringLiteral("bench_import"));
        const long long tournoi = NouvelleBase(base, dossier);
        state.ResumeTiming();
        ImportationExcel import(base, invites, tournoi, lignes);
        import.toutImporter();
        benchmark::DoNotOptimize(import.importees());
        state.PauseTiming();
        base.fermer();
        state.ResumeTiming();
    }
}
BENCHMARK(ImportationDeDeuxMilleLignes)->Unit(benchmark::kMillisecond);

void ListeDeDeuxMilleInscriptions(benchmark::State& state) {
    QTemporaryDir dossier;
    InvitesScriptees invites;
    BaseDeDonnees base(QStringLiteral("bench_liste"));
    const long long tournoi = NouvelleBase(base, dossier);
    ImportationExcel import(base, invites, tournoi, LignesExcel());
    import.toutImporter();
    for (auto _ : state) {
        const DonneesListeInscription d = ChargerListeInscription(base, tournoi);
        benchmark::DoNotOptimize(d.inscrits.size());
    }
    base.fermer();
}
BENCHMARK(ListeDeDeuxMilleInscriptions)->Unit(benchmark::kMillisecond);

}  // namespace
