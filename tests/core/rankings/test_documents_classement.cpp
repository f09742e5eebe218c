/*
 * Tests the merge data and the .docx documents made from a ranking. The fixture builds a
 * one-circuit tournament: Alpha (number 7, Rouge, seed 2, annex rankings "FJ") and Solo (number 8,
 * no team) with one race each, and prepares the four ranking templates. The tests then print
 * through the desk and read back the merge files written beside the templates. A last fixture
 * checks that a tournament with no registration or race ranks, exports and prints nothing without
 * failing.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/config/config_tournoi.h"
#include "core/rankings/documents_classement.h"
#include "core/rankings/export_velmo.h"
#include "core/shell/menus.h"
#include "support/courses_test.h"
#include "support/maquettes_test.h"

namespace bolidor::test {
namespace {

class DocumentsClassementTest : public CoursesTest {
  protected:
    void SetUp() override {
        CoursesTest::SetUp();
        t = tournoi(QStringLiteral("PARIS"), QStringLiteral("2003"), QStringLiteral("O"),
                    QStringLiteral("C2ABT"), QStringLiteral("2D"), 1);
        monaco = circuit(t, QStringLiteral("Monaco"), 1);
        const long long rouge = ecurie(QStringLiteral("Rouge"));
        piloteInscrit(t, QStringLiteral("Alpha"), 7, rouge);
        piloteInscrit(t, QStringLiteral("Solo"), 8, 0);
        // Registration 7 gets a seed and annex rankings so the pilot data has values in those two
        // columns.
        executer(QStringLiteral(
            "UPDATE Inscription SET TeteDeSerie = 2, ClassementS = 'FJ' WHERE IDInscription = 7"));
        // A total of 12.5 is printed as 12, not 13, because totals round half to even.
        course({.circuit = monaco, .numero = 7, .ecurie = rouge, .points = 12.5});
        course({.circuit = monaco, .numero = 8, .points = 3});
        rendreCourant(t);
        maquettes = QDir(dossier()).filePath(QStringLiteral("maquettes"));
        documents = QDir(dossier()).filePath(QStringLiteral("documents"));
        ASSERT_TRUE(PreparerImpression(
            contexte.CheminIni, maquettes, documents,
            {QStringLiteral("Classement"), QStringLiteral("ClassementPiloteFusion"),
             QStringLiteral("ClassementEcurie"), QStringLiteral("ClassementEcurieFusion")}));
    }

    // Reads the merge file named after a template from the templates folder. EXPECT rather than
    // ASSERT lets a failed read still return empty data, so the size checks after it fail too.
    DonneesFusion donnees(const QString& base) {
        DonneesFusion d;
        EXPECT_TRUE(FichierFusion::Lire(QDir(maquettes).filePath(base + QStringLiteral(".txt")), &d));
        return d;
    }

    // The circuit id is kept for the race rows; the two folders are those given to
    // PreparerImpression and read back by the tests.
    long long t = 0, monaco = 0;
    QString maquettes, documents;
};

TEST_F(DocumentsClassementTest, LesDonneesDesPilotesSuiventLeClassementAvecOuSansEcurie) {
    std::vector<LigneClassement> lignes(2);
    lignes[0] = {1, 1, QStringLiteral("Alpha"), QStringLiteral("Rouge"), 12.5, 7, 2, QStringLiteral("FJ")};
    // For Solo, seed 0 and no team print as empty fields, and 3.5 prints as 4 (half to even).
    lignes[1] = {2, 2, QStringLiteral("Solo"), QString(), 3.5, 8, 0, QString()};
    const QByteArray octets = DonneesClassementPilotes(lignes).contenu();
    // One header row, then one CRLF-ended row per line; the position is framed by spaces.
    EXPECT_EQ(octets,
              QByteArray("Classement\tPseudo\tNumero\tTete de serie\tClassements Annexes\tPoints\tEcurie\r\n"
                         " 1 \tAlpha\t7\t2\tFJ\t12\tRouge\r\n"
                         " 2 \tSolo\t8\t\t\t4\t\r\n"));
    // The team data keeps only position, name and points, taking the line's name as the team.
    EXPECT_EQ(DonneesClassementEcuries({lignes[0]}).contenu(),
              QByteArray("Classement\tEcurie\tPoints\r\n 1 \tAlpha\t12\r\n"));
}

TEST_F(DocumentsClassementTest, LeWordDesPilotesFaitLeDetailPuisLeDocumentFinalOuvert) {
    const struct {
        int menu;  // 1 the race, 3 final, 5 trials
        const char* titre;
        const char* document;  // named after the ranking, alone in the documents folder
    } cas[] = {{1, "Monaco", "Classement Monaco.docx"},
               {3, "Classement Final", "Classement final.docx"},
               {5, "Classement des essais", "Classement des essais.docx"}};
    // The detail document always goes to the same path under a subfolder. The header record ends
    // with its native path.
    const QString cheminDetail = QDir(documents).filePath(QStringLiteral("Fichiers de fusion/Fusion.docx"));
    for (const auto& k : cas) {
        SCOPED_TRACE(k.titre);
        // Cleared for each case so only that case's opened document is compared.
        invites.documentsOuverts.clear();
        ChoisirClassement(contexte, k.menu);
        ASSERT_TRUE(ImprimerClassement(contexte));
        const DonneesFusion detail = donnees(QStringLiteral("ClassementPiloteFusion"));
        ASSERT_EQ(detail.enregistrements.size(), 2u);
        const DonneesFusion entete = donnees(QStringLiteral("Classement"));
        ASSERT_EQ(entete.enregistrements.size(), 1u);
        EXPECT_EQ(entete.enregistrements[0],
                  (QStringList{QStringLiteral("Open de PARIS"), QStringLiteral("2003"),
                               QString::fromUtf8(k.titre), QDir::toNativeSeparators(cheminDetail)}));
        EXPECT_TRUE(QFile::exists(cheminDetail));
        const QString document = QDir(documents).filePath(QString::fromUtf8(k.document));
        EXPECT_EQ(invites.documentsOuverts, QStringList{document});
        EXPECT_TRUE(QFile::exists(document));
        QFile::remove(document);
        // QDir::Files lists no folders, so this proves the final document was the only file
        // written at the top of the documents folder.
        EXPECT_TRUE(QDir(documents).entryList(QDir::Files).isEmpty());
    }
    EXPECT_TRUE(invites.messages.empty()) << invites.textesAffiches().join(u'\n').toStdString();
}

TEST_F(DocumentsClassementTest, LeWordDesEcuriesEtLArretApresUnDetailManque) {
    // With one circuit, menu 4 is the team ranking.
    ChoisirClassement(contexte, 4);
    ASSERT_TRUE(ImprimerClassement(contexte));
    EXPECT_EQ(donnees(QStringLiteral("ClassementEcurieFusion")).enregistrements.size(), 1u);
    EXPECT_EQ(donnees(QStringLiteral("ClassementEcurie")).enregistrements.at(0).at(2),
              QStringLiteral("Classement des écuries"));
    const QString document = QDir(documents).filePath(QStringLiteral("Classement des écuries.docx"));
    EXPECT_EQ(invites.documentsOuverts, QStringList{document});

    // Without the detail template, the final document is not made around an old detail.
    QFile::remove(document);
    QFile::remove(QDir(maquettes).filePath(QStringLiteral("ClassementEcurieFusion.dotx")));
    invites.documentsOuverts.clear();
    // One message is shown, and nothing is written or opened.
    EXPECT_FALSE(ImprimerClassement(contexte));
    EXPECT_EQ(invites.messages.size(), 1u);
    EXPECT_FALSE(QFile::exists(document));
    EXPECT_TRUE(invites.documentsOuverts.isEmpty());
}

}  // namespace
}  // namespace bolidor::test

namespace bolidor::test {
namespace {

class TournoiVideTest : public CoursesTest {};

// Nothing to rank or export: empty lists and documents, an empty table under its headings, no crash.
TEST_F(TournoiVideTest, SansInscriptionNiCourseToutResteVide) {
    const long long t = tournoi(QStringLiteral("VIDE"), QStringLiteral("2026"), QStringLiteral("O"),
                                QStringLiteral("C2DBT"), QStringLiteral("2D"), 0);
    rendreCourant(t);
    const QString dossierTemp = dossier();
    // The templates and the documents share the one temporary folder.
    ASSERT_TRUE(PreparerImpression(contexte.CheminIni, dossierTemp, dossierTemp,
                                   {QStringLiteral("Classement"), QStringLiteral("ClassementPiloteFusion")}));
    // Each of these menus is a non-race ranking here, since the tournament has no circuit.
    for (int menu : {2, 3, 4}) {
        ChoisirClassement(contexte, menu);
        EXPECT_TRUE(Classement(contexte));
    }
    EXPECT_TRUE(ClassementPilotes(base, t).empty());
    EXPECT_TRUE(ClassementEcuries(base, t).empty());
    EXPECT_TRUE(LignesVelmo(base, t, 10).empty());
    // The export still returns its file path in the documents folder with no rows to write.
    EXPECT_EQ(ExporterVelmo(contexte), QDir(dossierTemp).filePath(QStringLiteral("Velmo.xlsx")));
    ChoisirClassement(contexte, 2);  // no circuit: 2 is the final ranking
    EXPECT_TRUE(ImprimerClassement(contexte));
    // No message was shown by any ranking, export or print above.
    EXPECT_TRUE(invites.messages.empty()) << invites.textesAffiches().join(u'\n').toStdString();
}

}  // namespace
}  // namespace bolidor::test
