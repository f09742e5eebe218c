/*
 * Gives a merged document body the ids and table shapes Word accepts after a template's content
 * has been copied once per record. RenouvelerIdentifiants walks the whole body once in document
 * order and renumbers bookmarks, revisions and drawings as it meets them. It defers every removal
 * to one RetirerNoeuds call at the end, so the walk never steps onto a detached node. The two
 * table joins act on direct children and compare grid column counts. JoindreTableaux moves rows
 * between tables already in place, while JoindreCopieDeTableau copies them from a table that is
 * itself never inserted.
 */
#include "core/documents/identifiants.h"

#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/documents/xml_docx.h"

namespace bolidor {

namespace {

// e.g. "w:rPrChange" (11 characters) passes the first test; requiring more than 8 characters keeps
// out a bare "w:Change", which has nothing between prefix and suffix.
bool EstRevision(const char* nom) {
    // Every node of the body passes here: the property changes all end in "Change", and only the few
    // other names need a full comparison.
    const size_t longueur = std::strlen(nom);
    if (longueur > 8 && std::strncmp(nom, "w:", 2) == 0 && std::strcmp(nom + longueur - 6, "Change") == 0) {
        return true;
    }
    static const char* const kNoms[] = {"w:ins",     "w:del",     "w:moveFrom", "w:moveTo",
                                        "w:cellIns", "w:cellDel", "w:cellMerge"};
    for (const char* n : kNoms) {
        if (std::strcmp(nom, n) == 0) {
            return true;
        }
    }
    return false;
}

// A table without w:tblGrid counts 0 columns, so two grid-less tables count as matching.
int Colonnes(pugi::xml_node tableau) {
    int n = 0;
    for (pugi::xml_node c = tableau.child("w:tblGrid").child("w:gridCol"); c;
         c = c.next_sibling("w:gridCol")) {
        ++n;
    }
    return n;
}

// Skips text, comment and other non-element siblings; gives a null node when no element follows.
pugi::xml_node ElementSuivant(pugi::xml_node n) {
    pugi::xml_node s = n.next_sibling();
    while (s && s.type() != pugi::node_element) {
        s = s.next_sibling();
    }
    return s;
}

// What a joined table gives the table it joins: its rows (and any other content), not its properties,
// its grid nor the heading rows.
bool EstAJoindre(pugi::xml_node enfant) {
    return enfant.type() == pugi::node_element && !EstNomme(enfant, "w:tblPr") &&
           !EstNomme(enfant, "w:tblGrid") && !EstLigneDEntete(enfant);
}

}  // namespace

// A missing w:val reads as an empty string and so counts as on; only "0" and "false" turn it off.
// Anything not named w:tr is never a heading row.
bool EstLigneDEntete(pugi::xml_node ligne) {
    const pugi::xml_node entete = ligne.child("w:trPr").child("w:tblHeader");
    return EstNomme(ligne, "w:tr") && entete && std::strcmp(entete.attribute("w:val").value(), "0") != 0 &&
           std::strcmp(entete.attribute("w:val").value(), "false") != 0;
}

// With different column counts nothing is touched and false is returned; tableau itself is only
// read.
bool JoindreCopieDeTableau(pugi::xml_node precedent, pugi::xml_node tableau, pugi::xml_node* premier,
                           pugi::xml_node* dernier) {
    if (!EstNomme(precedent, "w:tbl") || !EstNomme(tableau, "w:tbl") ||
        Colonnes(precedent) != Colonnes(tableau)) {
        return false;
    }
    *premier = pugi::xml_node();
    *dernier = pugi::xml_node();
    for (pugi::xml_node c = tableau.first_child(); c; c = c.next_sibling()) {
        // Both outputs are reset first, so a table of heading rows alone returns true with two
        // null nodes; premier keeps the first copy while dernier follows each one.
        if (EstAJoindre(c)) {
            *dernier = precedent.append_copy(c);
            *premier = *premier ? *premier : *dernier;
        }
    }
    return true;
}

// Bookmark and revision ids share one counter from 0, so none of them clash; e.g. a bookmark, a
// w:ins and a second bookmark get 0, 1 and 2.
void RenouvelerIdentifiants(pugi::xml_node corps) {
    struct Ouvert {
        int nouveau;
        pugi::xml_node debut;
    };
    // Open bookmarks by old id, with the new id (or -1 when the start is dropped) and the start
    // node, kept so it can be dropped if no end comes.
    std::unordered_map<std::string, Ouvert> ouverts;
    // Names seen so far: the second copy of a record's bookmark loses it.
    std::unordered_set<std::string> noms;
    std::vector<pugi::xml_node> retirer;
    int annotation = 0;
    // Clear of the ids that headers and footers may use.
    unsigned dessin = 10001;
    for (pugi::xml_node n = Suivant(corps, corps); n; n = Suivant(n, corps)) {
        const char* nom = n.name();
        if (std::strcmp(nom, "w:bookmarkStart") == 0) {
            const std::string ancien = n.attribute("w:id").value();
            // A repeated name drops the start and marks its id -1, so the matching end is dropped
            // too instead of closing another bookmark.
            if (!noms.insert(n.attribute("w:name").value()).second) {
                retirer.push_back(n);
                ouverts[ancien] = {-1, n};
                continue;
            }
            const int nouveau = annotation++;
            n.attribute("w:id").set_value(nouveau);
            ouverts[ancien] = {nouveau, n};
        } else if (std::strcmp(nom, "w:bookmarkEnd") == 0) {
            // An end is kept only for a kept, still open start; the entry is erased either way, so
            // a later copy reusing the same old id opens afresh.
            const auto it = ouverts.find(n.attribute("w:id").value());
            if (it == ouverts.end() || it->second.nouveau < 0) {
                retirer.push_back(n);
            } else {
                n.attribute("w:id").set_value(it->second.nouveau);
            }
            if (it != ouverts.end()) {
                ouverts.erase(it);
            }
        } else if (std::strcmp(nom, "wp:docPr") == 0) {
            // One number per wp:docPr that has an id attribute, in body order.
            if (pugi::xml_attribute id = n.attribute("id")) {
                id.set_value(dessin++);
            }
        } else if (EstRevision(nom)) {
            if (pugi::xml_attribute id = n.attribute("w:id")) {
                id.set_value(annotation++);
            }
        } else if (std::strcmp(nom, "w:sdtPr") == 0) {
            n.remove_child("w:id");
        }
        // Done on every node, whatever its kind.
        n.remove_attribute("w14:paraId");
        n.remove_attribute("w14:textId");
    }
    for (const auto& o : ouverts) {
        retirer.push_back(o.second.debut);  // a start without its end
    }
    RetirerNoeuds(retirer);
}

// Only direct children of conteneur are looked at; tables nested in cells stay as they are.
void JoindreTableaux(pugi::xml_node conteneur) {
    for (pugi::xml_node n = conteneur.first_child(); n; n = n.next_sibling()) {
        if (!EstNomme(n, "w:tbl")) {
            continue;
        }
        const int colonnes = Colonnes(n);
        // The next table is looked up from n again after each join, since s has been removed; e.g.
        // three matching tables in a row end as one holding the rows of all three.
        for (pugi::xml_node s = ElementSuivant(n); s && EstNomme(s, "w:tbl") && Colonnes(s) == colonnes;
             s = ElementSuivant(n)) {
            for (pugi::xml_node c = s.first_child(); c;) {
                // The next sibling is taken before c is moved, since the move changes c's
                // siblings.
                const pugi::xml_node apres = c.next_sibling();
                if (EstAJoindre(c)) {
                    n.append_move(c);
                }
                c = apres;
            }
            // The emptied table goes, with its properties, grid and heading rows.
            conteneur.remove_child(s);
        }
    }
}

}  // namespace bolidor
