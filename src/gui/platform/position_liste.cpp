/*
 * Saves and restores a list view's current row, found by its first-column UserRole key, and its
 * scroll offset.
 */
#include "gui/platform/position_liste.h"

#include <QScrollBar>
#include <QTreeWidget>

namespace bolidor {

namespace {

QString Cle(const QTreeWidgetItem* ligne) {
    return ligne != nullptr ? ligne->data(0, Qt::UserRole).toString() : QString();
}

}  // namespace

PositionListe GarderPosition(const QTreeWidget* liste) {
    return {Cle(liste->currentItem()), liste->verticalScrollBar()->value()};
}

void RetrouverPosition(QTreeWidget* liste, const PositionListe& position) {
    // An empty key, saved when no row was current, restores only the scroll.
    if (!position.cle.isEmpty()) {
        for (int i = 0; i < liste->topLevelItemCount(); ++i) {
            if (Cle(liste->topLevelItem(i)) == position.cle) {
                liste->setCurrentItem(liste->topLevelItem(i));
                break;
            }
        }
    }
    // Set last, because making a row current can scroll to it, which would otherwise move the
    // saved view.
    liste->verticalScrollBar()->setValue(position.defilement);
}

}  // namespace bolidor
