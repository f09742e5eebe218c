#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <pugixml.hpp>
#include <vector>

#include "core/documents/fichier_fusion.h"
#include "core/documents/modele_fusion.h"

namespace bolidor {

class Inclusions;

// Fills the markers of a model with the values of the records.
class Remplisseur {
  public:
    // decimale: the document's decimal symbol, for numeric pictures.
    Remplisseur(const ModeleFusion& modele, const DonneesFusion& donnees, QChar decimale = u',');

    // Fills the markers of the nodes debut..fin (siblings, both included), starting at record
    // curseur, which NEXT fields move on. Included documents go through inclusions (none: left out).
    void remplir(pugi::xml_node debut, pugi::xml_node fin, int& curseur, Inclusions* inclusions);

    // Names of the merge fields that the data file does not have, each once, as the template writes
    // them.
    const QStringList& champsInconnus() const { return inconnus_; }

  private:
    void remplacer(pugi::xml_node marque, const QString& v, int id, const char* element);
    InstructionChamp instructionDe(int id, int enregistrement, int profondeur);
    QString valeur(int id, int enregistrement, int profondeur);
    void signalerInconnu(const QString& nom);

    const ModeleFusion& modele_;
    const DonneesFusion& donnees_;
    QChar decimale_;
    std::vector<int> colonnes_;
    QStringList inconnus_;
};

// Suppress blank lines: whether a paragraph whose merge fields all came out empty goes. It stays when
// it shows anything else, ends a section, or is the last block its container must keep (a table
// cell, a text box, a header or footer, a note).
bool SupprimerLigneVide(pugi::xml_node paragraphe);

}  // namespace bolidor
