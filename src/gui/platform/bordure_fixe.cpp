/*
 * Sets a dialog to one size the user cannot drag, either the size given or the one taken from its
 * layout.
 */
#include "gui/platform/bordure_fixe.h"

#include <QDialog>
#include <QLayout>

namespace bolidor {

void BordureFixe(QDialog* dialogue, QSize taille) {
    dialogue->setSizeGripEnabled(false);
    if (taille.isValid()) {
        // Never below the content's hint: 300x100 asked with a 350x80 hint gives 350x100.
        dialogue->setFixedSize(taille.expandedTo(dialogue->minimumSizeHint()));
        return;
    }
    if (QLayout* disposition = dialogue->layout()) {
        disposition->setSizeConstraint(QLayout::SetFixedSize);
    }
}

}  // namespace bolidor
