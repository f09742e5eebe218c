// Rules of the trials that need no database: time text, total, tyres, session order, points.
#include <gtest/gtest.h>

#include "core/trials/resultat_essai.h"
#include "core/trials/saisie_essai.h"
#include "core/trials/seance_essais.h"
#include "core/trials/verif_essais.h"
#include "core/trials/visualisation.h"

using namespace bolidor;

// TexteTemps writes the minutes unpadded, then the seconds and the tenths each on two digits,
// joined by ' and ''. So (2, 45, 10) gives "2'45''10" and (1, 5, 3) gives "1'05''03".
TEST(ReglesEssais, TexteTemps) {
    struct Cas {
        int m, s, d;
        const char* attendu;
    };
    // Each case's expected text goes into the failure message, so a failing row names itself.
    for (const Cas& c : {Cas{12, 0, 0, "12'00''00"}, Cas{2, 45, 10, "2'45''10"}, Cas{1, 5, 3, "1'05''03"},
                         Cas{0, 0, 9, "0'00''09"}}) {
        EXPECT_EQ(TexteTemps(c.m, c.s, c.d), QString::fromUtf8(c.attendu)) << c.attendu;
    }
}

// TotalEssai and TempsEssai take the raw box texts. By these rows, each minute and each Coups adds
// 1, the one Erreurs adds 10, and each Sorties adds the tyre's factor: 3 + 12 + 2×2 + 10 = 29 on
// Tendres. Temps is minutes×6000 + seconds×100 + tenths, so 3'59''9 gives 18000 + 5900 + 9 =
// 23909.
TEST(ReglesEssais, TotalEtTempsDUnEssai) {
    struct Cas {
        const char *min, *sec, *dix, *coups, *sorties, *erreurs;
        int pneu;
        double total;
        long long temps;
    };
    const Cas cas[] = {
        {"3", "0", "0", "12", "2", "1", 2, 29, 18000},   // Tendres: the Sorties count double
        {"3", "0", "0", "12", "2", "1", 1, 27, 18000},   // Durs
        {"3", "59", "9", "12", "2", "1", 1, 27, 23909},  // seconds and tenths never change the total
        {"3", "0", "0", "12", "2", "1", -1, 25, 18000},  // no tyre yet: the Sorties do not count
        {"1", "5", "3", "", "", "", 0, 1, 6503},         // blank boxes count 0
        {"", "", "", "12abc", "0", "0", 0, 12, 0},       // the leading digits only
    };
    for (const Cas& c : cas) {
        // The tyre index goes through FacteurSortiesDuPneu first. Index -1 gives factor 0, so with
        // no tyre chosen the Sorties drop out: 25 instead of 27.
        EXPECT_EQ(TotalEssai(c.min, c.coups, c.sorties, c.erreurs, FacteurSortiesDuPneu(c.pneu)), c.total);
        EXPECT_EQ(TempsEssai(c.min, c.sec, c.dix), c.temps);
    }
    // The saved total comes back as text with a leading space: 29 gives " 29".
    EXPECT_EQ(TexteTotalSaisi(29), QStringLiteral(" 29"));
}

TEST(ReglesEssais, PneusProposesParLaMeteo) {
    // Pluie, Variable, Variable Mouillé, Soleil, none.
    EXPECT_EQ(PneuPropose(IndexMeteo(QStringLiteral("P"))), 0);
    EXPECT_EQ(PneuPropose(IndexMeteo(QStringLiteral("V"))), 2);
    EXPECT_EQ(PneuPropose(IndexMeteo(QStringLiteral("M"))), 0);
    EXPECT_EQ(PneuPropose(IndexMeteo(QStringLiteral("S"))), 2);
    EXPECT_EQ(PneuPropose(IndexMeteo(QString())), -1);
    // Tyre 2 is the one IndexPneu gives for "T", and it is the only index here that doubles the
    // Sorties.
    EXPECT_EQ(FacteurSortiesDuPneu(2), 2);
    EXPECT_EQ(FacteurSortiesDuPneu(0), 1);
    EXPECT_EQ(FacteurSortiesDuPneu(-1), 0);
    // CodeMeteo reverses IndexMeteo: index 2 is "M", third in the order listed above.
    EXPECT_EQ(CodeMeteo(2), QStringLiteral("M"));
    EXPECT_EQ(IndexPneu(QStringLiteral("T")), 2);
}

namespace {

// Only the pilot, total and time are set, which is all the ranking functions read in these tests;
// the other fields keep their defaults.
ResultatEssai R(long long pilote, double total, int m, int s, int d) {
    ResultatEssai r;
    r.IDPilote = pilote;
    r.Total = total;
    r.Minutes = m;
    r.Secondes = s;
    r.Dixiemes = d;
    return r;
}

// Collects the pilot keys in ranking order, so a whole order is compared in one check.
std::vector<long long> Pilotes(const std::vector<LigneClassementEssai>& lignes) {
    std::vector<long long> p;
    for (const auto& l : lignes) {
        p.push_back(l.resultat.IDPilote);
    }
    return p;
}

}  // namespace

