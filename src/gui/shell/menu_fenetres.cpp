#include "gui/shell/menu_fenetres.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <algorithm>
#include <functional>

#include "gui/trials/frm_visualisation.h"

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

// The live display, in the frame or full screen beside it; nullptr when none is open.
FrmVisualisation* Visualisation(QMdiArea* zone) {
    if (auto* vue = zone->findChild<FrmVisualisation*>()) {
        return vue;
    }
    const QList<QWidget*> niveauHaut = QApplication::topLevelWidgets();
    for (QWidget* w : niveauHaut) {
        if (auto* vue = qobject_cast<FrmVisualisation*>(w); vue != nullptr && vue->isVisible()) {
            return vue;
        }
    }
    return nullptr;
}

// Full screen for the room's display, reached from the menu as well as from its own button.
void AjouterPleinEcran(QMenu* menu, QMdiArea* zone) {
    FrmVisualisation* vue = Visualisation(zone);
    if (vue == nullptr) {
        return;
    }
    menu->addSeparator();
    QAction* a =
        menu->addAction(vue->estPleinEcran() ? QStringLiteral("Quitter le &plein écran de la visualisation")
                                             : QStringLiteral("&Plein écran de la visualisation"));
    a->setObjectName(QStringLiteral("MnuPleinEcran"));
    const QPointer<FrmVisualisation> cible(vue);
    QObject::connect(a, &QAction::triggered, menu, [cible] {
        if (cible) {
            cible->basculerPleinEcran();
        }
    });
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
    AjouterPleinEcran(menu, zone);
}

}  // namespace

void CascaderSousFenetres(QMdiArea* zone) {
    QList<QMdiSubWindow*> fenetres;
    // Bottom first, so that the window on top stays on top, in front of the others' title bars.
    const QList<QMdiSubWindow*> pile = zone->subWindowList(QMdiArea::StackingOrder);
    for (QMdiSubWindow* s : pile) {
        if (!s->isHidden() && !s->isMinimized()) {
            fenetres << s;
        }
    }
    if (fenetres.isEmpty()) {
        return;
    }
    const QRect aire = zone->viewport()->rect();
    // Each window one title bar lower and to the right of the one under it; every window at least two
    // thirds of the area, so that what it shows can be read, even when that means the steps wrap.
    const int pas =
        fenetres.first()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, fenetres.first()) + 4;
    const int n = static_cast<int>(fenetres.size());
    const int largeur = std::max((aire.width() * 2 + 2) / 3, aire.width() - pas * (n - 1));
    const int hauteur = std::max((aire.height() * 2 + 2) / 3, aire.height() - pas * (n - 1));
    for (int k = 0; k < n; ++k) {
        QMdiSubWindow* s = fenetres.at(k);
        if (s->isMaximized()) {
            s->showNormal();
        }
        const int x = (k * pas) % std::max(1, aire.width() - largeur + 1);
        const int y = (k * pas) % std::max(1, aire.height() - hauteur + 1);
        s->setGeometry(QRect(aire.left() + x, aire.top() + y, largeur, hauteur));
        s->raise();
    }
}

QMenu* AjouterMenuFenetres(QMenuBar* barre, QMdiArea* zone) {
    // Alt+S: the other letters of the name open a menu or press a button of a task window.
    QMenu* menu = barre->addMenu(QStringLiteral("Fenêtre&s"));
    menu->setObjectName(QStringLiteral("MnuFenetres"));
    QAction* cascade = menu->addAction(QStringLiteral("&Cascade"));
    cascade->setObjectName(QStringLiteral("MnuCascade"));
    QAction* mosaique = menu->addAction(QStringLiteral("&Mosaïque"));
    mosaique->setObjectName(QStringLiteral("MnuMosaique"));
    QObject::connect(cascade, &QAction::triggered, zone, [zone] { CascaderSousFenetres(zone); });
    QObject::connect(mosaique, &QAction::triggered, zone, &QMdiArea::tileSubWindows);
    const QList<QAction*> fixes{cascade, mosaique};
    QObject::connect(menu, &QMenu::aboutToShow, menu,
                     [menu, zone, fixes] { ListerFenetres(menu, zone, fixes); });
    return menu;
}

}  // namespace bolidor
