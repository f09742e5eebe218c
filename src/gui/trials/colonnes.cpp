#include "gui/trials/colonnes.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace bolidor {

void AjusterColonnes(QTreeWidget* liste) {
    liste->header()->setStretchLastSection(false);
    for (int i = 0; i < liste->columnCount(); ++i) {
        const int avant = liste->columnWidth(i);
        liste->resizeColumnToContents(i);
        if (liste->columnWidth(i) < avant) {
            liste->setColumnWidth(i, avant);
        }
    }
}

}  // namespace bolidor
