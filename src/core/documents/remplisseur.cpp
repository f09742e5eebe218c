/*
 * Fills the merge markers of a span of sibling nodes with the values of the records, then drops
 * the paragraphs left showing nothing. remplir first gathers every marker in document order and
 * then handles each one. A marker inside a field instruction becomes w:instrText and NEXT moves
 * the record cursor for the markers after it. INCLUDETEXT is queued and handed to Inclusions once
 * empty paragraphs are gone, and the other markers become runs of text. valeur and instructionDe
 * call each other to evaluate nested fields up to kProfondeurMax levels; column lookups of fixed
 * fields are cached in colonnes_, and unknown names gathered in inconnus_.
 */
#include "core/documents/remplisseur.h"

#include <algorithm>
#include <cstring>

#include "core/documents/format_champ.h"
#include "core/documents/inclusion.h"
#include "core/documents/xml_docx.h"

namespace bolidor {

namespace {

// Nesting deeper than this yields empty text, which bounds the recursion between valeur and
// instructionDe.
constexpr int kProfondeurMax = 16;

// Containers the schema wants at least one paragraph or table in.
bool DoitGarderUnBloc(pugi::xml_node conteneur) {
    for (const char* nom :
         {"w:tc", "w:txbxContent", "w:hdr", "w:ftr", "w:footnote", "w:endnote", "w:comment"}) {
        // Names are compared with their w: prefix exactly as written.
        if (EstNomme(conteneur, nom)) {
            return true;
        }
    }
    return false;
}

// Walks every element below p without recursion. Blank-only text shows nothing, but a drawing,
// picture, object, symbol, field, or a marker still in place (an INCLUDETEXT waiting to be
// inserted) counts as shown.
bool MontreQuelqueChose(pugi::xml_node p) {
    for (pugi::xml_node n = Suivant(p, p); n; n = Suivant(n, p)) {
        const char* nom = n.name();
        if (std::strcmp(nom, "w:t") == 0) {
            if (!Texte(n.child_value()).trimmed().isEmpty()) {
                return true;
            }
        } else if (std::strcmp(nom, "w:drawing") == 0 || std::strcmp(nom, "w:pict") == 0 ||
                   std::strcmp(nom, "w:object") == 0 || std::strcmp(nom, "w:sym") == 0 ||
                   std::strcmp(nom, "w:fldChar") == 0 || std::strcmp(nom, "w:fldSimple") == 0 ||
                   std::strcmp(nom, ModeleFusion::kMarque) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool SupprimerLigneVide(pugi::xml_node p) {
    // A paragraph carrying a section's properties stays, since removing it would take its w:sectPr
    // with it.
    if (p.child("w:pPr").child("w:sectPr")) {
        return false;
    }
    if (DoitGarderUnBloc(p.parent())) {
        int blocs = 0;
        // Counts paragraphs, tables and content controls among the siblings, p included: a cell
        // holding only p gives 1, so p stays.
        for (pugi::xml_node s = p.parent().first_child(); s; s = s.next_sibling()) {
            blocs += (EstNomme(s, "w:p") || EstNomme(s, "w:tbl") || EstNomme(s, "w:sdt")) ? 1 : 0;
        }
        if (blocs <= 1) {
            return false;
        }
    }
    return !MontreQuelqueChose(p);
}

// One column slot per template field, -2 meaning not looked up yet; after a lookup it holds the
// column, or a negative value for a name the data lacks.
Remplisseur::Remplisseur(const ModeleFusion& modele, const DonneesFusion& donnees, QChar decimale)
    : modele_(modele), donnees_(donnees), decimale_(decimale), colonnes_(modele.champs().size(), -2) {}

void Remplisseur::remplir(pugi::xml_node debut, pugi::xml_node fin, int& curseur, Inclusions* inclusions) {
    std::vector<pugi::xml_node> marques;
    // Markers are gathered before any is replaced, since replacing edits the tree being walked.
    // The walk runs from debut through fin, or to the last sibling if fin is not among them.
    for (pugi::xml_node b = debut; b; b = b.next_sibling()) {
        // A marker holds nothing; one inside another (a damaged template) would go with it.
        for (pugi::xml_node n = b; n;) {
            if (EstNomme(n, ModeleFusion::kMarque)) {
                marques.push_back(n);
                // When b itself is a marker the walk of b ends; otherwise it resumes after the
                // marker without entering it.
                n = n == b ? pugi::xml_node() : SuivantApres(n, b);
            } else {
                n = Suivant(n, b);
            }
        }
        if (b == fin) {
            break;
        }
    }
    std::vector<std::pair<pugi::xml_node, bool>> paragraphes;  // paragraph, a value was shown
    std::vector<std::pair<pugi::xml_node, QString>> aInclure;
    for (pugi::xml_node& m : marques) {
        // A marker that no field owns is removed without output.
        const int id = modele_.champDe(m);
        if (id < 0) {
            m.parent().remove_child(m);
            continue;
        }
        // A marker inside another field's instruction gets its value as instruction text, at the
        // current record.
        if (ModeleFusion::DansInstruction(m)) {
            remplacer(m, valeur(id, curseur, 0), id, "w:instrText");
            continue;
        }
        switch (modele_.champs()[size_t(id)].genre) {
            case GenreChamp::Suivant:
                // Only markers after this one in document order see the next record.
                ++curseur;
                m.parent().remove_child(m);
                break;
            case GenreChamp::Inclusion:
                if (inclusions != nullptr) {
                    // The path is evaluated now, at the current record, and inserted only after
                    // the empty paragraphs are removed.
                    aInclure.emplace_back(m, instructionDe(id, curseur, 0).argument);
                } else {
                    m.parent().remove_child(m);
                }
                break;
            default: {
                // Per paragraph, whether any of its fields gave text: with one empty and one
                // filled field, the paragraph stays.
                const QString v = valeur(id, curseur, 0);
                const pugi::xml_node p = Ancetre(m, "w:p");
                auto it = std::find_if(paragraphes.begin(), paragraphes.end(),
                                       [&](const auto& e) { return e.first == p; });
                if (it == paragraphes.end()) {
                    paragraphes.emplace_back(p, !v.isEmpty());
                } else {
                    it->second = it->second || !v.isEmpty();
                }
                remplacer(m, v, id, "w:t");
            }
        }
    }
    // Chosen first, then removed together: a paragraph may hold another one.
    std::vector<pugi::xml_node> vides;
    for (const auto& [p, montre] : paragraphes) {
        // p is empty when the marker lay outside any paragraph.
        if (p && !montre && SupprimerLigneVide(p)) {
            vides.push_back(p);
        }
    }
    RetirerNoeuds(vides);
    for (const auto& [m, chemin] : aInclure) {
        inclusions->inserer(m, chemin);
    }
}

void Remplisseur::remplacer(pugi::xml_node marque, const QString& v, int id, const char* element) {
    // An empty value adds no run, and the marker goes either way. Otherwise a new run before it
    // copies the field's format node and holds the value, its blanks kept by xml:space and the
    // characters XML forbids replaced by TexteXml.
    if (!v.isEmpty()) {
        pugi::xml_node r = marque.parent().insert_child_before("w:r", marque);
        if (const pugi::xml_node format = modele_.champs()[size_t(id)].format) {
            r.append_copy(format);
        }
        pugi::xml_node t = r.append_child(element);
        t.append_attribute("xml:space") = "preserve";
        t.text().set(TexteXml(v).toUtf8().constData());
    }
    marque.parent().remove_child(marque);
}

InstructionChamp Remplisseur::instructionDe(int id, int enregistrement, int profondeur) {
    const ChampModele& c = modele_.champs()[size_t(id)];
    // A fixed instruction is returned as the template stored it. Otherwise it is reassembled each
    // time, with nested fields evaluated at the same record one level deeper, their values flagged
    // true and literal text false.
    if (c.fixe) {
        return c.instruction;
    }
    std::vector<MorceauInstruction> morceaux;
    for (const PartieInstruction& p : c.parties) {
        if (p.champ >= 0) {
            morceaux.push_back({valeur(p.champ, enregistrement, profondeur + 1), true});
        } else {
            morceaux.push_back({p.texte, false});
        }
    }
    return AnalyserInstruction(morceaux);
}

// Cases in order: depth cap, fields shown as saved (Autre), record number, IF, then MERGEFIELD;
// any other kind gives empty text.
QString Remplisseur::valeur(int id, int enregistrement, int profondeur) {
    const ChampModele& c = modele_.champs()[size_t(id)];
    if (profondeur > kProfondeurMax) {
        return {};
    }
    if (c.genre == GenreChamp::Autre) {
        return c.resultatAffiche;
    }
    const bool existe =
        enregistrement >= 0 && enregistrement < static_cast<int>(donnees_.enregistrements.size());
    if (c.genre == GenreChamp::NumeroEnregistrement) {
        // Record numbers are shown from 1, so index 0 gives "1"; a cursor past the last record
        // (after NEXT) gives empty text.
        return existe ? QString::number(enregistrement + 1) : QString();
    }
    if (c.genre == GenreChamp::Condition) {
        const InstructionChamp instruction = instructionDe(id, enregistrement, profondeur);
        return ValeurAffichee(instruction, EvaluerCondition(instruction.arguments), decimale_);
    }
    if (c.genre != GenreChamp::Fusion) {
        return {};
    }
    const InstructionChamp instruction = instructionDe(id, enregistrement, profondeur);
    // Only a fixed field can cache its column: a field whose name comes from nested fields may
    // name another column for each record.
    int colonne = c.fixe ? colonnes_[size_t(id)] : -2;
    if (colonne == -2) {
        colonne = donnees_.indexChamp(instruction.argument);
        if (c.fixe) {
            colonnes_[size_t(id)] = colonne;
        }
        // A fixed field is reported once, at its first lookup; other fields are reported at each
        // lookup and de-duplicated by signalerInconnu.
        if (colonne < 0) {
            signalerInconnu(instruction.argument);
        }
    }
    if (!existe || colonne < 0) {
        return {};
    }
    return ValeurAffichee(instruction, donnees_.enregistrements[size_t(enregistrement)].at(colonne),
                          decimale_);
}

void Remplisseur::signalerInconnu(const QString& nom) {
    // Names are compared normalised, so two spellings that normalise alike are listed once, as
    // first met and trimmed; a name that normalises to empty is never listed.
    const QString normalise = DonneesFusion::NomNormalise(nom);
    if (normalise.isEmpty()) {
        return;
    }
    for (const QString& deja : inconnus_) {
        if (DonneesFusion::NomNormalise(deja) == normalise) {
            return;
        }
    }
    inconnus_.append(nom.trimmed());
}

}  // namespace bolidor
