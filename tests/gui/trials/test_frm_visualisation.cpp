#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "gui/shell/menu_fenetres.h"
#include "gui/trials/frm_visualisation.h"
#include "support/essais_test.h"

using namespace bolidor;

namespace {

class VisualisationTest : public test::EssaisTest {
  protected:
    void SetUp() override {
        EssaisTest::SetUp();
        // A full session of 24 pilots, long pseudonyms and two-digit figures among them.
        for (int n = 1; n <= 24; ++n) {
            const QString pseudo = n == 5 ? QStringLiteral("Le Baron Rouge de Carpentras")
                                          : QStringLiteral("Pilote numéro %1").arg(n);
            piloteInscrit(contexte.IDTournoiCourant, pseudo, n);
            resultat(idSeance1, n, 10 + n, 12, n, n % 10);
        }
    }

    static std::vector<QTreeWidget*> listes(FrmVisualisation& vue) {
        return {vue.findChild<QTreeWidget*>(QStringLiteral("LvwEssais")),
                vue.findChild<QTreeWidget*>(QStringLiteral("LvwEssaisTotal")),
                vue.findChild<QTreeWidget*>(QStringLiteral("LvwClassementCoups"))};
    }
};

}  // namespace

// Each value and heading of a number column whole, the last column inside the list, and on the big
// screens every line in view with a type that fills the height.
TEST_F(VisualisationTest, ChaqueColonneEnVueEtLesLignesRemplissentLaHauteur) {
    const struct {
        int largeur, hauteur;
        int ligneMin;  // least row height, in pixels; 0: the lines may scroll
    } cas[] = {{1920, 1080, 28}, {1280, 720, 18}, {689, 372, 0}};
    FrmVisualisation vue(contexte);
    vue.show();
    ASSERT_TRUE(vue.activer());
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.largeur << "x" << c.hauteur);
        vue.resize(c.largeur, c.hauteur);
        ASSERT_TRUE(QTest::qWaitFor([&] { return vue.size() == QSize(c.largeur, c.hauteur); }))
            << vue.width() << "x" << vue.height();
        QApplication::processEvents();
        for (QTreeWidget* l : listes(vue)) {
            ASSERT_NE(l, nullptr);
            SCOPED_TRACE(l->objectName().toStdString());
            if (l->isHidden()) {
                continue;  // one session: its ranking is the circuit's
            }
            ASSERT_GT(l->topLevelItemCount(), 0);
            const bool resultats = l->columnCount() == 7;
            const QFontMetrics valeurs(l->font());
            const QFontMetrics titres(l->header()->font());
            for (int col = 0; col < l->columnCount(); ++col) {
                if (resultats && col == 1) {
                    // The pilot's column keeps the start of a pseudonym; a small window, its first letters.
                    EXPECT_GE(l->columnWidth(col),
                              valeurs.horizontalAdvance(c.ligneMin > 0 ? QStringLiteral("Turbo Zéb")
                                                                       : QStringLiteral("Tu")));
                    continue;
                }
                EXPECT_GE(l->columnWidth(col), titres.horizontalAdvance(l->headerItem()->text(col)))
                    << l->headerItem()->text(col).toStdString();
                for (int r = 0; r < l->topLevelItemCount(); ++r) {
                    EXPECT_GE(l->columnWidth(col),
                              valeurs.horizontalAdvance(l->topLevelItem(r)->text(col)) + 6)
                        << l->topLevelItem(r)->text(col).toStdString();
                }
            }
            // The list itself inside the window.
            EXPECT_LE(l->mapTo(&vue, QPoint(l->width(), 0)).x(), vue.width());
            const int derniere = l->columnCount() - 1;
            EXPECT_LE(l->header()->sectionViewportPosition(derniere) + l->header()->sectionSize(derniere),
                      l->viewport()->width());
            if (c.ligneMin > 0) {
                const QRect premiere = l->visualItemRect(l->topLevelItem(0));
                const QRect bas = l->visualItemRect(l->topLevelItem(l->topLevelItemCount() - 1));
                EXPECT_GE(premiere.height(), c.ligneMin);
                EXPECT_LE(bas.bottom(), l->viewport()->height());
                if (l->topLevelItemCount() == 24) {
                    // The type grows until the lines fill most of the list, not its upper half.
                    EXPECT_GE(bas.bottom(), l->viewport()->height() * 2 / 3);
                }
            }
        }
    }
}

// The type follows the lines: a session that fills up gets a smaller type, never cut lines.
TEST_F(VisualisationTest, LeTypeSuitLeNombreDeLignes) {
    executer(QStringLiteral("DELETE FROM EssaisPilote WHERE IDPilote > 4"));
    FrmVisualisation vue(contexte);
    vue.resize(1600, 600);
    vue.show();
    ASSERT_TRUE(vue.activer());
    QApplication::processEvents();
    const int quatre = vue.tailleTexte();
    for (int n = 5; n <= 24; ++n) {
        resultat(idSeance1, n, 10 + n, 12, n, 0);
    }
    vue.MiseAJour();
    QApplication::processEvents();
    EXPECT_LT(vue.tailleTexte(), quatre);
    auto* l = vue.findChild<QTreeWidget*>(QStringLiteral("LvwEssais"));
    ASSERT_EQ(l->topLevelItemCount(), 24);
    EXPECT_LE(l->visualItemRect(l->topLevelItem(23)).bottom(), l->viewport()->height());
}

