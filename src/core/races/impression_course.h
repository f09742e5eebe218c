#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "core/documents/fichier_fusion.h"

namespace bolidor {

struct Contexte;

// The merge data of the race sheets: one CourseFusion file per table that has pilots, and the Tables
// file naming the document of every table 1 to NbTables, with the results pages' address in its last
// field ("" while they are stopped or only this computer can open them).
struct FeuillesCourse {
    std::vector<std::pair<int, FichierFusion>> tables;
    FichierFusion recapitulatif;
};
FeuillesCourse PreparerFeuillesCourse(const Contexte& contexte, const QString& cheminDocument);

// The race sheets' document, named after its race: "Feuilles de course Monaco".
QString NomDocumentFeuillesCourse(const QString& circuit);

// Prints the race sheets of the current race from the stored seating: one merged document per table
// (CourseFusion<n>, in the merge files' subfolder), then "Feuilles de course <circuit>", which gathers
// them and is opened (a copy keeps the old name TableCourse in the merge files' subfolder). False
// when a data file could not be written or a merge failed (the reason was shown). avancement is told each
// document made, out of the documents to make (tables with pilots, then the final one).
bool ImprimerFeuillesCourse(Contexte& contexte,
                            const std::function<void(int fait, int total)>& avancement = {});

}  // namespace bolidor
