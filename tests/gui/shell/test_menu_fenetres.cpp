// "Fenêtres › Cascade": windows one over the other, each large enough to be read.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include "gui/shell/menu_fenetres.h"

using namespace bolidor;

// Each window at least two thirds of the area and inside it, each title bar below and right of the one
// under it, the active window left on top; a maximised one comes down into the cascade too.
TEST(MenuFenetres, CascadeGardeLesFenetresGrandes) {
    for (const int nombre : {3, 12}) {
        SCOPED_TRACE(nombre);
        QMainWindow principale;
        auto* zone = new QMdiArea(&principale);
        principale.setCentralWidget(zone);
        QMenu* menu = AjouterMenuFenetres(principale.menuBar(), zone);
        principale.resize(1280, 720);
        principale.show();
        QList<QMdiSubWindow*> sous;
        for (int k = 0; k < nombre; ++k) {
            auto* w = new QWidget;
            w->setWindowTitle(QStringLiteral("Fenêtre %1").arg(k));
            // As small as the task windows' own hints can be.
            w->resize(200, 120);
            sous << zone->addSubWindow(w);
            sous.last()->show();
        }
        sous.first()->showMaximized();
        zone->setActiveSubWindow(sous.at(1));
        QApplication::processEvents();
        menu->findChild<QAction*>(QStringLiteral("MnuCascade"))->trigger();
        QApplication::processEvents();
        const QRect aire = zone->viewport()->rect();
        const QList<QMdiSubWindow*> pile = zone->subWindowList(QMdiArea::StackingOrder);
        ASSERT_EQ(pile.size(), nombre);
        EXPECT_EQ(pile.last(), sous.at(1));
        for (int k = 0; k < pile.size(); ++k) {
            const QRect g = pile.at(k)->geometry();
            EXPECT_FALSE(pile.at(k)->isMaximized());
            EXPECT_GE(g.width() * 3, aire.width() * 2) << k;
            EXPECT_GE(g.height() * 3, aire.height() * 2) << k;
            EXPECT_TRUE(aire.contains(g)) << k;
            if (k > 0 && nombre == 3) {
                EXPECT_GT(g.top(), pile.at(k - 1)->geometry().top()) << k;
                EXPECT_GT(g.left(), pile.at(k - 1)->geometry().left()) << k;
            }
        }
    }
}
