/*
 * Tests the Velmo export. LignesVelmo turns each race line of a tournament into one row of cells,
 * and ExporterVelmo writes those rows to a workbook in the documents folder and opens it. The
 * fixture adds a helper that creates a tournament with a TypeAutre value, and a 1-based cell
 * reader. The first two tests check cell values for one tournament and the type columns for
 * several. The last two read the written package back through libzip, and check the message given
 * when the documents folder is missing.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <QDate>
#include <QDir>

#include "core/platform/ini_file.h"
#include "core/rankings/export_velmo.h"
#include "support/courses_test.h"

namespace bolidor::test {
namespace {

class ExportVelmoTest : public CoursesTest {
  protected:
    // Creates a 2003 tournament of the given type, then stores typeAutre in its TypeAutre column.
    // Returns the tournament id.
    long long tournoiType(const QString& nom, const QString& type, const QString& typeAutre) {
        const long long id = tournoi(nom, QStringLiteral("2003"), type);
        executer(QStringLiteral("UPDATE Tournoi SET TypeAutre = ? WHERE IDTournoi = ?"), {typeAutre, id});
        return id;
    }

    // Columns are numbered from 1, as in EntetesVelmo, so column 6 reads element 5.
    static QVariant cellule(const LigneVelmo& l, int colonne) {
        return l.at(static_cast<std::size_t>(colonne - 1));
    }
};

TEST_F(ExportVelmoTest, UneLigneParLigneDeCourseAvecEssaisAbandonsEtSeancesManquantes) {
    const long long t = tournoiType(QStringLiteral("LYON"), QStringLiteral("C"), QStringLiteral("B"));
    const long long spa = circuit(t, QStringLiteral("Spa"), 1);
    const long long monaco = circuit(t, QStringLiteral("Monaco"), 2);
    // Column 1 of the Monaco rows comes from this date, read back as QDate(2003, 6, 14).
    executer(QStringLiteral("UPDATE Circuit SET DateCircuit = '14/06/2003', Meteo = 'M' WHERE IDCircuit = ?"),
             {monaco});
    const long long rouge = ecurie(QStringLiteral("Rouge"));
    piloteInscrit(t, QStringLiteral("Alpha"), 1, rouge);
    // Team 0 leaves Solo without a team, so Solo's column 17 is a null QVariant.
    piloteInscrit(t, QStringLiteral("Solo"), 2, 0);
    piloteInscrit(t, QStringLiteral("Charlie"), 3, rouge);
    course({.circuit = monaco,
            .numero = 1,
            .table = 1,
            .grille = 1,
            .place = 1,
            .pneu = QStringLiteral("T"),
            .usures = {1, 2, 3, 4, 5, 6, 7},
            .toursEnTete = 3,
            .points = 12.02,
            .pointsEssais = 3e-11});
    // This race's abandon "M" shows as "Mot" in Solo's place column 27. Its 2 laps led become
    // Solo's column 26.
    course({.circuit = monaco,
            .numero = 2,
            .table = 1,
            .grille = 2,
            .abandon = QStringLiteral("M"),
            .toursEnTete = 2});
    course({.circuit = monaco, .numero = 3, .table = 2, .grille = 1, .place = 2, .points = 6});
    // A Spa race with only a number. Spa is circuit 1, so its row comes before the three Monaco
    // rows.
    course({.circuit = spa, .numero = 1});
    // Three sessions for Alpha at Monaco: only the first two have columns.
    const char* meteos[] = {"S", "P", "V"};
    const QString pneus[] = {QStringLiteral("T"), QStringLiteral("D"), QStringLiteral("P")};
    // Columns 8 to 10 take the weather of all three sessions. The trial columns hold sessions 1
    // and 2 only. Session 1 on T counts 2 penalties twice plus 10 for the error, giving 14;
    // session 2 on D counts them once, giving 12. Times 12346 and 12347 read 123.46 and 123.47.
    for (int s = 1; s <= 3; ++s) {
        const long long idEssais = seance(monaco, s, QString::fromLatin1(meteos[s - 1]));
        essai(idEssais, monaco, t,
              {.numero = 1,
               .coups = 20 + s,
               .pneus = pneus[s - 1],
               .penalites = 2,
               .erreurs = 1,
               .temps = 12345 + s,
               .classement = s});
    }

    // The order of rows is Spa, Alpha, Solo, then Charlie.
    const std::vector<LigneVelmo> lignes = LignesVelmo(base, t, 2);
    ASSERT_EQ(lignes.size(), 4u);
    EXPECT_EQ(cellule(lignes[0], 6), QVariant(QStringLiteral("Spa")));

    const LigneVelmo& alpha = lignes[1];
    // Every column must be present even where the expected value is a null QVariant.
    ASSERT_EQ(alpha.size(), static_cast<std::size_t>(kColonnesVelmo));
    const QVariantList attendu = {
        QDate(2003, 6, 14), QStringLiteral("LYON"), 2003.0, 2003.02, QStringLiteral("B"),
        QStringLiteral("Monaco"), QStringLiteral("I"), QStringLiteral("soleil"), QStringLiteral("pluie"),
        QStringLiteral("variable mouillé"),
        // Laps led at Alpha's table, pilots of the race, tables of two (3 / 2 rounded to even).
        5.0, 3.0, 2.0, QStringLiteral("Nom Alpha"), QStringLiteral("Prénom"), QStringLiteral("Alpha"),
        QStringLiteral("Rouge"),
        // Soft tyres count penalties twice, hard ones once; each error ten.
        21.0, 14.0, 123.46, 1.0, 22.0, 12.0, 123.47, 2.0,
        // Laps led, place, Pn Fr Co Mo Ca Td St, Np, trial points, PtsE2, bonus, race points.
        3.0, 1.0, 1.0, 2.0, 3.0, 5.0, 4.0, 6.0, 7.0, QVariant(), 3e-11, QVariant(), 0.0, 12.02};
    // A failure names both the column number and its header.
    for (int c = 1; c <= kColonnesVelmo; ++c) {
        EXPECT_EQ(cellule(alpha, c), attendu.at(c - 1))
            << "colonne " << c << " " << EntetesVelmo().at(c - 1).toStdString();
    }

    const LigneVelmo& solo = lignes[2];
    EXPECT_EQ(cellule(solo, 17), QVariant());
    // Solo has no trial session, so each checked session column holds ".".
    for (int c : {8, 9, 18, 19, 20, 21, 22, 23, 24, 25}) {
        EXPECT_EQ(cellule(solo, c), QVariant(QStringLiteral("."))) << "colonne " << c;
    }
    EXPECT_EQ(cellule(solo, 26), 2.0);
    EXPECT_EQ(cellule(solo, 27), QVariant(QStringLiteral("Mot")));
    // Charlie races at table 2, where no laps were led: column 11 is 0 and column 26 stays null.
    EXPECT_EQ(cellule(lignes[3], 11), 0.0);
    EXPECT_EQ(cellule(lignes[3], 26), QVariant());
}

// Each case gives the name, type, TypeAutre, expected column 5 and expected column 7. Only the
// uppercase name "LYON" gives "I"; "lyon" gives "U". For type A, " masters " gives "M" and "Coupe"
// gives "O". Type X gives an empty string.
TEST_F(ExportVelmoTest, TypeEtLyonSelonLeTournoi) {
    const struct {
        const char* nom;
        const char* type;
        const char* autre;
        const char* typeVelmo;
        const char* te;
    } cas[] = {{"LYON", "O", "", "O", "I"},       {"lyon", "C", "B", "B", "U"},
               {"PARIS", "C", "A", "A", "U"},     {"PARIS", "A", " masters ", "M", "U"},
               {"PARIS", "A", "Coupe", "O", "U"}, {"PARIS", "X", "", "", "U"}};
    for (const auto& k : cas) {
        SCOPED_TRACE(k.type);
        const long long t = tournoiType(QString::fromLatin1(k.nom), QString::fromLatin1(k.type),
                                        QString::fromLatin1(k.autre));
        const long long c = circuit(t, QStringLiteral("Monaco"), 1);
        // A pseudonym per case: one pseudonym is one pilot.
        piloteInscrit(t, QStringLiteral("P%1").arg(t), 1, 0);
        course({.circuit = c, .numero = 1});
        const std::vector<LigneVelmo> lignes = LignesVelmo(base, t, 10);
        ASSERT_EQ(lignes.size(), 1u);
        EXPECT_EQ(cellule(lignes[0], 5).toString(), QString::fromLatin1(k.typeVelmo));
        EXPECT_EQ(cellule(lignes[0], 7).toString(), QString::fromLatin1(k.te));
    }
}

// The sheet's XML, read back from the written package.
QByteArray FeuilleEcrite(const QString& chemin) {
    int erreur = 0;
    // An empty array is returned if the package cannot be opened. It is also empty when the sheet
    // entry is missing.
    zip_t* paquet = zip_open(QFile::encodeName(chemin).constData(), ZIP_RDONLY, &erreur);
    if (paquet == nullptr) {
        return {};
    }
    QByteArray xml;
    zip_file_t* f = zip_fopen(paquet, "xl/worksheets/sheet1.xml", 0);
    if (f != nullptr) {
        char tampon[4096];
        zip_int64_t lus = 0;
        // Reads in 4096-byte chunks until zip_fread returns 0 at the end, or a negative value on
        // error.
        while ((lus = zip_fread(f, tampon, sizeof tampon)) > 0) {
            xml.append(tampon, static_cast<qsizetype>(lus));
        }
        zip_fclose(f);
    }
    zip_close(paquet);
    return xml;
}

// Three pilots give three rows plus the header row, hence four "<row " elements.
TEST_F(ExportVelmoTest, LeClasseurPorteLesEntetesEtUneLigneParCourseEtEstOuvert) {
    const long long t = tournoi();
    const long long c = circuit(t, QStringLiteral("Monaco"), 1);
    for (int n = 1; n <= 3; ++n) {
        // The acute accent the base keeps for an apostrophe.
        piloteInscrit(t, n == 2 ? QStringLiteral("D´HIVER") : QStringLiteral("P%1").arg(n), n, 0);
        course({.circuit = c, .numero = n, .grille = n, .place = n});
    }
    // ExporterVelmo takes only the context, so the tournament is made current before the call.
    rendreCourant(t);
    const QString documents = QDir(dossier()).filePath(QStringLiteral("documents"));
    ASSERT_TRUE(QDir().mkpath(documents));
    // The export reads its folder from the Document key of the Chemin section, and writes
    // Velmo.xlsx there.
    ASSERT_TRUE(
        IniFile(contexte.CheminIni).ecrire(QStringLiteral("Chemin"), QStringLiteral("Document"), documents));

    const QString chemin = ExporterVelmo(contexte);
    ASSERT_EQ(chemin, QDir(documents).filePath(QStringLiteral("Velmo.xlsx")));
    EXPECT_EQ(invites.documentsOuverts, QStringList{chemin});
    const QByteArray xml = FeuilleEcrite(chemin);
    EXPECT_EQ(xml.count("<row "), 4);
    for (const QString& entete : EntetesVelmo()) {
        EXPECT_TRUE(xml.contains(QByteArray(QByteArray(">") + entete.toUtf8() + "<")))
            << entete.toStdString();
    }
    // No temporary file may be left beside the workbook after writing.
    EXPECT_FALSE(QFileInfo::exists(chemin + QStringLiteral(".tmp")));
    EXPECT_TRUE(xml.contains(">D’HIVER<")) << xml.constData();
    EXPECT_FALSE(xml.contains("´"));

    // A second export replaces the first.
    EXPECT_EQ(ExporterVelmo(contexte), chemin);
    // Neither export, including the one over an existing file, shows a message.
    EXPECT_TRUE(invites.messages.empty());
}

// The configured folder is never created. The export then returns an empty path, shows one message
// and opens nothing.
TEST_F(ExportVelmoTest, SansDossierDesDocumentsUnMessageEtRienDOuvert) {
    const long long t = tournoi();
    rendreCourant(t);
    ASSERT_TRUE(IniFile(contexte.CheminIni)
                    .ecrire(QStringLiteral("Chemin"), QStringLiteral("Document"),
                            QDir(dossier()).filePath(QStringLiteral("absent"))));
    EXPECT_EQ(ExporterVelmo(contexte), QString());
    ASSERT_EQ(invites.messages.size(), 1u);
    EXPECT_TRUE(
        invites.messages[0].texte.startsWith(QStringLiteral("Le dossier des documents est introuvable")));
    EXPECT_TRUE(invites.documentsOuverts.isEmpty());
}

}  // namespace
}  // namespace bolidor::test
