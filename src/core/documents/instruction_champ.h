#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

namespace bolidor {

// The text of a field's instruction as pieces: literal text typed in the template, and the results of
// nested fields, which are taken as they stand (no quote or backslash in them is special).
struct MorceauInstruction {
    QString texte;
    bool resultat = false;
};

enum class GenreChamp { Autre, Fusion, Suivant, Inclusion, NumeroEnregistrement, Condition };

// What the merge needs from a field instruction.
struct InstructionChamp {
    GenreChamp genre = GenreChamp::Autre;
    QString argument;       // the merge field's name, or the included file's path
    QStringList arguments;  // every word that is not a switch (an IF's operands and texts)
    QString avant;          // \b: text put before a value that is not empty
    QString apres;          // \f: text put after a value that is not empty
    QString casse;          // \* Upper, Lower, Caps or FirstCap; other formats are ignored
    QString nombre;         // \# numeric picture
    QString date;           // \@ date picture
};

// Genre of an instruction from its first word ("MERGEFIELD", "NEXT", "INCLUDETEXT", "MERGEREC",
// "MERGESEQ" and "IF", any case); Autre for every other field, which the merge leaves as it is.
GenreChamp GenreDuMot(const QString& premierMot);
bool EstChampFusionne(GenreChamp genre);

InstructionChamp AnalyserInstruction(const std::vector<MorceauInstruction>& morceaux);
InstructionChamp AnalyserInstruction(const QString& texte);

// The value as the field shows it: numeric or date picture, case switch, then the \b and \f texts
// around a value that is not empty. decimale is the document's decimal symbol.
QString ValeurAffichee(const InstructionChamp& instruction, const QString& valeur, QChar decimale = u',');

}  // namespace bolidor