// The room's screen with 16 pilots: with one session a single ranking, whose lines fill the height with
// rows of at least 40 pixels full screen and 24 at 1280x720 (the results pages' QR code taking only what
// is left); with two, both side by side, as large as their columns allow in the width. In a small window
// the pilot's column keeps ten characters, the number columns giving way.
TEST_F(VisualisationTest, SeizePilotesRemplissentLEcran) {
    executer(QStringLiteral("DELETE FROM EssaisPilote WHERE IDPilote > 16"));
    contexte.AdresseResultats = QStringLiteral("http://192.168.1.20:8080/");
    const struct {
        int largeur, hauteur;
        int ligneMin[2];  // with one session, with two; 0: a small window, the lines may scroll
    } tailles[] = {{1920, 1080, {40, 28}}, {1280, 720, {24, 18}}, {480, 250, {0, 0}}};
    for (const int seances : {1, 2}) {
        SCOPED_TRACE(seances);
        if (seances == 2) {
            const long long s2 = seance(2);
            for (int n = 1; n <= 16; ++n) {
                resultat(s2, n, 40 - n, 2, n, 0);
            }
            choisirSeance(s2, 2);
        }
        FrmVisualisation vue(contexte);
        vue.show();
        ASSERT_TRUE(vue.activer());
        const auto* classementSeance = vue.findChild<QTreeWidget*>(QStringLiteral("LvwEssais"));
        const auto* circuit = vue.findChild<QTreeWidget*>(QStringLiteral("LvwEssaisTotal"));
        EXPECT_EQ(circuit->isHidden(), seances == 1);
        EXPECT_TRUE(vue.findChild<QPushButton*>(QStringLiteral("CmdPleinEcran"))->isVisible());
        for (const auto& t : tailles) {
            SCOPED_TRACE(testing::Message() << t.largeur << "x" << t.hauteur);
            vue.resize(t.largeur, t.hauteur);
            ASSERT_TRUE(QTest::qWaitFor([&] { return vue.size() == QSize(t.largeur, t.hauteur); }));
            QApplication::processEvents();
            for (const QTreeWidget* l : {classementSeance, circuit}) {
                if (l->isHidden()) {
                    continue;
                }
                SCOPED_TRACE(l->objectName().toStdString());
                const QFontMetrics valeurs(l->font());
                EXPECT_GE(l->columnWidth(1), valeurs.horizontalAdvance(QStringLiteral("Turbo Zébu")));
                const int derniere = l->columnCount() - 1;
                EXPECT_LE(l->header()->sectionViewportPosition(derniere) + l->header()->sectionSize(derniere),
                          l->viewport()->width());
                const int ligneMin = t.ligneMin[seances - 1];
                if (ligneMin > 0) {
                    ASSERT_EQ(l->topLevelItemCount(), 16);
                    EXPECT_GE(l->visualItemRect(l->topLevelItem(0)).height(), ligneMin);
                    EXPECT_LE(l->visualItemRect(l->topLevelItem(15)).bottom(), l->viewport()->height());
                }
            }
        }
    }
}

// "Plein écran" is a button of the display and an entry of the Fenêtres menu while the display is open;
// both bring it back too.
TEST_F(VisualisationTest, PleinEcranParLeBoutonEtLeMenu) {
    QMainWindow principale;
    auto* zone = new QMdiArea(&principale);
    principale.setCentralWidget(zone);
    QMenu* menu = AjouterMenuFenetres(principale.menuBar(), zone);
    principale.show();
    emit menu->aboutToShow();
    EXPECT_EQ(menu->findChild<QAction*>(QStringLiteral("MnuPleinEcran")), nullptr);
    QPointer<FrmVisualisation> vue = new FrmVisualisation(contexte);
    zone->addSubWindow(vue)->show();
    ASSERT_TRUE(vue->activer());
    emit menu->aboutToShow();
    auto* entree = menu->findChild<QAction*>(QStringLiteral("MnuPleinEcran"));
    ASSERT_NE(entree, nullptr);
    EXPECT_EQ(entree->text(), QStringLiteral("&Plein écran de la visualisation"));
    entree->trigger();
    ASSERT_TRUE(vue->estPleinEcran());
    EXPECT_TRUE(vue->isWindow());
    emit menu->aboutToShow();
    menu->findChild<QAction*>(QStringLiteral("MnuPleinEcran"))->trigger();
    ASSERT_FALSE(vue->estPleinEcran());
    EXPECT_EQ(zone->subWindowList().size(), 1);
    auto* bouton = vue->findChild<QPushButton*>(QStringLiteral("CmdPleinEcran"));
    ASSERT_NE(bouton, nullptr);
    EXPECT_EQ(bouton->text(), QStringLiteral("Plein écran"));
    bouton->click();
    EXPECT_TRUE(vue->estPleinEcran());
    EXPECT_TRUE(vue->isWindow());
    EXPECT_FALSE(bouton->isVisible());
    vue->quitterPleinEcran();
}
