#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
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
