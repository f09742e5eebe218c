#include "core/documents/moteur_fusion.h"

#include <QHash>
#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "core/documents/identifiants.h"
#include "core/documents/modele_fusion.h"
#include "core/documents/paquet_docx.h"
#include "core/documents/xml_docx.h"

namespace bolidor {

namespace {

constexpr int kProfondeurMax = 16;
const char* const kTypeDocument =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";

QByteArray Utf8(const QString& t) {
    return t.toUtf8();
}

// Fills the markers of a model with the values of the records.
class Remplisseur {
  public:
    Remplisseur(const ModeleFusion& modele, const DonneesFusion& donnees)
        : modele_(modele), donnees_(donnees), colonnes_(modele.champs().size(), -2) {}

    // Fills the markers of the nodes debut..fin (siblings, both included), starting at record
    // curseur, which NEXT fields move on. Included documents go through inclusions (none: left out).
    void remplir(pugi::xml_node debut, pugi::xml_node fin, int& curseur, Inclusions* inclusions) {
        std::vector<pugi::xml_node> marques;
        for (pugi::xml_node b = debut; b; b = b.next_sibling()) {
            for (pugi::xml_node n = b; n; n = Suivant(n, b)) {
                if (EstNomme(n, ModeleFusion::kMarque)) {
                    marques.push_back(n);
                }
            }
            if (b == fin) {
                break;
            }
        }
        std::vector<std::pair<pugi::xml_node, bool>> paragraphes;  // paragraph, a value was shown
        std::vector<std::pair<pugi::xml_node, QString>> aInclure;
        for (pugi::xml_node& m : marques) {
            const int id = modele_.champDe(m);
            if (id < 0) {
                m.parent().remove_child(m);
                continue;
            }
            if (ModeleFusion::DansInstruction(m)) {
                remplacer(m, valeur(id, curseur, 0), id, "w:instrText");
                continue;
            }
            const InstructionChamp instruction = instructionDe(id, curseur, 0);
            switch (modele_.champs()[size_t(id)].genre) {
                case GenreChamp::Suivant:
                    ++curseur;
                    m.parent().remove_child(m);
                    break;
                case GenreChamp::Inclusion:
                    if (inclusions != nullptr) {
                        aInclure.emplace_back(m, instruction.argument);
                    } else {
                        m.parent().remove_child(m);
                    }
                    break;
                default: {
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
        for (const auto& [p, montre] : paragraphes) {
            if (p && !montre && SupprimerLigneVide(p)) {
                p.parent().remove_child(p);
            }
        }
        for (const auto& [m, chemin] : aInclure) {
            inclusions->inserer(m, chemin);
        }
    }

  private:
    // Suppress blank lines: a paragraph whose merge fields are all empty goes when it shows nothing
    // else, unless a table cell needs it or it ends a section.
    static bool SupprimerLigneVide(pugi::xml_node p) {
        if (p.child("w:pPr").child("w:sectPr")) {
            return false;
        }
        if (EstNomme(p.parent(), "w:tc")) {
            int blocs = 0;
            for (pugi::xml_node s = p.parent().first_child(); s; s = s.next_sibling()) {
                blocs += (EstNomme(s, "w:p") || EstNomme(s, "w:tbl")) ? 1 : 0;
            }
            if (blocs <= 1) {
                return false;
            }
        }
        for (pugi::xml_node n = Suivant(p, p); n; n = Suivant(n, p)) {
            const char* nom = n.name();
            if (std::strcmp(nom, "w:t") == 0) {
                if (!Texte(n.child_value()).trimmed().isEmpty()) {
                    return false;
                }
            } else if (std::strcmp(nom, "w:drawing") == 0 || std::strcmp(nom, "w:pict") == 0 ||
                       std::strcmp(nom, "w:object") == 0 || std::strcmp(nom, "w:sym") == 0 ||
                       std::strcmp(nom, "w:fldChar") == 0 || std::strcmp(nom, "w:fldSimple") == 0 ||
                       std::strcmp(nom, ModeleFusion::kMarque) == 0) {
                return false;
            }
        }
        return true;
    }

    void remplacer(pugi::xml_node marque, const QString& v, int id, const char* element) {
        if (!v.isEmpty()) {
            pugi::xml_node r = marque.parent().insert_child_before("w:r", marque);
            if (const pugi::xml_node format = modele_.champs()[size_t(id)].format) {
                r.append_copy(format);
            }
            pugi::xml_node t = r.append_child(element);
            t.append_attribute("xml:space") = "preserve";
            t.text().set(Utf8(TexteXml(v)).constData());
        }
        marque.parent().remove_child(marque);
    }

    InstructionChamp instructionDe(int id, int enregistrement, int profondeur) {
        const ChampModele& c = modele_.champs()[size_t(id)];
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

    QString valeur(int id, int enregistrement, int profondeur) {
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
            return existe ? QString::number(enregistrement + 1) : QString();
        }
        if (c.genre != GenreChamp::Fusion) {
            return {};
        }
        const InstructionChamp instruction = instructionDe(id, enregistrement, profondeur);
        int colonne = c.fixe ? colonnes_[size_t(id)] : -2;
        if (colonne == -2) {
            colonne = donnees_.indexChamp(instruction.argument);
            if (c.fixe) {
                colonnes_[size_t(id)] = colonne;
            }
        }
        if (!existe || colonne < 0) {
            return {};
        }
        return ValeurAffichee(instruction, donnees_.enregistrements[size_t(enregistrement)].at(colonne));
    }

    const ModeleFusion& modele_;
    const DonneesFusion& donnees_;
    std::vector<int> colonnes_;
};

// Reads the main document type and removes the merge settings, and the relationships that only they
// used (the data file, a header source).
GenreFusion RetirerReglagesFusion(PaquetDocx& paquet, const QString& principale) {
    const QString partie = PartieLiee(paquet, principale, QStringLiteral("settings"));
    pugi::xml_document reglages;
    if (partie.isEmpty() || !ChargerXml(paquet.partie(partie), reglages)) {
        return GenreFusion::Aucun;
    }
    pugi::xml_node fusion = reglages.document_element().child("w:mailMerge");
    if (!fusion) {
        return GenreFusion::Aucun;
    }
    const QString type = Texte(fusion.child("w:mainDocumentType").attribute("w:val").value());
    const GenreFusion genre = type.isEmpty()                      ? GenreFusion::Aucun
                              : type == QStringLiteral("catalog") ? GenreFusion::Catalogue
                                                                  : GenreFusion::Lettres;
    const QString prefixe = PrefixeEspace(reglages.document_element(), kEspaceRelations);
    QStringList ids;
    for (pugi::xml_node n = fusion; n; n = Suivant(n, fusion)) {
        for (pugi::xml_attribute a : n.attributes()) {
            if (!prefixe.isEmpty() && Texte(a.name()).startsWith(prefixe + u':')) {
                ids.append(Texte(a.value()));
            }
        }
    }
    reglages.document_element().remove_child(fusion);
    paquet.definir(partie, EnregistrerXml(reglages));
    pugi::xml_document rels;
    const QString partieRels = PaquetDocx::Relations(partie);
    if (!ids.isEmpty() && ChargerXml(paquet.partie(partieRels), rels)) {
        for (const QString& id : ids) {
            rels.document_element().remove_child(
                rels.document_element().find_child_by_attribute("Relationship", "Id", Utf8(id).constData()));
        }
        paquet.definir(partieRels, EnregistrerXml(rels));
    }
    return genre;
}

// A template's main part becomes a document's; macros, which a .docx cannot hold, are dropped.
void FaireDocument(PaquetDocx& paquet, const QString& principale) {
    pugi::xml_document types;
    if (!ChargerXml(paquet.partie(QStringLiteral("[Content_Types].xml")), types)) {
        return;
    }
    pugi::xml_node racine = types.document_element();
    const QByteArray nom = Utf8(u'/' + principale);
    pugi::xml_node over = racine.find_child_by_attribute("Override", "PartName", nom.constData());
    if (!over) {
        over = racine.append_child("Override");
        over.append_attribute("PartName") = nom.constData();
        over.append_attribute("ContentType") = kTypeDocument;
    }
    over.attribute("ContentType").set_value(kTypeDocument);
    const QString relsPrincipale = PaquetDocx::Relations(principale);
    pugi::xml_document rels;
    if (ChargerXml(paquet.partie(relsPrincipale), rels)) {
        bool change = false;
        for (pugi::xml_node r = rels.document_element().first_child(); r;) {
            const pugi::xml_node apres = r.next_sibling();
            if (Texte(r.attribute("Type").value()).endsWith(QStringLiteral("/vbaProject"))) {
                const QString cible = PaquetDocx::Resoudre(principale, Texte(r.attribute("Target").value()));
                paquet.retirer(cible);
                paquet.retirer(PaquetDocx::Relations(cible));
                racine.remove_child(
                    racine.find_child_by_attribute("Override", "PartName", Utf8(u'/' + cible).constData()));
                rels.document_element().remove_child(r);
                change = true;
            }
            r = apres;
        }
        if (change) {
            paquet.definir(relsPrincipale, EnregistrerXml(rels));
        }
    }
    paquet.definir(QStringLiteral("[Content_Types].xml"), EnregistrerXml(types));
}

// Fills the merge fields of headers and footers with the first record.
void RemplirEntetes(PaquetDocx& paquet, const QString& principale, const DonneesFusion& donnees) {
    pugi::xml_document rels;
    if (!ChargerXml(paquet.partie(PaquetDocx::Relations(principale)), rels)) {
        return;
    }
    for (pugi::xml_node r : rels.document_element().children("Relationship")) {
        const QString type = Texte(r.attribute("Type").value());
        if (!type.endsWith(QStringLiteral("/header")) && !type.endsWith(QStringLiteral("/footer"))) {
            continue;
        }
        const QString partie = PaquetDocx::Resoudre(principale, Texte(r.attribute("Target").value()));
        pugi::xml_document doc;
        if (!ChargerXml(paquet.partie(partie), doc)) {
            continue;
        }
        ModeleFusion modele;
        modele.preparer(doc.document_element());
        if (modele.champs().empty()) {
            continue;
        }
        Remplisseur remplisseur(modele, donnees);
        int curseur = 0;
        const pugi::xml_node racine = doc.document_element();
        if (racine.first_child()) {
            remplisseur.remplir(racine.first_child(), racine.last_child(), curseur, nullptr);
        }
        paquet.definir(partie, EnregistrerXml(doc));
    }
}

// The last paragraph of a copy of a form letter ends its section, so that the next copy starts on a
// new page with the same page setup.
void FinirSection(pugi::xml_node corps, pugi::xml_node limite, pugi::xml_node sectionCorps) {
    pugi::xml_node dernier = limite ? limite.previous_sibling() : corps.last_child();
    pugi::xml_node p = dernier;
    if (!p || !EstNomme(p, "w:p") || p.child("w:pPr").child("w:sectPr")) {
        p = limite ? corps.insert_child_before("w:p", limite) : corps.append_child("w:p");
    }
    pugi::xml_node pPr = p.child("w:pPr") ? p.child("w:pPr") : p.prepend_child("w:pPr");
    const pugi::xml_node changement = pPr.child("w:pPrChange");
    pugi::xml_node s;
    if (sectionCorps) {
        s = changement ? pPr.insert_copy_before(sectionCorps, changement) : pPr.append_copy(sectionCorps);
    } else {
        s = changement ? pPr.insert_child_before("w:sectPr", changement) : pPr.append_child("w:sectPr");
    }
    s.remove_child("w:type");  // a next-page break
}

}  // namespace

ResultatFusion FusionnerDocx(const QByteArray& maquette, const DonneesFusion& donnees,
                             const OptionsFusion& options) {
    ResultatFusion resultat;
    PaquetDocx paquet;
    QString raison;
    if (!paquet.lire(maquette, &raison)) {
        resultat.erreur = QStringLiteral("La maquette n'est pas un document Word : %1.").arg(raison);
        return resultat;
    }
    const QString principale = paquet.partiePrincipale();
    pugi::xml_document document;
    if (principale.isEmpty() || !ChargerXml(paquet.partie(principale), document) ||
        !document.document_element().child("w:body")) {
        resultat.erreur =
            QStringLiteral("La maquette n'est pas un document Word : son texte est absent ou illisible.");
        return resultat;
    }
    resultat.genre = RetirerReglagesFusion(paquet, principale);
    FaireDocument(paquet, principale);

    pugi::xml_node corps = document.document_element().child("w:body");
    ModeleFusion modele;
    modele.preparer(corps);

    // The template's blocks wait aside; the body receives one copy per record.
    pugi::xml_node reserve = document.append_child("bolidor:reserve");
    const pugi::xml_node section = corps.child("w:sectPr");
    for (pugi::xml_node b = corps.first_child(); b;) {
        const pugi::xml_node apres = b.next_sibling();
        if (b != section) {
            reserve.append_move(b);
        }
        b = apres;
    }
    // The document's last paragraph mark is not part of what is repeated.
    pugi::xml_node marqueFin;
    if (EstNomme(reserve.last_child(), "w:p") && ParagrapheVide(reserve.last_child())) {
        marqueFin = reserve.last_child();
    }

    Inclusions inclusions(paquet, principale, document, options.dossierInclusions, options.chargeur);
    Remplisseur remplisseur(modele, donnees);
    const int nombre = static_cast<int>(donnees.enregistrements.size());
    auto copier = [&](int& curseur) {
        pugi::xml_node premier;
        pugi::xml_node dernier;
        for (pugi::xml_node b = reserve.first_child(); b && b != marqueFin; b = b.next_sibling()) {
            dernier = section ? corps.insert_copy_before(b, section) : corps.append_copy(b);
            premier = premier ? premier : dernier;
        }
        if (premier) {
            remplisseur.remplir(premier, dernier, curseur, &inclusions);
        }
    };
    if (resultat.genre == GenreFusion::Aucun) {
        int curseur = 0;
        copier(curseur);
    } else {
        for (int debut = 0; debut < nombre;) {
            int curseur = debut;
            copier(curseur);
            debut = curseur + 1;
            if (resultat.genre == GenreFusion::Lettres && debut < nombre) {
                FinirSection(corps, section, section);
            }
        }
    }
    if (marqueFin) {
        section ? corps.insert_copy_before(marqueFin, section) : corps.append_copy(marqueFin);
    } else if (!corps.first_child() || corps.first_child() == section) {
        // A body needs a paragraph.
        section ? corps.insert_child_before("w:p", section) : corps.append_child("w:p");
    }
    if (resultat.genre == GenreFusion::Catalogue) {
        JoindreTableaux(corps);
    }
    document.remove_child(reserve);
    RenouvelerIdentifiants(corps);
    RemplirEntetes(paquet, principale, donnees);
    inclusions.terminer();
    paquet.definir(principale, EnregistrerXml(document));
    resultat.avertissements = inclusions.avertissements();
    resultat.document = paquet.ecrire(&raison);
    if (resultat.document.isEmpty()) {
        resultat.erreur = QStringLiteral("Le document n'a pas pu être produit : %1.").arg(raison);
    }
    return resultat;
}

}  // namespace bolidor
