#include <gtest/gtest.h>

#include <QSqlQuery>

#include "core/rankings/classement.h"
#include "core/shell/menus.h"
#include "support/courses_test.h"

namespace bolidor::test {
namespace {

class ClassementTest : public CoursesTest {
  protected:
    // A tournament of two circuits with one team of two pilots, scale C.
    void preparer(const QString& essais) {
        t = tournoi(QStringLiteral("PARIS"), QStringLiteral("2003"), QStringLiteral("O"), essais,
                    QStringLiteral("2D"), 2);
        c1 = circuit(t, QStringLiteral("Monaco"), 1);
        c2 = circuit(t, QStringLiteral("Spa"), 2);
        // A tournament of its own for each case, with the same team and pilots: a name is one team,
        // a pseudonym one pilot.
        if (alpha == 0) {
            rouge = ecurie(QStringLiteral("Rouge"));
            alpha = pilote(joueur(QStringLiteral("Nom Alpha"), QStringLiteral("Prénom")),
                           QStringLiteral("Alpha"));
            bravo = pilote(joueur(QStringLiteral("Nom Bravo"), QStringLiteral("Prénom")),
                           QStringLiteral("Bravo"));
        }
        inscription(t, alpha, 1, rouge);
        inscription(t, bravo, 2, rouge);
        rendreCourant(t);
    }

    // The desk's ranking for a menu entry. The file keeps its totals, those of the lines; a server
    // keeps none, so that no other desk sees them.
    void choisir(int index) {
        ChoisirClassement(contexte, index);
        const std::vector<double> avant = totauxStockes();
        affiche = CalculerClassement(contexte);
        ASSERT_TRUE(affiche.calcule);
        if (base.estServeur()) {
            EXPECT_EQ(totauxStockes(), avant);
            return;
        }
        const bool ecuries = contexte.ModeClassementEcurie;
        for (const LigneClassement& l : affiche.lignes) {
            EXPECT_DOUBLE_EQ(ecuries ? pointsEcurieStockes(l.id) : pointsStockes(l.numero), l.points)
                << l.nom.toStdString();
        }
    }

    // Every pilot's and team's stored total, in a fixed order.
    std::vector<double> totauxStockes() {
        std::vector<double> totaux;
        QSqlQuery pilotes = base.executer(
            QStringLiteral(
                "SELECT Points FROM Inscription WHERE IDTournoi = ? ORDER BY IDInscription, IDPseudo"),
            {t});
        while (pilotes.next()) {
            totaux.push_back(pilotes.value(0).toDouble());
        }
        QSqlQuery ecuries = base.executer(QStringLiteral("SELECT Points FROM Ecurie ORDER BY IDEcurie"));
        while (ecuries.next()) {
            totaux.push_back(ecuries.value(0).toDouble());
        }
        return totaux;
    }
    double pointsStockes(long long numero) {
        return valeur(
                   QStringLiteral("SELECT Points FROM Inscription WHERE IDTournoi = ? AND IDInscription = ?"),
                   {t, numero})
            .toDouble();
    }
    double pointsEcurieStockes(long long id) {
        return valeur(QStringLiteral("SELECT Points FROM Ecurie WHERE IDEcurie = ?"), {id}).toDouble();
    }

    // Totals and order of the ranking the desk shows.
    double pointsPilote(long long numero) {
        for (const LigneClassement& l : affiche.lignes) {
            if (l.numero == numero) {
                return l.points;
            }
        }
        ADD_FAILURE() << "pilote " << numero << " absent du classement";
        return -1;
    }
    double pointsEcurie(long long id) {
        for (const LigneClassement& l : affiche.lignes) {
            if (l.id == id) {
                return l.points;
            }
        }
        ADD_FAILURE() << "écurie " << id << " absente du classement";
        return -1;
    }
    QStringList ordre() {
        QStringList noms;
        for (const LigneClassement& l : affiche.lignes) {
            noms << l.nom;
        }
        return noms;
    }

