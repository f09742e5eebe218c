/*
 * Tests what the registration list and the team check load for one tournament: the colour of each
 * line, cheque and cash totals, a blank shown for number 0, the team taken from this tournament's
 * registration, resetting presence without touching other tournaments, the shortest amount text,
 * and which teams are short or over size for a given setting. The paiement helper writes payment
 * fields straight into the base so any combination can be set up.
 */
#include <gtest/gtest.h>

#include "core/registration/liste_inscription.h"
#include "core/registration/verif_ecurie.h"
#include "support/base_test.h"

using namespace bolidor;

namespace {

class ListeInscriptionTest : public test::BaseTest {
  protected:
    void SetUp() override {
        BaseTest::SetUp();
        idTournoi = tournoi();
    }
    // Sets payment code, sum and confirmation directly, bypassing the dialog and its checks.
    void paiement(long long idPseudo, const QString& paiment, double somme, const QString& confirmation) {
        executer(QStringLiteral(
                     "UPDATE Inscription SET Paiment = ?, Somme = ?, Confirmation = ? WHERE IDPseudo = ?"),
                 {paiment, somme, confirmation, idPseudo});
    }
    long long idTournoi = 0;
};

}  // namespace

// An empty tournament gives no lines and totals that print as "0".
TEST_F(ListeInscriptionTest, TournoiVide) {
    const DonneesListeInscription d = ChargerListeInscription(base, idTournoi);
    EXPECT_TRUE(d.inscrits.empty());
    EXPECT_EQ(TexteMontant(d.liquide), QStringLiteral("0"));
    EXPECT_EQ(TexteMontant(d.total()), QStringLiteral("0"));
}

TEST_F(ListeInscriptionTest, CouleursEtTotaux) {
    struct Cas {
        const char* pseudo;
        const char* paiment;
        double somme;
        const char* confirmation;
        CouleurInscrit couleur;
    };
    // Red for unpaid codes whatever the confirmation; blue for cash or exempt when confirmed.
    // Totals: cheque counts only the 20 paid by cheque, cash counts 12.5 + 0.1 = 12.6, the unpaid,
    // exempt and bare "O" sums count nowhere, and the total is 20 + 12.6 = 32.6.
    const Cas cas[] = {
        {"NonPaye", "N", 20, "O", CouleurInscrit::Rouge},  // red wins over blue, counts nothing
        {"NonPayeCheque", "NC", 20, "N", CouleurInscrit::Rouge},
        {"Cheque", "OC", 20, "N", CouleurInscrit::Normale},
        {"Liquide", "OL", 12.5, "O", CouleurInscrit::Bleue},
        {"Exonere", "OE", 30, "O", CouleurInscrit::Bleue},
        {"SansMoyen", "O", 30, "N", CouleurInscrit::Normale},
        {"Liquide2", "OL", 0.1, "N", CouleurInscrit::Normale},
    };
    int numero = 0;
    for (const Cas& c : cas) {
        // Numbered 1 to 7 in table order; the list must come back in this same order.
        const long long p = piloteInscrit(idTournoi, QString::fromUtf8(c.pseudo), ++numero);
        paiement(p, QString::fromUtf8(c.paiment), c.somme, QString::fromUtf8(c.confirmation));
    }
    // A registration of another tournament counts nowhere.
    const long long autre = piloteInscrit(tournoi(QStringLiteral("LYON")), QStringLiteral("Ailleurs"), 1);
    paiement(autre, QStringLiteral("OL"), 100, QStringLiteral("O"));

    const DonneesListeInscription d = ChargerListeInscription(base, idTournoi);
    ASSERT_EQ(d.inscrits.size(), std::size(cas));
    for (std::size_t i = 0; i < std::size(cas); ++i) {
        SCOPED_TRACE(cas[i].pseudo);
        EXPECT_EQ(d.inscrits[i].Pseudo, QString::fromUtf8(cas[i].pseudo));
        EXPECT_EQ(d.inscrits[i].couleur, cas[i].couleur);
    }
    EXPECT_EQ(TexteMontant(d.cheque), QStringLiteral("20"));
    EXPECT_EQ(TexteMontant(d.liquide), QStringLiteral("12.6"));
    EXPECT_EQ(TexteMontant(d.total()), QStringLiteral("32.6"));

    // After the reset no line is blue, while the other tournament's confirmation stays "O", so the
    // reset reaches only this tournament.
    ASSERT_TRUE(RemettreAZeroPresence(base, invites, idTournoi));
    for (const LigneInscrit& l : ChargerListeInscription(base, idTournoi).inscrits) {
        EXPECT_NE(l.couleur, CouleurInscrit::Bleue) << l.Pseudo.toStdString();
    }
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT Confirmation FROM Inscription WHERE IDPseudo = ?"), {autre}).toString(),
        QStringLiteral("O"));
}

