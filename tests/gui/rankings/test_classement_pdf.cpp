/*
 * Tests the ranking window's Word and PDF buttons with a shell script used as the PDF converter.
 * SetUp builds a one-pilot tournament, prepares the template and document folders, writes a script
 * that waits a second before writing its PDF, and points the converter at it through an
 * environment variable. cliquerEtAttendre clicks a button and spins a local event loop until the
 * shared converter reports it has finished, and it tells whether the window kept serving timers
 * meanwhile. The last test swaps in broken templates one at a time and checks that the window
 * refuses or merges each one and carries on.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>

#include "chemins_sources.h"
#include "core/documents/conversion_pdf.h"
#include "gui/rankings/frm_classement.h"
#include "support/courses_test.h"
#include "support/maquettes_test.h"

namespace bolidor::test {
namespace {

// The final ranking printed with the shipped templates, LibreOffice replaced by a script that takes a
// second before it writes the PDF.
class ClassementPdfTest : public CoursesTest {
  protected:
    void SetUp() override {
        CoursesTest::SetUp();
        const long long t = tournoi();
        const long long monaco = circuit(t, QStringLiteral("Monaco"), 1);
        piloteInscrit(t, QStringLiteral("Alpha"), 1, ecurie(QStringLiteral("Rouge")));
        course({.circuit = monaco, .numero = 1, .points = 12.5});
        rendreCourant(t);
        const QDir racine(dossier());
        maquettes = racine.filePath(QStringLiteral("maquettes"));
        documents = racine.filePath(QStringLiteral("documents"));
        ASSERT_TRUE(
            PreparerImpression(contexte.CheminIni, maquettes, documents,
                               {QStringLiteral("Classement"), QStringLiteral("ClassementPiloteFusion")}));
        const QString script = racine.filePath(QStringLiteral("soffice"));
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script keeps the value that follows --outdir while shifting off every argument but
        // the last, which is the input file. After a one-second sleep it writes that file's base
        // name, with .pdf, into the output folder.
        f.write(
            "#!/bin/sh\nwhile [ $# -gt 1 ]; do [ \"$1\" = --outdir ] && dir=\"$2\"; shift; done\n"
            "sleep 1; echo pdf > \"$dir/$(basename \"$1\" .docx).pdf\"\n");
        f.close();
        // The owner execute bit is needed to run the script as a program.
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        qputenv("BOLIDOR_CONVERTISSEUR_PDF", script.toUtf8());
        frm = std::make_unique<FrmClassement>(contexte);
        frm->show();
    }

    void TearDown() override {
        // The variable is removed so that later tests use the normal converter.
        qunsetenv("BOLIDOR_CONVERTISSEUR_PDF");
        CoursesTest::TearDown();
    }

    // Clicks the button, then runs the event loop until the conversion ends; true when the loop kept
    // turning (a timer of the desk fired) while the conversion was still running.
    bool cliquerEtAttendre(const QString& bouton) {
        ConvertisseurPdf& convertisseur = ConvertisseurPdf::commun();
        bool bureauLibre = false;
        QEventLoop boucle;
        // Connected before the click, so a conversion that ends quickly still quits the loop.
        QObject::connect(&convertisseur, &ConvertisseurPdf::termine, &boucle, &QEventLoop::quit);
        frm->findChild<QPushButton*>(bouton)->click();
        // When click() returns, the conversion must have started or been queued rather than
        // finished: the window hands it off instead of waiting for it.
        EXPECT_TRUE(convertisseur.occupe() || convertisseur.enAttente() > 0);
        // At 200 ms the one-second script is still running, so this reads true only if the loop is
        // still turning. Both timers take the loop as their context, so they are dropped when it
        // is destroyed on return.
        QTimer::singleShot(200, &boucle, [&] { bureauLibre = convertisseur.occupe(); });
        // An upper bound, so a conversion that never ends cannot hang the test.
        QTimer::singleShot(20000, &boucle, &QEventLoop::quit);
        boucle.exec();
        return bureauLibre;
    }

    QString docx() const { return QDir(documents).filePath(QStringLiteral("Classement final.docx")); }

    QString maquettes, documents;
    std::unique_ptr<FrmClassement> frm;
};

TEST_F(ClassementPdfTest, LeBoutonPdfOuvreLePdfSansFaireAttendreLaFenetre) {
    EXPECT_TRUE(cliquerEtAttendre(QStringLiteral("CmdPdf")));
    EXPECT_TRUE(QFileInfo::exists(docx()));
    // The PDF button opens the PDF, not the .docx, and shows no message.
    EXPECT_EQ(invites.documentsOuverts, QStringList{CheminPdf(docx())});
    EXPECT_TRUE(invites.messages.empty());
}

TEST_F(ClassementPdfTest, AvecLeReglageWordOuvreLeDocumentEtAjouteLePdf) {
    ASSERT_TRUE(EcrirePdfDemande(contexte.CheminIni, true));
    EXPECT_TRUE(cliquerEtAttendre(QStringLiteral("CmdImpression")));
    // With the Word setting the document itself is opened, and the PDF is still written next to
    // it.
    EXPECT_EQ(invites.documentsOuverts, QStringList{QDir::toNativeSeparators(docx())});
    EXPECT_TRUE(QFileInfo::exists(CheminPdf(docx())));
}

// Templates made to bring the program down, as the club's final ranking template: the window says
// why and goes on (the one with overlapping fields is merged).
TEST_F(ClassementPdfTest, UneMaquetteHostileNArretePasLeProgramme) {
    const struct {
        const char* fichier;
        bool refusee;
    } cas[] = {
        {"imbrication_200000.dotx", true}, {"partie_250mo.dotx", true}, {"abandon_copieur.dotx", false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fichier);
        // Each case replaces the ranking template in place.
        const QString maquette = QDir(maquettes).filePath(QStringLiteral("Classement.dotx"));
        QFile::remove(maquette);
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(BOLIDOR_TEST_DATA "/documents/hostiles/") + c.fichier, maquette));
        QFile::setPermissions(maquette, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The previous case's output, messages and opened documents are cleared, so each case is
        // judged by its own results alone.
        QFile::remove(docx());
        invites.messages.clear();
        invites.documentsOuverts.clear();
        frm->findChild<QPushButton*>(QStringLiteral("CmdImpression"))->click();
        // A .docx exists only when the template was merged.
        EXPECT_EQ(QFileInfo::exists(docx()), !c.refusee);
        if (c.refusee) {
            ASSERT_EQ(invites.messages.size(), 1u);
            EXPECT_TRUE(
                invites.messages[0].texte.contains(QStringLiteral("La maquette n'est pas un document Word")))
                << invites.messages[0].texte.toStdString();
            EXPECT_TRUE(invites.documentsOuverts.isEmpty());
        } else {
            EXPECT_EQ(invites.documentsOuverts, QStringList{QDir::toNativeSeparators(docx())});
        }
    }
}

}  // namespace
}  // namespace bolidor::test