    long long t = 0, c1 = 0, c2 = 0, rouge = 0, alpha = 0, bravo = 0;
    ClassementDuPoste affiche;
};

// Alpha: race points 10 and 6, trial points 3.25 and bonus 2.25 on each circuit; Bravo: race points
// only. Sums 6.5 and 4.5 show the rounding of a team's trial parts. Menu of 2 circuits: 1-2 the
// circuits, 4 final, 5 team, 6 trials.
struct CasEssais {
    const char* essais;
    double final;
    double course1;
    double essaisSeuls;
    double ecurie;
};

TEST_F(ClassementTest, LesPartsDEssaisSuiventLeModeEtLeBonus) {
    const CasEssais cas[] = {
        // A: the trial points count as they stand, the bonus only with B (rounded for a team).
        {"C2AT", 16 + 6.5, 10 + 3.25, 0, 17 + 6.5},
        {"C2ABT", 16 + 6.5 + 4.5, 10 + 3.25 + 2.25, 4.5, 17 + 6.5 + 4},
        // D: the trial ranking shows the trial points; a team takes them rounded, a half to even.
        {"C2DT", 16 + 6.5, 10 + 3.25, 6.5, 17 + 6},
        {"C2DBT", 16 + 6.5 + 4.5, 10 + 3.25 + 2.25, 6.5 + 4.5, 17 + 6 + 4},
        // P: nothing of the trials but the bonus.
        {"C2P5T", 16, 10, 0, 17},
        {"C2P5BT", 16 + 4.5, 10 + 2.25, 4.5, 17 + 4},
    };
    for (const CasEssais& k : cas) {
        SCOPED_TRACE(k.essais);
        // A new tournament each time: the rows of the earlier ones must not count.
        preparer(QString::fromLatin1(k.essais));
        course({.circuit = c1,
                .numero = 1,
                .ecurie = rouge,
                .points = 10,
                .pointsEssais = 3.25,
                .pointsEssaisCumul = 2.25});
        course({.circuit = c2,
                .numero = 1,
                .ecurie = rouge,
                .points = 6,
                .pointsEssais = 3.25,
                .pointsEssaisCumul = 2.25});
        course({.circuit = c1, .numero = 2, .ecurie = rouge, .points = 1});

        choisir(1);
        EXPECT_DOUBLE_EQ(pointsPilote(1), k.course1);
        EXPECT_DOUBLE_EQ(pointsPilote(2), 1);
        choisir(4);
        EXPECT_DOUBLE_EQ(pointsPilote(1), k.final);
        choisir(6);
        EXPECT_DOUBLE_EQ(pointsPilote(1), k.essaisSeuls);
        EXPECT_DOUBLE_EQ(pointsPilote(2), 0);
        choisir(5);
        EXPECT_DOUBLE_EQ(pointsEcurie(rouge), k.ecurie);
        if (!base.estServeur()) {
            // The file keeps the final totals of the pilots beside the teams'.
            EXPECT_DOUBLE_EQ(pointsStockes(1), k.final);
        }
    }
}

TEST_F(ClassementTest, LesTotauxEgauxSeDepartagentParLesPlacesPuisParLesEssais) {
    preparer(QStringLiteral("C2AT"));
    const long long bleu = ecurie(QStringLiteral("Bleu"));
    piloteInscrit(t, QStringLiteral("Charlie"), 3, bleu);
    // Scale C: a win and nothing (10.02), second and third (6.004 + 4.0008): the win comes first.
    // Bravo and Charlie have the same places; Charlie's trials are better.
    course({.circuit = c1, .numero = 1, .place = 1, .points = 10.02});
    course({.circuit = c2, .numero = 1, .place = 7, .points = 0});
    course({.circuit = c1, .numero = 2, .place = 2, .points = 6.004, .pointsEssais = 3e-11});
    course({.circuit = c2, .numero = 2, .place = 3, .points = 4.0008, .pointsEssais = 3e-11});
    course({.circuit = c1, .numero = 3, .place = 2, .points = 6.004, .pointsEssais = 3e-11});
    course({.circuit = c2, .numero = 3, .place = 3, .points = 4.0008, .pointsEssais = 5e-11});
    choisir(4);

    const std::vector<LigneClassement>& lignes = affiche.lignes;
    ASSERT_EQ(lignes.size(), 3u);
    EXPECT_EQ(ordre(),
              (QStringList{QStringLiteral("Alpha"), QStringLiteral("Charlie"), QStringLiteral("Bravo")}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lignes[static_cast<std::size_t>(i)].position, i + 1);
        EXPECT_EQ(TexteTotal(lignes[static_cast<std::size_t>(i)].points), QStringLiteral("10"));
    }
}

TEST_F(ClassementTest, UneCourseNeCompteQueSesLignesEtUnTournoiSansCourseDonneZero) {
    preparer(QStringLiteral("C2AT"));
    choisir(4);
    ASSERT_EQ(affiche.lignes.size(), 2u);
    for (const LigneClassement& l : affiche.lignes) {
        EXPECT_EQ(l.points, 0) << l.nom.toStdString();
    }
    course({.circuit = c1, .numero = 1, .points = 10});
    course({.circuit = c2, .numero = 2, .points = 6});
    choisir(2);
    EXPECT_EQ(ordre(), (QStringList{QStringLiteral("Bravo"), QStringLiteral("Alpha")}));
    EXPECT_DOUBLE_EQ(pointsPilote(1), 0);
}

TEST_F(ClassementTest, PiloteSansEcurieClasseEtPiloteSansNumeroAbsent) {
    preparer(QStringLiteral("C2AT"));
    piloteInscrit(t, QStringLiteral("Solo"), 3, 0);
    piloteInscrit(t, QStringLiteral("Preinscrit"), 0, rouge);
    course({.circuit = c1, .numero = 3, .points = 10});
    choisir(4);
    const std::vector<LigneClassement>& lignes = affiche.lignes;
    ASSERT_EQ(lignes.size(), 3u);
    EXPECT_EQ(lignes[0].nom, QStringLiteral("Solo"));
    EXPECT_EQ(lignes[0].ecurie, QString());
    EXPECT_EQ(lignes[0].numero, 3);
    EXPECT_EQ(lignes[1].ecurie, QStringLiteral("Rouge"));
}

TEST_F(ClassementTest, LesEcuriesRepartentDeZeroEtSontCrediteesDeLEcurieDeLaCourse) {
    preparer(QStringLiteral("C2AT"));
    const long long bleu = ecurie(QStringLiteral("Bleu"));
    const long long vert = ecurie(QStringLiteral("Vert"));
    piloteInscrit(t, QStringLiteral("Charlie"), 3, bleu);
    piloteInscrit(t, QStringLiteral("Delta"), 4, vert);
    // Another tournament's ranking left 50 in Bleu's shared row.
    executer(QStringLiteral("UPDATE Ecurie SET Points = 50"));
    // Charlie raced the first circuit for Vert before he joined Bleu.
    course({.circuit = c1, .numero = 3, .ecurie = vert, .points = 10});
    course({.circuit = c2, .numero = 3, .ecurie = bleu, .points = 4});
    course({.circuit = c1, .numero = 1, .ecurie = rouge, .points = 6});
    choisir(5);

    EXPECT_DOUBLE_EQ(pointsEcurie(vert), 10);
    EXPECT_DOUBLE_EQ(pointsEcurie(rouge), 6);
    EXPECT_DOUBLE_EQ(pointsEcurie(bleu), 4);
    const std::vector<LigneClassement>& ecuries = affiche.lignes;
    ASSERT_EQ(ecuries.size(), 3u);
    EXPECT_EQ(ecuries[0].nom, QStringLiteral("Vert"));
    EXPECT_EQ(ecuries[2].nom, QStringLiteral("Bleu"));
    EXPECT_EQ(ecuries[2].cle(true), QStringLiteral("E%1").arg(bleu));

    // A team without race rows shows 0.
    executer(QStringLiteral("DELETE FROM Course"));
    executer(QStringLiteral("UPDATE Ecurie SET Points = 50"));
    choisir(5);
    ASSERT_EQ(affiche.lignes.size(), 3u);
    for (const LigneClassement& e : affiche.lignes) {
        EXPECT_EQ(e.points, 0) << e.nom.toStdString();
    }
}

// The results pages compute each ranking without writing: the same lines, totals and order as the
// window's ranking, whatever the window stored last (and, with the file, as its stored totals give).
TEST_F(ClassementTest, LeClassementCalculeEstCeluiDeLaFenetreSansRienEcrire) {
    const long long bleu = ecurie(QStringLiteral("bleu"));
    const auto nouveau = [this](const QString& pseudo) {
        return pilote(joueur(QStringLiteral("Nom ") + pseudo, QStringLiteral("Prénom")), pseudo);
    };
    const long long echo = nouveau(QStringLiteral("écho"));
    const long long golf = nouveau(QStringLiteral("Golf"));
    const long long foxtrot = nouveau(QStringLiteral("Foxtrot"));
    for (const char* essais : {"C2ABT", "C2DBT", "C2P5T"}) {
        SCOPED_TRACE(essais);
        preparer(QString::fromLatin1(essais));
        inscription(t, echo, 3, bleu);
        inscription(t, golf, 4, 0);
        inscription(t, foxtrot, 5, bleu);  // never raced
        course({.circuit = c1, .numero = 1, .ecurie = rouge, .points = 10, .pointsEssais = 2.5});
        course({.circuit = c2, .numero = 1, .ecurie = rouge, .points = 4, .pointsEssaisCumul = 1.5});
        // Golf and écho tie: French order puts écho first, whatever the case and accent.
        course({.circuit = c1, .numero = 3, .ecurie = bleu, .points = 6, .pointsEssais = 3.5});
        course({.circuit = c1, .numero = 4, .points = 6, .pointsEssais = 3.5});
        course({.circuit = c2, .numero = 2, .ecurie = rouge, .points = 8, .pointsEssaisCumul = 0.5});

        const struct {
            int menu;
            GenreClassement genre;
            long long circuit;
        } cas[] = {{1, GenreClassement::Course, c1},
                   {2, GenreClassement::Course, c2},
                   {4, GenreClassement::Final, 0},
                   {6, GenreClassement::Essais, 0},
                   {5, GenreClassement::Ecurie, 0}};
        for (const auto& k : cas) {
            SCOPED_TRACE(k.menu);
            // Another ranking was the window's last one: its stored totals must not show.
            choisir(k.menu == 4 ? 6 : 4);
            const std::vector<double> stockes = totauxStockes();
            const std::vector<LigneClassement> calcule = ClassementCalcule(base, t, k.genre, k.circuit);
            EXPECT_EQ(totauxStockes(), stockes);

            choisir(k.menu);
            const std::vector<LigneClassement>& fenetre = affiche.lignes;
            ASSERT_EQ(calcule.size(), fenetre.size());
            for (std::size_t i = 0; i < fenetre.size(); ++i) {
                EXPECT_EQ(calcule[i].position, fenetre[i].position);
                EXPECT_EQ(calcule[i].nom, fenetre[i].nom);
                EXPECT_DOUBLE_EQ(calcule[i].points, fenetre[i].points) << fenetre[i].nom.toStdString();
            }
            if (!base.estServeur()) {
                const std::vector<LigneClassement> stockees = k.genre == GenreClassement::Ecurie
                                                                  ? ClassementEcuries(base, t)
                                                                  : ClassementPilotes(base, t);
                ASSERT_EQ(stockees.size(), fenetre.size());
                for (std::size_t i = 0; i < fenetre.size(); ++i) {
                    EXPECT_EQ(stockees[i].nom, fenetre[i].nom);
                }
            }
        }
    }
}

TEST_F(ClassementTest, LesTotauxSArrondissentAuPairLePlusProche) {
    const struct {
        double points;
        const char* texte;
    } cas[] = {{2.5, "2"}, {3.5, "4"}, {10.0200064, "10"}, {0.4999, "0"}, {-1.5, "-2"}, {12.02, "12"}};
    for (const auto& k : cas) {
        EXPECT_EQ(TexteTotal(k.points), QString::fromLatin1(k.texte)) << k.points;
    }
}

}  // namespace
}  // namespace bolidor::test
