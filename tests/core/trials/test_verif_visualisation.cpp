// Verification by table and the live display's data, on a small tournament.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/documents/docx_test.h"
#include "core/documents/fichier_fusion.h"
#include "core/trials/verif_essais.h"
#include "core/trials/visualisation.h"
#include "support/essais_test.h"

using namespace bolidor;

namespace {

// The fixture adds nothing to EssaisTest.
class VerifVisualisationTest : public test::EssaisTest {};

// The lines of a produced document that give the results pages' address.
QStringList LignesAdresse(const QString& document) {
    // An unreadable file gives "<illisible>", so the check fails visibly rather than matching an
    // empty list.
    QFile f(document);
    return f.open(QIODevice::ReadOnly)
               ? test::Lignes(f.readAll()).filter(QStringLiteral("Résultats en direct"))
               : QStringList{QStringLiteral("<illisible>")};
}

// Gives the pilot keys in the order returned.
std::vector<long long> Numeros(const std::vector<ResultatEssai>& r) {
    std::vector<long long> n;
    for (const ResultatEssai& e : r) {
        n.push_back(e.IDPilote);
    }
    return n;
}

}  // namespace

TEST_F(VerifVisualisationTest, ResultatsDUneTableEtFeuillesDesTables) {
    preparerDocuments();
    const long long id = contexte.IDTournoiCourant;
    // Totals are 30 - n % 7: pilot 3 has 27, pilot 13 has 24, and pilot 103 has 25. Pilot 4 gets
    // no result.
    for (long long n : {103, 3, 13, 4, 14, 20}) {
        piloteInscrit(id, QStringLiteral("P%1").arg(n), n);
    }
    executer(QStringLiteral("UPDATE Inscription SET TeteDeSerie = 2 WHERE IDInscription = 13"));
    executer(QStringLiteral("UPDATE Inscription SET TeteDeSerie = NULL WHERE IDInscription = 3"));
    for (long long n : {103, 3, 13, 14, 20}) {
        resultat(idSeance1, n, 30 - static_cast<double>(n % 7));
    }
    // A table's results come in pilot-number order, 3, 13, 103, not in total order.
    EXPECT_EQ(Numeros(ResultatsTableEssais(base, cle(), 3)), (std::vector<long long>{3, 13, 103}));
    EXPECT_EQ(Numeros(ResultatsTableEssais(base, cle(), 4)), (std::vector<long long>{14}));
    EXPECT_EQ(Numeros(ResultatsTableEssais(base, cle(), 10)), (std::vector<long long>{20}));

    // The sheet of table 4 lists the pilot who has not driven yet; the seeding only above 0.
    const std::vector<PiloteTableEssais> pilotes = PilotesTablesEssais(base, id);
    // The sheet lists every pilot of the table, even pilot 4 with no result. The seeding column is
    // empty for NULL and shows "2" for P13.
    DonneesFusion table4 = FichierFusion::Analyser(FichierTableEssais(pilotes, 4).contenu());
    EXPECT_EQ(table4.enregistrements, (std::vector<QStringList>{{"4", "P4", ""}, {"14", "P14", ""}}));
    DonneesFusion table3 = FichierFusion::Analyser(FichierTableEssais(pilotes, 3).contenu());
    EXPECT_EQ(table3.enregistrements,
              (std::vector<QStringList>{{"3", "P3", ""}, {"13", "P13", "2"}, {"103", "P103", ""}}));

    contexte.SeanceCourante = 1;
    contexte.IDEssaisCourant = seance(2);  // a key other than the session number
    contexte.SeanceCourante = 2;
    contexte.AdresseResultats = QStringLiteral("http://192.168.1.20:8080/");
    // Printing makes one merge file per table, 1 to 10, even for tables with no pilot.
    ASSERT_TRUE(ImprimerTablesEssais(contexte)) << invites.textesAffiches().join(u'\n').toStdString();
    for (int t = 1; t <= 10; ++t) {
        EXPECT_TRUE(QFile::exists(
            QDir(documents())
                .filePath(QStringLiteral("Fichiers de fusion/TableEssaisFusion%1.docx").arg(t))));
    }
    // The printed name carries the circuit and SeanceCourante 2.
    const QString imprime =
        QDir(documents()).filePath(QStringLiteral("Tables d'essais Monaco séance 2.docx"));
    EXPECT_EQ(QDir(documents()).entryList(QDir::Files), QStringList{QFileInfo(imprime).fileName()});
    EXPECT_EQ(invites.documentsOuverts, QStringList{imprime});
    // Under its old name in the merge files' subfolder too, for a club's template that takes it in.
    EXPECT_TRUE(
        QFile::exists(QDir(documents()).filePath(QStringLiteral("Fichiers de fusion/TableEssais.docx"))));
    DonneesFusion feuilles;
    ASSERT_TRUE(
        FichierFusion::Lire(QDir(maquettes()).filePath(QStringLiteral("TableEssais.txt")), &feuilles));
    // There are ten records, one per table, so index 6 is table 7. Its fields are tournament,
    // year, circuit, session, table, native merge-file path and the address.
    ASSERT_EQ(feuilles.enregistrements.size(), 10u);
    EXPECT_EQ(
        feuilles.enregistrements[6],
        (QStringList{
            "Open de PARIS", "2003", "Monaco", "2", "7",
            QDir::toNativeSeparators(
                QDir(documents()).filePath(QStringLiteral("Fichiers de fusion/TableEssaisFusion7.docx"))),
            "http://192.168.1.20:8080/"}));
    // The address line appears once for each of the ten tables.
    EXPECT_EQ(LignesAdresse(imprime),
              QStringList(10, QStringLiteral("Résultats en direct : http://192.168.1.20:8080/")));

    // Pages only this computer can open: no address anywhere.
    contexte.AdresseResultats = QStringLiteral("http://127.0.0.1:8080/");
    // A loopback address prints no address line.
    ASSERT_TRUE(ImprimerTablesEssais(contexte));
    EXPECT_EQ(LignesAdresse(imprime), QStringList());
    // Without a current circuit the circuit's name is empty; pages stopped, no address anywhere.
    contexte.IDCircuitCourant.clear();
    contexte.AdresseResultats.clear();
    // With no circuit, the circuit part drops from the document's name, the circuit field is
    // empty, and field 6 still exists but is empty.
    ASSERT_TRUE(ImprimerTablesEssais(contexte));
    ASSERT_TRUE(
        FichierFusion::Lire(QDir(maquettes()).filePath(QStringLiteral("TableEssais.txt")), &feuilles));
    EXPECT_EQ(feuilles.enregistrements[0][2], QString());
    for (const QStringList& ligne : feuilles.enregistrements) {
        EXPECT_EQ(ligne.value(6, QStringLiteral("<absent>")), QString());
    }
    EXPECT_EQ(LignesAdresse(QDir(documents()).filePath(QStringLiteral("Tables d'essais séance 2.docx"))),
              QStringList());
}

