#pragma once

#include <QChar>
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <pugixml.hpp>

#include "core/documents/fichier_fusion.h"
#include "core/documents/paquet_docx.h"

namespace bolidor {

// The headers and footers of a merged document, their merge fields filled. In form letters each
// record's section points at parts filled with its own record, as Word does: a footer naming the
// table says "table 2" under the second table. Parts that come out the same are shared.
class EntetesFusion {
  public:
    // principale: the main part, whose relationships (with the prefix prefixeRelations, "r" as a
    // rule) name the headers and footers.
    EntetesFusion(PaquetDocx& paquet, QString principale, QString prefixeRelations,
                  const DonneesFusion& donnees, QChar decimale);
    ~EntetesFusion();

    // Fills every header and footer once, with that record (plain documents and catalogues).
    void remplirPartout(int enregistrement);
    // Points the header and footer references of a section at parts filled with that record.
    void attribuer(pugi::xml_node section, int enregistrement);
    // Writes back the relationships and content types of the parts it added.
    void terminer();

    QStringList champsInconnus() const;

  private:
    struct Entete;
    QByteArray remplir(Entete& entete, int enregistrement);
    QString nouvellePartie(const Entete& entete, const QByteArray& octets);

    PaquetDocx& paquet_;
    QString principale_;
    QString attributId_;
    const DonneesFusion& donnees_;
    QChar decimale_;
    std::map<QString, std::unique_ptr<Entete>> entetes_;  // by relationship id
    pugi::xml_document relations_;
    pugi::xml_document types_;
    QSet<QString> ids_;
    bool modifie_ = false;
    int compteur_ = 0;
};

}  // namespace bolidor
