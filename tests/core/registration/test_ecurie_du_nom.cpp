/*
 * Tests what happens when a team name is typed in the pilot registration dialog. An existing name,
 * matched ignoring case, accents and outer spaces, asks whether to join that team. A yes joins it;
 * a no refuses with EcurieExistante. A full team is refused before any question, and an unknown
 * name creates a new team. The second test calls EcurieDuNom directly. SetUp builds a current
 * tournament with its loaded config, a team with one pilot and a team with two.
 */
#include <gtest/gtest.h>

#include "core/config/config_tournoi.h"
#include "core/registration/ecurie_du_nom.h"
#include "core/registration/inscription_pilote.h"
#include "support/base_test.h"

using namespace bolidor;

namespace {

const QDate kAujourdhui(2003, 5, 10);

// Teams of two: "Écurie Rouge" has one pilot, "Pleine" two.
class EcurieTapeeTest : public test::BaseTest {
  protected:
    void SetUp() override {
        BaseTest::SetUp();
        contexte.IDTournoiCourant = tournoi();
        ASSERT_TRUE(ChargerConfigTournoi(base, contexte.IDTournoiCourant, &contexte.TournoiCourant));
        rouge = ecurie(QStringLiteral("Écurie Rouge"));
        pleine = ecurie(QStringLiteral("Pleine"));
        piloteInscrit(contexte.IDTournoiCourant, QStringLiteral("R1"), 1, rouge);
        piloteInscrit(contexte.IDTournoiCourant, QStringLiteral("P1"), 2, pleine);
        piloteInscrit(contexte.IDTournoiCourant, QStringLiteral("P2"), 3, pleine);
    }

    // A new pilot saved with a team name typed in its box.
    RefusInscription inscrireAvecEcurie(const QString& pseudo, const QString& ecurieTapee) {
        // Clearing these makes each call open the dialog for a new pilot.
        contexte.IDPseudoCourant = 0;
        contexte.PiloteDejaInscrit = false;
        InscriptionPilote dialogue(contexte);
        FichePilote fiche = dialogue.ouvrir(kAujourdhui).fiche;
        fiche.Nom = QStringLiteral("Nom");
        fiche.Prenom = QStringLiteral("Prénom");
        fiche.Pseudo = pseudo;
        fiche.Ecurie = ecurieTapee;
        // The modifier calls follow the fiche edits. enregistrer then returns the refusal, or
        // Aucun when the pilot is saved.
        dialogue.modifierChamp(ChampJoueur::Nom);
        dialogue.modifierChamp(ChampJoueur::Prenom);
        dialogue.modifierPseudo();
        dialogue.modifierEcurie();
        return dialogue.enregistrer(fiche, kAujourdhui);
    }

    // Reads the team id of the registration belonging to the pilot with this pseudonym.
    long long ecurieDe(const QString& pseudo) {
        return valeur(QStringLiteral("SELECT Inscription.IDEcurie FROM Inscription, Pilote WHERE "
                                     "Pilote.IDPseudo = Inscription.IDPseudo AND Pilote.Pseudo = ?"),
                      {pseudo})
            .toLongLong();
    }

    long long rouge = 0;
    long long pleine = 0;
};

}  // namespace

TEST_F(EcurieTapeeTest, UnNomDEcurieExistanteDemandeDYInscrireLePilote) {
    struct Cas {
        const char* tape;
        bool oui;
        const char* question;  // nullptr: nothing asked
        RefusInscription refus;
        const char* message;  // the message after the question, nullptr when none
    };
    const QString questionRouge = QuestionEcurieExistante(QStringLiteral("Écurie Rouge"));
    // "ecurie rouge" with yes joins Rouge and creates no team. "Ecurie Rouge" with no is refused
    // and saves no pilot. "Ecurie Rouges" matches nothing, so a new team is created without a
    // question.
    const Cas cas[] = {
        {"ecurie rouge", true, "Écurie Rouge", RefusInscription::Aucun, nullptr},
        {"  ÉCURIE ROUGE ", true, "Écurie Rouge", RefusInscription::Aucun, nullptr},
        {"Ecurie Rouge", false, "Écurie Rouge", RefusInscription::EcurieExistante,
         "Le nom d'écurie est déjà utilisé."},
        // A full team is said so before the user is asked to join it; nothing is asked then.
        {"pleine", true, nullptr, RefusInscription::EcurieComplete,
         "L'écurie « Pleine » est complète pour ce tournoi : choisissez-en une autre ou laissez la case "
         "vide."},
        {"Ecurie Rouges", true, nullptr, RefusInscription::Aucun, nullptr},
    };
    int n = 0;
    for (const Cas& k : cas) {
        const QString tape = QString::fromUtf8(k.tape);
        const QString pseudo = QStringLiteral("Nouveau%1").arg(++n);
        // Each case starts from a team of one: the pilot a yes put in it is taken out again.
        executer(QStringLiteral("DELETE FROM Inscription WHERE IDEcurie = ? AND IDInscription = 0"), {rouge});
        invites.messages.clear();
        // Queues the answer the dialog takes for its yes/no question.
        invites.reponsesOuiNon = {k.oui};
        // The team count before saving tells joining an existing team apart from creating one.
        const long long equipes = compter(QStringLiteral("Ecurie"));
        EXPECT_EQ(inscrireAvecEcurie(pseudo, tape), k.refus) << k.tape;
        QStringList attendus;
        if (k.question != nullptr) {
            attendus << QuestionEcurieExistante(QString::fromUtf8(k.question));
        }
        if (k.message != nullptr) {
            attendus << QString::fromUtf8(k.message);
        }
        EXPECT_EQ(invites.textesAffiches(), attendus) << k.tape;
        if (k.refus != RefusInscription::Aucun) {
            EXPECT_EQ(compter(QStringLiteral("Pilote"), QStringLiteral("Pseudo = ?"), {pseudo}), 0) << k.tape;
        } else if (k.question != nullptr) {
            // The pilot joined the team that exists; none was created.
            EXPECT_EQ(ecurieDe(pseudo), rouge) << k.tape;
            EXPECT_EQ(compter(QStringLiteral("Ecurie")), equipes) << k.tape;
        } else {
            EXPECT_EQ(compter(QStringLiteral("Ecurie")), equipes + 1) << k.tape;
        }
    }
    EXPECT_EQ(questionRouge,
              QStringLiteral("L'écurie « Écurie Rouge » existe déjà : y inscrire ce pilote ?"));
}

// " Ecurie  Rouge" also doubles the inner space, unlike the outer-space case of the previous test,
// and finds nothing. "Pleines" and the empty name find nothing either.
TEST_F(EcurieTapeeTest, LeNomSeCompareSansCasseNiAccents) {
    const struct {
        const char* tape;
        const char* trouve;  // "" when no team has that name
    } cas[] = {{"écurie rouge", "Écurie Rouge"},
               {"ECURIE ROUGE", "Écurie Rouge"},
               {" Ecurie  Rouge", ""},
               {"PLEINE", "Pleine"},
               {"Pleines", ""},
               {"", ""}};
    for (const auto& k : cas) {
        EXPECT_EQ(EcurieDuNom(base, QString::fromUtf8(k.tape)).texte, QString::fromUtf8(k.trouve)) << k.tape;
    }
    // Besides its text, the match carries the id of the team found.
    EXPECT_EQ(EcurieDuNom(base, QStringLiteral("ecurie rouge")).id, rouge);
}
