#pragma once

#include <QString>
#include <pugixml.hpp>
#include <vector>

#include "core/documents/instruction_champ.h"

namespace bolidor {

// One piece of a field's instruction: literal text, or the index of a nested field.
struct PartieInstruction {
    QString texte;
    int champ = -1;
};

// A field the merge fills, as found in the template.
struct ChampModele {
    GenreChamp genre = GenreChamp::Autre;
    std::vector<PartieInstruction> parties;
    // Read once when the instruction holds no nested field.
    bool fixe = false;
    InstructionChamp instruction;
    // The run properties the value is shown with (those of the field's displayed result).
    pugi::xml_node format;
    // What the template showed, used when a field the merge does not know is nested in one it fills.
    QString resultatAffiche;
};

// Turns a part of the template (the body, a header, a footer) into a model for the merge: every
// field the merge fills, simple or complex, nested or spread over several runs or paragraphs, is
// replaced by one marker element that names it; other fields (page numbers ...) are left as they are.
class ModeleFusion {
  public:
    static constexpr const char* kMarque = "bolidor:champ";

    void preparer(pugi::xml_node racine);

    const std::vector<ChampModele>& champs() const { return champs_; }
    // Index of the field a marker stands for; -1 for a damaged marker.
    int champDe(pugi::xml_node marque) const;
    // True when the marker stands inside another field's instruction (its value is then instruction
    // text, not shown text).
    static bool DansInstruction(pugi::xml_node marque);

  private:
    struct Ouvert;
    int nouveauChamp(std::vector<PartieInstruction> parties, pugi::xml_node runFormat, QString resultat);
    void terminer(int champ, pugi::xml_node debut, pugi::xml_node fin, std::vector<Ouvert>& pile);

    struct Remplacement {
        pugi::xml_node debut;
        pugi::xml_node fin;
        int champ;
        bool instruction;
    };
    std::vector<ChampModele> champs_;
    std::vector<Remplacement> remplacements_;
    pugi::xml_document formats_;
};

// Genre of an instruction from the literal text at its start.
GenreChamp GenreDesParties(const std::vector<PartieInstruction>& parties);

}  // namespace bolidor
