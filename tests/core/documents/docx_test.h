/*
 * Helpers that build small Word packages in memory for the document tests, and read back what the
 * engine wrote. Para, Txt, Simple, Debut/Instr/Separe/Fin, Complexe and Tableau each return a
 * WordprocessingML fragment as text. The fragments are concatenated into a body and handed to
 * Docx. Docx wraps the body in word/document.xml and writes the content types, relationships,
 * settings (with a mail-merge block when OptionsDocx::genre is set) and styles, plus an optional
 * footer and extra parts. It writes them through PaquetDocx and returns the zipped bytes. Partie,
 * Lignes and Compter inspect the result.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <pugixml.hpp>

#include "core/documents/fichier_fusion.h"
#include "core/documents/paquet_docx.h"
#include "core/documents/xml_docx.h"

namespace bolidor::test {

// Merge data from its field names and records.
inline DonneesFusion Donnees(const QStringList& champs, const std::vector<QStringList>& enregistrements) {
    DonneesFusion d;
    d.champs = champs;
    d.enregistrements = enregistrements;
    return d;
}

// Small Word packages written by hand, to show the engine one thing at a time.

inline QString Para(const QString& contenu) {
    // contenu is inserted as raw XML, so it must already be valid markup.
    return QStringLiteral("<w:p>") + contenu + QStringLiteral("</w:p>");
}
inline QString Txt(const QString& texte) {
    // The text is not escaped, so callers must not pass "<" or "&". xml:space="preserve" keeps
    // leading and trailing spaces.
    return QStringLiteral("<w:r><w:t xml:space=\"preserve\">") + texte + QStringLiteral("</w:t></w:r>");
}
inline QString Simple(const QString& instruction, const QString& affiche = QStringLiteral("«x»")) {
    // Double quotes in the instruction become &quot; because the instruction sits inside a
    // double-quoted attribute. The displayed text goes in as one run.
    return QStringLiteral("<w:fldSimple w:instr=\"%1\">%2</w:fldSimple>")
        .arg(QString(instruction).replace(u'"', QStringLiteral("&quot;")), Txt(affiche));
}
inline QString Debut() {
    return QStringLiteral("<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>");
}
inline QString Separe() {
    return QStringLiteral("<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>");
}
inline QString Fin() {
    return QStringLiteral("<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>");
}
inline QString Instr(const QString& texte) {
    return QStringLiteral("<w:r><w:instrText xml:space=\"preserve\">") + texte +
           QStringLiteral("</w:instrText></w:r>");
}
// A complex field whose instruction is split over two runs, as Word often saves it.
inline QString Complexe(const QString& instruction, const QString& affiche = QStringLiteral("«x»")) {
    // The first half gets size/2 characters: "MERGEFIELD Nom" (14) splits into "MERGEFI" and "ELD
    // Nom". With an odd length, the second run gets the extra character.
    const qsizetype moitie = instruction.size() / 2;
    return Debut() + Instr(instruction.left(moitie)) + Instr(instruction.mid(moitie)) + Separe() +
           Txt(affiche) + Fin();
}
inline QString Tableau(const QStringList& lignes, bool premiereEnTete) {
    // The table has one grid column, and each string becomes a row of one cell holding one
    // paragraph.
    QString t = QStringLiteral("<w:tbl><w:tblPr/><w:tblGrid><w:gridCol w:w=\"2000\"/></w:tblGrid>");
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        t += QStringLiteral("<w:tr>") +
             (i == 0 && premiereEnTete ? QStringLiteral("<w:trPr><w:tblHeader/></w:trPr>") : QString()) +
             QStringLiteral("<w:tc>") + Para(lignes.at(i)) + QStringLiteral("</w:tc></w:tr>");
    }
    return t + QStringLiteral("</w:tbl>");
}

// The namespace declarations are shared by the root elements of the document, footer, settings and
// styles parts.
inline const char* kEspacesW =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\"";

// Options that vary the package Docx writes; the defaults give a plain template with styles and
// settings and no footer or merge.
struct OptionsDocx {
    QString genre;                          // mainDocumentType; empty: not a merge document
    QString styles;                         // w:style elements
    QString pied;                           // footer content (paragraphs); empty: no footer
    std::map<QString, QByteArray> parties;  // more parts
    QString relations;                      // more document relationships
    bool sansStyles = false;                // no styles part
    QString reglages;                       // more settings (w:decimalSymbol ...)
};

inline QByteArray Docx(const QString& corps, const OptionsDocx& o = {}) {
    PaquetDocx p;
    const QString decl = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>");
    // The relationship template takes %1 as the id, %2 as the relationship type's last segment and
    // %3 as the target.
    const QString rel = QStringLiteral(
        "<Relationship Id=\"%1\" Type=\"http://schemas.openxmlformats.org/"
        "officeDocument/2006/relationships/%2\" Target=\"%3\"/>");
    // The main part is declared with the template content type, not a plain document, and png is
    // registered for image parts passed in parties.
    p.definir(QStringLiteral("[Content_Types].xml"),
              (decl + QStringLiteral(
                          "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                          "<Default Extension=\"rels\" "
                          "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                          "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                          "<Default Extension=\"png\" ContentType=\"image/png\"/>"
                          "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
                          "vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml\"/></Types>"))
                  .toUtf8());
    p.definir(QStringLiteral("_rels/.rels"),
              (decl +
               QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                              "relationships\">") +
               rel.arg(QStringLiteral("rId1"), QStringLiteral("officeDocument"),
                       QStringLiteral("word/document.xml")) +
               QStringLiteral("</Relationships>"))
                  .toUtf8());
    // Ids rId1 (styles, unless sansStyles), rId2 (settings) and rId3 (footer) are taken, so extra
    // relations must use other ids.
    QString relsDoc =
        (o.sansStyles
             ? QString()
             : rel.arg(QStringLiteral("rId1"), QStringLiteral("styles"), QStringLiteral("styles.xml"))) +
        rel.arg(QStringLiteral("rId2"), QStringLiteral("settings"), QStringLiteral("settings.xml")) +
        o.relations;
    // The page size in twips (11906 × 16838) is A4.
    QString section = QStringLiteral("<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr>");
    // A footer needs three things: its relationship, a footerReference in the section properties,
    // and its own part.
    if (!o.pied.isEmpty()) {
        relsDoc += rel.arg(QStringLiteral("rId3"), QStringLiteral("footer"), QStringLiteral("footer1.xml"));
        section = QStringLiteral(
            "<w:sectPr><w:footerReference w:type=\"default\" r:id=\"rId3\"/>"
            "<w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr>");
        p.definir(QStringLiteral("word/footer1.xml"),
                  (decl + QStringLiteral("<w:ftr %1>").arg(QString::fromUtf8(kEspacesW)) + o.pied +
                   QStringLiteral("</w:ftr>"))
                      .toUtf8());
    }
    p.definir(QStringLiteral("word/_rels/document.xml.rels"),
              (decl +
               QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                              "relationships\">") +
               relsDoc + QStringLiteral("</Relationships>"))
                  .toUtf8());
    p.definir(QStringLiteral("word/document.xml"),
              (decl + QStringLiteral("<w:document %1><w:body>").arg(QString::fromUtf8(kEspacesW)) + corps +
               section + QStringLiteral("</w:body></w:document>"))
                  .toUtf8());
    // The merge block is written only when genre is set. Its dataSource refers to rIdData in
    // settings.xml.rels, which is written in every case.
    const QString fusion =
        o.genre.isEmpty()
            ? QString()
            : QStringLiteral(
                  "<w:mailMerge><w:mainDocumentType w:val=\"%1\"/><w:dataType w:val=\"textFile\"/>"
                  "<w:query w:val=\"SELECT * FROM C:\\base.txt\"/><w:dataSource r:id=\"rIdData\"/>"
                  "</w:mailMerge>")
                  .arg(o.genre);
    p.definir(
        QStringLiteral("word/settings.xml"),
        (decl + QStringLiteral("<w:settings %1>").arg(QString::fromUtf8(kEspacesW)) + fusion +
         QStringLiteral("<w:defaultTabStop w:val=\"708\"/>") + o.reglages + QStringLiteral("</w:settings>"))
            .toUtf8());
    p.definir(
        QStringLiteral("word/_rels/settings.xml.rels"),
        (decl + QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                               "relationships\"><Relationship Id=\"rIdData\" Type=\"http://"
                               "schemas.openxmlformats.org/officeDocument/2006/relationships/"
                               "mailMergeSource\" Target=\"file:///C:\\base.txt\" TargetMode=\"External\"/>"
                               "</Relationships>"))
            .toUtf8());
    if (!o.sansStyles) {
        p.definir(QStringLiteral("word/styles.xml"),
                  (decl + QStringLiteral("<w:styles %1>").arg(QString::fromUtf8(kEspacesW)) + o.styles +
                   QStringLiteral("</w:styles>"))
                      .toUtf8());
    }
    // Extra parts are defined after the standard ones.
    for (const auto& [nom, octets] : o.parties) {
        p.definir(nom, octets);
    }
    // The error text is discarded; tests look only at the bytes.
    QString erreur;
    return p.ecrire(&erreur);
}

inline QByteArray Partie(const QByteArray& docx, const QString& nom) {
    PaquetDocx p;
    QString erreur;
    // Gives an empty array when the package cannot be read.
    return p.lire(docx, &erreur) ? p.partie(nom) : QByteArray();
}

// The text of each paragraph of the body, in document order (paragraphs of table cells included).
inline QStringList Lignes(const QByteArray& docx) {
    pugi::xml_document d;
    QStringList lignes;
    if (!ChargerXml(Partie(docx, QStringLiteral("word/document.xml")), d)) {
        // An unreadable document.xml gives the single line "<illisible>", so comparisons fail
        // visibly instead of giving an empty list.
        return {QStringLiteral("<illisible>")};
    }
    const pugi::xml_node corps = d.document_element().child("w:body");
    // Suivant is called with corps as its second argument on each step, keeping the walk within
    // the body.
    for (pugi::xml_node n = Suivant(corps, corps); n; n = Suivant(n, corps)) {
        if (EstNomme(n, "w:p")) {
            QString t;
            for (pugi::xml_node e = Suivant(n, n); e; e = Suivant(e, n)) {
                // Field instructions are counted as paragraph text along with w:t, so a line shows
                // both a field's code and its displayed result.
                if (EstNomme(e, "w:t") || EstNomme(e, "w:instrText")) {
                    t += QString::fromUtf8(e.child_value());
                }
            }
            lignes.append(t);
        }
    }
    return lignes;
}

inline int Compter(const QByteArray& xml, const char* motif) {
    // This counts raw byte matches in the XML text, not elements, so the motif can also match
    // inside attributes or text.
    return int(xml.count(motif));
}

}  // namespace bolidor::test
