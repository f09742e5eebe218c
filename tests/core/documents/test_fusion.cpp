/*
 * Tests the merge entry point LancerFusion end to end, the templates shipped with the program and
 * the command-line wrapper. The fixture builds a templates folder holding Essai.dotx, with one
 * MERGEFIELD Nom, and Essai.txt, with the single record Zoé. It adds a documents folder where the
 * output Resultat.docx goes. Fixture tests cover accepted versions, a warning for each missing
 * input, refusal to overwrite a template, INCLUDETEXT finding detail documents, templates that
 * lost their merge type, and fields absent from the data. The shipped templates are checked
 * against the field lists of their data files, then printed in two passes: details first, then the
 * final document.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>
#include <set>

#include "chemins_sources.h"
#include "core/documents/fichier_fusion.h"
#include "core/documents/fusion.h"
#include "core/documents/ligne_commande.h"
#include "core/documents/modele_fusion.h"
#include "core/documents/moteur_fusion.h"
#include "core/platform/invites.h"
#include "docx_test.h"

namespace bolidor {
namespace {

using namespace bolidor::test;

QByteArray Lire(const QString& chemin) {
    QFile f(chemin);
    // A file that cannot be opened reads as empty bytes, so a missing output compares as empty
    // instead of failing here.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Ecrire(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    // ASSERT in a void helper returns only from the helper; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

class LancerFusionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(racine.path()).mkpath(QStringLiteral("maquettes")));
        ASSERT_TRUE(QDir(racine.path()).mkpath(QStringLiteral("documents")));
        OptionsDocx o;
        // This sets the template's merge type; the templates built without it show what happens
        // when it is missing.
        o.genre = QStringLiteral("formLetters");
        Ecrire(maquettes + QStringLiteral("/Essai.dotx"),
               Docx(Para(Simple(QStringLiteral("MERGEFIELD Nom"))), o));
        // One field and one record mean a successful merge yields the single line "Zoé".
        FichierFusion f({QStringLiteral("Nom")});
        f.ajouter({QStringLiteral("Zoé")});
        ASSERT_TRUE(f.ecrire(maquettes + QStringLiteral("/Essai.txt")));
    }

    bool lancer(const QString& base, const QString& version = QStringLiteral("w9.0"), bool fermer = true) {
        // The output base name is always Resultat. When fermer is false the finished document is
        // opened through invites, as the first test shows.
        return LancerFusion(invites, maquettes, documents, base, version, QStringLiteral("Resultat"), fermer);
    }
    QString resultat() const { return documents + QStringLiteral("/Resultat.docx"); }
    // A template of the hostile ones, with its data file, as Essai.
    void CopierHostile(const char* nom) {
        // This swaps in a pair from the test data under the fixture's name Essai, so
        // lancer("Essai") uses them.
        const QString source =
            QStringLiteral(BOLIDOR_TEST_DATA "/documents/hostiles/") + QString::fromUtf8(nom);
        Ecrire(maquettes + QStringLiteral("/Essai.dotx"), Lire(source + QStringLiteral(".dotx")));
        Ecrire(maquettes + QStringLiteral("/Essai.txt"), Lire(source + QStringLiteral(".txt")));
    }

    QTemporaryDir racine;
    // These are plain paths the tests may reassign to provoke a missing folder, and must restore
    // afterwards.
    QString maquettes = racine.filePath(QStringLiteral("maquettes"));
    QString documents = racine.filePath(QStringLiteral("documents"));
    InvitesScriptees invites;
};

TEST_F(LancerFusionTest, FusionneEtOuvreLeDocumentFinal) {
    const QByteArray avant = Lire(maquettes + QStringLiteral("/Essai.dotx"));
    for (const char* version : {"w8.0", "w9.0", "w10.0"}) {
        // With fermer true nothing is opened, so documentsOuverts stays empty across these three
        // runs.
        ASSERT_TRUE(lancer(QStringLiteral("Essai"), QString::fromUtf8(version), true)) << version;
    }
    EXPECT_TRUE(invites.documentsOuverts.isEmpty());
    ASSERT_TRUE(lancer(QStringLiteral("Essai"), QStringLiteral("w9.0"), false));
    EXPECT_EQ(invites.documentsOuverts, QStringList({resultat()}));
    EXPECT_TRUE(invites.messages.empty());
    EXPECT_EQ(Lignes(Lire(resultat())), QStringList({QStringLiteral("Zoé")}));
    // The template is only read.
    EXPECT_EQ(Lire(maquettes + QStringLiteral("/Essai.dotx")), avant);
}

TEST_F(LancerFusionTest, ModeleDocxAccepteLeDotxPrefere) {
    ASSERT_TRUE(
        QFile::rename(maquettes + QStringLiteral("/Essai.dotx"), maquettes + QStringLiteral("/Essai.docx")));
    ASSERT_TRUE(lancer(QStringLiteral("Essai")));
    Ecrire(maquettes + QStringLiteral("/Essai.dotx"), Docx(Para(Txt("dotx"))));
    // Once a .dotx of the same base exists, it is used over the .docx; the result holds "dotx".
    ASSERT_TRUE(lancer(QStringLiteral("Essai")));
    EXPECT_EQ(Lignes(Lire(resultat())), QStringList({"dotx"}));
}

TEST_F(LancerFusionTest, VersionInconnueNeFaitRien) {
    // Versions match exactly, so an empty string, w11.0, a capital W or a missing prefix each
    // return false with no message and no output.
    for (const char* version : {"", "w11.0", "W9.0", "9.0"}) {
        EXPECT_FALSE(lancer(QStringLiteral("Essai"), QString::fromUtf8(version), false)) << version;
    }
    EXPECT_TRUE(invites.messages.empty());
    EXPECT_TRUE(invites.documentsOuverts.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(resultat()));
}

TEST_F(LancerFusionTest, UnMessageClairPourChaqueManque) {
    struct Cas {
        const char* nom;
        std::function<void()> preparer;
        QString base;
        QString debutMessage;
    };
    const std::vector<Cas> cas = {
        {"dossier des maquettes", [&] { maquettes = racine.filePath(QStringLiteral("absent")); }, "Essai",
         QStringLiteral("Le dossier des maquettes est introuvable")},
        {"dossier des documents", [&] { documents = QString(); }, "Essai",
         QStringLiteral("Le dossier des documents est introuvable")},
        {"maquette", [] {}, "Autre", QStringLiteral("La maquette « Autre » est introuvable")},
        {"données", [&] { QFile::remove(maquettes + QStringLiteral("/Essai.txt")); }, "Essai",
         QStringLiteral("Le fichier de données de la fusion est introuvable")},
        {"trop d'enregistrements",
         [&] {
             QByteArray donnees("Nom\r\n");
             // This writes one record over kEnregistrementsMax, past the cap.
             for (int i = 0; i <= kEnregistrementsMax; ++i) {
                 donnees += "x\r\n";
             }
             Ecrire(maquettes + QStringLiteral("/Essai.txt"), donnees);
         },
         "Essai", QStringLiteral("Le fichier de données")},
        {"maquette qui n'est pas un document",
         [&] { Ecrire(maquettes + QStringLiteral("/Essai.dotx"), "pas un zip"); }, "Essai",
         QStringLiteral("La fusion de la maquette")},
        // Made to bring the program down: nested 200,000 deep, a part that inflates to 250 MB.
        {"maquette imbriquée sans fin", [&] { CopierHostile("imbrication_200000"); }, "Essai",
         QStringLiteral("La fusion de la maquette")},
        {"partie démesurée", [&] { CopierHostile("partie_250mo"); }, "Essai",
         QStringLiteral("La fusion de la maquette")},
    };
    for (const Cas& c : cas) {
        // SetUp runs again because the last case changed files. It writes through maquettes, which
        // is why the paths are restored at the end of the loop.
        SetUp();
        invites.messages.clear();
        const QString m = maquettes;
        const QString d = documents;
        c.preparer();
        // This reads from the saved path m, so the real template is checked as unchanged even when
        // maquettes points elsewhere.
        const QByteArray avant = Lire(m + QStringLiteral("/Essai.dotx"));
        EXPECT_FALSE(lancer(c.base, QStringLiteral("w9.0"), false)) << c.nom;
        ASSERT_EQ(invites.messages.size(), 1u) << c.nom;
        EXPECT_EQ(invites.messages[0].titre, QStringLiteral("Attention"));
        EXPECT_TRUE(invites.messages[0].texte.startsWith(c.debutMessage))
            << invites.messages[0].texte.toStdString();
        EXPECT_TRUE(invites.documentsOuverts.isEmpty()) << c.nom;
        EXPECT_FALSE(QFileInfo::exists(resultat())) << c.nom;
        EXPECT_EQ(Lire(m + QStringLiteral("/Essai.dotx")), avant) << c.nom;
        maquettes = m;
        documents = d;
    }
}

TEST_F(LancerFusionTest, LeDocumentNeRemplaceJamaisSaMaquette) {
    // One folder for templates and documents, and a document named like its .docx template.
    ASSERT_TRUE(
        QFile::copy(maquettes + QStringLiteral("/Essai.dotx"), maquettes + QStringLiteral("/Page.docx")));
    ASSERT_TRUE(
        QFile::copy(maquettes + QStringLiteral("/Essai.txt"), maquettes + QStringLiteral("/Page.txt")));
    const QByteArray avant = Lire(maquettes + QStringLiteral("/Page.docx"));
    // The template is Page.docx, with no .dotx, in the same folder as the output. An output named
    // Page would overwrite it, so the run is refused with a warning and the template's bytes stay
    // the same.
    EXPECT_FALSE(LancerFusion(invites, maquettes, maquettes, "Page", "w9.0", "Page", false));
    ASSERT_EQ(invites.messages.size(), 1u);
    EXPECT_TRUE(invites.messages[0].texte.startsWith(QStringLiteral("Le document")))
        << invites.messages[0].texte.toStdString();
    EXPECT_TRUE(invites.documentsOuverts.isEmpty());
    EXPECT_EQ(Lire(maquettes + QStringLiteral("/Page.docx")), avant);
    // Another document name in the same folder merges as usual.
    EXPECT_TRUE(LancerFusion(invites, maquettes, maquettes, "Page", "w9.0", "Resultat", true));
    EXPECT_EQ(Lignes(Lire(maquettes + QStringLiteral("/Resultat.docx"))),
              QStringList({QStringLiteral("Zoé")}));
    EXPECT_EQ(Lire(maquettes + QStringLiteral("/Page.docx")), avant);
}

TEST_F(LancerFusionTest, UneMaquetteDeClubTrouveLeDetailDansLeSousDossierDesFusions) {
    // The detail document where a print now puts it.
    const QString sousDossier = DossierFichiersFusion(documents);
    ASSERT_TRUE(QDir().mkpath(sousDossier));
    // The Final template then includes the detail either by the bare old name "Fusion.doc" or by
    // its full path in the documents folder. Both must resolve to the detail in the subfolder.
    ASSERT_TRUE(LancerFusion(invites, maquettes, sousDossier, "Essai", "w9.0", "Fusion", true));
    FichierFusion f({QStringLiteral("Titre")});
    f.ajouter({QStringLiteral("Classement")});
    // Final.txt has one record, so the include appears once. The result is the detail's single
    // line, Zoé, and the Titre field is never used.
    ASSERT_TRUE(f.ecrire(maquettes + QStringLiteral("/Final.txt")));
    OptionsDocx o;
    o.genre = QStringLiteral("formLetters");
    // A club's final template that names it where it used to lie: by its old bare name, or by its
    // full path in the documents folder.
    for (const QString& chemin :
         QStringList{QStringLiteral("Fusion.doc"), documents + QStringLiteral("/Fusion.docx")}) {
        SCOPED_TRACE(chemin.toStdString());
        Ecrire(maquettes + QStringLiteral("/Final.dotx"),
               Docx(Para(Complexe(QStringLiteral("INCLUDETEXT \"%1\"").arg(chemin))), o));
        ASSERT_TRUE(LancerFusion(invites, maquettes, documents, "Final", "w9.0", "Resultat", true));
        EXPECT_EQ(Lignes(Lire(resultat())), QStringList({QStringLiteral("Zoé")}));
    }
    EXPECT_TRUE(invites.messages.empty());
}

TEST_F(LancerFusionTest, MaquetteReenregistreeSansTypeDeFusion) {
    // Re-saved by LibreOffice: the merge type is gone. A shipped name takes the shipped type back;
    // another name gets one message saying what to do, and no document.
    FichierFusion donnees({QStringLiteral("Nom")});
    for (const char* nom : {"Alpha", "Bravo", "Charlie"}) {
        donnees.ajouter({QString::fromUtf8(nom)});
    }
    for (const QString& base : {QStringLiteral("EssaisFusion"), QStringLiteral("MaListe")}) {
        // Without the formLetters option, these templates carry no merge type.
        Ecrire(maquettes + u'/' + base + QStringLiteral(".docx"),
               Docx(Para(Simple(QStringLiteral("MERGEFIELD Nom")))));
        ASSERT_TRUE(donnees.ecrire(maquettes + u'/' + base + QStringLiteral(".txt")));
    }
    // EssaisFusion is a shipped name, so its type is restored and all three records merge.
    ASSERT_TRUE(lancer(QStringLiteral("EssaisFusion")));
    EXPECT_EQ(Lignes(Lire(resultat())), QStringList({"Alpha", "Bravo", "Charlie"}));
    EXPECT_TRUE(invites.messages.empty());
    // Removing the output first means the absence check below shows MaListe wrote nothing.
    QFile::remove(resultat());
    EXPECT_FALSE(lancer(QStringLiteral("MaListe")));
    ASSERT_EQ(invites.messages.size(), 1u);
    EXPECT_TRUE(invites.messages[0].texte.contains(QStringLiteral("MaListe.docx")));
    EXPECT_TRUE(invites.messages[0].texte.contains(QStringLiteral("type de fusion")));
    EXPECT_FALSE(QFileInfo::exists(resultat()));
}

TEST_F(LancerFusionTest, ChampsAbsentsDitsUneFois) {
    OptionsDocx o;
    o.genre = QStringLiteral("formLetters");
    Ecrire(maquettes + QStringLiteral("/Essai.dotx"),
           Docx(Para(Simple(QStringLiteral("MERGEFIELD Nom")) + Simple(QStringLiteral("MERGEFIELD Club")) +
                     Simple(QStringLiteral("MERGEFIELD Ville"))),
                o));
    // A print merges the same template once per table: one message in all.
    for (int table = 0; table < 3; ++table) {
        ASSERT_TRUE(lancer(QStringLiteral("Essai")));
    }
    EXPECT_EQ(Lignes(Lire(resultat())), QStringList({QStringLiteral("Zoé")}));
    // The three runs share one invites, and only one warning comes out. It lists the missing
    // fields in template order.
    ASSERT_EQ(invites.messages.size(), 1u);
    EXPECT_TRUE(invites.messages[0].texte.contains(QStringLiteral("« Club », « Ville »")))
        << invites.messages[0].texte.toStdString();
}

// The field names each shipped template must use: those of the data files the printing windows write.
const std::map<QString, QStringList> kChampsDesMaquettes = {
    {"EssaisFusion",
     {"Classement", "Pseudo", "Ecurie", "Total", "Temps", "Coups", "Erreurs", QStringLiteral("Pénalités"),
      "Points"}},
    {"ResultatEssais", {"NomTournoi", "Annee", "NomCircuit", "NumEssais", "Resultats"}},
    {"TableEssaisFusion", {"Numero", "Pilote", QStringLiteral("Tête de série")}},
    {"TableEssais",
     {"NomTournoi", "Annee", "NomCircuit", QStringLiteral("Séance"), "Table", "Resultats",
      "AdresseResultats"}},
    {"CourseFusion",
     {"Classement", "Pilote", QStringLiteral("Tête de série"), "Points", "Points Pilote", "Points Ecurie",
      "Pactole", "Ecurie"}},
    {"Tables", {"NomTournoi", "Annee", "NomCircuit", "Table", "Resultats", "AdresseResultats"}},
    {"ClassementPiloteFusion",
     {"Classement", "Pseudo", "Numero", "Tete de serie", "Classements Annexes", "Points", "Ecurie"}},
    {"ClassementEcurieFusion", {"Classement", "Ecurie", "Points"}},
    {"Classement", {"NomTournoi", "Annee", "NomCircuit", "Resultats"}},
    {"ClassementEcurie", {"NomTournoi", "Annee", "NomCircuit", "Resultats"}},
};

std::set<QString> ChampsUtilises(const QByteArray& maquette) {
    std::set<QString> noms;
    pugi::xml_document d;
    // The template's body is taken from its word/document.xml. If it fails to parse, the empty set
    // returned will not match the expected fields.
    if (!ChargerXml(Partie(maquette, QStringLiteral("word/document.xml")), d)) {
        return noms;
    }
    ModeleFusion modele;
    modele.preparer(d.document_element().child("w:body"));
    for (const ChampModele& c : modele.champs()) {
        // Only merge fields count, with names normalised as the data lookup does. This way
        // "Pénalités" and the template's spelling compare equal.
        if (c.genre == GenreChamp::Fusion) {
            noms.insert(DonneesFusion::NomNormalise(c.instruction.argument));
        }
    }
    return noms;
}

TEST(MaquettesLivrees, UtilisentLesChampsDesFichiersDeDonnees) {
    const QDir dist(QStringLiteral(BOLIDOR_TEMPLATES_SOURCE_DIR "/dist"));
    for (const auto& [base, champs] : kChampsDesMaquettes) {
        std::set<QString> attendus;
        for (const QString& c : champs) {
            attendus.insert(DonneesFusion::NomNormalise(c));
        }
        const QByteArray maquette = Lire(dist.filePath(base + QStringLiteral(".dotx")));
        EXPECT_EQ(ChampsUtilises(maquette), attendus) << base.toStdString();
        // A re-saved copy that lost its merge type gets back the one it was shipped with.
        const QByteArray reglages = Partie(maquette, QStringLiteral("word/settings.xml"));
        // A template must be a catalogue exactly when its settings declare catalog once, and
        // GenreMaquetteLivree must agree.
        EXPECT_EQ(Compter(reglages, "w:mainDocumentType w:val=\"catalog\"") == 1,
                  GenreMaquetteLivree(base) == GenreFusion::Catalogue)
            << base.toStdString();
        // Every shipped name maps to some type, so a re-saved copy can always get its type back.
        EXPECT_NE(GenreMaquetteLivree(base), GenreFusion::Aucun) << base.toStdString();
        // The sample data used to look at the documents has the same fields.
        DonneesFusion exemple;
        ASSERT_TRUE(FichierFusion::Lire(
            QStringLiteral(BOLIDOR_TEST_DATA "/documents/exemples/") + base + QStringLiteral(".txt"),
            &exemple));
        for (const QString& c : champs) {
            // Each sample data file must hold every field its template uses.
            EXPECT_GE(exemple.indexChamp(c), 0) << base.toStdString() << " " << c.toStdString();
        }
    }
}

TEST(MaquettesLivrees, ImpressionEnDeuxTemps) {
    QTemporaryDir racine;
    const QString maquettes = racine.filePath(QStringLiteral("maquettes"));
    const QString documents = racine.filePath(QStringLiteral("documents"));
    ASSERT_TRUE(QDir().mkpath(maquettes) && QDir().mkpath(documents));
    const QDir dist(QStringLiteral(BOLIDOR_TEMPLATES_SOURCE_DIR "/dist"));
    const QDir exemples(QStringLiteral(BOLIDOR_TEST_DATA "/documents/exemples"));
    for (const auto& [base, champs] : kChampsDesMaquettes) {
        ASSERT_TRUE(
            QFile::copy(dist.filePath(base + QStringLiteral(".dotx")), maquettes + u'/' + base + ".dotx"));
        ASSERT_TRUE(
            QFile::copy(exemples.filePath(base + QStringLiteral(".txt")), maquettes + u'/' + base + ".txt"));
    }
    struct Cas {
        // The detail template is merged once for each name in details, then the final template is
        // merged into document.
        QString detail, final, document;
        QStringList details;  // detail documents named by the final data
        QString attendu;      // a text of the detail data that must reach the final document
    };
    const std::vector<Cas> cas = {
        {"EssaisFusion", "ResultatEssais", "ClassementEssais", {"Fusion"}, QStringLiteral("L´Éclair")},
        {"TableEssaisFusion",
         "TableEssais",
         "TableEssais",
         {"TableEssaisFusion1", "TableEssaisFusion2", "TableEssaisFusion3"},
         QStringLiteral("Maëlle GT")},
        {"CourseFusion", "Tables", "TableCourse", {"CourseFusion1", "CourseFusion2"}, "30"},
        {"ClassementPiloteFusion", "Classement", "donnees", {"Fusion"}, QStringLiteral("Cœur de Lion 3")},
        {"ClassementEcurieFusion",
         "ClassementEcurie",
         "donnees",
         {"Fusion"},
         QStringLiteral("Équipe Niçoise")},
    };
    InvitesScriptees invites;
    for (const Cas& c : cas) {
        for (const QString& d : c.details) {
            // Detail merges pass fermer true, so only the five final merges open a document.
            ASSERT_TRUE(LancerFusion(invites, maquettes, documents, c.detail, "w9.0", d, true));
        }
        ASSERT_TRUE(LancerFusion(invites, maquettes, documents, c.final, "w9.0", c.document, false));
        const QByteArray final = Lire(documents + u'/' + c.document + QStringLiteral(".docx"));
        const QStringList lignes = Lignes(final);
        // The detail text must appear once per detail document included.
        EXPECT_EQ(lignes.count(c.attendu), c.details.size()) << c.final.toStdString();
        const QByteArray xml = Partie(final, QStringLiteral("word/document.xml"));
        // No field code is left unresolved, and no error text appears.
        EXPECT_EQ(Compter(xml, "MERGEFIELD"), 0) << c.final.toStdString();
        EXPECT_EQ(Compter(xml, "INCLUDETEXT"), 0) << c.final.toStdString();
        EXPECT_EQ(Compter(xml, "Erreur !"), 0) << c.final.toStdString();
        // One page (section) per record of the final data file.
        EXPECT_EQ(Compter(xml, "<w:sectPr"), c.details.size()) << c.final.toStdString();
    }
    EXPECT_TRUE(invites.messages.empty());
    EXPECT_EQ(invites.documentsOuverts.size(), 5);
}

TEST(FusionLigneCommande, CodesDeSortie) {
    QTemporaryDir dossier;
    const QString d = dossier.path();
    Ecrire(d + QStringLiteral("/B.dotx"), Docx(Para(Simple(QStringLiteral("MERGEFIELD A")))));
    Ecrire(d + QStringLiteral("/B.txt"), "A\r\nvaleur\r\n");
    struct Cas {
        QStringList arguments;
        int code;
    };
    const std::vector<Cas> cas = {
        {{}, 2},
        {{"B"}, 2},
        {{"B", "D", "E"}, 2},
        {{"B", "D", "--inconnue"}, 2},
        {{"B", "D", "--maquettes"}, 2},
        {{"Absent", "D", "--maquettes", d, "--documents", d}, 1},
        {{"B", "D", "--maquettes", d, "--documents", d + "/absent"}, 1},
        {{"B", "D", "--maquettes", d, "--documents", d}, 0},
    };
    for (const Cas& c : cas) {
        InvitesScriptees invites;
        EXPECT_EQ(ExecuterFusionLigneCommande(c.arguments, invites), c.code)
            << c.arguments.join(' ').toStdString();
        EXPECT_EQ(invites.messages.size(), c.code == 1 ? 1u : 0u) << c.arguments.join(' ').toStdString();
    }
    // Only the successful run writes D.docx, and it holds the data's one record.
    EXPECT_EQ(Lignes(Lire(d + QStringLiteral("/D.docx"))), QStringList({"valeur"}));
}

}  // namespace
}  // namespace bolidor
