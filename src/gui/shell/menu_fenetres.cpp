#include "gui/shell/menu_fenetres.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <functional>

namespace bolidor {

namespace {

// Windows open beside the main window (not in its frame), named as task windows are.
QList<QWidget*> FenetresAPart(const QWidget* principale) {
    QList<QWidget*> fenetres;
    const QList<QWidget*> niveauHaut = QApplication::topLevelWidgets();
    for (QWidget* w : niveauHaut) {
        if (w != principale && w->isVisible() && w->isWindow() &&
            w->objectName().startsWith(QLatin1String("Frm"))) {
            fenetres << w;
        }
    }
    return fenetres;
}

void MettreDevant(QWidget* fenetre) {
    if (fenetre->isMinimized()) {
        fenetre->showNormal();
    }
    fenetre->raise();
    fenetre->activateWindow();
}

void ListerFenetres(QMenu* menu, QMdiArea* zone, const QList<QAction*>& fixes) {
    const QList<QAction*> actions = menu->actions();
    for (QAction* a : actions) {
        if (!fixes.contains(a)) {
            // Rebuilt as the menu opens, never while one of its entries runs.
            delete a;
        }
    }
    const QList<QMdiSubWindow*> sousFenetres = zone->subWindowList();
    for (QAction* a : fixes) {
        a->setEnabled(!sousFenetres.isEmpty());
    }
    int numero = 0;
    const auto ajouter = [&](QWidget* fenetre, bool active, const std::function<void()>& montrer) {
        ++numero;
        // The first nine are reached by their digit.
        const QString prefixe =
            numero < 10 ? QStringLiteral("&%1 ").arg(numero) : QStringLiteral("%1 ").arg(numero);
        QAction* a = menu->addAction(prefixe + fenetre->windowTitle());
        a->setObjectName(QStringLiteral("MnuFenetre(%1)").arg(numero));
        a->setCheckable(true);
        a->setChecked(active);
        QObject::connect(a, &QAction::triggered, menu, montrer);
    };
    if (!sousFenetres.isEmpty()) {
        menu->addSeparator();
    }
    for (QMdiSubWindow* sous : sousFenetres) {
        const QPointer<QMdiSubWindow> cible(sous);
        ajouter(sous, sous == zone->currentSubWindow(), [zone, cible] {
            if (cible) {
                zone->setActiveSubWindow(cible);
                MettreDevant(cible);
            }
        });
    }
    const QList<QWidget*> aPart = FenetresAPart(zone->window());
    if (!aPart.isEmpty()) {
        menu->addSeparator();
    }
    for (QWidget* fenetre : aPart) {
        const QPointer<QWidget> cible(fenetre);
        ajouter(fenetre, fenetre->isActiveWindow(), [cible] {
            if (cible) {
                MettreDevant(cible);
            }
        });
    }
}

}  // namespace

QMenu* AjouterMenuFenetres(QMenuBar* barre, QMdiArea* zone) {
    // Alt+S: the other letters of the name open a menu or press a button of a task window.
    QMenu* menu = barre->addMenu(QStringLiteral("Fenêtre&s"));
    menu->setObjectName(QStringLiteral("MnuFenetres"));
    QAction* cascade = menu->addAction(QStringLiteral("&Cascade"));
    cascade->setObjectName(QStringLiteral("MnuCascade"));
    QAction* mosaique = menu->addAction(QStringLiteral("&Mosaïque"));
    mosaique->setObjectName(QStringLiteral("MnuMosaique"));
    QObject::connect(cascade, &QAction::triggered, zone, &QMdiArea::cascadeSubWindows);
    QObject::connect(mosaique, &QAction::triggered, zone, &QMdiArea::tileSubWindows);
    const QList<QAction*> fixes{cascade, mosaique};
    QObject::connect(menu, &QMenu::aboutToShow, menu,
                     [menu, zone, fixes] { ListerFenetres(menu, zone, fixes); });
    return menu;
}

}  // namespace bolidor
