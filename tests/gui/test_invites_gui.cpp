#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include "gui/platform/invites_gui.h"

using namespace bolidor;

TEST(InvitesGui, MessageAvecTitreEtIcone) {
    InvitesGui invites;
    QString titre;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&] {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(boite, nullptr);
        titre = boite->windowTitle();
        icone = boite->icon();
        boite->accept();
    });
    invites.informer(QStringLiteral("Requête non passée"), QStringLiteral("x"), Icone::Information);
    EXPECT_EQ(titre, QStringLiteral("Requête non passée"));
    EXPECT_EQ(icone, QMessageBox::Information);
}

TEST(InvitesGui, SousUneFenetreCacheeCentreeEtAssezLargePourSonTitre) {
    // At start-up the main window is not shown yet.
    QWidget principale;
    principale.setGeometry(0, 0, 200, 100);
    InvitesGui invites(&principale);
    QRect cadre;
    QPoint centreEcran;
    int largeurTitre = 0;
    QTimer::singleShot(0, [&] {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(boite, nullptr);
        cadre = boite->frameGeometry();
        centreEcran = boite->screen()->availableGeometry().center();
        largeurTitre = boite->fontMetrics().horizontalAdvance(boite->windowTitle());
        boite->accept();
    });
    invites.informer(QStringLiteral("Numéro d'inscription"), QStringLiteral("Zorro a le numéro 1"),
                     Icone::Information);
    EXPECT_LE((cadre.center() - centreEcran).manhattanLength(), 4);
    EXPECT_GE(cadre.width(), largeurTitre + 100);
}
