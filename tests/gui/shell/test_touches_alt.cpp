// Alt keys of the task windows: the buttons users reach by keyboard have one, and no letter is taken
// twice within the main window (menu titles included), where Qt would run neither.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

#include "gui/rankings/frm_classement.h"
#include "gui/shell/frm_gene.h"
#include "gui/statistics/frm_stat.h"
#include "support/base_test.h"

using namespace bolidor;

namespace {

// Each Alt key of the window's buttons and labelled boxes, with the caption it comes from.
QMultiMap<QKeySequence, QString> Touches(QWidget* fenetre) {
    QMultiMap<QKeySequence, QString> touches;
    const auto ajouter = [&](const QString& texte) {
        const QKeySequence t = QKeySequence::mnemonic(texte);
        if (!t.isEmpty()) {
            touches.insert(t, texte);
        }
    };
    for (const QAbstractButton* b : fenetre->findChildren<QAbstractButton*>()) {
        ajouter(b->text());
    }
    for (const QLabel* l : fenetre->findChildren<QLabel*>()) {
        if (l->buddy() != nullptr) {
            ajouter(l->text());
        }
    }
    return touches;
}

class TouchesAltTest : public test::BaseTest {};

}  // namespace

TEST_F(TouchesAltTest, BoutonsAvecUneToucheAltSansDoublon) {
    contexte.IDTournoiCourant = tournoi();
    FrmGene gene(contexte);
    gene.reconstruire();
    QMultiMap<QKeySequence, QString> menus;
    for (const QAction* a : gene.menuBar()->actions()) {
        if (const QKeySequence t = QKeySequence::mnemonic(a->text()); !t.isEmpty()) {
            menus.insert(t, a->text());
        }
    }
    FrmClassement classement(contexte);
    FrmStat stat(contexte);
    const struct {
        QWidget* fenetre;
        QStringList boutons;  // objectName of the buttons that must have an Alt key
    } cas[] = {{&classement, {"CmdPdf", "CmdPourquoi"}}, {&stat, {"CmdImage", "ChkComparer"}}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fenetre->objectName().toStdString());
        for (const QString& nom : c.boutons) {
            const auto* b = c.fenetre->findChild<QAbstractButton*>(nom);
            ASSERT_NE(b, nullptr) << nom.toStdString();
            EXPECT_FALSE(QKeySequence::mnemonic(b->text()).isEmpty()) << b->text().toStdString();
        }
        QMultiMap<QKeySequence, QString> toutes = Touches(c.fenetre);
        toutes.unite(menus);
        for (const QKeySequence& t : toutes.uniqueKeys()) {
            EXPECT_EQ(toutes.count(t), 1) << t.toString().toStdString() << " : "
                                          << toutes.values(t).join(QStringLiteral(", ")).toStdString();
        }
    }
}
