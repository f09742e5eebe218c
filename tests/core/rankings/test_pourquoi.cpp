#include <gtest/gtest.h>

#include "core/races/bareme_course.h"
#include "core/rankings/pourquoi.h"
#include "support/courses_test.h"

namespace bolidor::test {
namespace {

// One pilot's result on a circuit: place 0 is a retirement; the trial score summed over the session.
struct Resultat {
    int place = 0;
    int scoreEssais = 0;
};

// Alpha (team Rouge) and Bravo (team Bleu) on two circuits; the sentence for the ranking asked.
struct CasPourquoi {
    const char* regle;
    const char* notation;
    const char* essais;
    GenreClassement genre;
    Resultat alpha[2];
    Resultat bravo[2];
    const char* attendu;
};

class PourquoiTest : public CoursesTest {
  protected:
    void ecrire(long long circuit, long long numero, long long equipe, const Resultat& r,
                const QString& notation) {
        course({.circuit = circuit,
                .numero = numero,
                .ecurie = equipe,
                .place = r.place,
                .abandon = r.place == 0 ? QStringLiteral("F") : QString(),
                .points = r.place == 0 ? 0 : PointsPlace(notation, 1, r.place),
                .pointsEssais = r.scoreEssais / 1e12});
    }

    QString expliquer(const CasPourquoi& k) {
        const QString notation = QString::fromLatin1(k.notation);
        const long long t = tournoi(QStringLiteral("PARIS"), QStringLiteral("2003"), QStringLiteral("O"),
                                    QString::fromLatin1(k.essais), QStringLiteral("2D"), 2);
        executer(QStringLiteral("UPDATE Tournoi SET Notation = ? WHERE IDTournoi = ?"), {notation, t});
        const long long c[2] = {circuit(t, QStringLiteral("Monaco"), 1),
                                circuit(t, QStringLiteral("Spa"), 2)};
        // The same two teams and pilots in each case's tournament: a name is one team, a pseudonym
        // one pilot.
        if (alpha == 0) {
            rouge = ecurie(QStringLiteral("Rouge"));
            bleu = ecurie(QStringLiteral("Bleu"));
            alpha = pilote(joueur(QStringLiteral("Nom Alpha"), QStringLiteral("Prénom")),
                           QStringLiteral("Alpha"));
            bravo = pilote(joueur(QStringLiteral("Nom Bravo"), QStringLiteral("Prénom")),
                           QStringLiteral("Bravo"));
        }
        inscription(t, alpha, 1, rouge);
        inscription(t, bravo, 2, bleu);
        for (int i = 0; i < 2; ++i) {
            ecrire(c[i], 1, rouge, k.alpha[i], notation);
            ecrire(c[i], 2, bleu, k.bravo[i], notation);
        }
        const std::vector<LigneClassement> lignes = ClassementCalcule(base, t, k.genre, c[0]);
        EXPECT_EQ(lignes.size(), 2U);
        if (lignes.size() != 2) {
            return {};
        }
        // The order the two are chosen in does not change the answer.
        const QString reponse = Pourquoi(base, t, k.genre, c[0], lignes[1], lignes[0]);
        EXPECT_EQ(Pourquoi(base, t, k.genre, c[0], lignes[0], lignes[1]), reponse);
        return reponse;
    }

    long long rouge = 0, bleu = 0, alpha = 0, bravo = 0;
};

TEST_F(PourquoiTest, DitLaRegleQuiDecideEtLesValeursDeChacun) {
    const CasPourquoi cas[] = {
        {"points",
         "C",
         "C2PT",
         GenreClassement::Final,
         {{1}, {1}},
         {{2}, {2}},
         "Alpha devance Bravo aux points : 20 contre 12."},
        {"victoires",
         "C",
         "C2PT",
         GenreClassement::Final,
         {{2}, {3}},
         {{1}, {0}},
         "À égalité de points (10), Bravo devance Alpha au nombre de victoires : 1 contre 0."},
        {"deuxièmes places",
         "N",
         "C2PT",
         GenreClassement::Final,
         {{3}, {3}},
         {{2}, {5}},
         "À égalité de points (12), Bravo devance Alpha au nombre de deuxièmes places : 1 contre 0."},
        {"essais",
         "C",
         "C2AT",
         GenreClassement::Final,
         {{1, 30}, {0, 30}},
         {{0, 35}, {1, 35}},
         "À égalité de points (10) et de places, Bravo devance Alpha aux essais : score cumulé 70 contre "
         "60."},
        // Scale T has no place fractions: the same places as above leave the trials to decide.
        {"essais sur T",
         "T",
         "C2AT",
         GenreClassement::Final,
         {{2, 9}, {3, 9}},
         {{1, 5}, {0, 5}},
         "À égalité de points (100) et de places, Alpha devance Bravo aux essais : score cumulé 18 contre "
         "10."},
        {"égalité parfaite",
         "C",
         "C2AT",
         GenreClassement::Final,
         {{1, 4}, {0, 4}},
         {{0, 4}, {1, 4}},
         "Alpha et Bravo sont à égalité parfaite (10 points, mêmes places, mêmes essais). L'ordre "
         "alphabétique place Alpha devant Bravo."},
        {"écuries",
         "C",
         "C2PT",
         GenreClassement::Ecurie,
         {{2}, {3}},
         {{1}, {0}},
         "À égalité de points (10), Bleu devance Rouge au nombre de victoires : 1 contre 0."},
        // A race ranking reads the rows of its race only.
        {"une course",
         "C",
         "C2PT",
         GenreClassement::Course,
         {{3}, {1}},
         {{2}, {0}},
         "Bravo devance Alpha aux points : 6 contre 4."},
    };
    for (const CasPourquoi& k : cas) {
        SCOPED_TRACE(k.regle);
        EXPECT_EQ(expliquer(k), QString::fromUtf8(k.attendu));
    }
}

// More second places can outweigh a win: the answer then says so rather than naming the wins.
TEST(Pourquoi, DesPlacesQuiCompensentUneVictoire) {
    PartsClassement alpha{.nom = QStringLiteral("Alpha"), .position = 2, .points = 10, .places = {1}};
    PartsClassement bravo{.nom = QStringLiteral("Bravo"), .position = 1, .points = 10, .places = {0, 6}};
    EXPECT_EQ(ExpliquerOrdre(alpha, bravo),
              QStringLiteral("À égalité de points (10), Bravo devance Alpha par la valeur de ses places, "
                             "chacune valant cinq fois la suivante (deuxièmes places : 6 contre victoires : "
                             "1)."));
}

}  // namespace
}  // namespace bolidor::test
