// Templates as clubs write them by hand or re-save them: per-record footers, IF fields and pictures,
// included lists, templates without styles or without their merge type.
#include <gtest/gtest.h>

#include "core/documents/moteur_fusion.h"
#include "docx_test.h"

namespace bolidor {
namespace {

using namespace bolidor::test;

const DonneesFusion kPilotes =
    Donnees({"Nom", "Tete de serie", "Points", "Vide"},
            {{"Alpha", "1", "30.020000000030", ""}, {"Bravo", "", "7.5", ""}, {"Charlie", "3", "12", ""}});

ResultatFusion Fusionner(const QString& corps, const DonneesFusion& donnees, OptionsDocx o = {},
                         const OptionsFusion& options = {}) {
    if (o.genre.isEmpty()) {
        o.genre = QStringLiteral("formLetters");
    }
    const ResultatFusion r = FusionnerDocx(Docx(corps, o), donnees, options);
    EXPECT_TRUE(r.reussi()) << r.erreur.toStdString();
    return r;
}

QString TexteDe(const pugi::xml_node racine) {
    QString t;
    for (pugi::xml_node n = Suivant(racine, racine); n; n = Suivant(n, racine)) {
        if (EstNomme(n, "w:t")) {
            t += QString::fromUtf8(n.child_value());
        }
    }
    return t;
}

// The footer text each section of the body shows, in order.
QStringList PiedsDesSections(const QByteArray& docx) {
    pugi::xml_document doc;
    pugi::xml_document rels;
    if (!ChargerXml(Partie(docx, "word/document.xml"), doc) ||
        !ChargerXml(Partie(docx, "word/_rels/document.xml.rels"), rels)) {
        return {"<illisible>"};
    }
    QStringList pieds;
    const pugi::xml_node corps = doc.document_element().child("w:body");
    for (pugi::xml_node n = Suivant(corps, corps); n; n = Suivant(n, corps)) {
        if (!EstNomme(n, "w:footerReference")) {
            continue;
        }
        const pugi::xml_node rel = rels.document_element().find_child_by_attribute(
            "Relationship", "Id", n.attribute("r:id").value());
        pugi::xml_document pied;
        ChargerXml(Partie(docx, "word/" + QString::fromUtf8(rel.attribute("Target").value())), pied);
        pieds.append(TexteDe(pied.document_element()));
    }
    return pieds;
}

TEST(ModelesClubs, PiedDePageDeChaqueLettre) {
    OptionsDocx o;
    o.pied = Para(Txt("table ") + Complexe(QStringLiteral(" MERGEFIELD Table ")));
    const DonneesFusion tables = Donnees({"Table"}, {{"1"}, {"2"}, {"1"}});
    const ResultatFusion r = Fusionner(Para(Simple(QStringLiteral("MERGEFIELD Table"))), tables, o);
    EXPECT_EQ(PiedsDesSections(r.document), QStringList({"table 1", "table 2", "table 1"}));
    // Footers that come out the same share one part, and each part is declared.
    const QByteArray types = Partie(r.document, "[Content_Types].xml");
    EXPECT_EQ(Compter(Partie(r.document, "word/_rels/document.xml.rels"), "relationships/footer\""), 2);
    EXPECT_EQ(Compter(types, "wordprocessingml.footer+xml"), 1);  // the new one; the first uses the default
    // A catalogue has one section: its footer shows the first record.
    o.genre = QStringLiteral("catalog");
    EXPECT_EQ(
        PiedsDesSections(Fusionner(Para(Simple(QStringLiteral("MERGEFIELD Table"))), tables, o).document),
        QStringList({"table 1"}));
}

TEST(ModelesClubs, UnConteneurGardeUnParagraphe) {
    const QString vide = Para(Simple(QStringLiteral("MERGEFIELD Vide")));
    struct Cas {
        const char* nom;
        QString corps;
        QString pied;
        QString partie;
        const char* conteneur;
    };
    const std::vector<Cas> cas = {
        {"pied de page", Para(Txt("corps")), vide, "word/footer1.xml", "w:ftr"},
        {"zone de texte",
         Para(QStringLiteral("<w:r><w:pict><v:shape xmlns:v=\"urn:schemas-microsoft-com:vml\"><v:textbox>"
                             "<w:txbxContent>%1</w:txbxContent></v:textbox></v:shape></w:pict></w:r>")
                  .arg(vide)),
         {},
         "word/document.xml",
         "w:txbxContent"},
        {"cellule",
         Tableau({Simple(QStringLiteral("MERGEFIELD Vide"))}, false),
         {},
         "word/document.xml",
         "w:tc"},
    };
    for (const Cas& c : cas) {
        OptionsDocx o;
        o.pied = c.pied;
        const ResultatFusion r = Fusionner(c.corps, kPilotes, o);
        pugi::xml_document d;
        ASSERT_TRUE(ChargerXml(Partie(r.document, c.partie), d)) << c.nom;
        int conteneurs = 0;
        for (pugi::xml_node n = d.first_child(); n; n = Suivant(n, d)) {
            if (EstNomme(n, c.conteneur)) {
                ++conteneurs;
                EXPECT_TRUE(n.child("w:p")) << c.nom;
            }
        }
        EXPECT_GT(conteneurs, 0) << c.nom;
    }
}

TEST(ModelesClubs, ChampsSiEtImagesDansUneLettre) {
    const QString tete = Debut() + Instr(QStringLiteral(" IF ")) +
                         Complexe(QStringLiteral(" MERGEFIELD Tete_de_serie "), "1") +
                         Instr(QStringLiteral(" > \"0\" \"Vous êtes tête de série.\" \"\" ")) + Separe() +
                         Txt(QStringLiteral("Vous êtes tête de série.")) + Fin();
    // A nested field in the shown text, and an IF inside an IF.
    const QString imbrique =
        Debut() + Instr(QStringLiteral(" IF ")) + Complexe(QStringLiteral(" MERGEFIELD Nom ")) +
        Instr(QStringLiteral(" = \"B*\" \"")) + Complexe(QStringLiteral(" MERGEFIELD Nom ")) +
        Instr(QStringLiteral(" commence par B\" \"")) + Debut() + Instr(QStringLiteral(" IF ")) +
        Complexe(QStringLiteral(" MERGEFIELD Points ")) + Instr(QStringLiteral(" > 10 grand petit ")) +
        Separe() + Txt("x") + Fin() + Instr(QStringLiteral("\" ")) + Separe() + Txt("ancien") + Fin();
    const QString corps = Para(Txt("Bonjour ") + Simple(QStringLiteral("MERGEFIELD Nom"))) + Para(tete) +
                          Para(Simple(QStringLiteral("MERGEFIELD Points \\# \"0,0\""))) + Para(imbrique);
    const ResultatFusion r = Fusionner(corps, kPilotes);
    // The sentence of a seed only; its paragraph goes when the IF shows nothing.
    EXPECT_EQ(Lignes(r.document),
              QStringList({"Bonjour Alpha", QStringLiteral("Vous êtes tête de série."), "30,0", "grand",
                           "Bonjour Bravo", "7,5", "Bravo commence par B", "Bonjour Charlie",
                           QStringLiteral("Vous êtes tête de série."), "12,0", "grand"}));
    EXPECT_EQ(Compter(Partie(r.document, "word/document.xml"), "instrText"), 0);
    // The template's own decimal symbol wins over the French comma.
    OptionsDocx point;
    point.genre = QStringLiteral("catalog");
    point.reglages = QStringLiteral("<w:decimalSymbol w:val=\".\"/>");
    EXPECT_EQ(
        Lignes(
            Fusionner(Para(Simple(QStringLiteral("MERGEFIELD Points \\# 0.00"))), kPilotes, point).document),
        QStringList({"30.02", "7.50", "12.00"}));
}

TEST(ModelesClubs, ChampsAbsentsDesDonneesSignales) {
    OptionsDocx o;
    o.pied = Para(Simple(QStringLiteral("MERGEFIELD Club")));
    const QString corps =
        Para(Simple(QStringLiteral("MERGEFIELD Nom")) + Simple(QStringLiteral("MERGEFIELD Prenom"))) +
        Para(Simple(QStringLiteral("MERGEFIELD prenom"))) +
        Para(Simple(QStringLiteral("MERGEFIELD Tete_de_serie")));
    const ResultatFusion r = Fusionner(corps, kPilotes, o);
    EXPECT_EQ(r.champsInconnus, QStringList({"Prenom", "Club"}));
    // The merge goes on: the known fields are filled.
    EXPECT_EQ(Lignes(r.document).value(0), "Alpha");
}

TEST(ModelesClubs, MaquetteSansTypeDeFusion) {
    const QString corps = Para(Simple(QStringLiteral("MERGEFIELD Nom")));
    OptionsDocx sansType;
    // Several records and no way to lay them out: refused, never one record in silence.
    const ResultatFusion refus = FusionnerDocx(Docx(corps, sansType), kPilotes);
    EXPECT_FALSE(refus.reussi());
    EXPECT_TRUE(refus.erreur.contains(QStringLiteral("type de fusion"))) << refus.erreur.toStdString();
    EXPECT_TRUE(refus.document.isEmpty());
    // The caller knows the type the template had when it was shipped.
    OptionsFusion options;
    options.genreSansReglages = GenreFusion::Catalogue;
    const ResultatFusion r = FusionnerDocx(Docx(corps, sansType), kPilotes, options);
    ASSERT_TRUE(r.reussi());
    EXPECT_EQ(Lignes(r.document), QStringList({"Alpha", "Bravo", "Charlie"}));
    // One record, or a plain document without merge fields, merges as before.
    EXPECT_EQ(Lignes(FusionnerDocx(Docx(corps, sansType), Donnees({"Nom"}, {{"Seul"}})).document),
              QStringList({"Seul"}));
    EXPECT_EQ(Lignes(FusionnerDocx(Docx(Para(Txt("Texte")), sansType), kPilotes).document),
              QStringList({"Texte"}));
}

TEST(ModelesClubs, DocumentTropGrandRefuse) {
    // 100 KB a letter: 5,000 letters would make a document the memory cannot hold.
    const QString corps = Para(Txt(QString(100 * 1024, u'x')) + Simple(QStringLiteral("MERGEFIELD Nom")));
    DonneesFusion beaucoup = Donnees({"Nom"}, {});
    beaucoup.enregistrements.assign(5000, QStringList({"Alpha"}));
    OptionsDocx lettres;
    lettres.genre = QStringLiteral("formLetters");
    const ResultatFusion r = FusionnerDocx(Docx(corps, lettres), beaucoup);
    EXPECT_FALSE(r.reussi());
    EXPECT_TRUE(r.erreur.contains(QStringLiteral("trop grand"))) << r.erreur.toStdString();
    // A catalogue's one table row a record stays well within bounds.
    OptionsDocx catalogue;
    catalogue.genre = QStringLiteral("catalog");
    EXPECT_TRUE(FusionnerDocx(
                    Docx(Tableau({Txt("Pilote"), Simple(QStringLiteral("MERGEFIELD Nom"))}, true), catalogue),
                    beaucoup)
                    .reussi());
}

TEST(ModelesClubs, CatalogueSansEnregistrementGardeSesTitresDeColonnes) {
    OptionsDocx o;
    o.genre = QStringLiteral("catalog");
    const QString corps =
        Tableau({Txt("Pilote"), Simple(QStringLiteral("MERGEFIELD Nom"))}, true) + Para(QString());
    const ResultatFusion r = Fusionner(corps, Donnees({"Nom"}, {}), o);
    EXPECT_EQ(Lignes(r.document), QStringList({"Pilote", ""}));
}

// An included document with a numbered list, whose style is numbered too.
QByteArray DocumentNumerote() {
    OptionsDocx o;
    o.styles = QStringLiteral(
        "<w:style w:type=\"paragraph\" w:styleId=\"Liste\"><w:name w:val=\"Liste\"/><w:pPr><w:numPr>"
        "<w:numId w:val=\"1\"/></w:numPr></w:pPr></w:style>");
    o.relations = QStringLiteral(
        "<Relationship Id=\"rId7\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "numbering\" Target=\"numbering.xml\"/>");
    o.parties["word/numbering.xml"] = QByteArray(
        "<w:numbering xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        "<w:abstractNum w:abstractNumId=\"0\"><w:nsid w:val=\"1A2B3C4D\"/><w:lvl w:ilvl=\"0\"><w:start "
        "w:val=\"1\"/>"
        "<w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1.\"/></w:lvl></w:abstractNum>"
        "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num></w:numbering>");
    // The first item names its list, the second is numbered through its style only.
    const QString liste =
        QStringLiteral(
            "<w:p><w:pPr><w:pStyle w:val=\"Liste\"/><w:numPr><w:ilvl w:val=\"0\"/>"
            "<w:numId w:val=\"1\"/></w:numPr></w:pPr>%1</w:p>")
            .arg(Txt(QStringLiteral("L'Éclair"))) +
        QStringLiteral("<w:p><w:pPr><w:pStyle w:val=\"Liste\"/><w:keepNext/></w:pPr>%1</w:p>")
            .arg(Txt(QStringLiteral("Mistral")));
    return Docx(liste + Para(QString()), o);
}

TEST(ModelesClubs, InclusionApporteSaNumerotationEtSesStyles) {
    const QByteArray inclus = DocumentNumerote();
    OptionsFusion options;
    options.chargeur = [&](const QString&, QByteArray* octets) {
        *octets = inclus;
        return true;
    };
    OptionsDocx avecListe;
    avecListe.relations = QStringLiteral(
        "<Relationship Id=\"rId8\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "numbering\" Target=\"numbering.xml\"/>");
    avecListe.parties["word/numbering.xml"] = QByteArray(
        "<w:numbering xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        "<w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"bullet\"/></w:lvl>"
        "</w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num></w:numbering>");
    OptionsDocx nue;  // neither styles nor numbering of its own
    nue.sansStyles = true;
    // The template's own list item (with its own numbering only) and the included list.
    const QString puce =
        QStringLiteral("<w:p><w:pPr><w:numPr><w:numId w:val=\"1\"/></w:numPr></w:pPr>%1</w:p>")
            .arg(Txt("puce"));
    const QString inclusion = Para(Simple(QStringLiteral("INCLUDETEXT \"detail.docx\"")));
    for (const OptionsDocx& o : {avecListe, nue}) {
        const bool listePropre = !o.sansStyles;
        const ResultatFusion r =
            Fusionner(listePropre ? puce + inclusion : inclusion, Donnees({"A"}, {{"1"}}), o, options);
        pugi::xml_document doc;
        pugi::xml_document numerotation;
        pugi::xml_document styles;
        ASSERT_TRUE(ChargerXml(Partie(r.document, "word/document.xml"), doc));
        ASSERT_TRUE(ChargerXml(Partie(r.document, "word/numbering.xml"), numerotation));
        ASSERT_TRUE(ChargerXml(Partie(r.document, "word/styles.xml"), styles));
        // The included items use one new list, defined with its levels; the template's own list stays.
        QStringList numeros;
        const pugi::xml_node corpsXml = doc.document_element().child("w:body");
        for (pugi::xml_node n = Suivant(corpsXml, corpsXml); n; n = Suivant(n, corpsXml)) {
            if (EstNomme(n, "w:numId")) {
                numeros.append(QString::fromUtf8(n.attribute("w:val").value()));
            }
        }
        if (listePropre) {
            ASSERT_EQ(numeros.size(), 2);
            EXPECT_EQ(numeros.takeFirst(), "1");
            EXPECT_NE(numeros.at(0), "1");
        }
        ASSERT_EQ(numeros.size(), 1);
        const pugi::xml_node racine = numerotation.document_element();
        const pugi::xml_node num =
            racine.find_child_by_attribute("w:num", "w:numId", numeros.at(0).toUtf8().constData());
        const pugi::xml_node abstrait = racine.find_child_by_attribute(
            "w:abstractNum", "w:abstractNumId", num.child("w:abstractNumId").attribute("w:val").value());
        ASSERT_TRUE(abstrait);
        EXPECT_STREQ(abstrait.child("w:lvl").child("w:lvlText").attribute("w:val").value(), "%1.");
        // Definitions come before the numbers, as the schema wants.
        bool numVu = false;
        for (pugi::xml_node n = racine.first_child(); n; n = n.next_sibling()) {
            numVu = numVu || EstNomme(n, "w:num");
            EXPECT_FALSE(numVu && EstNomme(n, "w:abstractNum"));
        }
        // The style came along, pointing at the new list.
        const pugi::xml_node style =
            styles.document_element().find_child_by_attribute("w:style", "w:styleId", "Liste");
        ASSERT_TRUE(style);
        EXPECT_EQ(QString::fromUtf8(
                      style.child("w:pPr").child("w:numPr").child("w:numId").attribute("w:val").value()),
                  numeros.at(0));
        const QByteArray rels = Partie(r.document, "word/_rels/document.xml.rels");
        EXPECT_EQ(Compter(rels, "relationships/numbering\""), 1);
        EXPECT_EQ(Compter(rels, "relationships/styles\""), 1);
    }
    // Taken in by each letter, the list starts again at 1 in each: a new number that restarts it.
    OptionsDocx lettres;
    lettres.sansStyles = true;
    const QByteArray deux = Fusionner(inclusion, Donnees({"A"}, {{"1"}, {"2"}}), lettres, options).document;
    const QByteArray xml = Partie(deux, "word/document.xml");
    EXPECT_EQ(Compter(xml, "<w:numId w:val=\"1\"/>"), 1);
    EXPECT_EQ(Compter(xml, "<w:numId w:val=\"2\"/>"), 2);
    // The item numbered through its style names the restarted list, in the order the schema wants.
    EXPECT_EQ(Compter(xml, "<w:keepNext/><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"2\"/>"), 1);
    EXPECT_EQ(Compter(Partie(deux, "word/numbering.xml"), "<w:startOverride w:val=\"1\"/>"), 1);
    // Created parts are declared.
    const QByteArray types =
        Partie(Fusionner(inclusion, Donnees({"A"}, {{"1"}}), nue, options).document, "[Content_Types].xml");
    EXPECT_EQ(Compter(types, "numbering+xml"), 1);
    EXPECT_EQ(Compter(types, "styles+xml"), 1);
}

}  // namespace
}  // namespace bolidor