// Lower totals rank first. Pilots 2, 9 and 3 all have 28: pilot 3 needs 3 minutes and comes last
// of them, and 2'59''8 beats 2'59''9. Pilots 7 and 8 tie on 30 at 2'00''00, so their numbers order
// them.
TEST(ReglesEssais, OrdreDeSeancePointsEtClassements) {
    // Equal totals go by minutes, then seconds, then tenths; a full tie by the pilot's number.
    const std::vector<ResultatEssai> resultats = {R(7, 30, 2, 0, 0), R(3, 28, 3, 0, 0), R(9, 28, 2, 59, 9),
                                                  R(2, 28, 2, 59, 8), R(8, 30, 2, 0, 0)};
    const std::vector<LigneClassementEssai> lignes = ClasserSeance(resultats);
    EXPECT_EQ(Pilotes(lignes), (std::vector<long long>{2, 9, 3, 7, 8}));
    // With five results, Classement is the 1-based position and Points run from 5 down to 1.
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        EXPECT_EQ(lignes[i].Classement, static_cast<int>(i) + 1);
        EXPECT_EQ(lignes[i].Points, 5 - static_cast<int>(i));
    }
    EXPECT_TRUE(ClasserSeance({}).empty());
}

TEST(ReglesEssais, TableDEssaisDuNumero) {
    // The table is the pilot number's last digit, and a last digit of 0 gives table 10: 3, 13 and
    // 103 all give 3, and 20 gives 10.
    for (long long n : {3, 13, 103}) {
        EXPECT_EQ(TableEssaisDuNumero(n), 3) << n;
    }
    EXPECT_EQ(TableEssaisDuNumero(20), 10);
    EXPECT_EQ(TableEssaisDuNumero(1), 1);
    EXPECT_EQ(TableEssaisDuNumero(999), 9);
}

TEST(ReglesEssais, ClassementDuCircuitEtPremierDuCoups) {
    DonneesVisualisation d;
    // Pilot 1: 24 in session 1, 22 in session 2; final totals 20, 21, 21, 22, 23; a 0 is never listed.
    ClasserCircuit({R(1, 24, 1, 0, 0), R(1, 22, 1, 0, 0), R(2, 20, 1, 0, 0), R(3, 21, 1, 0, 0),
                    R(4, 21, 1, 0, 1), R(5, 23, 1, 0, 0), R(6, 0, 0, 0, 0)},
                   &d);
    // Seven results for six pilots: pilot 1's two rows merge into one final line carrying 22.
    // Pilot 6's total of 0 still ranks, and first.
    ASSERT_EQ(d.final.size(), 6u);
    std::vector<std::pair<long long, double>> final;
    for (const LigneVisualisation& l : d.final) {
        final.emplace_back(l.resultat.IDPilote, l.resultat.Total);
        // Classement is the plain position: pilots 3 and 4 both have 21 but get 3 and 4, with
        // 1'00''00 ahead of 1'00''01.
        EXPECT_EQ(l.Classement, static_cast<int>(final.size()));
    }
    EXPECT_EQ(final, (std::vector<std::pair<long long, double>>{
                         {6, 0}, {2, 20}, {3, 21}, {4, 21}, {1, 22}, {5, 23}}));
    // The coups list has one line per distinct non-zero total, with the rank of the first pilot
    // reaching it. So 21 maps to 3, and pilot 6's 0 is absent.
    std::vector<std::pair<double, int>> coups;
    for (const LigneCoups& c : d.coups) {
        coups.emplace_back(c.Total, c.Classement);
    }
    EXPECT_EQ(coups, (std::vector<std::pair<double, int>>{{20, 2}, {21, 3}, {22, 5}, {23, 6}}));
}

TEST(ReglesEssais, TitreEtMeteoDeLaVisualisation) {
    // The session number gets its French ordinal, "1ère" or "2ème", before the circuit's name.
    EXPECT_EQ(TitreVisualisation(1, QStringLiteral("Monaco")),
              QStringLiteral("1ère séance d'essais du Grand prix de Monaco"));
    EXPECT_EQ(TitreVisualisation(2, QStringLiteral("Monaco")),
              QStringLiteral("2ème séance d'essais du Grand prix de Monaco"));
    // false gives the "Inconnue" text.
    EXPECT_EQ(TexteMeteoVisualisation(false, QString()), QStringLiteral("Météo : Inconnue"));
    EXPECT_EQ(TexteMeteoVisualisation(true, QStringLiteral("V")), QStringLiteral("Météo : Variable sec"));
    EXPECT_EQ(TexteMeteoVisualisation(true, QStringLiteral("M")), QStringLiteral("Météo : Variable mouillé"));
    // true with an empty or unknown code gives no text at all, unlike false.
    EXPECT_FALSE(TexteMeteoVisualisation(true, QString()).has_value());
    EXPECT_FALSE(TexteMeteoVisualisation(true, QStringLiteral("X")).has_value());
}
