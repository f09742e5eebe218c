#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <vector>

#include "core/documents/paquet_docx.h"

namespace bolidor {

// Reads the bytes of a document to include; false when it cannot be read.
using ChargeurDocument = std::function<bool(const QString& chemin, QByteArray* octets)>;
bool ChargerFichier(const QString& chemin, QByteArray* octets);

// Takes the body of other documents into the merged document, in place of an INCLUDETEXT field.
// What the included paragraphs and tables need comes with them: their styles, their list numbering
// (under new numbers), their pictures and links (under new relationship ids) and their XML
// namespaces; the styles and numbering parts are created when the template has none. The result of a missing
// or unreadable document is a line of text that says so, as Word shows it.
class Inclusions {
  public:
    // principale: the result's main part, document: its parsed XML (owned by the caller); relative
    // paths are read from dossier.
    Inclusions(PaquetDocx& sortie, QString principale, pugi::xml_document& document, QString dossier,
               ChargeurDocument chargeur);
    ~Inclusions();

    // Replaces the paragraph of the marker by its head, the included body and its tail.
    void inserer(pugi::xml_node marque, const QString& chemin);
    // Writes the relationships, styles and content types it changed back into the package.
    void terminer();

    const QStringList& avertissements() const { return avertissements_; }

  private:
    struct Inclus;
    Inclus& obtenir(const QString& chemin);
    void charger(Inclus& inclus, const QString& chemin);
    void importerEspaces(pugi::xml_node racine);
    void importerRelations(Inclus& inclus, const PaquetDocx& source, const QString& partie);
    void importerStyles(Inclus& inclus, const PaquetDocx& source, const QString& partie);
    void importerNumerotation(Inclus& inclus, const PaquetDocx& source, const QString& partie);
    QString numeroImporte(Inclus& inclus, const QString& numero);
    void recommencerListes(pugi::xml_node debut, pugi::xml_node fin);
    QString numeroRecommence(const QString& numero);
    void renumeroter(Inclus& inclus, pugi::xml_node racine);
    QString creerPartie(const QString& nom, const char* relation, const char* typeContenu, const char* racine,
                        pugi::xml_document& xml);
    QString ajouterRelation(const QString& type, const QString& cible, bool externe);
    bool chargerRessources();

    PaquetDocx& sortie_;
    QString principale_;
    pugi::xml_document& document_;
    QString dossier_;
    ChargeurDocument chargeur_;
    std::map<QString, std::unique_ptr<Inclus>> cache_;
    QStringList avertissements_;

    bool ressourcesChargees_ = false;
    pugi::xml_document relations_;
    pugi::xml_document styles_;
    pugi::xml_document types_;
    QString partieStyles_;
    QSet<QString> idsRelations_;
    QSet<QString> idsStyles_;
    pugi::xml_document numerotation_;
    QString partieNumerotation_;
    QSet<QString> numerosUtilises_;
    int prochainNumero_ = 1;
    int prochainAbstrait_ = 0;
    bool relationsModifiees_ = false;
    bool stylesModifies_ = false;
    bool numerotationModifiee_ = false;
    bool typesModifies_ = false;
    int compteur_ = 0;
};

// The part a relationship of the given type (its last word: "styles", "settings", "header" ...)
// points to from partie; empty when there is none.
QString PartieLiee(const PaquetDocx& paquet, const QString& partie, const QString& type);

}  // namespace bolidor
