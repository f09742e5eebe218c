/*
 * Checks the ranking window's Pourquoi button on a final ranking of two pilots whose totals both
 * show as 10. It first asks for two selected rows, then explains the order between them.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTreeWidget>

#include "core/shell/menus.h"
#include "gui/rankings/frm_classement.h"
#include "support/courses_test.h"

namespace bolidor::test {
namespace {

class PourquoiClassementTest : public CoursesTest {};

// Two pilots on 10 points each, one of them with a win: the button names the rule, and asks for two
// lines when the user has not chosen two.
TEST_F(PourquoiClassementTest, LeBoutonExpliqueLOrdreDeDeuxLignesChoisies) {
    const long long t = tournoi(QStringLiteral("PARIS"), QStringLiteral("2003"), QStringLiteral("O"),
                                QStringLiteral("C2PT"), QStringLiteral("2D"), 2);
    executer(QStringLiteral("UPDATE Tournoi SET Notation = 'C' WHERE IDTournoi = ?"), {t});
    const long long monaco = circuit(t, QStringLiteral("Monaco"), 1);
    const long long spa = circuit(t, QStringLiteral("Spa"), 2);
    piloteInscrit(t, QStringLiteral("Alpha"), 1);
    piloteInscrit(t, QStringLiteral("Bravo"), 2);
    // Alpha scores 6.004 + 4.0008 = 10.0048 from a second and a third place, and Bravo scores
    // 10.02 from one win and an abandon. Both totals display as 10, so the tie is settled on wins.
    course({.circuit = monaco, .numero = 1, .place = 2, .points = 6.004});
    course({.circuit = spa, .numero = 1, .place = 3, .points = 4.0008});
    course({.circuit = monaco, .numero = 2, .place = 1, .points = 10.02});
    course({.circuit = spa, .numero = 2, .abandon = QStringLiteral("F")});
    rendreCourant(t);
    ChoisirClassement(contexte, 4);  // the final ranking, with 2 circuits

    FrmClassement frm(contexte);
    frm.show();
    auto* liste = frm.findChild<QTreeWidget*>(QStringLiteral("LvwClassement"));
    auto* bouton = frm.findChild<QPushButton*>(QStringLiteral("CmdPourquoi"));
    ASSERT_NE(bouton, nullptr);
    ASSERT_EQ(liste->topLevelItemCount(), 2);

    // With only the first row selected, the button asks for two rows.
    liste->clearSelection();
    liste->topLevelItem(0)->setSelected(true);
    bouton->click();
    ASSERT_FALSE(invites.messages.empty());
    EXPECT_EQ(invites.messages.back().texte,
              QStringLiteral("Choisissez deux pilotes dans la liste (Ctrl + clic), puis « Pourquoi ? »."));

    // setSelected adds to the selection, so both rows are now chosen.
    liste->topLevelItem(1)->setSelected(true);
    bouton->click();
    EXPECT_EQ(invites.messages.back().titre, QStringLiteral("Pourquoi ?"));
    EXPECT_EQ(
        invites.messages.back().texte,
        QStringLiteral("À égalité de points (10), Bravo devance Alpha au nombre de victoires : 1 contre 0."));
}

}  // namespace
}  // namespace bolidor::test
