/*
 * Tests the tab-separated merge data file in both directions. Records go in through ajouter and
 * come out as bytes through contenu, or to disk through ecrire and enregistrer. Reading goes
 * through Lire for a path or Analyser for bytes, and both fill a DonneesFusion. The cases pin the
 * byte encoding of values and a round trip through disk. They also cover tolerance of malformed
 * lines, the record cap and case- and underscore-insensitive field lookup.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/documents/fichier_fusion.h"
#include "core/platform/invites.h"

namespace bolidor {
namespace {

// This builds raw bytes from ints so the expected lines can hold single non-ASCII bytes without
// passing through a text encoding. char(v) keeps only the low 8 bits.
QByteArray Octets(std::initializer_list<int> valeurs) {
    QByteArray b;
    for (int v : valeurs) {
        b.append(char(v));
    }
    return b;
}

// Each case lists the values given to ajouter and the exact bytes expected after the header.
struct CasEcriture {
    const char* nom;
    std::vector<ValeurFusion> valeurs;
    QByteArray ligne;  // the record's line, CR LF included
};

TEST(FichierFusion, EcritLesLignesSelonLesRegles) {
    // These cases show the encoding rules. A number is written padded, with a leading space in
    // place of a plus sign and a trailing space: 1 becomes " 1 ". Digit text stays bare. A tab
    // inside a value becomes one space, and CR and LF each become a space, so "c\r\nd" gives "c
    // d". A character outside the code page becomes "?", and the emoji gives one "?" though it is
    // two UTF-16 units. Empty values still keep their tab.
    const std::vector<CasEcriture> cas = {
        {"nombre nu", {ValeurFusion::Nombre(1), "Zoé"}, " 1 \tZo" + Octets({0xE9}) + "\r\n"},
        {"nombre négatif", {ValeurFusion::Nombre(-3), "x"}, "-3 \tx\r\n"},
        {"texte de chiffres", {"12", "1'05''03"}, "12\t1'05''03\r\n"},
        // The acute accent the base keeps for an apostrophe prints as the typographic one; a path
        // keeps it, to name its file.
        {"apostrophe stockée et œ",
         {QStringLiteral("L´Éclair"), QStringLiteral("Cœur")},
         "L" + Octets({0x92, 0xC9}) + "clair\tC" + Octets({0x9C}) + "ur\r\n"},
        {"chemin",
         {ValeurFusion::Chemin(QStringLiteral("D´HIVER")), "x"},
         "D" + Octets({0xB4}) + "HIVER\tx\r\n"},
        {"hors de la page de code", {QStringLiteral("→ ok"), QStringLiteral("a😀b")}, "? ok\ta?b\r\n"},
        {"tabulation et fin de ligne", {QStringLiteral("a\tb"), QStringLiteral("c\r\nd")}, "a b\tc  d\r\n"},
        {"valeurs vides", {"", ""}, "\t\r\n"},
    };
    for (const CasEcriture& c : cas) {
        // A fresh two-field file per case makes contenu exactly the header line plus this one
        // record.
        FichierFusion f({QStringLiteral("A"), QStringLiteral("B")});
        f.ajouter(c.valeurs);
        EXPECT_EQ(f.contenu(), QByteArray("A\tB\r\n") + c.ligne) << c.nom;
    }
}

TEST(FichierFusion, AllerRetourParUnFichier) {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("EssaisFusion.txt"));
    FichierFusion f({QStringLiteral("Classement"), QStringLiteral("Pseudo"), QStringLiteral("Pénalités")});
    // Read back, the stored acute accent comes out as the typographic apostrophe. The accented
    // capitals and € survive unchanged.
    f.ajouter({ValeurFusion::Nombre(1), QStringLiteral("L´Éclair à Noël"), QStringLiteral("ÀÂÇÈÊËÎÏÔÙÛÜŸ€")});
    f.ajouter({ValeurFusion::Nombre(2), QStringLiteral("Maëlle"), QString()});
    ASSERT_TRUE(f.ecrire(chemin));
    // An existing file is replaced.
    ASSERT_TRUE(f.ecrire(chemin));

    DonneesFusion d;
    ASSERT_TRUE(FichierFusion::Lire(chemin, &d));
    EXPECT_EQ(d.champs, QStringList({"Classement", "Pseudo", QStringLiteral("Pénalités")}));
    ASSERT_EQ(d.enregistrements.size(), 2u);
    EXPECT_EQ(d.enregistrements[0],
              QStringList({"1", QStringLiteral("L’Éclair à Noël"), QStringLiteral("ÀÂÇÈÊËÎÏÔÙÛÜŸ€")}));
    EXPECT_EQ(d.enregistrements[1], QStringList({"2", QStringLiteral("Maëlle"), ""}));
    EXPECT_EQ(d.lignesIrregulieres, 0);

    EXPECT_FALSE(FichierFusion::Lire(dossier.filePath(QStringLiteral("absent.txt")), &d));
    InvitesScriptees invites;
    // enregistrer joins the folder and base name, adds .txt, and writes the same bytes as contenu.
    EXPECT_TRUE(f.enregistrer(dossier.path(), QStringLiteral("Autre"), invites));
    QFile autre(dossier.filePath(QStringLiteral("Autre.txt")));
    ASSERT_TRUE(autre.open(QIODevice::ReadOnly));
    EXPECT_EQ(autre.readAll(), f.contenu());
    // Writing into a missing folder fails, and enregistrer reports it through invites once. ecrire
    // instead fills its error string.
    EXPECT_FALSE(f.enregistrer(dossier.filePath(QStringLiteral("absent")), QStringLiteral("Autre"), invites));
    ASSERT_EQ(invites.messages.size(), 1u);
    EXPECT_TRUE(
        invites.messages[0].texte.startsWith(QStringLiteral("Le fichier de données de la fusion ne peut")));
    QString erreur;
    EXPECT_FALSE(f.ecrire(dossier.filePath(QStringLiteral("absent/x.txt")), &erreur));
    EXPECT_FALSE(erreur.isEmpty());
}

struct CasLecture {
    const char* nom;
    QByteArray octets;
    QStringList champs;
    std::vector<QStringList> enregistrements;
    int irregulieres;
};

TEST(FichierFusion, LitLesFichiersImparfaits) {
    // These cases show the parsing rules. A short line is padded with empty values and a long one
    // truncated, and both count as irregular. LF, CR and a final line with no end all close a
    // record. Blank or whitespace-only lines are skipped and not counted. With a BOM the bytes are
    // read as UTF-8. Spaces around a value are trimmed but inner ones are kept.
    const std::vector<CasLecture> cas = {
        {"vide", "", {}, {}, 0},
        {"entête seule", "A\tB\r\n", {"A", "B"}, {}, 0},
        {"ligne courte complétée", "A\tB\tC\r\n1\r\n", {"A", "B", "C"}, {{"1", "", ""}}, 1},
        {"ligne longue coupée", "A\tB\r\n1\t2\t3\t4\r\n", {"A", "B"}, {{"1", "2"}}, 1},
        {"fins de ligne LF et CR", "A\tB\n1\t2\r3\t4", {"A", "B"}, {{"1", "2"}, {"3", "4"}}, 0},
        {"lignes vides sautées", "A\r\n\r\n1\r\n  \r\n2\r\n\r\n", {"A"}, {{"1"}, {"2"}}, 0},
        {"UTF-8 avec BOM",
         "\xEF\xBB\xBF"
         "A\r\n\xC3\xA9t\xC3\xA9\r\n",
         {"A"},
         {{QStringLiteral("été")}},
         0},
        {"blancs autour des valeurs", " A \t B\r\n 7 \t x y \r\n", {"A", "B"}, {{"7", "x y"}}, 0},
    };
    for (const CasLecture& c : cas) {
        const DonneesFusion d = FichierFusion::Analyser(c.octets);
        EXPECT_EQ(d.champs, c.champs) << c.nom;
        EXPECT_EQ(d.enregistrements, c.enregistrements) << c.nom;
        EXPECT_EQ(d.lignesIrregulieres, c.irregulieres) << c.nom;
    }
}

TEST(FichierFusion, LectureBornee) {
    QByteArray octets("Nom\r\n");
    // The loop runs from 0 through kEnregistrementsMax inclusive, so it builds one record more
    // than the cap.
    for (int i = 0; i <= kEnregistrementsMax; ++i) {
        octets += "x\r\n";
    }
    const DonneesFusion trop = FichierFusion::Analyser(octets);
    // The extra record is dropped and flagged. After chop(3) removes one "x\r\n", exactly
    // kEnregistrementsMax remain and nothing is flagged, so the cap itself is allowed.
    EXPECT_TRUE(trop.tropDEnregistrements);
    EXPECT_EQ(trop.enregistrements.size(), size_t(kEnregistrementsMax));
    octets.chop(3);
    EXPECT_FALSE(FichierFusion::Analyser(octets).tropDEnregistrements);
}

TEST(FichierFusion, ChampsTrouvesSansCasseNiSouligne) {
    DonneesFusion d;
    d.champs = QStringList({"Classement", QStringLiteral("Tête de série"), QStringLiteral("Pénalités")});
    // Case is ignored, accented letters included, and an underscore matches a space. Accents still
    // matter, though: "Penalites" finds nothing, and neither does an empty name.
    EXPECT_EQ(d.indexChamp(QStringLiteral("CLASSEMENT")), 0);
    EXPECT_EQ(d.indexChamp(QStringLiteral("tête_de_série")), 1);
    EXPECT_EQ(d.indexChamp(QStringLiteral("PÉNALITÉS")), 2);
    EXPECT_EQ(d.indexChamp(QStringLiteral("Penalites")), -1);
    EXPECT_EQ(d.indexChamp(QString()), -1);
}

}  // namespace
}  // namespace bolidor
