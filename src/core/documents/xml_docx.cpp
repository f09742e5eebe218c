/*
 * Helpers the merge uses over pugixml: parsing within size and depth limits, saving and measuring
 * XML through custom writers, and walking elements in document order without recursion. Others
 * remove a list of possibly nested nodes and run small tests on names, text and paragraphs.
 * EcrivainOctets collects what pugixml writes and CompteurOctets only counts it, so the same save
 * call can size a buffer before filling it.
 */
#include "core/documents/xml_docx.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace bolidor {

namespace {

struct EcrivainOctets : pugi::xml_writer {
    QByteArray octets;
    void write(const void* donnees, size_t taille) override {
        octets.append(static_cast<const char*>(donnees), qsizetype(taille));
    }
};

struct CompteurOctets : pugi::xml_writer {
    size_t taille = 0;
    void write(const void*, size_t n) override { taille += n; }
};

}  // namespace

bool ChargerXml(const QByteArray& octets, pugi::xml_document& document) {
    // Checked before parsing, so an oversized part is never parsed.
    if (octets.size() > kTailleXmlMax) {
        document.reset();
        return false;
    }
    // parse_declaration keeps the XML declaration for saving; parse_ws_pcdata_single keeps blank
    // text that is an element's only child, as in "<w:t> </w:t>".
    const unsigned options = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single;
    const pugi::xml_parse_result r =
        document.load_buffer(octets.constData(), size_t(octets.size()), options, pugi::encoding_auto);
    // pugixml removes a node by recursing into what it holds: a deeper tree could exhaust the stack
    // of whoever later edits it.
    if (r && ProfondeurXml(document) > kProfondeurXmlMax) {
        document.reset();
        return false;
    }
    // A parse that succeeds but yields no root element also gives false.
    return r && document.document_element();
}

// Iterative pre-order walk in which profondeur is the level of n: for racine holding
// <a><b/></a><c/>, a is at 1, b at 2 and c at 1, giving 2.
int ProfondeurXml(const pugi::xml_node& racine) {
    int profondeur = 0;
    int plusProfond = 0;
    pugi::xml_node n = racine.first_child();
    if (n) {
        profondeur = 1;
    }
    while (n) {
        plusProfond = std::max(plusProfond, profondeur);
        if (n.first_child()) {
            n = n.first_child();
            ++profondeur;
            continue;
        }
        // Climbs until a node with a next sibling is found, or back to racine, which ends the
        // walk.
        while (n && n != racine && !n.next_sibling()) {
            n = n.parent();
            --profondeur;
        }
        n = n && n != racine ? n.next_sibling() : pugi::xml_node();
    }
    return plusProfond;
}

QByteArray EnregistrerXml(const pugi::xml_document& document) {
    // Counted first: a long merge's text, grown by doubling, would need up to twice its size.
    CompteurOctets compteur;
    // Both passes use the same flags, so the count matches the bytes of the second pass.
    document.save(compteur, "", pugi::format_raw, pugi::encoding_utf8);
    EcrivainOctets ecrivain;
    ecrivain.octets.reserve(qsizetype(compteur.taille));
    document.save(ecrivain, "", pugi::format_raw, pugi::encoding_utf8);
    return ecrivain.octets;
}

// Counts the bytes without storing them.
size_t TailleXml(pugi::xml_node noeud) {
    CompteurOctets compteur;
    noeud.print(compteur, "", pugi::format_raw, pugi::encoding_utf8);
    return compteur.taille;
}

pugi::xml_node Suivant(pugi::xml_node noeud, pugi::xml_node racine) {
    // Non-element children such as text or comments are skipped.
    for (pugi::xml_node e = noeud.first_child(); e; e = e.next_sibling()) {
        if (e.type() == pugi::node_element) {
            return e;
        }
    }
    return SuivantApres(noeud, racine);
}

