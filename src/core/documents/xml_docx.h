#pragma once

#include <QByteArray>
#include <QString>
#include <pugixml.hpp>
#include <vector>

namespace bolidor {

// Small XML helpers shared by the merge engine.

// The largest XML part a merge reads, and how deeply its elements may nest: a real template stays far
// below both, and a detail document of 10,000 pilots below the size, while a part of hundreds of
// megabytes would take minutes and gigabytes to merge.
inline constexpr qsizetype kTailleXmlMax = qsizetype(64) * 1024 * 1024;
inline constexpr int kProfondeurXmlMax = 500;

// Parses a part; keeps the XML declaration and the blanks of a w:t that holds nothing else. False (and
// the document emptied) for a part larger or more deeply nested than the limits above.
bool ChargerXml(const QByteArray& octets, pugi::xml_document& document);
// How many levels of nodes lie below racine (0 when it holds none); walks without recursion.
int ProfondeurXml(const pugi::xml_node& racine);
QByteArray EnregistrerXml(const pugi::xml_document& document);
// Bytes of a node's XML text.
size_t TailleXml(pugi::xml_node noeud);

// Next element in document order below (and excluding) racine; walks without recursion, so that a
// deeply nested hostile file cannot exhaust the stack.
pugi::xml_node Suivant(pugi::xml_node noeud, pugi::xml_node racine);
// Next element in document order that is not inside noeud.
pugi::xml_node SuivantApres(pugi::xml_node noeud, pugi::xml_node racine);

// Nearest ancestor (or the node itself) with that name; empty when none.
pugi::xml_node Ancetre(pugi::xml_node noeud, const char* nom);

bool EstNomme(pugi::xml_node noeud, const char* nom);

// Removes nodes listed in document order, each once, inner ones before the nodes that hold them.
void RetirerNoeuds(const std::vector<pugi::xml_node>& noeuds);

// A value as XML can hold it: control characters become blanks and the characters XML forbids
// outright (U+FFFE, U+FFFF, a lone surrogate) become '?'; a document holding them does not open.
QString TexteXml(const QString& texte);

// Text of a pugixml string as a QString, and the other way round.
inline QString Texte(const pugi::char_t* texte) {
    return QString::fromUtf8(texte);
}
inline QByteArray Utf8(const QString& texte) {
    return texte.toUtf8();
}

// The relationships namespace and the prefix a document gives it ("r" as a rule).
inline constexpr const char* kEspaceRelations =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
QString PrefixeEspace(pugi::xml_node racine, const char* espace);

// A paragraph that shows nothing: no run, field, drawing or other content besides its properties.
bool ParagrapheVide(pugi::xml_node paragraphe);

}  // namespace bolidor
