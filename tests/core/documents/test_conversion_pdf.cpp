/*
 * Tests the queued PDF converter against a shell script written into a temporary folder. The
 * script logs each argument list to a file named appels and writes the PDF beside the document.
 * The first test queues two documents and checks three things: nothing starts before the event
 * loop runs, the two runs never overlap, and only the PDF asked for is opened. It also checks the
 * argument shape the program receives. The second test covers four failures: a refusal, no output,
 * a run past the time limit and no program at all. Each must give one message for two failed
 * requests and open the document itself once.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include "core/documents/conversion_pdf.h"
#include "core/platform/invites.h"

namespace bolidor {
namespace {

// A stand-in for LibreOffice: a shell script that takes the same arguments (the document last, the
// output folder after --outdir) and runs corps with $doc, $dir and $pdf set.
QString Convertisseur(const QTemporaryDir& dossier, const QString& nom, const QString& corps) {
    const QString chemin = dossier.filePath(nom);
    QFile f(chemin);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // The script first appends all its arguments to appels. The loop walks every argument but the
    // last and keeps the one after --outdir as dir. What is left is the document. For example,
    // "/t/Tables.docx" with --outdir /t gives pdf "/t/Tables.pdf". Only a .docx extension is
    // stripped from the name.
    f.write(QStringLiteral("#!/bin/sh\n"
                           "echo \"$@\" >> \"%1/appels\"\n"
                           "while [ $# -gt 1 ]; do [ \"$1\" = --outdir ] && dir=\"$2\"; shift; done\n"
                           "doc=\"$1\"; b=$(basename \"$doc\" .docx); pdf=\"$dir/$b.pdf\"\n")
                .arg(dossier.path())
                .toUtf8() +
            corps.toUtf8() + '\n');
    f.close();
    // The owner execute bit lets the converter start the script directly as a program.
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    return chemin;
}

QString Document(const QTemporaryDir& dossier, const QString& nom) {
    const QString chemin = dossier.filePath(nom);
    QFile f(chemin);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // The script never reads the content; only the path and name matter. The file is flushed and
    // closed when f leaves scope at the return.
    f.write("docx");
    return chemin;
}

ConvertisseurPdf::SourceInvites Les(Invites& invites) {
    // The lambda captures invites by reference, so invites must outlive every conversion queued
    // with this source. In these tests invites lives in the same scope as the converter.
    return [&invites]() -> Invites& { return invites; };
}

// Runs the event loop until n conversions have ended (or 20 s, a hang).
std::vector<bool> Attendre(ConvertisseurPdf& c, int n) {
    std::vector<bool> fins;
    QEventLoop boucle;
    // Each termine appends its ok flag in arrival order, and the loop quits on the nth one. The
    // connection dies with boucle, its context object.
    QObject::connect(&c, &ConvertisseurPdf::termine, &boucle, [&](const QString&, const QString&, bool ok) {
        fins.push_back(ok);
        if (static_cast<int>(fins.size()) == n) {
            boucle.quit();
        }
    });
    // This bounds the wait. On a hang the vector comes back with fewer than n flags, and the
    // caller's comparison fails instead of blocking.
    QTimer::singleShot(20000, &boucle, &QEventLoop::quit);
    boucle.exec();
    return fins;
}

TEST(ConversionPdfTest, LesDocumentsSontConvertisUnAUnBesideEtLePdfOuvertSurDemande) {
    QTemporaryDir dossier;
    // Two at once would leave the mark "double".
    const QString programme = Convertisseur(
        dossier, QStringLiteral("soffice"),
        QStringLiteral("[ -e \"$dir/encours\" ] && echo double >> \"$dir/erreurs\"\n"
                       "touch \"$dir/encours\"; sleep 0.3; echo pdf > \"$pdf\"; rm \"$dir/encours\""));
    // This name holds spaces, an apostrophe and accents; the call-log check below shows it still
    // arrives as the last single argument.
    const QString premier = Document(dossier, QStringLiteral("Classement d'été final.docx"));
    const QString second = Document(dossier, QStringLiteral("ResultatEssais.docx"));
    // This empty file is put at the second PDF's path. The size check afterwards shows that the
    // conversion overwrote it.
    QFile(CheminPdf(second)).open(QIODevice::WriteOnly);  // an old PDF, replaced
    InvitesScriptees invites;
    ConvertisseurPdf c(programme);
    c.convertir(premier, Les(invites), false);
    c.convertir(second, Les(invites), true);
    // Nothing runs before the caller is back in the event loop.
    EXPECT_FALSE(c.occupe());
    EXPECT_EQ(c.enAttente(), 2U);

    // The absence of erreurs proves the runs were serial: each run holds encours for 0.3 s, so an
    // overlap would have written "double".
    EXPECT_EQ(Attendre(c, 2), (std::vector<bool>{true, true}));
    EXPECT_TRUE(QFileInfo::exists(CheminPdf(premier)));
    EXPECT_GT(QFileInfo(CheminPdf(second)).size(), 0);
    EXPECT_FALSE(QFileInfo::exists(dossier.filePath(QStringLiteral("erreurs"))));
    EXPECT_EQ(invites.documentsOuverts, QStringList{CheminPdf(second)});
    EXPECT_TRUE(invites.messages.empty());
    // The name is one argument, never read by a shell; the profile is a folder of its own.
    QFile appels(dossier.filePath(QStringLiteral("appels")));
    ASSERT_TRUE(appels.open(QIODevice::ReadOnly));
    // Only the first logged line is read, which holds the first conversion's arguments.
    const QString premierAppel = QString::fromUtf8(appels.readLine()).trimmed();
    EXPECT_TRUE(premierAppel.startsWith(QStringLiteral("-env:UserInstallation=file:///")))
        << premierAppel.toStdString();
    EXPECT_TRUE(premierAppel.contains(QStringLiteral("--headless")));
    EXPECT_TRUE(premierAppel.endsWith(QStringLiteral("--outdir ") + dossier.path() + u' ' + premier));
}

TEST(ConversionPdfTest, UnEchecEstDitUneFoisEtLeDocumentReste) {
    struct Cas {
        const char* nom;
        QString corps;  // "" : no converter at all
        // This is the limit passed to setDelaiMax. Only "bloque" sets it low (300), so its 30 s
        // sleep runs past the limit.
        int delai;
        QString debut;
    };
    const Cas cas[] = {
        {"refus", QStringLiteral("echo 'source file could not be loaded'; exit 1"), 20000,
         QStringLiteral("Le PDF de Tables.docx n'a pas pu être produit")},
        {"sans PDF", QStringLiteral("exit 0"), 20000, QStringLiteral("Le PDF de Tables.docx")},
        {"bloque", QStringLiteral("sleep 30"), 300, QStringLiteral("Le PDF de Tables.docx")},
        {"absent", QString(), 20000, QStringLiteral("LibreOffice n'est pas installé")},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        QTemporaryDir dossier;
        const QString document = Document(dossier, QStringLiteral("Tables.docx"));
        // This path lies in a folder that is never created, and gives the "absent" case.
        const QString absent = dossier.filePath(QStringLiteral("absent/soffice"));
        // The default-constructed converter below takes its program from this variable.
        qputenv("BOLIDOR_CONVERTISSEUR_PDF",
                (k.corps.isEmpty() ? absent : Convertisseur(dossier, QStringLiteral("soffice"), k.corps))
                    .toUtf8());
        InvitesScriptees invites;
        ConvertisseurPdf c;
        c.setDelaiMax(k.delai);
        // The same document is queued twice; only the first request asks for opening.
        c.convertir(document, Les(invites), true);
        c.convertir(document, Les(invites), false);
        EXPECT_EQ(Attendre(c, 2), (std::vector<bool>{false, false}));
        // Two failures on one document give a single message.
        ASSERT_EQ(invites.messages.size(), 1U);
        EXPECT_EQ(invites.messages[0].titre, QStringLiteral("PDF"));
        EXPECT_TRUE(invites.messages[0].texte.startsWith(k.debut)) << invites.messages[0].texte.toStdString();
        // On failure the document itself is opened in place of its PDF, and only for the request
        // that asked.
        EXPECT_EQ(invites.documentsOuverts, QStringList{document});
        EXPECT_TRUE(QFileInfo::exists(document));
        EXPECT_FALSE(QFileInfo::exists(CheminPdf(document)));
    }
    // Unsetting keeps later tests in this process from using the last case's script, which lies in
    // a folder already deleted.
    qunsetenv("BOLIDOR_CONVERTISSEUR_PDF");
}

}  // namespace
}  // namespace bolidor
