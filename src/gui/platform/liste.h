#pragma once

class QTreeWidget;

namespace bolidor {

// The column-header sort of every list view: a click on the sorted column reverses the order, a
// click on another column sorts it ascending. Text sorts in French order without regard to case or
// accents; a column whose cells are all numbers (blanks aside) sorts by value.
void TrierColonne(QTreeWidget* liste, int colonne);

// Connects the header clicks of a list view to TrierColonne and shows the sort indicator.
void ActiverTriColonnes(QTreeWidget* liste);

// Sorts again by the last column and order chosen (after the list was refilled); nothing if none.
void ReappliquerTri(QTreeWidget* liste);

// Column of the current sort, -1 when the list was never sorted.
int ColonneTriee(const QTreeWidget* liste);

}  // namespace bolidor
