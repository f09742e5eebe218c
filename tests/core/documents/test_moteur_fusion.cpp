/*
 * Tests FusionnerDocx, which merges a Word template with a table of records, on small packages
 * built by the docx_test helpers (Docx, Para, Simple, Complexe, Tableau) and read back through
 * Lignes, Partie and Compter. Each test builds a body, merges it with kPilotes, kAlpha or its own
 * data, then checks either the text of the result's paragraphs or how often a string appears in a
 * part of the output package. The only state shared between tests is the constant data sets.
 * Inclusions reach files only through the chargeur callback in OptionsFusion, so every test
 * supplies its own bytes.
 */
#include <gtest/gtest.h>

#include <QHash>

#include "core/documents/moteur_fusion.h"
#include "docx_test.h"

namespace bolidor {
namespace {

using namespace bolidor::test;

// Three records. Bravo has an empty seed and Vide is empty in every record, so a field on Vide
// always merges to nothing.
const DonneesFusion kPilotes = Donnees({"Nom", QStringLiteral("Tête de série"), "Vide"},
                                       {{"Alpha", "1", ""}, {"Bravo", "", ""}, {"Charlie", "3", ""}});
// One record: a plain document (no merge type) shows it as a letter would.
const DonneesFusion kAlpha = Donnees({"Nom", QStringLiteral("Tête de série"), "Vide"}, {{"Alpha", "1", ""}});

// With the default empty genre the template carries no merge type, so callers pass one record
// (kAlpha) or none. The helper checks success without stopping the test, then returns one string
// per paragraph.
QStringList Fusionner(const QString& corps, const DonneesFusion& donnees, const QString& genre = {}) {
    OptionsDocx o;
    o.genre = genre;
    const ResultatFusion r = FusionnerDocx(Docx(corps, o), donnees);
    EXPECT_TRUE(r.reussi()) << r.erreur.toStdString();
    return Lignes(r.document);
}

// One paragraph to merge and the text it must give for kAlpha, the only record used with this
// struct.
struct CasChamp {
    const char* nom;
    QString paragraphe;
    QString attendu;  // for the first record
};

// Covers the field syntax MERGEFIELD accepts. Names match without regard to case, and an
// underscore stands for a space, so Tête_de_série finds "Tête de série". The \b text is left out
// when the value is empty. In the last case, the name is built from the instruction text plus the
// nested field's result: " MERGEFIELD " + "" (Vide, replacing the stale "z") + "Nom " gives
// MERGEFIELD Nom, hence Alpha.
TEST(MoteurFusion, ChampsSimplesEtComplexes) {
    const std::vector<CasChamp> cas = {
        {"simple", Simple(QStringLiteral(" MERGEFIELD Nom ")), "Alpha"},
        {"complexe coupé",
         Txt("[") + Complexe(QStringLiteral(" MERGEFIELD  Nom \\* MERGEFORMAT ")) + Txt("]"), "[Alpha]"},
        {"casse du nom", Simple(QStringLiteral("mergefield NOM")), "Alpha"},
        {"nom Word avec soulignés", Complexe(QStringLiteral(" MERGEFIELD Tête_de_série ")), "1"},
        {"nom entre guillemets", Simple(QStringLiteral("MERGEFIELD \"Tête de série\"")), "1"},
        {"textes avant et après", Complexe(QStringLiteral(" MERGEFIELD Nom \\b \"(\" \\f \")\" ")),
         "(Alpha)"},
        {"avant et après d'une valeur vide",
         Txt("x") + Complexe(QStringLiteral(" MERGEFIELD Vide \\b \"(\" ")), "x"},
        {"majuscules", Simple(QStringLiteral("MERGEFIELD Nom \\* Upper")), "ALPHA"},
        {"champ absent des données", Txt("a") + Simple(QStringLiteral("MERGEFIELD Inconnu")) + Txt("b"),
         "ab"},
        {"numéro d'enregistrement", Simple(QStringLiteral("MERGEREC")), "1"},
        {"champ étranger laissé", Simple(QStringLiteral("PAGE"), QStringLiteral("7")), "7"},
        {"nom tiré d'un champ imbriqué",
         Debut() + Instr(QStringLiteral(" MERGEFIELD ")) +
             Complexe(QStringLiteral(" MERGEFIELD Vide "), "z") + Instr(QStringLiteral("Nom ")) + Separe() +
             Txt("old") + Fin(),
         "Alpha"},
    };
    // Each case is merged on its own against kAlpha, so the expected text is for record 1 only.
    for (const CasChamp& c : cas) {
        const QStringList lignes = Fusionner(Para(c.paragraphe), kAlpha);
        EXPECT_EQ(lignes, QStringList({c.attendu})) << c.nom;
    }
}

TEST(MoteurFusion, ValeursQueXmlNePeutPasPorter) {
    // A data file edited by hand may carry control characters; written as they stand, they make a
    // document that no word processor opens.
    struct Cas {
        const char* nom;
        QString valeur;
        QString attendu;
    };
    // Control characters become spaces, while noncharacters and lone surrogates become '?'. A
    // complete surrogate pair is a valid character and passes unchanged.
    const std::vector<Cas> cas = {
        {"caractères de contrôle", QStringLiteral("A\u0001B\u000BC\u000CD"), QStringLiteral("A B C D")},
        {"non-caractères", QStringLiteral("E\uFFFEF\uFFFF"), QStringLiteral("E?F?")},
        {"demi-paire isolée", QStringLiteral("G") + QChar(0xD800) + QStringLiteral("H"),
         QStringLiteral("G?H")},
        {"paire complète gardée", QStringLiteral("I😀J"), QStringLiteral("I😀J")},
    };
    for (const Cas& c : cas) {
        const ResultatFusion r = FusionnerDocx(Docx(Para(Simple(QStringLiteral("MERGEFIELD Nom")))),
                                               Donnees({"Nom"}, {{c.valeur}}));
        ASSERT_TRUE(r.reussi()) << c.nom;
        EXPECT_EQ(Lignes(r.document), QStringList({c.attendu})) << c.nom;
        // Replacing the characters with references would not help, because XML 1.0 forbids
        // references to these code points too. The check makes sure they were replaced, not
        // escaped.
        EXPECT_EQ(Compter(Partie(r.document, QStringLiteral("word/document.xml")), "&#"), 0) << c.nom;
    }
}

// Letters and labels give one copy of the body per record. A catalogue repeats the content within
// a single section.
TEST(MoteurFusion, LettresCatalogueOuPremierEnregistrement) {
    struct Cas {
        QString genre;
        QStringList lignes;
        int sections;  // section breaks between copies
    };
    const std::vector<Cas> cas = {
        {QStringLiteral("formLetters"), {"Alpha", "Bravo", "Charlie"}, 2},
        {QStringLiteral("mailingLabels"), {"Alpha", "Bravo", "Charlie"}, 2},
        {QStringLiteral("catalog"), {"Alpha", "Bravo", "Charlie"}, 0},
    };
    for (const Cas& c : cas) {
        OptionsDocx o;
        o.genre = c.genre;
        const ResultatFusion r =
            FusionnerDocx(Docx(Para(Simple(QStringLiteral("MERGEFIELD Nom"))), o), kPilotes);
        ASSERT_TRUE(r.reussi());
        EXPECT_EQ(Lignes(r.document), c.lignes) << c.genre.toStdString();
        const QByteArray xml = Partie(r.document, QStringLiteral("word/document.xml"));
        // The body keeps its own section properties; each break between copies adds one.
        EXPECT_EQ(Compter(xml, "<w:sectPr"), c.sections + 1) << c.genre.toStdString();
    }
    // No record: nothing for letters and catalogues, empty fields for a plain document.
    const DonneesFusion aucun = Donnees({"Nom"}, {});
    // A catalogue with no record leaves one empty paragraph. A document with no merge type keeps
    // its text and fills the field with nothing.
    EXPECT_EQ(Fusionner(Para(Txt("T ") + Simple(QStringLiteral("MERGEFIELD Nom"))), aucun, "catalog"),
              QStringList({""}));
    EXPECT_EQ(Fusionner(Para(Txt("T ") + Simple(QStringLiteral("MERGEFIELD Nom"))), aucun),
              QStringList({"T "}));
}

// In a catalogue made of a table, the header row appears once at the top, followed by one row per
// record, all inside a single w:tbl.
TEST(MoteurFusion, CatalogueEnTableauUneSeuleLigneDEntete) {
    const QString corps =
        Tableau({Txt("Pilote"), Simple(QStringLiteral("MERGEFIELD Nom"))}, true) + Para(QString());
    OptionsDocx o;
    o.genre = QStringLiteral("catalog");
    const ResultatFusion r = FusionnerDocx(Docx(corps, o), kPilotes);
    ASSERT_TRUE(r.reussi());
    const QByteArray xml = Partie(r.document, QStringLiteral("word/document.xml"));
    EXPECT_EQ(Compter(xml, "<w:tbl>"), 1);
    EXPECT_EQ(Compter(xml, "<w:tblHeader"), 1);
    // The last paragraph mark of the template is written once, after the table.
    EXPECT_EQ(Lignes(r.document), QStringList({"Pilote", "Alpha", "Bravo", "Charlie", ""}));
}

// NEXT moves to the next record inside the same copy. The first copy uses Alpha and Bravo. The
// second starts at Charlie and finds no record after NEXT, so its second field is empty. Both
// merge types give the same result.
TEST(MoteurFusion, NextPasseALEnregistrementSuivant) {
    const QString corps = Para(Simple(QStringLiteral("MERGEFIELD Nom")) + Txt("+") +
                               Simple(QStringLiteral("NEXT")) + Complexe(QStringLiteral(" MERGEFIELD Nom ")));
    EXPECT_EQ(Fusionner(corps, kPilotes, "formLetters"), QStringList({"Alpha+Bravo", "Charlie+"}));
    EXPECT_EQ(Fusionner(corps, kPilotes, "catalog"), QStringList({"Alpha+Bravo", "Charlie+"}));
}

TEST(MoteurFusion, LignesVidesSupprimees) {
    const QString vide = Simple(QStringLiteral("MERGEFIELD Vide"));
    // Traced: Para(vide) and the paragraph holding only spaces between two empty fields are
    // dropped. Para(Inconnu) is dropped because an unknown field merges to nothing. "Note : "
    // stays because it has text of its own.
    const QString corps = Para(Txt("Titre")) + Para(vide) + Para(vide + Txt("  ") + vide) +
                          Para(Txt("Note : ") + vide) + Para(Simple(QStringLiteral("MERGEFIELD Inconnu"))) +
                          Para(QString()) + Tableau({vide}, false) + Para(Txt("Fin"));
    // Only paragraphs of empty merge fields go; an empty paragraph of the template and a table cell stay.
    EXPECT_EQ(Fusionner(corps, kAlpha), QStringList({"Titre", "Note : ", "", "", "Fin"}));
}

// The included document's name comes from the data. "Alpha.doc" is expected to reach the loader
// key /docs/Alpha.docx through dossierInclusions, and the absolute "/docs/Bravo.docx" reaches its
// own key. Absent.docx is not in the map, so its error text appears in place of the inclusion and
// one warning is raised.
TEST(MoteurFusion, InclusionParUnChampImbrique) {
    // Detail documents: a styled paragraph, a table, and the usual last empty paragraph.
    const QString style = QStringLiteral(
        "<w:style w:type=\"paragraph\" w:styleId=\"Detail\"><w:name w:val=\"Detail\"/>"
        "<w:basedOn w:val=\"Base\"/></w:style><w:style w:type=\"paragraph\" w:styleId=\"Base\">"
        "<w:name w:val=\"Base\"/></w:style>");
    // Each detail document carries a _GoBack bookmark, a styled paragraph, a one-cell table and a
    // final empty paragraph. That last paragraph does not appear in the expected lines.
    QHash<QString, QByteArray> fichiers;
    for (const char* nom : {"Alpha", "Bravo"}) {
        OptionsDocx o;
        o.styles = style;
        fichiers.insert(QStringLiteral("/docs/%1.docx").arg(nom),
                        Docx(QStringLiteral("<w:p><w:pPr><w:pStyle w:val=\"Detail\"/></w:pPr>%1</w:p>")
                                     .arg(Txt(QStringLiteral("Détail %1").arg(nom))) +
                                 QStringLiteral("<w:bookmarkStart w:id=\"0\" w:name=\"_GoBack\"/>"
                                                "<w:bookmarkEnd w:id=\"0\"/>") +
                                 Tableau({Txt(QString::fromUtf8(nom))}, false) + Para(QString()),
                             o));
    }
    OptionsFusion options;
    options.dossierInclusions = QStringLiteral("/docs");
    // Returning false means the file could not be read. The engine then writes the "Impossible
    // d'ouvrir" message instead of the content.
    options.chargeur = [&](const QString& chemin, QByteArray* octets) {
        if (!fichiers.contains(chemin)) {
            return false;
        }
        *octets = fichiers.value(chemin);
        return true;
    };
    // The included path comes from the data; the field's old result spans paragraphs and a table.
    const QString corps = Para(Txt("Titre ") + Simple(QStringLiteral("MERGEFIELD Titre"))) +
                          QStringLiteral("<w:p>") + Debut() + Instr(QStringLiteral(" INCLUDETEXT \"")) +
                          Complexe(QStringLiteral(" MERGEFIELD Resultats ")) + Instr(QStringLiteral("\" ")) +
                          Separe() + Txt("ancien") + QStringLiteral("</w:p>") +
                          Tableau({Txt("ancien tableau")}, false) + QStringLiteral("<w:p>") +
                          Txt("fin ancien") + Fin() + Txt(" suite") + QStringLiteral("</w:p>");
    // The C record's value exists neither as given nor under /docs, which is how it exercises the
    // error path.
    const DonneesFusion donnees = Donnees(
        {"Titre", "Resultats"}, {{"A", "Alpha.doc"}, {"B", "/docs/Bravo.docx"}, {"C", "Absent.docx"}});
    OptionsDocx o;
    o.genre = QStringLiteral("formLetters");
    const ResultatFusion r = FusionnerDocx(Docx(corps, o), donnees, options);
    ASSERT_TRUE(r.reussi());
    EXPECT_EQ(Lignes(r.document),
              QStringList({"Titre A", QStringLiteral("Détail Alpha"), "Alpha", " suite", "Titre B",
                           QStringLiteral("Détail Bravo"), "Bravo", " suite", "Titre C",
                           "Erreur ! Impossible d'ouvrir le document Absent.docx. suite"}));
    ASSERT_EQ(r.avertissements.size(), 1);
    const QByteArray xml = Partie(r.document, QStringLiteral("word/document.xml"));
    // The INCLUDETEXT field and its nested MERGEFIELD are replaced by their result, so no field
    // markup is left.
    EXPECT_EQ(Compter(xml, "instrText"), 0);
    EXPECT_EQ(Compter(xml, "fldChar"), 0);
    // One bookmark of that name is left, with its end.
    EXPECT_EQ(Compter(xml, "w:name=\"_GoBack\""), 1);
    EXPECT_EQ(Compter(xml, "<w:bookmarkEnd"), 1);
    // The paragraph style came with the included text, and the style it is based on.
    const QByteArray styles = Partie(r.document, QStringLiteral("word/styles.xml"));
    // Detail is based on Base, so Base has to be copied too, or the copied style would point at a
    // style that is not there.
    EXPECT_EQ(Compter(styles, "w:styleId=\"Detail\""), 1);
    EXPECT_EQ(Compter(styles, "w:styleId=\"Base\""), 1);
}

// The included document has two drawings. rId9 resolves to a media part; rIdPerdu has no
// relationship at all.
TEST(MoteurFusion, ImagesDuDocumentInclusCopiees) {
    const QString dessin = QStringLiteral(
        "<w:r><w:drawing><wp:inline><wp:docPr id=\"1\" name=\"Logo\"/><a:graphic "
        "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><a:graphicData><a:blip "
        "r:embed=\"%1\"/>"
        "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r>");
    OptionsDocx detail;
    detail.parties[QStringLiteral("word/media/logo.png")] = QByteArray("\x89PNG", 4);
    detail.relations = QStringLiteral(
        "<Relationship Id=\"rId9\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "image\" Target=\"media/logo.png\"/>");
    // Merged for two records, the inclusion is made twice. That gives two copies of the valid
    // drawing and none of the one that cannot be resolved.
    const QByteArray inclus = Docx(Para(dessin.arg("rId9")) + Para(dessin.arg("rIdPerdu")), detail);
    OptionsFusion options;
    options.chargeur = [&](const QString&, QByteArray* octets) {
        *octets = inclus;
        return true;
    };
    OptionsDocx o;
    o.genre = QStringLiteral("formLetters");
    const ResultatFusion r = FusionnerDocx(Docx(Para(Simple(QStringLiteral("INCLUDETEXT \"d.docx\""))), o),
                                           Donnees({"A"}, {{"1"}, {"2"}}), options);
    ASSERT_TRUE(r.reussi());
    const QByteArray xml = Partie(r.document, QStringLiteral("word/document.xml"));
    // Two copies of the picture that exists, none of the one whose part is missing; fresh drawing ids.
    EXPECT_EQ(Compter(xml, "<w:drawing>"), 2);
    EXPECT_EQ(Compter(xml, "rIdPerdu"), 0);
    // docPr ids are renumbered, so the two copies do not both keep id 1.
    EXPECT_EQ(Compter(xml, "id=\"1\""), 0);
    const QByteArray rels = Partie(r.document, QStringLiteral("word/_rels/document.xml.rels"));
    // The picture is copied once under a prefixed name, and both letters point to it through a
    // single relationship.
    EXPECT_EQ(Compter(rels, "media/inclus1_logo.png"), 1);
    EXPECT_EQ(Partie(r.document, QStringLiteral("word/media/inclus1_logo.png")), QByteArray("\x89PNG", 4));
}

// Merging removes the mail-merge settings and their data-source relationship but keeps the other
// settings. It also turns the template content type into a document's.
TEST(MoteurFusion, ResultatEstUnDocumentSansReglagesDeFusion) {
    OptionsDocx o;
    o.genre = QStringLiteral("formLetters");
    o.pied = Para(Txt("Pied ") + Complexe(QStringLiteral(" MERGEFIELD Nom ")) +
                  Simple(QStringLiteral("PAGE"), "1"));
    const QString corps =
        Para(QStringLiteral("<w:bookmarkStart w:id=\"5\" w:name=\"Ici\"/>") +
             Simple(QStringLiteral("MERGEFIELD Nom")) + QStringLiteral("<w:bookmarkEnd w:id=\"5\"/>"));
    const ResultatFusion r = FusionnerDocx(Docx(corps, o), kPilotes);
    ASSERT_TRUE(r.reussi());
    const QByteArray reglages = Partie(r.document, QStringLiteral("word/settings.xml"));
    EXPECT_EQ(Compter(reglages, "mailMerge"), 0);
    EXPECT_EQ(Compter(reglages, "defaultTabStop"), 1);
    EXPECT_EQ(Compter(Partie(r.document, QStringLiteral("word/_rels/settings.xml.rels")), "mailMergeSource"),
              0);
    const QByteArray types = Partie(r.document, QStringLiteral("[Content_Types].xml"));
    EXPECT_EQ(Compter(types, "wordprocessingml.document.main+xml"), 1);
    EXPECT_EQ(Compter(types, "template.main+xml"), 0);
    // Header and footer fields take the first record; the page number stays a field.
    const QByteArray pied = Partie(r.document, QStringLiteral("word/footer1.xml"));
    // Only one footer part is checked. Its MERGEFIELD takes record 1 (Alpha), while PAGE stays a
    // live field.
    EXPECT_EQ(Compter(pied, ">Alpha<"), 1);
    EXPECT_EQ(Compter(pied, "PAGE"), 1);
    // A repeated bookmark name is kept once.
    const QByteArray xml = Partie(r.document, QStringLiteral("word/document.xml"));
    // The bookmark "Ici" is written once per letter, three times in all, but only one copy of the
    // name and its end is kept.
    EXPECT_EQ(Compter(xml, "w:name=\"Ici\""), 1);
    EXPECT_EQ(Compter(xml, "<w:bookmarkEnd"), 1);
}

// Each package fails at a different stage: empty input, data that is not a zip, a truncated zip, a
// zip without word/document.xml, XML that cannot be parsed, and a root with no w:body. definir
// replaces one part of a package that is otherwise valid.
TEST(MoteurFusion, MauvaisesMaquettesRefusees) {
    PaquetDocx sansDocument;
    sansDocument.definir(QStringLiteral("autre.txt"), "x");
    QString e;
    const QByteArray bonne = Docx(Para(Simple(QStringLiteral("MERGEFIELD Nom"))));
    PaquetDocx illisible;
    ASSERT_TRUE(illisible.lire(bonne, &e));
    illisible.definir(QStringLiteral("word/document.xml"), "<w:document><w:body><w:p>");
    PaquetDocx sansCorps;
    ASSERT_TRUE(sansCorps.lire(bonne, &e));
    sansCorps.definir(QStringLiteral("word/document.xml"), "<w:document/>");
    const std::vector<std::pair<const char*, QByteArray>> cas = {
        {"vide", QByteArray()},
        {"texte", QByteArray("ceci n'est pas un zip")},
        {"zip tronqué", bonne.left(bonne.size() / 2)},
        {"zip sans document", sansDocument.ecrire(&e)},
        {"XML illisible", illisible.ecrire(&e)},
        {"document sans corps", sansCorps.ecrire(&e)},
    };
    for (const auto& [nom, octets] : cas) {
        const ResultatFusion r = FusionnerDocx(octets, kPilotes);
        EXPECT_FALSE(r.reussi()) << nom;
        // Every refusal begins with the same message and carries no document, whichever stage
        // rejected it.
        EXPECT_TRUE(r.erreur.startsWith(QStringLiteral("La maquette n'est pas un document Word"))) << nom;
        EXPECT_TRUE(r.document.isEmpty()) << nom;
    }
}

// A small fuzzer: damaged packages and damaged field structures must give an error or a document,
// never a crash (the test build runs under the sanitizers).
TEST(MoteurFusion, ResisteAuxDocumentsAbimes) {
    // These pieces can leave field characters unbalanced or close paragraphs and tables in the
    // wrong place. Mixing them gives field structures the merge must survive.
    const QStringList morceaux = {Debut(),
                                  Separe(),
                                  Fin(),
                                  Instr(QStringLiteral(" MERGEFIELD Nom ")),
                                  Instr(QStringLiteral(" INCLUDETEXT \"x\" ")),
                                  Instr(QStringLiteral(" NEXT ")),
                                  Txt("t"),
                                  QStringLiteral("</w:p><w:p>"),
                                  QStringLiteral("</w:p><w:tbl><w:tr><w:tc><w:p>"),
                                  QStringLiteral("</w:p></w:tc></w:tr></w:tbl><w:p>"),
                                  Simple(QStringLiteral("MERGEFIELD Nom"))};
    // A fixed seed makes every run produce the same 300 bodies, so a failure can be reproduced
    // from the printed body.
    quint32 graine = 12345;
    auto hasard = [&graine](int n) {
        graine = graine * 1103515245u + 12345u;
        // Only the bits from 16 upward are kept, because the low bits of this generator repeat
        // with a short period.
        return int((graine >> 16) % quint32(n));
    };
    OptionsFusion options;
    options.chargeur = [](const QString&, QByteArray* octets) {
        *octets = Docx(Para(Txt("inclus")));
        return true;
    };
    for (int essai = 0; essai < 300; ++essai) {
        QString corps = QStringLiteral("<w:p>");
        // Between 1 and 12 pieces, since hasard(12) ranges from 0 to 11.
        for (int i = 0, n = 1 + hasard(12); i < n; ++i) {
            corps += morceaux.at(hasard(int(morceaux.size())));
        }
        corps += QStringLiteral("</w:p>");
        OptionsDocx o;
        o.genre = hasard(2) == 0 ? QStringLiteral("catalog") : QStringLiteral("formLetters");
        const ResultatFusion r = FusionnerDocx(Docx(corps, o), kPilotes, options);
        // A refusal is an acceptable outcome. When the merge succeeds, its document must at least
        // parse, because Lignes reports "<illisible>" otherwise.
        if (r.reussi()) {
            EXPECT_NE(Lignes(r.document).value(0), QStringLiteral("<illisible>")) << corps.toStdString();
        }
    }
    const QByteArray bonne = Docx(Para(Simple(QStringLiteral("MERGEFIELD Nom"))));
    // Between 1 and 8 bytes of a valid package are overwritten at random offsets. The result is
    // not checked; the call only has to return, with the sanitizers reporting any memory fault.
    for (int essai = 0; essai < 300; ++essai) {
        QByteArray abimee = bonne;
        for (int i = 0, n = 1 + hasard(8); i < n; ++i) {
            abimee[hasard(int(abimee.size()))] = char(hasard(256));
        }
        FusionnerDocx(abimee, kPilotes);
    }
}

}  // namespace
}  // namespace bolidor
