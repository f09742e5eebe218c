#pragma once

#include <QSize>

class QDialog;

namespace bolidor {

// A dialog with a fixed border, as the program's dialogs have: the user cannot drag its size.
// Without it, window managers draw a resize handle along the bottom edge (a line with a grip at each
// end), which under a dialog of fields and buttons only looks like a stray line. With no size given,
// the dialog keeps the size of its contents and follows them; a list dialog gives the size it needs.
// Call once its layout is set.
void BordureFixe(QDialog* dialogue, QSize taille = QSize());

}  // namespace bolidor
