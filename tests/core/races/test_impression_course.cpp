/*
 * Checks how race sheets are prepared and printed for the current circuit's tables. The fixture
 * seats three trial pilots at three tables of one seat and gives pilot 1 race points here and at
 * Spa. It then moves pilot 2 to table 3, so each test sees one empty table. The first test reads
 * the merge data that PreparerFeuillesCourse builds per table and for the recap. The other tests
 * copy the shipped templates with PreparerImpression, then call ImprimerFeuillesCourse and read
 * back the files it wrote.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/documents/docx_test.h"
#include "core/documents/fusion.h"
#include "core/races/impression_course.h"
#include "core/races/placement.h"
#include "support/course_test.h"
#include "support/maquettes_test.h"

namespace bolidor::test {
namespace {

class ImpressionCourse : public CourseTest {
  protected:
    void SetUp() override {
        CourseTest::SetUp();
        regler(QStringLiteral("2"), QStringLiteral("CPL"), QStringLiteral("C1ABT"));
        pilotesEssais(3, {ecurie(QStringLiteral("Écurie du Lac"))});
        // Trial points equal the pilot number, so pilot 1's trial tie-break comes from a sum of 1
        // and pilot 3's from a sum of 3.
        executer(QStringLiteral("UPDATE EssaisPilote SET Points = IDPilote"));
        // Only pilot 1 gets a seed and counters. Its stored 999 points must not reach the sheets,
        // which work out the total themselves.
        executer(QStringLiteral(
            "UPDATE Inscription SET TeteDeSerie = 4, PP = 2, PE = 1, Pactole = 40, Points = 999 "
            "WHERE IDInscription = 1"));
        // Three tables of one seat each, so each pilot starts alone at a table.
        fixerTables(3, 1);
        PlacerPilotes(contexte);
        // Race points on this circuit and on another one of the tournament.
        executer(QStringLiteral("UPDATE Course SET Points = 12.02 WHERE IDPilote = 1"));
        // A second circuit of the same tournament. Its id is used as the race id of the row
        // inserted for pilot 1.
        const long long autre = circuit(idTournoi, QStringLiteral("Spa"), 2);
        executer(QStringLiteral("INSERT INTO Course (IDCourse, IDPilote, TableCourse, OrdreTable, Points) "
                                "VALUES (?, 1, 1, 1, 6.004)"),
                 {autre});
        // Table 2 of this race has nobody left.
        executer(QStringLiteral("UPDATE Course SET TableCourse = 3, OrdreTable = 2 WHERE IDPilote = 2"));
    }
};

TEST_F(ImpressionCourse, DonneesParTableAvecLeTotalDuTournoi) {
    contexte.AdresseResultats = QStringLiteral("http://192.168.1.20:8080/");
    const FeuillesCourse f = PreparerFeuillesCourse(contexte, QStringLiteral("/docs"));
    // The per-table data leaves out the empty table 2, keeping tables 1 and 3 in that order.
    ASSERT_EQ(f.tables.size(), 2U);
    EXPECT_EQ(f.tables[0].first, 1);
    EXPECT_EQ(f.tables[1].first, 3);
    const DonneesFusion t1 = FichierFusion::Analyser(f.tables[0].second.contenu());
    ASSERT_EQ(t1.enregistrements.size(), 1U);
    // The total over both races with the trial tie-break (a sum of 1), not the stored 999.
    const QStringList p1 = t1.enregistrements[0];
    EXPECT_EQ(p1.mid(0, 3), (QStringList{"1", "Pilote1", "4"}));
    // 12.02 + 6.004 + 1e-12 from a trial sum of 1 gives 18.024000000001. Twelve decimals keep the
    // tie-break visible.
    EXPECT_EQ(p1[3], QLocale().toString(18.024000000001, 'f', 12));
    // A total made of the trial tie-break alone is written out, not in exponent form.
    EXPECT_EQ(FichierFusion::Analyser(f.tables[1].second.contenu()).enregistrements[0][3],
              QLocale().toString(3e-12, 'f', 12));
    // After the total come pilot 1's PP, PE and Pactole values and the team name.
    EXPECT_EQ(p1.mid(4), (QStringList{"2", "1", "40", "Écurie du Lac"}));
    const DonneesFusion t3 = FichierFusion::Analyser(f.tables[1].second.contenu());
    ASSERT_EQ(t3.enregistrements.size(), 2U);
    // Grid order; a pilot without a team is printed with an empty team and no seed.
    EXPECT_EQ(t3.enregistrements[0][1], QStringLiteral("Pilote3"));
    EXPECT_EQ(t3.enregistrements[1][1], QStringLiteral("Pilote2"));
    // Pilot 2 has no seed and no team, so fields 2 and 7 are empty strings rather than zeros.
    EXPECT_EQ(t3.enregistrements[1][2], QString());
    EXPECT_EQ(t3.enregistrements[1][7], QString());

    const DonneesFusion r = FichierFusion::Analyser(f.recapitulatif.contenu());
    // The recap keeps a record for each of the three tables, the empty table 2 included, with its
    // merge file path and the results address.
    ASSERT_EQ(r.enregistrements.size(), 3U);
    EXPECT_EQ(
        r.enregistrements[1],
        (QStringList{"Open de PARIS", "2003", "Monaco", "2",
                     QDir::toNativeSeparators(QStringLiteral("/docs/Fichiers de fusion/CourseFusion2.docx")),
                     "http://192.168.1.20:8080/"}));
}

TEST_F(ImpressionCourse, ImpressionAvecLesMaquettesLivrees) {
    const QString maquettes = QDir(dossier()).filePath(QStringLiteral("maquettes"));
    const QString documents = QDir(dossier()).filePath(QStringLiteral("documents"));
    // Copies the CourseFusion and Tables templates into the given templates folder, for the given
    // documents folder. Printing needs them in place.
    ASSERT_TRUE(PreparerImpression(contexte.CheminIni, maquettes, documents,
                                   {QStringLiteral("CourseFusion"), QStringLiteral("Tables")}));
    contexte.AdresseResultats = QStringLiteral("http://192.168.1.20:8080/");
    EXPECT_TRUE(ImprimerFeuillesCourse(contexte)) << invites.textesAffiches().join(u'\n').toStdString();
    const QDir d(documents);
    const QDir tables(QDir(documents).filePath(QStringLiteral("Fichiers de fusion")));
    EXPECT_TRUE(tables.exists(QStringLiteral("CourseFusion1.docx")));
    // No per-table file is written for the empty table 2, although the recap lists it.
    EXPECT_FALSE(tables.exists(QStringLiteral("CourseFusion2.docx")));
    EXPECT_TRUE(tables.exists(QStringLiteral("CourseFusion3.docx")));
    // The per-table files go to the subfolder. Only the assembled sheets document, named after the
    // circuit, is at the top level.
    EXPECT_EQ(d.entryList(QDir::Files), QStringList{QStringLiteral("Feuilles de course Monaco.docx")});
    EXPECT_EQ(invites.documentsOuverts.size(), 1);
    // Each table's page gives the results pages' address while other devices can open them, and
    // nothing once stopped or when only this computer can.
    const auto lignesAdresse = [&] {
        QFile f(d.filePath(QStringLiteral("Feuilles de course Monaco.docx")));
        // An unreadable document yields a marker line, so it fails the comparison instead of
        // passing as an empty list.
        return f.open(QIODevice::ReadOnly) ? Lignes(f.readAll()).filter(QStringLiteral("Résultats en direct"))
                                           : QStringList{QStringLiteral("<illisible>")};
    };
    // Three address lines, as many as the recap's records.
    EXPECT_EQ(lignesAdresse(),
              QStringList(3, QStringLiteral("Résultats en direct : http://192.168.1.20:8080/")));
    for (const QString& adresse : {QString(), QStringLiteral("http://127.0.0.1:8080/")}) {
        SCOPED_TRACE(adresse.toStdString());
        contexte.AdresseResultats = adresse;
        EXPECT_TRUE(ImprimerFeuillesCourse(contexte));
        DonneesFusion recapitulatif;
        ASSERT_TRUE(
            FichierFusion::Lire(QDir(maquettes).filePath(QStringLiteral("Tables.txt")), &recapitulatif));
        ASSERT_EQ(recapitulatif.enregistrements.size(), 3U);
        for (const QStringList& ligne : recapitulatif.enregistrements) {
            // value() returns the marker only when field 5 is missing. So this checks that the
            // address column is still there but empty.
            EXPECT_EQ(ligne.value(5, QStringLiteral("<absent>")), QString());
        }
        EXPECT_EQ(lignesAdresse(), QStringList());
    }
}

TEST_F(ImpressionCourse, ChaqueCourseASonDocumentEtLAncienNomResteAuxMaquettesDuClub) {
    const QString maquettes = QDir(dossier()).filePath(QStringLiteral("maquettes"));
    const QString documents = QDir(dossier()).filePath(QStringLiteral("documents"));
    ASSERT_TRUE(PreparerImpression(contexte.CheminIni, maquettes, documents,
                                   {QStringLiteral("CourseFusion"), QStringLiteral("Tables")}));
    // A club's template that takes in the race sheets by the name they had before: a stale document
    // of that name left in the documents folder by an older version does not hide the new one.
    OptionsDocx o;
    // Marks the template as a mail-merge main document, as a club's merge template would be.
    o.genre = QStringLiteral("formLetters");
    const auto ecrire = [](const QString& chemin, const QByteArray& octets) {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size());
    };
    // Programme.dotx only pulls in TableCourse.doc through an INCLUDETEXT field. The stale
    // TableCourse.docx written below holds the word Ancien.
    ecrire(QDir(maquettes).filePath(QStringLiteral("Programme.dotx")),
           Docx(Para(Complexe(QStringLiteral("INCLUDETEXT \"TableCourse.doc\""))), o));
    FichierFusion programme({QStringLiteral("Titre")});
    programme.ajouter({QStringLiteral("Programme")});
    ecrire(QDir(documents).filePath(QStringLiteral("TableCourse.docx")), Docx(Para(Txt("Ancien"))));

    // The acute accent in this circuit name turns into a typographic apostrophe in the document's
    // file name, as the listing below expects.
    executer(QStringLiteral("UPDATE Circuit SET Nom = ? WHERE IDCircuit = ?"),
             {QStringLiteral("Lac d´Annecy"), idCircuit});
    ASSERT_TRUE(ImprimerFeuillesCourse(contexte));
    // Switches to the Spa circuit, looked up by name, and prints it twice.
    contexte.IDCircuitCourant = QString::number(
        base.valeur(QStringLiteral("SELECT IDCircuit FROM Circuit WHERE Nom = 'Spa'")).toLongLong());
    ASSERT_TRUE(ImprimerFeuillesCourse(contexte));
    ASSERT_TRUE(ImprimerFeuillesCourse(contexte));
    // One document per race, the same race printed again replacing its own.
    EXPECT_EQ(QDir(documents).entryList({QStringLiteral("Feuilles*")}, QDir::Files),
              (QStringList{QStringLiteral("Feuilles de course Lac d’Annecy.docx"),
                           QStringLiteral("Feuilles de course Spa.docx")}));
    // Saves the one-record data source that the Programme merge reads.
    ASSERT_TRUE(programme.enregistrer(maquettes, QStringLiteral("Programme"), *contexte.invites));
    ASSERT_TRUE(LancerFusion(*contexte.invites, maquettes, documents, QStringLiteral("Programme"),
                             contexte.VersionWord, QStringLiteral("Programme"), true));
    QFile produit(QDir(documents).filePath(QStringLiteral("Programme.docx")));
    ASSERT_TRUE(produit.open(QIODevice::ReadOnly));
    const QString inclus = Lignes(produit.readAll()).join(u'|');
    EXPECT_TRUE(inclus.contains(QStringLiteral("Spa"))) << inclus.toStdString();
    // The included text is that of the last race printed (Spa), not the stale file.
    EXPECT_FALSE(inclus.contains(QStringLiteral("Ancien"))) << inclus.toStdString();
    // No message was shown while printing or merging.
    EXPECT_TRUE(invites.messages.empty()) << invites.textesAffiches().join(u'\n').toStdString();
}

}  // namespace
}  // namespace bolidor::test
