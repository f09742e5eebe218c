/*
 * Tests the Qt version of the prompts on real modal boxes. Before each blocking call a test queues
 * a zero-delay timer. The timer fires inside the box's own event loop, finds the box as the active
 * modal widget, records or types what it needs and closes it. Values captured by reference are
 * checked once the call has returned.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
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
        // Accepting ends the modal loop, so informer returns.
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
    // principale is the parent but is never shown, and the box is expected centred on the screen's
    // available area rather than on it.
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
    // Within 4 pixels of the screen centre, x and y distances added together.
    EXPECT_LE((cadre.center() - centreEcran).manhattanLength(), 4);
    // At least 100 pixels wider than the title text, so a title longer than the message still
    // fits.
    EXPECT_GE(cadre.width(), largeurTitre + 100);
}

// A text that may not be blank: OK on an empty box keeps the question open with the message under the
// box; once typed, the text comes back. Escape cancels.
TEST(InvitesGui, TexteRequisResteOuvertSansTexte) {
    InvitesGui invites;
    bool resteOuverte = false;
    bool messageVisible = false;
    QTimer::singleShot(0, [&] {
        auto* boite = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(boite, nullptr);
        auto* saisie = boite->findChild<QLineEdit*>(QStringLiteral("TxtReponse"));
        auto* manque = boite->findChild<QLabel*>(QStringLiteral("LblManque"));
        ASSERT_NE(saisie, nullptr);
        ASSERT_NE(manque, nullptr);
        EXPECT_FALSE(manque->isVisible());
        // Spaces only: blank text counts as missing.
        QTest::keyClicks(saisie, QStringLiteral("   "));
        QTest::keyClick(saisie, Qt::Key_Return);
        // Read before retyping: Return on blank text must leave the box open and show the message
        // passed as the third argument.
        resteOuverte = boite->isVisible();
        messageVisible = manque->isVisible() && manque->text() == QStringLiteral("Dites pourquoi.");
        // Clearing and typing real text hides the message again.
        saisie->clear();
        QTest::keyClicks(saisie, QStringLiteral("Table 1 mal lue"));
        EXPECT_FALSE(manque->isVisible());
        // Return with text closes the box, and demanderTexteRequis returns that text with ok set
        // to true.
        QTest::keyClick(saisie, Qt::Key_Return);
    });
    bool ok = false;
    EXPECT_EQ(invites.demanderTexteRequis(QStringLiteral("Déverrouiller"), QStringLiteral("Pourquoi ?"),
                                          QStringLiteral("Dites pourquoi."), &ok),
              QStringLiteral("Table 1 mal lue"));
    EXPECT_TRUE(ok);
    EXPECT_TRUE(resteOuverte);
    EXPECT_TRUE(messageVisible);

    // Escape cancels: an empty string comes back and ok turns false.
    QTimer::singleShot(0, [] {
        auto* boite = QApplication::activeModalWidget();
        ASSERT_NE(boite, nullptr);
        QTest::keyClick(boite, Qt::Key_Escape);
    });
    EXPECT_EQ(invites.demanderTexteRequis(QStringLiteral("Déverrouiller"), QStringLiteral("Pourquoi ?"),
                                          QStringLiteral("Dites pourquoi."), &ok),
              QString());
    EXPECT_FALSE(ok);
}
