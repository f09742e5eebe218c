/*
 * Tests the change history of a tournament base: seating, trial carry-over, race sheet saves,
 * trial results and deletions are each recorded as an event, with the rows before and after as
 * JSON, a summary and sometimes a reason. A version read back from that history can be restored,
 * and the restore is recorded as a new save that moves the stocks back too. The Historique fixture
 * seats four pilots at one table of a tournament with a pot; its helpers build a sheet, keep only
 * the sheet events of table 1 and build the key of the trial session. The free tests cover the
 * wording of differences, the JSON round trip and the history sheet of the exported Velmo
 * workbook, read back from its zip package.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <QDate>
#include <QDir>
#include <algorithm>
#include <functional>

#include "core/platform/ini_file.h"
#include "core/races/feuille_course.h"
#include "core/races/historique.h"
#include "core/races/placement.h"
#include "core/races/report_essais.h"
#include "core/races/retablissement.h"
#include "core/races/tableau_historique.h"
#include "core/rankings/export_velmo.h"
#include "core/rankings/velmo_historique.h"
#include "core/shell/historique_base.h"
#include "core/shell/mise_a_niveau.h"
#include "core/trials/resultat_essai.h"
#include "core/trials/saisie_essai.h"
#include "support/course_test.h"

namespace bolidor::test {
namespace {

// Four pilots seated at one table of a tournament with a pot; pilot 1 has PP and PE to spend.
class Historique : public CourseTest {
  protected:
    // Every pilot starts with a pot of 88, 3 pilot points and 2 team points, because the UPDATE
    // has no WHERE. All four pilots are placed at table 1, and their ids match their seat order.
    void SetUp() override {
        CourseTest::SetUp();
        regler(QStringLiteral("2"), QStringLiteral("CPL"), QStringLiteral("C1ABT"), 88);
        pilotesEssais(4);
        executer(QStringLiteral("UPDATE Inscription SET Pactole = 88, PP = 3, PE = 2"));
        fixerTables(1, 4);
        PlacerPilotes(contexte);
        // Seating may show messages; clearing them makes the later counts of invites.messages see
        // only what each test triggers.
        invites.messages.clear();
    }

    // A total of 10 per seat means that each save of this sheet spends 10 from every pot: 88
    // becomes 78.
    static SaisieTable saisie() {
        SaisieTable t = ArriveesDansLOrdre(4);
        for (SaisieSiege& s : t.sieges) {
            s.total = QStringLiteral("10");
        }
        return t;
    }

    // Seating and deletion events are dropped, and the history's order is kept, so front() is the
    // oldest sheet version and back() is the newest.
    std::vector<VersionHistorique> feuilles() {
        std::vector<VersionHistorique> f;
        for (const VersionHistorique& v : HistoriqueTable(base, idCircuit, 1)) {
            if (v.evenement.genre == kGenreFeuille) {
                f.push_back(v);
            }
        }
        return f;
    }

    // The trial id is read from the first Essais row of the circuit, so this key assumes the
    // circuit has a single trial session.
    CleSeance cle() {
        CleSeance c;
        c.IDTournoi = idTournoi;
        c.IDCircuit = idCircuit;
        c.Seance = 1;
        c.IDEssais = valeur(QStringLiteral("SELECT IDEssais FROM Essais WHERE IDCircuit = ?"), {idCircuit})
                         .toLongLong();
        return c;
    }
};

// Each box of a seat, changed alone after a save of the same sheet without it, is recorded for that
// pilot only, with the value before and after. The cases run one after the other on the same table
// (the tyre type is never cleared again, so it comes last but one).
TEST_F(Historique, ChaqueCaseModifieeEstEnregistreeAvecAvantEtApres) {
    // Numeric boxes are compared as doubles (0.0, 4.0), as the history rows give them back; tyre
    // type and retirement are compared as their stored letters.
    struct Cas {
        const char* colonne;
        std::function<void(SaisieSiege&)> changer;
        QVariant avant;
        QVariant apres;
    };
    const std::vector<Cas> cas = {
        {"Pneu", [](SaisieSiege& s) { s.pneu = QStringLiteral("4"); }, 0.0, 4.0},
        {"Frein", [](SaisieSiege& s) { s.frein = QStringLiteral("2"); }, 0.0, 2.0},
        {"Conso", [](SaisieSiege& s) { s.conso = QStringLiteral("1"); }, 0.0, 1.0},
        {"Carro", [](SaisieSiege& s) { s.carro = QStringLiteral("3"); }, 0.0, 3.0},
        {"Moteur", [](SaisieSiege& s) { s.moteur = QStringLiteral("5"); }, 0.0, 5.0},
        {"TdR", [](SaisieSiege& s) { s.tdr = QStringLiteral("6"); }, 0.0, 6.0},
        {"Stand", [](SaisieSiege& s) { s.stand = QStringLiteral("7"); }, 0.0, 7.0},
        {"Total", [](SaisieSiege& s) { s.total = QStringLiteral("12"); }, 10.0, 12.0},
        {"PPUtilise", [](SaisieSiege& s) { s.ppUtilise = QStringLiteral("1"); }, 0.0, 1.0},
        {"PEUtilise", [](SaisieSiege& s) { s.peUtilise = QStringLiteral("1"); }, 0.0, 1.0},
        {"TypePneu", [](SaisieSiege& s) { s.typePneu = 2; }, QStringLiteral(""), QStringLiteral("P")},
        {"Abandon", [](SaisieSiege& s) { s.abandon = 0; }, QStringLiteral(""), QStringLiteral("F")},
    };
    // Each case saves the plain sheet first, then the sheet with one box changed, so the newest
    // version differs from the one before it by that box alone.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.colonne);
        ASSERT_TRUE(EnregistrerTable(contexte, saisie()));
        SaisieTable t = saisie();
        // Seat index 2 is pilot 3, which is why every difference must carry idPilote 3.
        c.changer(t.sieges[2]);
        ASSERT_TRUE(EnregistrerTable(contexte, t));

        const VersionHistorique derniere = feuilles().back();
        // Differences compares the rows before and after the newest save, one entry per changed
        // column of a pilot.
        const std::vector<Difference> d =
            Differences(LignesDeJson(derniere.evenement.avant), LignesDeJson(derniere.evenement.apres));
        ASSERT_FALSE(d.empty());
        for (const Difference& x : d) {
            EXPECT_EQ(x.idPilote, 3);
        }
        const auto trouvee = std::find_if(
            d.begin(), d.end(), [&c](const Difference& x) { return x.colonne == QLatin1String(c.colonne); });
        ASSERT_NE(trouvee, d.end());
        EXPECT_EQ(trouvee->avant, c.avant);
        EXPECT_EQ(trouvee->apres, c.apres);
        // The summary starts with the pseudo of the only pilot whose boxes changed.
        EXPECT_TRUE(derniere.evenement.resume.startsWith(QStringLiteral("Pilote3 : ")))
            << derniere.evenement.resume.toStdString();
    }
}

TEST_F(Historique, PremiereFeuilleEtEnregistrementSansChangement) {
    ASSERT_TRUE(EnregistrerTable(contexte, saisie()));
    // The second save is identical, and no version is added for it.
    ASSERT_TRUE(EnregistrerTable(contexte, saisie()));
    const std::vector<VersionHistorique> versions = feuilles();
    // The same sheet saved twice is one version.
    ASSERT_EQ(versions.size(), 1U);
    const VersionHistorique& v = versions[0];
    EXPECT_EQ(v.poste, base.poste());
    EXPECT_FALSE(v.moment.isEmpty());
    EXPECT_EQ(v.evenement.idTournoi, idTournoi);
    // Even the first save has four rows before, the seats as they were placed and not yet filled
    // in.
    EXPECT_EQ(LignesDeJson(v.evenement.avant).size(), 4U);
    const std::vector<LigneHistorique> apres = LignesDeJson(v.evenement.apres);
    ASSERT_EQ(apres.size(), 4U);
    EXPECT_EQ(apres[1].value(QStringLiteral("Pseudo")).toString(), QStringLiteral("Pilote2"));
    EXPECT_EQ(apres[1].value(QStringLiteral("Classement")).toInt(), 2);
    // A place that did not exist before is shown as a dash in the summary.
    EXPECT_TRUE(v.evenement.resume.contains(QStringLiteral("Arrivée — → 2")))
        << v.evenement.resume.toStdString();
}

// Undoing a correction is a new save of the old version: the stocks move back with the boxes.
TEST_F(Historique, RetablirUneVersionRendLesStocks) {
    // Worked stocks for pilot 1: the first save spends 30 and 2 PP (pot 58, PP 1); the second
    // spends only 10 and 0 (pot 78, PP 3); restoring the first must bring back 58 and 1.
    SaisieTable t = saisie();
    t.sieges[0].ppUtilise = QStringLiteral("2");
    t.sieges[0].total = QStringLiteral("30");
    ASSERT_TRUE(EnregistrerTable(contexte, t));
    t.sieges[0].ppUtilise = QStringLiteral("0");
    t.sieges[0].total = QStringLiteral("10");
    t.sieges[0].classement = QStringLiteral("2");
    t.sieges[1].classement = QStringLiteral("1");
    ASSERT_TRUE(EnregistrerTable(contexte, t));
    EXPECT_EQ(colonneInscription(1, QStringLiteral("PP")).toInt(), 3);
    EXPECT_EQ(colonneInscription(1, QStringLiteral("Pactole")).toInt(), 78);

    const VersionHistorique premiere = feuilles().front();
    ASSERT_TRUE(RetablirVersionTable(contexte, premiere));
    EXPECT_EQ(colonneCourse(1, QStringLiteral("PPUtilise")).toInt(), 2);
    EXPECT_EQ(colonneCourse(1, QStringLiteral("Classement")).toInt(), 1);
    EXPECT_EQ(colonneCourse(2, QStringLiteral("Classement")).toInt(), 2);
    EXPECT_EQ(colonneInscription(1, QStringLiteral("PP")).toInt(), 1);
    EXPECT_EQ(colonneInscription(1, QStringLiteral("Pactole")).toInt(), 58);

    const std::vector<VersionHistorique> versions = feuilles();
    // Three versions: the two saves, then the restore, recorded as a third save whose after rows
    // equal the first version's.
    ASSERT_EQ(versions.size(), 3U);
    EXPECT_EQ(versions[2].evenement.apres, premiere.evenement.apres);
    EXPECT_TRUE(versions[2].evenement.motif.startsWith(QStringLiteral("Rétablissement de la version du ")));
}

// The removal of a trial result takes the pilot's race row: both are recorded, and the version that
// still holds him cannot be restored.
TEST_F(Historique, SuppressionEnregistreeEtVersionDUnPiloteRetireRefusee) {
    // Pilot 4's trial result is removed once a sheet exists, which also removes his race row.
    ASSERT_TRUE(EnregistrerTable(contexte, saisie()));
    ASSERT_TRUE(SupprimerSaisieEssai(base, invites, cle(), 4, true));

    const std::vector<VersionHistorique> essai = HistoriqueEssai(base, cle().IDEssais, 4);
    ASSERT_EQ(essai.size(), 1U);
    EXPECT_EQ(essai[0].evenement.genre, kGenreEssai);
    EXPECT_EQ(essai[0].evenement.apres, QString());
    // The deleted trial row keeps its values in the before JSON; pilot 4's trial total was 4.
    EXPECT_EQ(LignesDeJson(essai[0].evenement.avant).front().value(QStringLiteral("Total")).toInt(), 4);

    const std::vector<VersionHistorique> table = HistoriqueTable(base, idCircuit, 1);
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(table.back().evenement.genre, kGenreSuppression);
    EXPECT_EQ(table.back().evenement.resume, QStringLiteral("Pilote4 : retiré"));

    // These counts taken before the refused restore prove that it writes no history event and
    // changes no race row.
    const long long evenements = compter(QStringLiteral("Historique"));
    const QVariant classement = colonneCourse(1, QStringLiteral("Classement"));
    invites.messages.clear();
    // The oldest sheet version still seats pilot 4, who has left the table, so it is refused with
    // a single message.
    EXPECT_FALSE(RetablirVersionTable(contexte, feuilles().front()));
    ASSERT_EQ(invites.messages.size(), 1U);
    EXPECT_TRUE(invites.messages[0].texte.startsWith(QStringLiteral("Pilote4 n'est plus à la table 1")));
    EXPECT_EQ(compter(QStringLiteral("Historique")), evenements);
    EXPECT_EQ(colonneCourse(1, QStringLiteral("Classement")), classement);
}

TEST_F(Historique, ResultatDEssaiModifiePuisRetabli) {
    SaisieEssai s;
    ASSERT_TRUE(LireSaisieEssai(base, cle(), 2, &s));
    // The trial starts with Coups 20 and Total 2, as the first summary shows; two saves then make
    // two versions.
    s.Coups = QStringLiteral("25");
    s.Total = QStringLiteral("26");
    ASSERT_EQ(EnregistrerSaisieEssai(base, invites, cle(), 2, s, true), EnregistrementEssai::Enregistre);
    ASSERT_TRUE(LireSaisieEssai(base, cle(), 2, &s));
    s.Total = QStringLiteral("40");
    ASSERT_EQ(EnregistrerSaisieEssai(base, invites, cle(), 2, s, true), EnregistrementEssai::Enregistre);

    std::vector<VersionHistorique> versions = HistoriqueEssai(base, cle().IDEssais, 2);
    ASSERT_EQ(versions.size(), 2U);
    EXPECT_EQ(versions[0].evenement.resume, QStringLiteral("Pilote2 : Coups 20 → 25, Total 2 → 26"));
    // Restoring the first version brings the total from 40 back to 26 and adds a third version
    // with a reason.
    ASSERT_TRUE(RetablirVersionEssai(base, invites, cle(), versions[0]));
    EXPECT_EQ(valeur(QStringLiteral("SELECT Total FROM EssaisPilote WHERE IDPilote = 2")).toInt(), 26);
    versions = HistoriqueEssai(base, cle().IDEssais, 2);
    ASSERT_EQ(versions.size(), 3U);
    EXPECT_EQ(versions[2].evenement.resume, QStringLiteral("Pilote2 : Total 40 → 26"));
    EXPECT_FALSE(versions[2].evenement.motif.isEmpty());

    // A version that is a deletion holds nothing to save again.
    invites.messages.clear();
    // A copy with empty after rows stands for a deletion; restoring it shows one message and saves
    // nothing.
    VersionHistorique suppression = versions[0];
    suppression.evenement.apres.clear();
    EXPECT_FALSE(RetablirVersionEssai(base, invites, cle(), suppression));
    EXPECT_EQ(invites.messages.size(), 1U);
}

// Seating, the carry-over that moved points, and a new seating that clears the sheets are events.
TEST_F(Historique, PlacementEtReportDesEssais) {
    // Each tournament event is shown as genre/table; seating and carry-over are not tied to a
    // table, so they carry 0.
    const auto genres = [this]() {
        QStringList g;
        for (const VersionHistorique& v : HistoriqueTournoi(base, idTournoi)) {
            g << v.evenement.genre + u'/' + QString::number(v.evenement.table);
        }
        return g;
    };
    EXPECT_EQ(genres(), QStringList{QStringLiteral("Placement/0")});
    // With nothing to move, the carry-over records no event.
    ReporterPointsEssais(contexte);
    EXPECT_EQ(genres().size(), 1);  // nothing moved
    // Giving pilot 1 trial points makes the next carry-over move them, and it is recorded.
    executer(QStringLiteral("UPDATE EssaisPilote SET Points = 9 WHERE IDPilote = 1"));
    ReporterPointsEssais(contexte);
    EXPECT_EQ(genres().last(), kGenreReport + QStringLiteral("/0"));

    ASSERT_TRUE(EnregistrerTable(contexte, saisie()));
    invites.reponsesOuiNon = {true};
    fixerTables(2, 2);
    // mid(3) skips seating, carry-over and the sheet. Reseating with yes first records the
    // deletion of table 1's sheet, then the new seating.
    PlacerPilotes(contexte);
    EXPECT_EQ(genres().mid(3), (QStringList{QStringLiteral("Suppression/1"), QStringLiteral("Placement/0")}));
    EXPECT_EQ(HistoriqueTournoi(base, idTournoi).back().evenement.resume,
              QStringLiteral("4 pilotes placés sur 2 tables ; feuilles effacées : table 1"));
}

// A base made before the history opens with an empty one, given by the upgrade, and records.
TEST_F(Historique, BaseAnterieureMiseANiveau) {
    // Dropping the table makes the base look like one made before the history existed.
    executer(QStringLiteral("DROP TABLE Historique"));
    ASSERT_TRUE(HistoriqueAAjouter(base));
    // The upgrade recreates an empty history with its index and shows no message.
    MiseANiveauBase(base, invites, 1.3);
    EXPECT_TRUE(invites.messages.empty());
    EXPECT_FALSE(HistoriqueAAjouter(base));
    EXPECT_EQ(compter(QStringLiteral("Historique")), 0);
    ASSERT_TRUE(EnregistrerTable(contexte, saisie()));
    EXPECT_EQ(feuilles().size(), 1U);
    EXPECT_TRUE(
        base.existeLigne(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'IdxHistoriqueTable'")));
}

// A place and a retirement read as one result, the retirement in words.
TEST(HistoriqueTexte, UnAbandonSeDitEnToutesLettres) {
    // Builds one difference for pilot 7, "Tornade", for the given column and values.
    const auto d = [](const char* colonne, QVariant avant, QVariant apres) {
        return Difference{7, QStringLiteral("Tornade"), QString::fromLatin1(colonne), std::move(avant),
                          std::move(apres)};
    };
    // Retirement letters read as words: M Moteur, S Sortie, F Pneu/Frein, P Surplace; A gives the
    // word Abandon alone. A change of place and of retirement merges into one "Arrivée" item, with
    // other columns after it.
    const struct {
        std::vector<Difference> differences;
        const char* texte;
    } cas[] = {
        {{d("Classement", 0.0, 2.0)}, "Tornade : Arrivée — → 2"},
        {{d("Abandon", QString(), QStringLiteral("M")), d("Classement", 3.0, 0.0)},
         "Tornade : Arrivée 3 → Abandon — Moteur"},
        {{d("Abandon", QStringLiteral("M"), QStringLiteral("S"))},
         "Tornade : Arrivée Abandon — Moteur → Abandon — Sortie"},
        {{d("Abandon", QStringLiteral("A"), QString()), d("Classement", 0.0, 4.0), d("Total", 10.0, 12.0)},
         "Tornade : Arrivée Abandon → 4, Total 10 → 12"},
        {{d("Abandon", QStringLiteral("F"), QStringLiteral("P")), d("Total", 9.0, 8.0)},
         "Tornade : Arrivée Abandon — Pneu/Frein → Abandon — Surplace, Total 9 → 8"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(TexteDifferences(c.differences), QString::fromUtf8(c.texte));
    }

    // The version's table: no place shown as a dash, the retirement in words.
    VersionHistorique v;
    v.evenement.genre = kGenreFeuille;
    v.evenement.apres = LignesEnJson({{{QStringLiteral("IDPilote"), 7.0},
                                       {QStringLiteral("Pseudo"), QStringLiteral("Tornade")},
                                       {QStringLiteral("Classement"), 0.0},
                                       {QStringLiteral("Abandon"), QStringLiteral("M")}}});
    // The version's table shows place 0 as a dash and the retirement letter in words.
    const TableauVersion t = TableauDeVersion(v);
    ASSERT_EQ(t.cases.size(), 1U);
    const auto cellule = [&](const QString& entete) { return t.cases[0].value(t.entetes.indexOf(entete)); };
    EXPECT_EQ(cellule(QStringLiteral("Arrivée")), QStringLiteral("—"));
    EXPECT_EQ(cellule(QStringLiteral("Abandon")), QStringLiteral("Abandon — Moteur"));
}

// The rows come back from their JSON as they were, whatever the texts hold.
TEST(HistoriqueJson, LesLignesReviennentTellesQuelles) {
    // Quotes, a backslash, a newline, a tab, non-ASCII letters, a very small double and an empty
    // string must all survive the trip through JSON.
    const std::vector<LigneHistorique> lignes = {
        {{QStringLiteral("IDPilote"), 12.0},
         {QStringLiteral("Points"), 4.00016},
         {QStringLiteral("Pseudo"), QStringLiteral("Le \"Fou\" \\ d'Éric\n\t»")}},
        {{QStringLiteral("IDPilote"), 3.0},
         {QStringLiteral("PointsEssais"), 7e-12},
         {QStringLiteral("Abandon"), QString()}},
    };
    EXPECT_EQ(LignesDeJson(LignesEnJson(lignes)), lignes);
    // An empty list of rows gives an empty string, like the missing after rows of a deletion.
    EXPECT_EQ(LignesEnJson({}), QString());
}

// Reads one entry of a zip archive with libzip and returns empty bytes if the archive cannot be
// opened or the entry is missing.
QByteArray LireDansLePaquet(const QString& chemin, const char* nom) {
    int erreur = 0;
    zip_t* paquet = zip_open(QFile::encodeName(chemin).constData(), ZIP_RDONLY, &erreur);
    if (paquet == nullptr) {
        return {};
    }
    QByteArray xml;
    if (zip_file_t* f = zip_fopen(paquet, nom, 0)) {
        char tampon[4096];
        zip_int64_t lus = 0;
        // zip_fread returns 0 at the end and -1 on error, and either one stops the loop.
        while ((lus = zip_fread(f, tampon, sizeof tampon)) > 0) {
            xml.append(tampon, static_cast<qsizetype>(lus));
        }
        zip_fclose(f);
    }
    // The entry is closed before the archive that owns it.
    zip_close(paquet);
    return xml;
}

// The Velmo workbook's second sheet lists every change, one row each, in readable columns.
TEST_F(Historique, FeuilleHistoriqueDuDocumentVelmo) {
    SaisieTable t = saisie();
    ASSERT_TRUE(EnregistrerTable(contexte, t));
    t.sieges[0].classement = QStringLiteral("2");
    t.sieges[1].classement = QStringLiteral("1");
    // The second save swaps places 1 and 2, so the newest history line is a correction of pilot 1.
    ASSERT_TRUE(EnregistrerTable(contexte, t));

    const std::vector<LigneVelmo> lignes = LignesHistoriqueVelmo(base, idTournoi);
    ASSERT_EQ(lignes.size(), 3U);  // the seating, then two sheets
    const LigneVelmo& correction = lignes.back();
    // Row columns used here: 0 date, 2 workstation, 3 genre, 4 circuit, 5 table, 8 summary.
    EXPECT_EQ(correction[0].toDate(), QDate::currentDate());
    EXPECT_EQ(correction[2].toString(), base.poste());
    EXPECT_EQ(correction[3].toString(), kGenreFeuille);
    EXPECT_EQ(correction[4].toString(), QStringLiteral("Monaco"));
    EXPECT_EQ(correction[5].toDouble(), 1.0);
    EXPECT_TRUE(correction[8].toString().startsWith(QStringLiteral("Pilote1 : Arrivée 1 → 2")));

    const QString documents = QDir(dossier()).filePath(QStringLiteral("documents"));
    ASSERT_TRUE(QDir().mkpath(documents));
    // The export writes its workbook to the document folder named in the ini file, here a folder
    // under the test directory.
    ASSERT_TRUE(
        IniFile(contexte.CheminIni).ecrire(QStringLiteral("Chemin"), QStringLiteral("Document"), documents));
    const QString chemin = ExporterVelmo(contexte);
    ASSERT_FALSE(chemin.isEmpty());
    EXPECT_TRUE(LireDansLePaquet(chemin, "xl/workbook.xml").contains("name=\"Historique\""));
    const QByteArray feuille = LireDansLePaquet(chemin, "xl/worksheets/sheet2.xml");
    // Four rows: the header and the three history lines.
    EXPECT_EQ(feuille.count("<row "), 4);
    for (const QString& entete : EntetesHistoriqueVelmo()) {
        EXPECT_TRUE(feuille.contains(QByteArray(QByteArray(">") + entete.toUtf8() + "<")))
            << entete.toStdString();
    }
    EXPECT_TRUE(feuille.contains(QStringLiteral("Arrivée 1 → 2").toUtf8()));
}

}  // namespace
}  // namespace bolidor::test
