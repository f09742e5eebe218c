#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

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
