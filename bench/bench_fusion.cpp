/*
 * Times the merge of the shipped templates in three shapes of work: one 1,000-record catalogue,
 * 100 ten-line race sheets merged one by one and then gathered into one final document, and 1,000
 * form letters that each take in the same sheet. Each benchmark builds its own temporary folders
 * through Dossiers and writes its data files with FichierFusion into the templates folder. It then
 * calls LancerFusion with the two folders, the data file's base name and the name of the document
 * to write. In each iteration, only the result of the last merge decides whether the run is marked
 * with an error.
 */
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "chemins_sources.h"
#include "core/documents/fichier_fusion.h"
#include "core/documents/fusion.h"
#include "core/platform/invites.h"

namespace {

using namespace bolidor;

// A templates folder holding the shipped templates, and a documents folder.
struct Dossiers {
    // Declared before the two paths so that it exists when they are computed from it in
    // declaration order; the whole tree goes when the object is destroyed.
    QTemporaryDir racine;
    QString maquettes = racine.filePath(QStringLiteral("maquettes"));
    QString documents = racine.filePath(QStringLiteral("documents"));
    Dossiers() {
        QDir().mkpath(maquettes);
        QDir().mkpath(documents);
        // Every *.dotx of the source templates folder is copied, so each benchmark merges against
        // the templates as shipped; a copy that fails is not reported here.
        const QDir dist(QStringLiteral(BOLIDOR_TEMPLATES_SOURCE_DIR "/dist"));
        for (const QString& f : dist.entryList({QStringLiteral("*.dotx")})) {
            QFile::copy(dist.filePath(f), maquettes + u'/' + f);
        }
    }
};

// Every pseudo carries non-ASCII characters, so each merge writes accented text, and the number
// keeps each pseudo distinct.
QString Pseudo(int i) {
    return QStringLiteral("Pilote´%1 Étoile").arg(i);
}

// Writes a session of nombre pilots, one value per header field in the same order. For i = 75 of
// 1,000: Ecurie "Écurie 35", Total "85", Temps "1'15''05", Coups "15", Erreurs "0", Pénalités "0",
// Points 926, so points fall as the rank grows.
void EcrireEssais(const QString& maquettes, int nombre) {
    FichierFusion f({QStringLiteral("Classement"), QStringLiteral("Pseudo"), QStringLiteral("Ecurie"),
                     QStringLiteral("Total"), QStringLiteral("Temps"), QStringLiteral("Coups"),
                     QStringLiteral("Erreurs"), QStringLiteral("Pénalités"), QStringLiteral("Points")});
    for (int i = 1; i <= nombre; ++i) {
        f.ajouter({ValeurFusion::Nombre(i), Pseudo(i), QStringLiteral("Écurie %1").arg(i % 40),
                   QString::number(10 + i),
                   QStringLiteral("%1'%2''05").arg(i / 60).arg(i % 60, 2, 10, QChar(u'0')),
                   QString::number(i % 30), QString::number(i % 3), QString::number(i % 5),
                   QString::number(nombre + 1 - i)});
    }
    // The data file takes the base name later given to LancerFusion, in the templates folder.
    f.ecrire(maquettes + QStringLiteral("/EssaisFusion.txt"));
}

// One catalogue merge of a 1,000-pilot trial session: read, merge, write the document.
void BM_Catalogue1000(benchmark::State& state) {
    // Folders and data are built once, outside the loop, so only the merge itself is timed.
    Dossiers d;
    EcrireEssais(d.maquettes, 1000);
    InvitesScriptees invites;
    for (auto _ : state) {
        if (!LancerFusion(invites, d.maquettes, d.documents, QStringLiteral("EssaisFusion"),
                          QStringLiteral("w9.0"), QStringLiteral("Fusion"), true)) {
            state.SkipWithError("fusion");
        }
    }
}
BENCHMARK(BM_Catalogue1000)->Unit(benchmark::kMillisecond);

// The race sheets of 100 tables of 10 pilots, then the final document that takes them all in; the
// data files are written as the printing window writes them.
void BM_DeuxTemps100Tables(benchmark::State& state) {
    Dossiers d;
    InvitesScriptees invites;
    const QStringList champs = {QStringLiteral("Classement"),    QStringLiteral("Pilote"),
                                QStringLiteral("Tête de série"), QStringLiteral("Points"),
                                QStringLiteral("Points Pilote"), QStringLiteral("Points Ecurie"),
                                QStringLiteral("Pactole"),       QStringLiteral("Ecurie")};
    for (auto _ : state) {
        // Each table rewrites the same CourseFusion.txt and merges it at once into its own
        // CourseFusion<t> document, so write and merge must stay in this order; these 100 results
        // are not checked.
        for (int t = 1; t <= 100; ++t) {
            FichierFusion f(champs);
            for (int o = 1; o <= 10; ++o) {
                // Keeps names distinct across tables: table 3, seat 2 gives n = 32, Points
                // "32.020000000035" and "Écurie 32".
                const int n = t * 10 + o;
                f.ajouter({ValeurFusion::Nombre(o), Pseudo(n), o == 1 ? QStringLiteral("1") : QString(),
                           QStringLiteral("%1.020000000035").arg(n % 50), QStringLiteral("3"),
                           QStringLiteral("2"), QStringLiteral("18"),
                           QStringLiteral("Écurie %1").arg(n % 40)});
            }
            f.ecrire(d.maquettes + QStringLiteral("/CourseFusion.txt"));
            LancerFusion(invites, d.maquettes, d.documents, QStringLiteral("CourseFusion"),
                         QStringLiteral("w9.0"), QStringLiteral("CourseFusion%1").arg(t), true);
        }
        FichierFusion tables({QStringLiteral("NomTournoi"), QStringLiteral("Annee"),
                              QStringLiteral("NomCircuit"), QStringLiteral("Table"),
                              QStringLiteral("Resultats")});
        for (int t = 1; t <= 100; ++t) {
            // Resultats holds the full path of each sheet in the documents folder, so the final
            // merge takes in the 100 documents written above.
            tables.ajouter({QStringLiteral("Open de PARIS"), QStringLiteral("2003"), QStringLiteral("Monaco"),
                            QString::number(t), d.documents + QStringLiteral("/CourseFusion%1.docx").arg(t)});
        }
        tables.ecrire(d.maquettes + QStringLiteral("/Tables.txt"));
        // Only this final merge decides whether the iteration is reported as failed.
        if (!LancerFusion(invites, d.maquettes, d.documents, QStringLiteral("Tables"), QStringLiteral("w9.0"),
                          QStringLiteral("TableCourse"), true)) {
            state.SkipWithError("fusion");
        }
    }
}
BENCHMARK(BM_DeuxTemps100Tables)->Unit(benchmark::kMillisecond);

// 1,000 form letters whose footers differ from record to record (one footer part each), each taking
// in the same race sheet.
void BM_Lettres1000(benchmark::State& state) {
    Dossiers d;
    InvitesScriptees invites;
    FichierFusion course({QStringLiteral("Classement"), QStringLiteral("Pilote"),
                          QStringLiteral("Tête de série"), QStringLiteral("Points"),
                          QStringLiteral("Points Pilote"), QStringLiteral("Points Ecurie"),
                          QStringLiteral("Pactole"), QStringLiteral("Ecurie")});
    for (int o = 1; o <= 10; ++o) {
        course.ajouter({ValeurFusion::Nombre(o), Pseudo(o), QString(), QStringLiteral("12.020000000035"),
                        QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("18"),
                        QStringLiteral("Écurie")});
    }
    // The one sheet is written and merged once, before timing; every letter takes it in.
    course.ecrire(d.maquettes + QStringLiteral("/CourseFusion.txt"));
    LancerFusion(invites, d.maquettes, d.documents, QStringLiteral("CourseFusion"), QStringLiteral("w9.0"),
                 QStringLiteral("CourseFusion1"), true);
    FichierFusion tables({QStringLiteral("NomTournoi"), QStringLiteral("Annee"), QStringLiteral("NomCircuit"),
                          QStringLiteral("Table"), QStringLiteral("Resultats")});
    for (int t = 1; t <= 1000; ++t) {
        // Each record gets its own tournament name, so the 1,000 letters differ. Resultats names
        // the sheet by file name alone, unlike the full paths used in BM_DeuxTemps100Tables.
        tables.ajouter({QStringLiteral("Open %1").arg(t), QStringLiteral("2003"), QStringLiteral("Monaco"),
                        QString::number(t), QStringLiteral("CourseFusion1.docx")});
    }
    tables.ecrire(d.maquettes + QStringLiteral("/Tables.txt"));
    for (auto _ : state) {
        if (!LancerFusion(invites, d.maquettes, d.documents, QStringLiteral("Tables"), QStringLiteral("w9.0"),
                          QStringLiteral("TableCourse"), true)) {
            state.SkipWithError("fusion");
        }
    }
}
BENCHMARK(BM_Lettres1000)->Unit(benchmark::kMillisecond);

}  // namespace