TEST_F(VerifVisualisationTest, TroisListesDeLaVisualisation) {
    const long long id = contexte.IDTournoiCourant;
    for (long long n : {1, 2, 3}) {
        piloteInscrit(id, QStringLiteral("P%1").arg(n), n);
    }
    const long long seance2 = seance(2);
    // Session 1 gives pilot 1 24 and pilot 2 21. Session 2 gives pilot 1 22 and pilot 3 21.
    // Session 2 is then chosen.
    resultat(idSeance1, 1, 24);
    resultat(idSeance1, 2, 21);
    resultat(seance2, 1, 22);
    resultat(seance2, 3, 21, 0, 59);
    choisirSeance(seance2, 2);
    const DonneesVisualisation d = ChargerVisualisation(base, cle());
    // Only session 2 is listed: pilot 3 with 21, then pilot 1 ranked 2 with 22.
    ASSERT_EQ(d.seance.size(), 2u);
    EXPECT_EQ(d.seance[0].resultat.IDPilote, 3);
    EXPECT_EQ(d.seance[1].resultat.IDPilote, 1);
    EXPECT_EQ(d.seance[1].Classement, 2);
    ASSERT_EQ(d.final.size(), 3u);
    EXPECT_EQ(d.final[0].resultat.IDPilote, 3);
    EXPECT_EQ(d.final[1].resultat.IDPilote, 2);
    EXPECT_EQ(d.final[2].resultat.IDPilote, 1);
    // Pilot 1's final line carries 22 from session 2, not 24 from session 1.
    EXPECT_EQ(d.final[2].resultat.Total, 22);
    // Of the totals 21, 21 and 22, only two distinct values remain, and 22 first appears at rank
    // 3.
    ASSERT_EQ(d.coups.size(), 2u);
    EXPECT_EQ(d.coups[1].Total, 22);
    EXPECT_EQ(d.coups[1].Classement, 3);

    // Moving to session 3 gives the "Inconnue" text, the same as TexteMeteoVisualisation with
    // false.
    EXPECT_EQ(MeteoVisualisation(base, cle()), std::nullopt);  // a row without weather keeps the label
    contexte.SeanceCourante = 3;
    EXPECT_EQ(MeteoVisualisation(base, cle()), QStringLiteral("Météo : Inconnue"));
}

TEST_F(VerifVisualisationTest, PeriodeDuChronometre) {
    struct Cas {
        double secondes;
        int ms;
    };
    // ParInfoN holds seconds and the period comes back in milliseconds: 10 gives 10000. Values of
    // 0.5, 0 and -3 all give 1000.
    for (const Cas c : {Cas{10, 10000}, Cas{0.5, 1000}, Cas{0, 1000}, Cas{-3, 1000}, Cas{40, 40000}}) {
        executer(QStringLiteral("UPDATE Parametre SET ParInfoN = ? WHERE ParCode = 'CHRONO'"), {c.secondes});
        EXPECT_EQ(PeriodeActualisation(base), c.ms) << c.secondes;
    }
    executer(QStringLiteral("DELETE FROM Parametre WHERE ParCode = 'CHRONO'"));
    // With no CHRONO row, there is no period at all.
    EXPECT_EQ(PeriodeActualisation(base), std::nullopt);
}
