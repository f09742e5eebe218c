#include "core/documents/moteur_fusion.h"

#include <algorithm>
#include <vector>

#include "core/documents/entetes_fusion.h"
#include "core/documents/identifiants.h"
#include "core/documents/modele_fusion.h"
#include "core/documents/paquet_docx.h"
#include "core/documents/remplisseur.h"
#include "core/documents/xml_docx.h"

namespace bolidor {

namespace {

const char* const kTypeDocument =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";

struct Reglages {
    bool type = false;  // the template names a main document type
    GenreFusion genre = GenreFusion::Aucun;
    QChar decimale = u',';
};

// Reads the main document type and the decimal symbol, and removes the merge settings and the
// relationships that only they used (the data file, a header source).
Reglages RetirerReglagesFusion(PaquetDocx& paquet, const QString& principale) {
    Reglages lus;
    const QString partie = PartieLiee(paquet, principale, QStringLiteral("settings"));
    pugi::xml_document reglages;
    if (partie.isEmpty() || !ChargerXml(paquet.partie(partie), reglages)) {
        return lus;
    }
    const QString decimale =
        Texte(reglages.document_element().child("w:decimalSymbol").attribute("w:val").value());
    if (decimale.size() == 1) {
        lus.decimale = decimale.at(0);
    }
    pugi::xml_node fusion = reglages.document_element().child("w:mailMerge");
    if (!fusion) {
        return lus;
    }
    const QString type = Texte(fusion.child("w:mainDocumentType").attribute("w:val").value());
    lus.type = !type.isEmpty();
    lus.genre = type.isEmpty()                      ? GenreFusion::Aucun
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
    return lus;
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

// The last paragraph of a copy of a form letter ends its section, so that the next copy starts on a
// new page with the same page setup.
pugi::xml_node FinirSection(pugi::xml_node corps, pugi::xml_node limite, pugi::xml_node sectionCorps) {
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
    return s;
}

// The sections a copy of the template ends in its own blocks (a template may hold several).
void SectionsDe(pugi::xml_node premier, pugi::xml_node dernier, int enregistrement,
                std::vector<std::pair<pugi::xml_node, int>>& sections) {
    for (pugi::xml_node b = premier; b; b = b.next_sibling()) {
        if (const pugi::xml_node s = b.child("w:pPr").child("w:sectPr")) {
            sections.emplace_back(s, enregistrement);
        }
        if (b == dernier) {
            break;
        }
    }
}

bool ContientChampsDeFusion(const ModeleFusion& modele) {
    for (const ChampModele& c : modele.champs()) {
        if (c.genre != GenreChamp::Autre && c.genre != GenreChamp::Inclusion) {
            return true;
        }
    }
    return false;
}

// A catalogue of no record still shows the heading rows of its tables, so that an empty list
// does not look like a broken page.
void CopierEntetesDeTableaux(pugi::xml_node reserve, pugi::xml_node corps, pugi::xml_node section) {
    for (pugi::xml_node b = reserve.first_child(); b; b = b.next_sibling()) {
        if (!EstNomme(b, "w:tbl")) {
            continue;
        }
        bool entete = false;
        for (pugi::xml_node tr : b.children("w:tr")) {
            entete = entete || EstLigneDEntete(tr);
        }
        if (!entete) {
            continue;
        }
        pugi::xml_node copie = section ? corps.insert_copy_before(b, section) : corps.append_copy(b);
        for (pugi::xml_node tr = copie.child("w:tr"); tr;) {
            const pugi::xml_node apres = tr.next_sibling("w:tr");
            if (!EstLigneDEntete(tr)) {
                copie.remove_child(tr);
            }
            tr = apres;
        }
        // Its fields, if a heading holds any, show nothing.
        std::vector<pugi::xml_node> marques;
        for (pugi::xml_node n = Suivant(copie, copie); n; n = Suivant(n, copie)) {
            if (EstNomme(n, ModeleFusion::kMarque)) {
                marques.push_back(n);
            }
        }
        RetirerNoeuds(marques);
    }
}

// A merge whose document would pass this much text is refused: while it is made, the document
// takes some three times its text in memory.
constexpr size_t kTexteMax = size_t(400) * 1024 * 1024;

// Why the document of these records would be too large to make; empty when it is not. What one
// copy adds is its blocks, without the heading rows a catalogue's joined table does not repeat.
QString TropGrand(pugi::xml_node reserve, pugi::xml_node marqueFin, GenreFusion genre, int nombre) {
    size_t parCopie = 0;
    for (pugi::xml_node b = reserve.first_child(); b && b != marqueFin; b = b.next_sibling()) {
        if (genre == GenreFusion::Catalogue && EstNomme(b, "w:tbl")) {
            for (pugi::xml_node tr = b.child("w:tr"); tr; tr = tr.next_sibling("w:tr")) {
                parCopie += EstLigneDEntete(tr) ? 0 : TailleXml(tr);
            }
        } else {
            parCopie += TailleXml(b);
        }
    }
    const size_t copies = genre == GenreFusion::Aucun ? 1 : size_t(std::max(nombre, 0));
    if (parCopie == 0 || copies <= kTexteMax / parCopie) {
        return {};
    }
    return QStringLiteral(
               "Son document serait trop grand : environ %1 Mo de texte pour %2 enregistrements, "
               "quand une fusion en produit au plus %3 Mo sans épuiser la mémoire de l'ordinateur.\n\n"
               "Divisez les données en plusieurs fichiers ou allégez la maquette.")
        .arg(quint64(copies * (parCopie / 1024) / 1024))
        .arg(nombre)
        .arg(kTexteMax / (1024 * 1024));
}

QStringList Reunir(QStringList noms, const QStringList& autres) {
    for (const QString& n : autres) {
        bool deja = false;
        for (const QString& m : noms) {
            deja = deja || DonneesFusion::NomNormalise(m) == DonneesFusion::NomNormalise(n);
        }
        if (!deja) {
            noms.append(n);
        }
    }
    return noms;
}

// How the records are laid out: the template's own type, else the caller's for a template that lost
// it; an error when a template with merge fields and no type is fed several records.
QString ChoisirGenre(const Reglages& reglages, const OptionsFusion& options, int nombre,
                     const ModeleFusion& modele, GenreFusion* genre) {
    *genre = reglages.genre;
    if (reglages.type || nombre <= 1 || !ContientChampsDeFusion(modele)) {
        return {};
    }
    // A template saved without its merge type (LibreOffice drops it) would print one record.
    if (options.genreSansReglages == GenreFusion::Aucun) {
        return QStringLiteral(
                   "Elle contient des champs de fusion mais ne dit plus comment placer les %1 "
                   "enregistrements du fichier de données : son type de fusion a disparu (un "
                   "traitement de texte comme LibreOffice le retire en enregistrant un .docx).\n\n"
                   "Rouvrez-la dans Word et choisissez le type de publipostage (lettres ou "
                   "répertoire), ou remettez à sa place la maquette livrée avec le programme.")
            .arg(nombre);
    }
    *genre = options.genreSansReglages;
    return {};
}

// Builds the merged body: the template's blocks wait aside and the body receives one filled copy
// per record (or per group of records that NEXT fields take together).
class Copieur {
  public:
    Copieur(pugi::xml_document& document, GenreFusion genre, Remplisseur& remplisseur, Inclusions& inclusions)
        : document_(document),
          corps_(document.document_element().child("w:body")),
          section_(corps_.child("w:sectPr")),
          genre_(genre),
          remplisseur_(remplisseur),
          inclusions_(inclusions) {
        reserve_ = document.append_child("bolidor:reserve");
        for (pugi::xml_node b = corps_.first_child(); b;) {
            const pugi::xml_node apres = b.next_sibling();
            if (b != section_) {
                reserve_.append_move(b);
            }
            b = apres;
        }
        // The document's last paragraph mark is not part of what is repeated.
        if (EstNomme(reserve_.last_child(), "w:p") && ParagrapheVide(reserve_.last_child())) {
            marqueFin_ = reserve_.last_child();
        }
    }

    QString tropGrand(int nombre) const { return TropGrand(reserve_, marqueFin_, genre_, nombre); }

    void copierTout(int nombre) {
        if (genre_ == GenreFusion::Aucun) {
            int curseur = 0;
            copier(curseur);
        } else {
            for (int debut = 0; debut < nombre;) {
                int curseur = debut;
                copier(curseur);
                if (genre_ == GenreFusion::Lettres) {
                    if (curseur + 1 < nombre) {
                        sections_.emplace_back(FinirSection(corps_, section_, section_), debut);
                    } else if (section_) {
                        sections_.emplace_back(section_, debut);
                    }
                }
                debut = curseur + 1;
            }
            if (genre_ == GenreFusion::Catalogue && nombre == 0) {
                CopierEntetesDeTableaux(reserve_, corps_, section_);
            }
        }
        terminer();
    }

    // Each section of a form letter and the record its headers and footers show.
    const std::vector<std::pair<pugi::xml_node, int>>& sections() const { return sections_; }

  private:
    void copier(int& curseur) {
        pugi::xml_node b = reserve_.first_child();
        // A catalogue's table goes on in the previous copy's table.
        pugi::xml_node premiereLigne;
        pugi::xml_node derniereLigne;
        if (genre_ == GenreFusion::Catalogue && b && b != marqueFin_ &&
            JoindreCopieDeTableau(section_ ? section_.previous_sibling() : corps_.last_child(), b,
                                  &premiereLigne, &derniereLigne)) {
            b = b.next_sibling();
        }
        pugi::xml_node premier;
        pugi::xml_node dernier;
        for (; b && b != marqueFin_; b = b.next_sibling()) {
            dernier = section_ ? corps_.insert_copy_before(b, section_) : corps_.append_copy(b);
            premier = premier ? premier : dernier;
        }
        if (premier) {
            SectionsDe(premier, dernier, curseur, sections_);
        }
        if (premiereLigne) {
            remplisseur_.remplir(premiereLigne, derniereLigne, curseur, &inclusions_);
        }
        if (premier) {
            remplisseur_.remplir(premier, dernier, curseur, &inclusions_);
        }
    }

    void terminer() {
        if (marqueFin_) {
            section_ ? corps_.insert_copy_before(marqueFin_, section_) : corps_.append_copy(marqueFin_);
        } else if (!corps_.first_child() || corps_.first_child() == section_) {
            // A body needs a paragraph.
            section_ ? corps_.insert_child_before("w:p", section_) : corps_.append_child("w:p");
        }
        if (genre_ == GenreFusion::Catalogue) {
            JoindreTableaux(corps_);
        }
        document_.remove_child(reserve_);
        RenouvelerIdentifiants(corps_);
    }

    pugi::xml_document& document_;
    pugi::xml_node corps_;
    pugi::xml_node section_;
    pugi::xml_node reserve_;
    pugi::xml_node marqueFin_;
    GenreFusion genre_;
    Remplisseur& remplisseur_;
    Inclusions& inclusions_;
    std::vector<std::pair<pugi::xml_node, int>> sections_;
};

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
    const Reglages reglages = RetirerReglagesFusion(paquet, principale);
    FaireDocument(paquet, principale);
    ModeleFusion modele;
    modele.preparer(document.document_element().child("w:body"));
    const int nombre = static_cast<int>(donnees.enregistrements.size());
    resultat.erreur = ChoisirGenre(reglages, options, nombre, modele, &resultat.genre);
    if (!resultat.erreur.isEmpty()) {
        return resultat;
    }

    Inclusions inclusions(paquet, principale, document, options.dossierInclusions, options.chargeur);
    Remplisseur remplisseur(modele, donnees, reglages.decimale);
    Copieur copieur(document, resultat.genre, remplisseur, inclusions);
    resultat.erreur = copieur.tropGrand(nombre);
    if (!resultat.erreur.isEmpty()) {
        return resultat;
    }
    copieur.copierTout(nombre);
    inclusions.terminer();
    EntetesFusion entetes(paquet, principale, PrefixeEspace(document.document_element(), kEspaceRelations),
                          donnees, reglages.decimale);
    if (resultat.genre == GenreFusion::Lettres && !copieur.sections().empty()) {
        for (const auto& [section, enregistrement] : copieur.sections()) {
            entetes.attribuer(section, enregistrement);
        }
    } else {
        entetes.remplirPartout(0);
    }
    entetes.terminer();
    paquet.definir(principale, EnregistrerXml(document));
    // The tree of a long merge weighs several times its text: gone before the package is zipped.
    document.reset();
    resultat.avertissements = inclusions.avertissements();
    resultat.champsInconnus = Reunir(remplisseur.champsInconnus(), entetes.champsInconnus());
    resultat.document = paquet.ecrire(&raison);
    if (resultat.document.isEmpty()) {
        resultat.erreur = QStringLiteral("Le document n'a pas pu être produit : %1.").arg(raison);
    }
    return resultat;
}

}  // namespace bolidor
