#pragma once

class QLabel;
class QWidget;

namespace bolidor {

// The red mark beside a box that must be filled in, named "LblChampImportant(index)".
QLabel* MarqueObligatoire(QWidget* parent, int index);

// The red note that explains the marks, "* renseignements obligatoires ", named
// "LblChampImportant(0)".
QLabel* NoteObligatoire(QWidget* parent);

}  // namespace bolidor
