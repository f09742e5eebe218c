// The race window of a validated race: read-only, said so, until it is unlocked with a reason.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <ostream>

#include "core/races/validation_course.h"
#include "gui/races/frm_course.h"
#include "support/course_test.h"

using namespace bolidor;

namespace {

// What the window lets the user do, and says, about the race's mark.
struct Etat {
    bool lectureSeule;
    bool enregistrable;
    bool libelleVisible;
    QString bouton;
    bool operator==(const Etat&) const = default;
};

void PrintTo(const Etat& e, std::ostream* os) {
    *os << (e.lectureSeule ? "lecture seule" : "modifiable") << ", Enregistrer "
        << (e.enregistrable ? "actif" : "inactif") << ", libellé " << (e.libelleVisible ? "visible" : "caché")
        << ", " << e.bouton.toStdString();
}

class CourseValideeFenetre : public test::CourseTest {
  protected:
    static Etat etat(FrmCourse& f) {
        const auto* arrivee = f.findChild<QLineEdit*>(QStringLiteral("TxtClassement(1)"));
        const auto* abandon = f.findChild<QComboBox*>(QStringLiteral("CboCasse(1)"));
        const auto* date = f.findChild<QLineEdit*>(QStringLiteral("TxtDate"));
        const auto* libelle = f.findChild<QLabel*>(QStringLiteral("LblValidee"));
        EXPECT_EQ(libelle->text(), QStringLiteral("Course validée"));
        EXPECT_EQ(arrivee->isReadOnly(), !abandon->isEnabled());
        EXPECT_EQ(arrivee->isReadOnly(), date->isReadOnly());
        return {arrivee->isReadOnly(),
                f.findChild<QPushButton*>(QStringLiteral("CmdEnregistrer"))->isEnabled(),
                libelle->isVisible(), f.findChild<QPushButton*>(QStringLiteral("CmdValider"))->text()};
    }
    static void cliquerValider(FrmCourse& f) {
        QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("CmdValider")), Qt::LeftButton);
    }
};

const Etat kModifiable{false, true, false, QStringLiteral("Valider la course")};
const Etat kValidee{true, false, true, QStringLiteral("Déverrouiller")};

// Validated from the window, the sheet turns read-only and says "Course validée"; "Déverrouiller"
// cancelled changes nothing, and with a reason the sheet can be typed and saved again.
TEST_F(CourseValideeFenetre, ValiderPuisDeverrouillerAvecUneRaison) {
    pilotesEssais(4);
    fixerTables(1, 4);
    FrmCourse f(contexte);
    f.show();
    ASSERT_TRUE(f.ouvrir());
    EXPECT_EQ(etat(f), kModifiable);

    // No sheet is saved yet: the question is asked, No by default, and No validates nothing.
    cliquerValider(f);
    ASSERT_EQ(invites.messages.size(), 1U);
    EXPECT_EQ(
        invites.messages[0].texte,
        QStringLiteral("Dans la course « Monaco », aucune feuille n'est encore enregistrée : table 1.\n\n"
                       "Valider quand même la course ?"));
    EXPECT_TRUE(invites.messages[0].nonParDefaut);
    EXPECT_EQ(etat(f), kModifiable);
    invites.reponsesOuiNon = {true};
    cliquerValider(f);
    EXPECT_TRUE(CourseValidee(base, idCircuit));
    EXPECT_EQ(etat(f), kValidee);
    EXPECT_EQ(invites.messages.size(), 2U) << invites.textesAffiches().join(u'|').toStdString();

    cliquerValider(f);  // the reason is asked, and cancelled
    EXPECT_EQ(invites.nombre(QStringLiteral("Déverrouiller")), 1);
    EXPECT_EQ(etat(f), kValidee);

    // A blank reason keeps the question open, the message under it; nothing is told apart.
    invites.textes = {QStringLiteral("  ")};
    const size_t avant = invites.messages.size();
    cliquerValider(f);
    ASSERT_EQ(invites.messages.size(), avant + 2);
    EXPECT_EQ(invites.messages.back().genre, QStringLiteral("texte"));
    EXPECT_TRUE(invites.messages.back().texte.endsWith(u'\n' + kRaisonDeverrouillageManquante));
    EXPECT_EQ(etat(f), kValidee);

    invites.textes = {QStringLiteral("Table 1 : arrivées inversées")};
    cliquerValider(f);
    EXPECT_FALSE(CourseValidee(base, idCircuit));
    EXPECT_EQ(etat(f), kModifiable);
    auto* arrivee = f.findChild<QLineEdit*>(QStringLiteral("TxtClassement(1)"));
    QTest::keyClicks(arrivee, QStringLiteral("3"));
    EXPECT_TRUE(f.enregistrer());
    EXPECT_EQ(colonneCourse(1, QStringLiteral("Classement")).toInt(), 3);
}

// Validated by another desk, the open window follows at the next notice from the server.
TEST_F(CourseValideeFenetre, ValideeAilleursLaFenetreSuit) {
    pilotesEssais(4);
    fixerTables(1, 4);
    FrmCourse f(contexte);
    f.show();
    ASSERT_TRUE(f.ouvrir());
    {
        BaseDeDonnees autre(QStringLiteral("autre poste"));
        ouvrirAutreConnexion(autre);
        InvitesScriptees invitesAutre;
        invitesAutre.reponsesOuiNon = {true};  // validated before any sheet is saved
        ASSERT_TRUE(ValidationCourse(autre, invitesAutre, idTournoi, idCircuit).valider());
        autre.fermer();
    }
    EXPECT_EQ(etat(f), kModifiable);
    emit contexte.avis.changement(QStringLiteral("Arbitre"), QStringLiteral("changement"));
    EXPECT_EQ(etat(f), kValidee);
}

}  // namespace