// The pilot numbered 0 here shows a blank, and its team is the one of this tournament's
// registration, not its team in the other tournament; a registration without a team shows an empty
// team even if the pilot had one elsewhere.
TEST_F(ListeInscriptionTest, NumeroBlancEtEcurieDuTournoi) {
    const long long ancienne = ecurie(QStringLiteral("Ancienne"));
    const long long actuelle = ecurie(QStringLiteral("Actuelle"));
    const long long autre = tournoi(QStringLiteral("LYON"));
    const long long p = piloteInscrit(autre, QStringLiteral("Fidele"), 1, ancienne);
    inscription(idTournoi, p, 0, actuelle);
    const long long q = piloteInscrit(autre, QStringLiteral("Seul"), 2, ancienne);
    inscription(idTournoi, q, 3);

    const DonneesListeInscription d = ChargerListeInscription(base, idTournoi);
    ASSERT_EQ(d.inscrits.size(), 2U);
    EXPECT_EQ(d.inscrits[0].Pseudo, QStringLiteral("Fidele"));
    EXPECT_EQ(d.inscrits[0].Numero, QStringLiteral(" "));
    EXPECT_EQ(d.inscrits[0].Ecurie, QStringLiteral("Actuelle"));
    EXPECT_EQ(d.inscrits[1].Numero, QStringLiteral("3"));
    EXPECT_EQ(d.inscrits[1].Ecurie, QString());
    EXPECT_EQ(d.pilotes.size(), 2U);
}

// Amounts print in their shortest form: no trailing ".0", and the float sum 0.1f + 0.2f prints as
// "0.3".
TEST(TexteMontant, FormeLaPlusCourte) {
    EXPECT_EQ(TexteMontant(0.f), QStringLiteral("0"));
    EXPECT_EQ(TexteMontant(15.f), QStringLiteral("15"));
    EXPECT_EQ(TexteMontant(0.1f + 0.2f), QStringLiteral("0.3"));
    EXPECT_EQ(TexteMontant(1234.5f), QStringLiteral("1234.5"));
}

// With "3D" the missing counts imply teams of three: Blue has two members and misses 1, Red has
// two, and Green, known only from last year, has none and misses 3. Only numbered pilots without a
// team are listed, so the pre-registered one and the other tournament's pilot are not.
// colonnesMembres is the longest member list, two here.
TEST_F(ListeInscriptionTest, VerificationDesEcuries) {
    const long long ancien = tournoi(QStringLiteral("LYON"), QStringLiteral("2002"));
    const long long rouge = ecurie(QStringLiteral("Rouge"));
    const long long bleue = ecurie(QStringLiteral("Bleue"));
    const long long verte = ecurie(QStringLiteral("Verte"));
    piloteInscrit(ancien, QStringLiteral("Passe"), 1, verte);  // known from last year only
    piloteInscrit(ancien, QStringLiteral("SansEquipeAilleurs"), 2);
    piloteInscrit(idTournoi, QStringLiteral("R2"), 2, rouge);
    piloteInscrit(idTournoi, QStringLiteral("R1"), 1, rouge);
    piloteInscrit(idTournoi, QStringLiteral("B1"), 3, bleue);
    piloteInscrit(idTournoi, QStringLiteral("B2"), 4, bleue);
    piloteInscrit(idTournoi, QStringLiteral("Isole"), 5);
    piloteInscrit(idTournoi, QStringLiteral("Preinscrit"), 0);

    DonneesVerifEcurie d = ChargerVerifEcurie(base, idTournoi, QStringLiteral("3D"));
    ASSERT_EQ(d.sansEcurie.size(), 1U);
    EXPECT_EQ(d.sansEcurie[0].Pseudo, QStringLiteral("Isole"));
    EXPECT_EQ(d.colonnesMembres, 2);
    ASSERT_EQ(d.incompletes.size(), 3U);
    EXPECT_EQ(d.incompletes[0].Nom, QStringLiteral("Bleue"));
    EXPECT_EQ(d.incompletes[0].manquants, 1);
    EXPECT_EQ(d.incompletes[1].Nom, QStringLiteral("Rouge"));
    EXPECT_EQ(d.incompletes[1].membres, QStringList({QStringLiteral("R1"), QStringLiteral("R2")}));
    EXPECT_EQ(d.incompletes[2].Nom, QStringLiteral("Verte"));
    EXPECT_EQ(d.incompletes[2].manquants, 3);
    EXPECT_TRUE(d.incompletes[2].membres.isEmpty());

    // With "2" Red and Blue are full and only Green remains, missing 2.
    d = ChargerVerifEcurie(base, idTournoi, QStringLiteral("2"));
    ASSERT_EQ(d.incompletes.size(), 1U);
    EXPECT_EQ(d.incompletes[0].Nom, QStringLiteral("Verte"));
    EXPECT_EQ(d.incompletes[0].manquants, 2);

    // A third pilot in a team of two (an import does not check): listed as over its size.
    piloteInscrit(idTournoi, QStringLiteral("R3"), 6, rouge);
    // Red now has three against a size of two: manquants is 2 - 3 = -1, it is over size, and the
    // longest member list grows to three.
    d = ChargerVerifEcurie(base, idTournoi, QStringLiteral("2"));
    ASSERT_EQ(d.incompletes.size(), 2U);
    EXPECT_EQ(d.incompletes[0].Nom, QStringLiteral("Rouge"));
    EXPECT_TRUE(d.incompletes[0].enSurnombre());
    EXPECT_EQ(d.incompletes[0].manquants, -1);
    EXPECT_EQ(d.incompletes[0].membres, QStringList({"R1", "R2", "R3"}));
    EXPECT_FALSE(d.incompletes[1].enSurnombre());
    EXPECT_EQ(d.colonnesMembres, 3);

    // With " V" no team is listed short or over and there are no member columns, yet the numbered
    // pilot without a team is still listed.
    d = ChargerVerifEcurie(base, idTournoi, QStringLiteral(" V"));
    EXPECT_TRUE(d.incompletes.empty());
    EXPECT_EQ(d.colonnesMembres, 0);
    EXPECT_EQ(d.sansEcurie.size(), 1U);
}
