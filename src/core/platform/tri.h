#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace bolidor {

// French order without regard to case or accents (accents only part otherwise equal texts), the
// order of the database's text columns. Negative, 0 or positive.
int ComparerTexteFrancais(const QString& a, const QString& b);

// A list cell that holds a number ("12", " 2", "-3", "12,5", "12.5"); valeur receives it.
bool EstNombreDeListe(const QString& cellule, double* valeur = nullptr);

// A list cell that holds a date written dd/mm/yyyy; valeur receives its day number.
bool EstDateDeListe(const QString& cellule, double* valeur = nullptr);

// The order of a list's rows sorted on one column's cells: by value when every non-empty cell of the
// column is a number, or every one a date (empty cells first), otherwise as French text. Rows that compare
// equal keep their order; descending reverses the comparison, not the ties.
std::vector<int> OrdreDeTri(const QStringList& cellules, bool decroissant);

}  // namespace bolidor
