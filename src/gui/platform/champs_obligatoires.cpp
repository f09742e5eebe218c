/*
 * Builds the red asterisk marks of required fields and the note that explains them, each with an
 * object name that lets code find it.
 */
#include "gui/platform/champs_obligatoires.h"

#include <QLabel>

namespace bolidor {

QLabel* MarqueObligatoire(QWidget* parent, int index) {
    auto* m = new QLabel(QStringLiteral("*"), parent);
    // The note takes index 0 in the same naming.
    m->setObjectName(QStringLiteral("LblChampImportant(%1)").arg(index));
    m->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    m->setFixedWidth(12);
    return m;
}

QLabel* NoteObligatoire(QWidget* parent) {
    auto* note = new QLabel(QStringLiteral("* renseignements obligatoires "), parent);
    note->setObjectName(QStringLiteral("LblChampImportant(0)"));
    note->setStyleSheet(QStringLiteral("color: red;"));
    return note;
}

}  // namespace bolidor
