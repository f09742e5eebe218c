/*
 * Fills the merge fields of the headers and footers that a document's main part refers to. The
 * constructor reads the main part's relationships and the package's content types. It keeps, by
 * relationship id, each internal header or footer part that holds merge fields, together with its
 * model and filler. remplirPartout overwrites each such part once. attribuer instead fills a fresh
 * copy for each record and section reference: an output already seen reuses its part, and a new
 * output gets a new part, relationship and content type. terminer comes last, since only it writes
 * back what nouvellePartie changed.
 */
#include "core/documents/entetes_fusion.h"

#include <cstring>

#include "core/documents/modele_fusion.h"
#include "core/documents/remplisseur.h"
#include "core/documents/xml_docx.h"

namespace bolidor {

struct EntetesFusion::Entete {
    QString partie;
    QString typeRelation;
    QString typeContenu;
    pugi::xml_document document;  // with the markers of the model
    ModeleFusion modele;
    std::unique_ptr<Remplisseur> remplisseur;
    // Each distinct filled text met so far maps to the id that points at its part, so records with
    // the same output share one part.
    std::map<QByteArray, QString> ids;  // filled part -> relationship id
};

EntetesFusion::EntetesFusion(PaquetDocx& paquet, QString principale, QString prefixeRelations,
                             const DonneesFusion& donnees, QChar decimale)
    : paquet_(paquet),
      principale_(std::move(principale)),
      attributId_(prefixeRelations + QStringLiteral(":id")),
      donnees_(donnees),
      decimale_(decimale) {
    // Without readable relationships nothing is kept: entetes_ stays empty, so later calls fill
    // nothing and terminer writes nothing.
    if (!ChargerXml(paquet_.partie(PaquetDocx::Relations(principale_)), relations_)) {
        return;
    }
    ChargerXml(paquet_.partie(QStringLiteral("[Content_Types].xml")), types_);
    for (pugi::xml_node r : relations_.document_element().children("Relationship")) {
        const QString id = Texte(r.attribute("Id").value());
        // Every id, header or not, is reserved here so that ids made by nouvellePartie never clash
        // with an existing relationship.
        ids_.insert(id);
        const QString type = Texte(r.attribute("Type").value());
        if ((!type.endsWith(QStringLiteral("/header")) && !type.endsWith(QStringLiteral("/footer"))) ||
            std::strcmp(r.attribute("TargetMode").value(), "External") == 0) {
            continue;
        }
        auto entete = std::make_unique<Entete>();
        entete->partie = PaquetDocx::Resoudre(principale_, Texte(r.attribute("Target").value()));
        entete->typeRelation = type;
        // A target that resolves to nothing, or a part that does not load as XML, is left as it
        // is.
        if (entete->partie.isEmpty() || !ChargerXml(paquet_.partie(entete->partie), entete->document)) {
            continue;
        }
        entete->modele.preparer(entete->document.document_element());
        // Parts without fields are left out: they need no filling and stay shared by every
        // section.
        if (entete->modele.champs().empty()) {
            continue;
        }
        // The part's own Override gives its content type; without one the standard header or
        // footer type is used, so a copy gets the same type as its source.
        const pugi::xml_node over = types_.document_element().find_child_by_attribute(
            "Override", "PartName", (u'/' + entete->partie).toUtf8().constData());
        entete->typeContenu =
            over ? Texte(over.attribute("ContentType").value())
                 : QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.%1+xml")
                       .arg(type.endsWith(QStringLiteral("/header")) ? QStringLiteral("header")
                                                                     : QStringLiteral("footer"));
        entete->remplisseur = std::make_unique<Remplisseur>(entete->modele, donnees_, decimale_);
        entetes_.emplace(id, std::move(entete));
    }
}

EntetesFusion::~EntetesFusion() = default;

QByteArray EntetesFusion::remplir(Entete& entete, int enregistrement) {
    pugi::xml_document copie;
    // The fill works on a copy, so the template keeps its markers for the next record.
    copie.reset(entete.document);
    const pugi::xml_node racine = copie.document_element();
    int curseur = enregistrement;
    // An empty root has nothing to fill and is saved as copied.
    if (racine.first_child()) {
        entete.remplisseur->remplir(racine.first_child(), racine.last_child(), curseur, nullptr);
    }
    return EnregistrerXml(copie);
}

void EntetesFusion::remplirPartout(int enregistrement) {
    for (auto& [id, entete] : entetes_) {
        paquet_.definir(entete->partie, remplir(*entete, enregistrement));
    }
}

QString EntetesFusion::nouvellePartie(const Entete& entete, const QByteArray& octets) {
    // Copies are named after the source: with compteur_ at 0, word/header1.xml gives
    // word/header1_1.xml, and the loop skips names the package already holds.
    const QString base =
        entete.partie.endsWith(QStringLiteral(".xml")) ? entete.partie.chopped(4) : entete.partie;
    QString partie;
    do {
        partie = QStringLiteral("%1_%2.xml").arg(base).arg(++compteur_);
    } while (paquet_.contient(partie));
    paquet_.definir(partie, octets);
    // Pictures of the header come along under the same relationship ids.
    const QString relsSource = PaquetDocx::Relations(entete.partie);
    if (paquet_.contient(relsSource)) {
        paquet_.definir(PaquetDocx::Relations(partie), paquet_.partie(relsSource));
    }
    QString id;
    // The same counter numbers the id after the name: continuing the example, the id is
    // rIdSection1 and compteur_ ends at 2, so the next copy tries header1_3.xml.
    do {
        id = QStringLiteral("rIdSection%1").arg(compteur_++);
    } while (ids_.contains(id));
    ids_.insert(id);
    // The target is written relative to the main part's folder: with principale word/document.xml,
    // word/header1_1.xml becomes header1_1.xml.
    const QString dossier = principale_.left(principale_.lastIndexOf(u'/') + 1);
    pugi::xml_node r = relations_.document_element().append_child("Relationship");
    r.append_attribute("Id") = id.toUtf8().constData();
    r.append_attribute("Type") = entete.typeRelation.toUtf8().constData();
    r.append_attribute("Target") = partie.mid(dossier.size()).toUtf8().constData();
    // Without a content types document no Override is added, and terminer then leaves
    // [Content_Types].xml alone.
    if (pugi::xml_node racine = types_.document_element()) {
        pugi::xml_node o = racine.append_child("Override");
        o.append_attribute("PartName") = (u'/' + partie).toUtf8().constData();
        o.append_attribute("ContentType") = entete.typeContenu.toUtf8().constData();
    }
    modifie_ = true;
    return id;
}

void EntetesFusion::attribuer(pugi::xml_node section, int enregistrement) {
    const QByteArray nomAttribut = attributId_.toUtf8();
    for (pugi::xml_node ref = section.first_child(); ref; ref = ref.next_sibling()) {
        if (!EstNomme(ref, "w:headerReference") && !EstNomme(ref, "w:footerReference")) {
            continue;
        }
        pugi::xml_attribute attribut = ref.attribute(nomAttribut.constData());
        const QString id = Texte(attribut.value());
        const auto it = entetes_.find(id);
        if (it == entetes_.end()) {
            continue;
        }
        Entete& entete = *it->second;
        const QByteArray octets = remplir(entete, enregistrement);
        // An identical output reuses the part already made for it, whichever record produced it.
        const auto deja = entete.ids.find(octets);
        if (deja != entete.ids.end()) {
            attribut.set_value(deja->second.toUtf8().constData());
            continue;
        }
        QString nouvelId = id;
        // The first distinct output overwrites the template part under its original id; later ones
        // need a new part because the template part is already taken.
        if (entete.ids.empty()) {
            paquet_.definir(entete.partie, octets);  // the first record takes the template's own part
        } else {
            nouvelId = nouvellePartie(entete, octets);
        }
        entete.ids.emplace(octets, nouvelId);
        attribut.set_value(nouvelId.toUtf8().constData());
    }
}

void EntetesFusion::terminer() {
    if (!modifie_) {
        return;
    }
    // Called once, after every section is assigned; when nothing was added, the package keeps its
    // original relationships and content types.
    paquet_.definir(PaquetDocx::Relations(principale_), EnregistrerXml(relations_));
    if (types_.document_element()) {
        paquet_.definir(QStringLiteral("[Content_Types].xml"), EnregistrerXml(types_));
    }
}

QStringList EntetesFusion::champsInconnus() const {
    QStringList noms;
    for (const auto& [id, entete] : entetes_) {
        noms += entete->remplisseur->champsInconnus();
    }
    return noms;
}

}  // namespace bolidor
