/*
 * Takes the body of another Word document into the merged one at the place of a mark, along with
 * what that body needs from its own package: namespace declarations, pictures and links, numbering
 * and styles. obtenir reads each distinct path once through charger. charger strips what points
 * into parts that do not come with the body and imports its resources into in-memory copies of the
 * result's relations, styles, numbering and content types, which chargerRessources loads once.
 * inserer then splits the mark's paragraph and copies the prepared blocks in. terminer must follow
 * the last insertion to write the changed parts back to the output package.
 */
#include "core/documents/inclusion.h"
#include "core/documents/inclusion_inclus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

#include "core/documents/fusion.h"
#include "core/documents/modele_fusion.h"
#include "core/documents/xml_docx.h"

namespace bolidor {

namespace {

// 256 MiB; larger files are never read, templates and included documents alike.
constexpr qint64 kTailleDocumentMax = qint64(256) * 1024 * 1024;

// Compares only the first prefixe.size() characters, e.g. "r:id" and "r:embed" both start with
// "r:".
bool EstDebutDeNom(const char* nom, const QByteArray& prefixe) {
    return std::strncmp(nom, prefixe.constData(), size_t(prefixe.size())) == 0;
}

// Notes, comments and section properties of the included document refer to parts that do not come
// with its body.
bool ARetirerDeLInclus(pugi::xml_node n) {
    const char* nom = n.name();
    return std::strcmp(nom, "w:footnoteReference") == 0 || std::strcmp(nom, "w:endnoteReference") == 0 ||
           std::strcmp(nom, "w:commentReference") == 0 || std::strcmp(nom, "w:commentRangeStart") == 0 ||
           std::strcmp(nom, "w:commentRangeEnd") == 0 || std::strcmp(nom, "w:sectPr") == 0 ||
           std::strcmp(nom, ModeleFusion::kMarque) == 0;
}

}  // namespace

// Fails without reading on a path that is not a regular file, a file over the limit, or one that
// cannot be opened; octets is then left as it was.
bool ChargerFichier(const QString& chemin, QByteArray* octets) {
    QFile fichier(chemin);
    if (!QFileInfo(chemin).isFile() || fichier.size() > kTailleDocumentMax ||
        !fichier.open(QIODevice::ReadOnly)) {
        return false;
    }
    *octets = fichier.readAll();
    return true;
}

// Reads the relations of partie and returns the first internal target whose type ends in "/" plus
// type, resolved against partie; e.g. "styles" matches .../relationships/styles but not
// .../stylesWithEffects. Empty when the relations are missing or unreadable or nothing matches.
QString PartieLiee(const PaquetDocx& paquet, const QString& partie, const QString& type) {
    pugi::xml_document rels;
    if (!ChargerXml(paquet.partie(PaquetDocx::Relations(partie)), rels)) {
        return {};
    }
    const QString fin = u'/' + type;
    for (pugi::xml_node r : rels.document_element().children("Relationship")) {
        if (Texte(r.attribute("Type").value()).endsWith(fin) &&
            std::strcmp(r.attribute("TargetMode").value(), "External") != 0) {
            return PaquetDocx::Resoudre(partie, Texte(r.attribute("Target").value()));
        }
    }
    return {};
}

// sortie and document are held by reference and must outlive the object; without a loader, files
// are read from disk through ChargerFichier.
Inclusions::Inclusions(PaquetDocx& sortie, QString principale, pugi::xml_document& document, QString dossier,
                       ChargeurDocument chargeur)
    : sortie_(sortie),
      principale_(std::move(principale)),
      document_(document),
      dossier_(std::move(dossier)),
      chargeur_(chargeur ? std::move(chargeur) : ChargeurDocument(&ChargerFichier)) {}

Inclusions::~Inclusions() = default;

// The cache is keyed by the path exactly as the mark gives it; a failed load is cached too, so its
// warning is added once and later marks with that path reuse the error without another try.
Inclusions::Inclus& Inclusions::obtenir(const QString& chemin) {
    auto it = cache_.find(chemin);
    if (it == cache_.end()) {
        // Held by pointer, so the reference returned stays valid as the cache grows.
        auto inclus = std::make_unique<Inclus>();
        charger(*inclus, chemin);
        if (!inclus->erreur.isEmpty()) {
            avertissements_.append(inclus->erreur);
        }
        it = cache_.emplace(chemin, std::move(inclus)).first;
    }
    return *it->second;
}

// Every failure sets only inclus.erreur and returns before the result's parts are loaded or
// changed; the imports run only for a body read in full.
void Inclusions::charger(Inclus& inclus, const QString& chemin) {
    const QString nom = chemin.trimmed();
    if (nom.isEmpty()) {
        inclus.erreur = QStringLiteral("Erreur ! Aucun document à inclure n'est indiqué.");
        return;
    }
    // The data files name documents with the old extension or Windows separators as often as not.
    QStringList candidats;
    auto proposer = [&](const QString& c) {
        // A relative name is taken against the documents folder; an absolute one, or any name when
        // no folder is set, stays as given. A .doc name is also tried as .docx, e.g. "Essais.doc"
        // gives ".../Essais.doc" then ".../Essais.docx".
        const QString complet =
            QDir::isAbsolutePath(c) || dossier_.isEmpty() ? c : QDir(dossier_).filePath(c);
        candidats.append(complet);
        if (complet.endsWith(QStringLiteral(".doc"), Qt::CaseInsensitive)) {
            candidats.append(complet + u'x');
        }
    };
    proposer(nom);
    // Only where the platform separator is not a backslash; e.g. "Fichiers\Essais.docx" is also
    // tried as "Fichiers/Essais.docx".
    if (QDir::separator() != u'\\' && nom.contains(u'\\')) {
        proposer(QString(nom).replace(u'\\', u'/'));
    }
    // A club's template may name a detail document of the documents folder itself, where it lay
    // before the merge files got their own subfolder. The subfolder's copy comes first: it is the one
    // each print renews, while the folder may still hold the one an older version left there.
    if (!dossier_.isEmpty()) {
        const QString dossier = QFileInfo(dossier_).absoluteFilePath();
        QStringList ordonnes;
        // Only candidates lying directly in the documents folder get a twin in the subfolder,
        // named by file name alone; e.g. "/club/docs/Essais.docx" puts "/club/docs/Fichiers de
        // fusion/Essais.docx" ahead of it.
        for (const QString& c : std::as_const(candidats)) {
            const QFileInfo f(c);
            if (f.absolutePath() == dossier) {
                ordonnes.append(QDir(DossierFichiersFusion(dossier_)).filePath(f.fileName()));
            }
        }
        candidats = ordonnes + candidats;
    }
    QByteArray octets;
    bool lu = false;
    // The first candidate the loader accepts wins; the error names the document as written, not
    // the paths tried.
    for (const QString& c : candidats) {
        if (chargeur_(c, &octets)) {
            lu = true;
            break;
        }
    }
    if (!lu) {
        inclus.erreur = QStringLiteral("Erreur ! Impossible d'ouvrir le document %1.").arg(nom);
        return;
    }
    PaquetDocx source;
    QString raison;
    const QString illisible =
        QStringLiteral("Erreur ! Le document %1 n'est pas un document Word lisible.").arg(nom);
    // An unreadable package, a missing main part and a main part without a body all give the same
    // message.
    if (!source.lire(octets, &raison)) {
        inclus.erreur = illisible;
        return;
    }
    const QString partie = source.partiePrincipale();
    if (partie.isEmpty() || !ChargerXml(source.partie(partie), inclus.document)) {
        inclus.erreur = illisible;
        return;
    }
    const pugi::xml_node racine = inclus.document.document_element();
    const pugi::xml_node corps = racine.child("w:body");
    if (!corps) {
        inclus.erreur = illisible;
        return;
    }
    std::vector<pugi::xml_node> retirer;
    // Collected during the walk and removed after it, so the walk never steps onto a detached
    // node.
    for (pugi::xml_node n = Suivant(corps, corps); n; n = Suivant(n, corps)) {
        if (ARetirerDeLInclus(n)) {
            retirer.push_back(n);
        }
    }
    // n is a reference into the list, so the run takes the reference's place in what is removed;
    // section properties are never widened to their parent.
    for (pugi::xml_node& n : retirer) {
        // A reference sits alone in its run: the run goes with it.
        if (!EstNomme(n, "w:sectPr") && EstNomme(n.parent(), "w:r")) {
            n = n.parent();
        }
    }
    RetirerNoeuds(retirer);
    // Only element children become blocks; the section properties are already gone, so the last
    // block is the document's last paragraph or table.
    for (pugi::xml_node b = corps.first_child(); b; b = b.next_sibling()) {
        if (b.type() == pugi::node_element) {
            inclus.blocs.push_back(b);
        }
    }
    // The document's last paragraph mark ends it; it is not part of what is taken in.
    if (!inclus.blocs.empty() && EstNomme(inclus.blocs.back(), "w:p") &&
        ParagrapheVide(inclus.blocs.back())) {
        inclus.blocs.pop_back();
    }
    // Always true here; the result's parts are loaded on the first include that reads, and only
    // then.
    if (!chargerRessources()) {
        return;
    }
    // Namespaces come first so the copied blocks keep the prefixes they use. Styles come after
    // numbering, and each copied style goes through renumeroter with this Inclus.
    // inclus.numerotation is cleared only once both are done.
    importerEspaces(racine);
    importerRelations(inclus, source, partie);
    importerNumerotation(inclus, source, partie);
    importerStyles(inclus, source, partie);
    inclus.numerotation.reset();
}

// Runs once per object; the flag is set first, so a part that fails to load is not tried again and
// the fallbacks below stand.
bool Inclusions::chargerRessources() {
    if (ressourcesChargees_) {
        return true;
    }
    ressourcesChargees_ = true;
    // A result without relations for its main part gets an empty Relationships root, so new
    // relations can still be added and later written.
    if (!ChargerXml(sortie_.partie(PaquetDocx::Relations(principale_)), relations_)) {
        relations_.reset();
        pugi::xml_node r = relations_.append_child("Relationships");
        r.append_attribute("xmlns") = "http://schemas.openxmlformats.org/package/2006/relationships";
    }
    for (pugi::xml_node r : relations_.document_element().children("Relationship")) {
        // Ids in use are kept so that ajouterRelation never gives one twice.
        idsRelations_.insert(Texte(r.attribute("Id").value()));
    }
    partieStyles_ = PartieLiee(sortie_, principale_, QStringLiteral("styles"));
    if (!partieStyles_.isEmpty() && ChargerXml(sortie_.partie(partieStyles_), styles_)) {
        for (pugi::xml_node s : styles_.document_element().children("w:style")) {
            idsStyles_.insert(Texte(s.attribute("w:styleId").value()));
        }
    } else {
        // An unreadable styles part counts as missing; importerStyles then creates a new one when
        // it first copies a style.
        partieStyles_.clear();
    }
    partieNumerotation_ = PartieLiee(sortie_, principale_, QStringLiteral("numbering"));
    if (!partieNumerotation_.isEmpty() && ChargerXml(sortie_.partie(partieNumerotation_), numerotation_)) {
        for (pugi::xml_node n : numerotation_.document_element().children("w:num")) {
            // The next free ids are one past the highest in use, e.g. numIds 1 and 3 give 4;
            // without a numbering part they keep their initial values.
            prochainNumero_ = std::max(prochainNumero_, n.attribute("w:numId").as_int() + 1);
        }
        for (pugi::xml_node a : numerotation_.document_element().children("w:abstractNum")) {
            prochainAbstrait_ = std::max(prochainAbstrait_, a.attribute("w:abstractNumId").as_int() + 1);
        }
    } else {
        partieNumerotation_.clear();
    }
    // When the content types fail to load, types_ has no root and every later Override or Default
    // addition is skipped.
    ChargerXml(sortie_.partie(QStringLiteral("[Content_Types].xml")), types_);
    return true;
}

// The part goes in the main part's folder, numbered when the name is taken; with
// "word/document.xml", "styles.xml" gives "word/styles.xml", then "word/2styles.xml",
// "word/3styles.xml".
QString Inclusions::creerPartie(const QString& nom, const char* relation, const char* typeContenu,
                                const char* racine, pugi::xml_document& xml) {
    const QString dossier = principale_.left(principale_.lastIndexOf(u'/') + 1);
    QString partie = dossier + nom;
    for (int i = 2; sortie_.contient(partie); ++i) {
        partie = dossier + QStringLiteral("%1%2").arg(i).arg(nom);
    }
    xml.reset();
    pugi::xml_node decl = xml.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    decl.append_attribute("standalone") = "yes";
    // xml is reset first, so any earlier content goes; the new root declares only the w namespace.
    xml.append_child(racine).append_attribute("xmlns:w") =
        "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
    // The relation target is relative to the main part's folder, e.g. "styles.xml" or
    // "2styles.xml".
    ajouterRelation(QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/") +
                        QString::fromLatin1(relation),
                    partie.mid(dossier.size()), false);
    // The Override is added only when the content types loaded.
    if (pugi::xml_node types = types_.document_element()) {
        pugi::xml_node o = types.append_child("Override");
        o.append_attribute("PartName") = Utf8(u'/' + partie).constData();
        o.append_attribute("ContentType") = typeContenu;
        typesModifies_ = true;
    }
    return partie;
}

// Declarations the result's root already has are kept, even with another URI; only prefixes it
// lacks are added.
void Inclusions::importerEspaces(pugi::xml_node racine) {
    pugi::xml_node cible = document_.document_element();
    for (pugi::xml_attribute a : racine.attributes()) {
        if (std::strncmp(a.name(), "xmlns:", 6) == 0 && !cible.attribute(a.name())) {
            cible.append_attribute(a.name()) = a.value();
        }
    }
}

// Ids run rIdInclus1, rIdInclus2 and on, skipping any the result already has; compteur_ grows by
// one per try, skipped or not.
QString Inclusions::ajouterRelation(const QString& type, const QString& cible, bool externe) {
    QString id;
    do {
        id = QStringLiteral("rIdInclus%1").arg(++compteur_);
    } while (idsRelations_.contains(id));
    idsRelations_.insert(id);
    pugi::xml_node r = relations_.document_element().append_child("Relationship");
    r.append_attribute("Id") = Utf8(id).constData();
    r.append_attribute("Type") = Utf8(type).constData();
    r.append_attribute("Target") = Utf8(cible).constData();
    if (externe) {
        r.append_attribute("TargetMode") = "External";
    }
    relationsModifiees_ = true;
    return id;
}

void Inclusions::importerRelations(Inclus& inclus, const PaquetDocx& source, const QString& partie) {
    // The relationship prefix as the included document declares it; without one, no attribute can
    // point into its relations and nothing is done.
    const QString prefixe = PrefixeEspace(inclus.document.document_element(), kEspaceRelations);
    if (prefixe.isEmpty()) {
        return;
    }
    const QByteArray debutAttribut = Utf8(prefixe + u':');
    pugi::xml_document relsSource;
    ChargerXml(source.partie(PaquetDocx::Relations(partie)), relsSource);
    // Old id to new id for this document, so an id used many times maps to one relation; a failed
    // lookup is not stored and is tried again at each use.
    QHash<QString, QString> nouveaux;
    std::vector<pugi::xml_node> perdus;
    const QString dossierPrincipal = principale_.left(principale_.lastIndexOf(u'/') + 1);
    for (const pugi::xml_node& bloc : inclus.blocs) {
        for (pugi::xml_node n = bloc; n; n = Suivant(n, bloc)) {
            // The next attribute is taken first, since the current one may be removed.
            for (pugi::xml_attribute a = n.first_attribute(); a;) {
                const pugi::xml_attribute suivant = a.next_attribute();
                if (!EstDebutDeNom(a.name(), debutAttribut)) {
                    a = suivant;
                    continue;
                }
                const QString ancien = Texte(a.value());
                QString nouveau = nouveaux.value(ancien);
                if (nouveau.isEmpty() && relsSource.document_element()) {
                    const pugi::xml_node rel = relsSource.document_element().find_child_by_attribute(
                        "Relationship", "Id", a.value());
                    const QString type = Texte(rel.attribute("Type").value());
                    const QString cible = Texte(rel.attribute("Target").value());
                    // An external target needs no part: a new external relation with the same type
                    // and target is enough.
                    if (rel && std::strcmp(rel.attribute("TargetMode").value(), "External") == 0) {
                        nouveau = ajouterRelation(type, cible, true);
                    } else if (rel) {
                        const QString partieSource = PaquetDocx::Resoudre(partie, cible);
                        // Only self-contained parts (pictures) are copied; a part with parts of its own
                        // would need a deep copy.
                        if (!partieSource.isEmpty() && source.contient(partieSource) &&
                            !source.contient(PaquetDocx::Relations(partieSource))) {
                            const QString nom = partieSource.mid(partieSource.lastIndexOf(u'/') + 1);
                            // compteur_ only grows, so each copied part gets a new number even
                            // when sources share a file name, e.g.
                            // "word/media/inclus3_image1.png".
                            const QString nomCible = QStringLiteral("%1media/inclus%2_%3")
                                                         .arg(dossierPrincipal)
                                                         .arg(compteur_ + 1)
                                                         .arg(nom);
                            sortie_.definir(nomCible, source.partie(partieSource));
                            // The target is relative to the main part's folder, e.g.
                            // "media/inclus3_image1.png".
                            nouveau = ajouterRelation(type, nomCible.mid(dossierPrincipal.size()), false);
                            // The content type: by extension when the result knows it, else the source's.
                            pugi::xml_document typesSource;
                            ChargerXml(source.partie(QStringLiteral("[Content_Types].xml")), typesSource);
                            const QByteArray nomPartie = Utf8(u'/' + partieSource);
                            const QByteArray ext = Utf8(nom.mid(nom.lastIndexOf(u'.') + 1).toLower());
                            pugi::xml_node racineTypes = types_.document_element();
                            const pugi::xml_node over =
                                typesSource.document_element().find_child_by_attribute("Override", "PartName",
                                                                                       nomPartie.constData());
                            // A source Override for the part is copied under the new name;
                            // otherwise a Default for the extension is added only when the result
                            // has none, taking the source's content type or
                            // application/octet-stream.
                            if (over && racineTypes) {
                                pugi::xml_node o = racineTypes.append_child("Override");
                                o.append_attribute("PartName") = Utf8(u'/' + nomCible).constData();
                                o.append_attribute("ContentType") = over.attribute("ContentType").value();
                                typesModifies_ = true;
                            } else if (racineTypes && !racineTypes.find_child_by_attribute(
                                                          "Default", "Extension", ext.constData())) {
                                const pugi::xml_node def =
                                    typesSource.document_element().find_child_by_attribute(
                                        "Default", "Extension", ext.constData());
                                pugi::xml_node d = racineTypes.prepend_child("Default");
                                d.append_attribute("Extension") = ext.constData();
                                d.append_attribute("ContentType") =
                                    def ? def.attribute("ContentType").value() : "application/octet-stream";
                                typesModifies_ = true;
                            }
                        }
                    }
                    if (!nouveau.isEmpty()) {
                        nouveaux.insert(ancien, nouveau);
                    }
                }
                if (nouveau.isEmpty()) {
                    // A picture or object whose part is missing would make Word refuse the document.
                    pugi::xml_node objet = Ancetre(n, "w:drawing");
                    objet = objet ? objet : Ancetre(n, "w:pict");
                    objet = objet ? objet : Ancetre(n, "w:object");
                    if (objet) {
                        perdus.push_back(objet);
                    } else {
                        n.remove_attribute(a);
                    }
                } else {
                    a.set_value(Utf8(nouveau).constData());
                }
                a = suivant;
            }
        }
    }
    RetirerNoeuds(perdus);
}

// Copies the styles the blocks name and the result lacks, with the styles they link to; an id the
// result already has keeps the result's definition.
void Inclusions::importerStyles(Inclus& inclus, const PaquetDocx& source, const QString& partie) {
    pugi::xml_document stylesSource;
    if (!ChargerXml(source.partie(PartieLiee(source, partie, QStringLiteral("styles"))), stylesSource)) {
        return;
    }
    // A work list: each copied style adds its basedOn, next and link ids.
    QStringList aVoir;
    for (const pugi::xml_node& bloc : inclus.blocs) {
        for (pugi::xml_node n = bloc; n; n = Suivant(n, bloc)) {
            if (EstNomme(n, "w:pStyle") || EstNomme(n, "w:rStyle") || EstNomme(n, "w:tblStyle")) {
                aVoir.append(Texte(n.attribute("w:val").value()));
            }
        }
    }
    pugi::xml_node racine = styles_.document_element();
    while (!aVoir.isEmpty()) {
        const QString id = aVoir.takeLast();
        // Empty ids come from a style without one of those links; skipping ids already present
        // ends any loop of links.
        if (id.isEmpty() || idsStyles_.contains(id)) {
            continue;
        }
        const pugi::xml_node style = stylesSource.document_element().find_child_by_attribute(
            "w:style", "w:styleId", Utf8(id).constData());
        if (!style) {
            continue;
        }
        if (partieStyles_.isEmpty()) {
            // A template without styles: the included text brings the first ones.
            partieStyles_ =
                creerPartie(QStringLiteral("styles.xml"), "styles",
                            "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml",
                            "w:styles", styles_);
            racine = styles_.document_element();
        }
        // Recorded right after copying, so a later reference or a link back to it is not copied
        // again.
        renumeroter(inclus, racine.append_copy(style));
        idsStyles_.insert(id);
        stylesModifies_ = true;
        for (const char* lien : {"w:basedOn", "w:next", "w:link"}) {
            aVoir.append(Texte(style.child(lien).attribute("w:val").value()));
        }
    }
}

// Splits the mark's paragraph around the included blocks: a new head with what precedes the mark,
// then the blocks, then the original paragraph as the tail with what follows.
void Inclusions::inserer(pugi::xml_node marque, const QString& chemin) {
    const pugi::xml_node paragraphe = Ancetre(marque, "w:p");
    Inclus& inclus = obtenir(chemin);
    // A mark outside any paragraph is only removed; inside one, the error text takes its place as
    // a run of its own.
    if (!paragraphe || !inclus.erreur.isEmpty()) {
        if (paragraphe) {
            pugi::xml_node r = marque.parent().insert_child_before("w:r", marque);
            pugi::xml_node t = r.append_child("w:t");
            t.append_attribute("xml:space") = "preserve";
            t.text().set(Utf8(TexteXml(inclus.erreur)).constData());
        }
        marque.parent().remove_child(marque);
        return;
    }
    pugi::xml_node conteneur = paragraphe.parent();
    pugi::xml_node ancre = marque;
    // ancre ends as the paragraph's direct child that holds the mark, or the mark itself when it
    // is such a child.
    while (ancre.parent() != paragraphe) {
        ancre = ancre.parent();
    }
    // Head: a paragraph of the same properties (without a section break) before the included body.
    pugi::xml_node tete = conteneur.insert_child_before("w:p", paragraphe);
    if (const pugi::xml_node pPr = paragraphe.child("w:pPr")) {
        tete.append_copy(pPr).remove_child("w:sectPr");
    }
    // The original paragraph properties stay with the tail; the head already has its own copy.
    for (pugi::xml_node s = paragraphe.first_child(); s && s != ancre;) {
        const pugi::xml_node apres = s.next_sibling();
        if (!EstNomme(s, "w:pPr")) {
            tete.append_move(s);
        }
        s = apres;
    }
    marque.parent().remove_child(marque);
    // When the mark was nested, e.g. in a run, the element that held it moves to the head whole,
    // without the mark.
    if (ancre != marque) {
        tete.append_move(ancre);
    }
    pugi::xml_node premier;
    pugi::xml_node dernier;
    for (const pugi::xml_node& bloc : inclus.blocs) {
        // Each block is copied before the tail, so the order is head, blocks, tail, and the cached
        // blocks stay intact for the next insertion.
        dernier = conteneur.insert_copy_before(bloc, paragraphe);
        premier = premier ? premier : dernier;
    }
    if (premier) {
        // Only the copied range from premier to dernier is passed; with no blocks nothing is done.
        recommencerListes(premier, dernier);
    }
    if (ParagrapheVide(tete)) {
        conteneur.remove_child(tete);
    }
    // The tail stays when it shows something, ends a section, or keeps a table from being the last
    // thing of its cell or from touching the next table.
    const bool garder = !ParagrapheVide(paragraphe) || paragraphe.child("w:pPr").child("w:sectPr") ||
                        !dernier || EstNomme(dernier, "w:tbl");
    if (!garder) {
        conteneur.remove_child(paragraphe);
    }
}

// Until this runs, the changed relations, styles, numbering and content types live only in memory;
// each is written only if an import changed it. Copied pictures were already written to the output
// when imported.
void Inclusions::terminer() {
    if (relationsModifiees_) {
        sortie_.definir(PaquetDocx::Relations(principale_), EnregistrerXml(relations_));
    }
    if (stylesModifies_) {
        sortie_.definir(partieStyles_, EnregistrerXml(styles_));
    }
    if (numerotationModifiee_) {
        sortie_.definir(partieNumerotation_, EnregistrerXml(numerotation_));
    }
    if (typesModifies_) {
        sortie_.definir(QStringLiteral("[Content_Types].xml"), EnregistrerXml(types_));
    }
}

}  // namespace bolidor