pugi::xml_node SuivantApres(pugi::xml_node noeud, pugi::xml_node racine) {
    // Climbs from noeud, stopping at racine, and returns the first element sibling found at any
    // level; empty once racine is reached.
    for (pugi::xml_node n = noeud; n && n != racine; n = n.parent()) {
        for (pugi::xml_node s = n.next_sibling(); s; s = s.next_sibling()) {
            if (s.type() == pugi::node_element) {
                return s;
            }
        }
    }
    return {};
}

pugi::xml_node Ancetre(pugi::xml_node noeud, const char* nom) {
    // Starts at noeud itself and skips non-element nodes.
    for (pugi::xml_node n = noeud; n; n = n.parent()) {
        if (n.type() == pugi::node_element && std::strcmp(n.name(), nom) == 0) {
            return n;
        }
    }
    return {};
}

bool EstNomme(pugi::xml_node noeud, const char* nom) {
    // Exact match with the prefix; a text node's name is empty.
    return std::strcmp(noeud.name(), nom) == 0;
}

void RetirerNoeuds(const std::vector<pugi::xml_node>& noeuds) {
    // Only the outermost listed nodes are removed; what they hold goes with them.
    std::unordered_set<pugi::xml_node_struct*> liste;
    for (const pugi::xml_node& n : noeuds) {
        liste.insert(n.internal_object());
    }
    std::vector<pugi::xml_node> sommets;
    std::unordered_set<pugi::xml_node_struct*> vus;
    for (const pugi::xml_node& n : noeuds) {
        // Null or detached nodes and repeats are skipped.
        if (!n || !n.parent() || !vus.insert(n.internal_object()).second) {
            continue;
        }
        bool dessous = false;
        for (pugi::xml_node a = n.parent(); a && !dessous; a = a.parent()) {
            dessous = liste.count(a.internal_object()) != 0;
        }
        if (!dessous) {
            sommets.push_back(n);
        }
    }
    for (pugi::xml_node& n : sommets) {
        n.parent().remove_child(n);
    }
}

QString TexteXml(const QString& texte) {
    QString sortie = texte;
    for (qsizetype i = 0; i < sortie.size(); ++i) {
        const QChar c = sortie.at(i);
        const char16_t u = c.unicode();
        if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') {
            sortie[i] = u' ';
        } else if (u == 0xFFFE || u == 0xFFFF) {
            sortie[i] = u'?';
        } else if (c.isHighSurrogate() && i + 1 < sortie.size() && sortie.at(i + 1).isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            sortie[i] = u'?';
        }
    }
    return sortie;
}

QString PrefixeEspace(pugi::xml_node racine, const char* espace) {
    // Only racine's own xmlns: attributes are read: xmlns:r set to the relationships namespace
    // gives "r"; a default namespace or one declared lower gives empty.
    for (pugi::xml_attribute a : racine.attributes()) {
        if (std::strncmp(a.name(), "xmlns:", 6) == 0 && std::strcmp(a.value(), espace) == 0) {
            return QString::fromUtf8(a.name() + 6);
        }
    }
    return {};
}

bool ParagrapheVide(pugi::xml_node paragraphe) {
    for (pugi::xml_node e = paragraphe.first_child(); e; e = e.next_sibling()) {
        // Only elements count. Properties, proofing marks and bookmarks show nothing, while any
        // other element, such as a hyperlink or a simple field, makes the paragraph non-empty.
        if (e.type() != pugi::node_element) {
            continue;
        }
        const char* n = e.name();
        if (std::strcmp(n, "w:pPr") == 0 || std::strcmp(n, "w:proofErr") == 0 ||
            std::strcmp(n, "w:bookmarkStart") == 0 || std::strcmp(n, "w:bookmarkEnd") == 0) {
            continue;
        }
        if (std::strcmp(n, "w:r") == 0) {
            // A run with properties only shows nothing.
            for (pugi::xml_node c = e.first_child(); c; c = c.next_sibling()) {
                if (c.type() == pugi::node_element && std::strcmp(c.name(), "w:rPr") != 0) {
                    return false;
                }
            }
            continue;
        }
        return false;
    }
    return true;
}

}  // namespace bolidor
