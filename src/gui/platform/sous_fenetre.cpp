/*
 * Adds a widget to an MDI area as a sub-window that deletes itself once closed, and closes a
 * widget through that sub-window when it has one.
 */
#include "gui/platform/sous_fenetre.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace bolidor {

QMdiSubWindow* AjouterSousFenetre(QMdiArea* zone, QWidget* fenetre) {
    QMdiSubWindow* sous = zone->addSubWindow(
        fenetre, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
    sous->setAttribute(Qt::WA_DeleteOnClose);
    sous->setObjectName(fenetre->objectName() + QStringLiteral("Cadre"));
    return sous;
}

void FermerCadre(QWidget* fenetre) {
    // A window outside the MDI area has no `QMdiSubWindow` parent, so `qobject_cast` gives null
    // and the window itself is closed.
    if (auto* cadre = qobject_cast<QMdiSubWindow*>(fenetre->parentWidget())) {
        cadre->close();
    } else {
        fenetre->close();
    }
}

}  // namespace bolidor
