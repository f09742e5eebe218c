#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "core/races/coequipiers_table.h"
#include "core/races/placement.h"
#include "core/races/report_essais.h"
#include "support/course_test.h"

namespace bolidor::test {
namespace {

TEST(Distribution, VingtTroisPilotesSurTroisTables) {
    const std::vector<Siege> s = DistribuerPilotes(23, 3, 8);
    for (int k = 1; k <= 21; ++k) {
        EXPECT_EQ(s[k - 1].table, (k - 1) % 3 + 1) << k;
        EXPECT_EQ(s[k - 1].ordre, (k - 1) / 3 + 1) << k;
    }
    EXPECT_EQ(s[21].table, 2);  // place 22
    EXPECT_EQ(s[21].ordre, 8);
    EXPECT_EQ(s[22].table, 3);  // place 23, the weakest, at the last table
    EXPECT_EQ(s[22].ordre, 8);
    EXPECT_EQ(NbTablesIncompletes(23, 3, 8), 1);
}

TEST(Distribution, TablesPleinesQuandNEstTFoisS) {
    const std::vector<Siege> s = DistribuerPilotes(12, 3, 4);
    // The last row fills every table, from table 3 back to table 1 in reverse list order.
    EXPECT_EQ(s[11].table, 3);
    EXPECT_EQ(s[10].table, 2);
    EXPECT_EQ(s[9].table, 1);
    for (int k = 9; k < 12; ++k) {
        EXPECT_EQ(s[k].ordre, 4);
    }
    EXPECT_EQ(NbTablesIncompletes(12, 3, 4), 0);
}

// A seating written by hand: {pilot, écurie, table, grid position}.
Grille FaireGrille(std::vector<LigneGrille> lignes, int tables, int sieges, int incompletes = 0) {
    return Grille{std::move(lignes), tables, sieges, incompletes};
}

Siege SiegeDe(const Grille& g, long long pilote) {
    for (const LigneGrille& l : g.lignes) {
        if (l.idPilote == pilote) {
            return {l.table, l.ordre};
        }
    }
    return {};
}

TEST(RegleCoequipiers, EchangeAuMemeRangPuisAuRangSuivantPuisImpossible) {
    bool impossible = false;
    // Team 1 has pilots 1 and 3 at table 1; pilot 4 (team 2) at table 2 takes the place of pilot 3.
    Grille g = FaireGrille({{1, 1, 1, 1}, {2, 3, 2, 1}, {3, 1, 1, 2}, {4, 2, 2, 2}}, 2, 2);
    EXPECT_TRUE(VerifCoequipiers(g, &impossible));
    EXPECT_EQ(SiegeDe(g, 3).table, 2);
    EXPECT_EQ(SiegeDe(g, 4).table, 1);
    EXPECT_EQ(SiegeDe(g, 3).ordre, 2);
    EXPECT_FALSE(VerifCoequipiers(g, &impossible));

    // Nobody at position 2 may come to table 1 (teams 1 and 3 are there): pilot 6 comes forward from
    // position 3 of table 2 and pilot 2 goes one row back.
    g = FaireGrille({{1, 1, 1, 1}, {2, 1, 1, 2}, {3, 3, 1, 3}, {4, 4, 2, 1}, {5, 3, 2, 2}, {6, 5, 2, 3}}, 2,
                    3);
    EXPECT_TRUE(VerifCoequipiers(g, &impossible));
    EXPECT_EQ(SiegeDe(g, 6).table, 1);
    EXPECT_EQ(SiegeDe(g, 6).ordre, 2);
    EXPECT_EQ(SiegeDe(g, 2).table, 2);
    EXPECT_EQ(SiegeDe(g, 2).ordre, 3);

    EXPECT_FALSE(impossible);
    // Every partner at positions 2 and 3 is of a team already at table 1: impossible, nothing moved.
    g = FaireGrille({{1, 1, 1, 1}, {2, 1, 1, 2}, {3, 3, 1, 3}, {4, 4, 2, 1}, {5, 3, 2, 2}, {6, 1, 2, 3}}, 2,
                    3);
    const std::vector<LigneGrille> avant = g.lignes;
    EXPECT_FALSE(VerifCoequipiers(g, &impossible));
    EXPECT_TRUE(impossible);
    for (size_t i = 0; i < avant.size(); ++i) {
        EXPECT_EQ(g.lignes[i].table, avant[i].table);
    }

    // At the last grid position there is no next row: the conflict stays, not said impossible.
    impossible = false;
    g = FaireGrille({{1, 1, 1, 1}, {2, 1, 1, 2}, {3, 1, 2, 1}, {4, 1, 2, 2}}, 2, 2);
    EXPECT_FALSE(VerifCoequipiers(g, &impossible));
    EXPECT_FALSE(impossible);
}

TEST(RegleCoequipiers, UnPiloteDUneTablePleineVaPlutotAUneAutreTablePleine) {
    // Table 1 is short of one pilot. The conflict is at full table 2; the pilot at table 1 qualifies
    // first but the one of full table 3 is preferred.
    Grille g = FaireGrille({{1, 1, 1, 1},
                            {2, 2, 2, 1},
                            {3, 3, 3, 1},
                            {4, 2, 2, 2},
                            {5, 5, 2, 3},
                            {6, 6, 3, 2},
                            {7, 7, 3, 3},
                            {8, 8, 1, 2}},
                           3, 3, 1);
    EXPECT_TRUE(VerifCoequipiers(g));
    EXPECT_EQ(SiegeDe(g, 4).table, 3);
    EXPECT_EQ(SiegeDe(g, 6).table, 2);
    EXPECT_EQ(SiegeDe(g, 8).table, 1);
}

TEST(RegleCoequipiers, PilotesSansEcurieJamaisDeplacesNiPartenaires) {
    // Pilots 1 and 3 have no team; pilots 2 and 4 (team 1) conflict at table 2. The pilot without a team
    // at position 2 of table 1 is not a partner: the swap goes to the next row, with pilot 5 (team 2).
    Grille g = FaireGrille(
        {{1, 0, 1, 1}, {2, 1, 2, 1}, {3, 0, 1, 2}, {4, 1, 2, 2}, {5, 2, 1, 3}, {6, 0, 2, 3}}, 2, 3);
    EXPECT_TRUE(VerifCoequipiers(g));
    EXPECT_EQ(SiegeDe(g, 3).table, 1);
    EXPECT_EQ(SiegeDe(g, 1).table, 1);
    EXPECT_EQ(SiegeDe(g, 5).table, 2);
    EXPECT_EQ(SiegeDe(g, 5).ordre, 2);
    EXPECT_EQ(SiegeDe(g, 4).table, 1);
    EXPECT_EQ(SiegeDe(g, 4).ordre, 3);
}

TEST(RegleCoequipiers, UneEcuriePlusNombreuseQueLesTablesSArreteImpossible) {
    // Three team-mates on two tables: the swaps go round in circles until a seating repeats.
    Grille g = FaireGrille(
        {{1, 1, 1, 1}, {2, 4, 2, 1}, {3, 1, 1, 2}, {4, 1, 2, 2}, {5, 3, 1, 3}, {6, 2, 2, 3}}, 2, 3);
    EXPECT_TRUE(AppliquerRegleCoequipiers(g).impossible);
    EXPECT_FALSE(CoequipiersALaMemeTable(g).empty());
}

TEST(RegleCoequipiers, DeuxCentsPilotesEnEcuriesDeDeuxEtTroisGardentLaFormeDeLaGrille) {
    // 203 pilots dealt on 20 tables of 11 in a shuffled order of teams of 2 and 3 (some without team):
    // after the rule, every table keeps its size and contiguous grid positions, and no écurie has two
    // pilots at one table.
    constexpr int n = 203;
    constexpr int tables = 20;
    const int sieges = 11;
    std::vector<long long> ecuries;
    for (long long e = 1; static_cast<int>(ecuries.size()) < n; ++e) {
        for (int k = 0; k < (e % 3 == 0 ? 3 : 2); ++k) {
            ecuries.push_back(e % 7 == 0 ? 0 : e);
        }
    }
    ecuries.resize(n);
    std::mt19937 alea(7);
    std::shuffle(ecuries.begin(), ecuries.end(), alea);
    const std::vector<Siege> places = DistribuerPilotes(n, tables, sieges);
    Grille g{{}, tables, sieges, NbTablesIncompletes(n, tables, sieges)};
    for (int k = 0; k < n; ++k) {
        g.lignes.push_back({k + 1, ecuries[static_cast<size_t>(k)], places[static_cast<size_t>(k)].table,
                            places[static_cast<size_t>(k)].ordre});
    }
    const RegleCoequipiers regle = AppliquerRegleCoequipiers(g);
    EXPECT_GT(regle.echanges, 0);
    EXPECT_FALSE(regle.impossible);
    EXPECT_TRUE(CoequipiersALaMemeTable(g).empty());
    std::map<int, std::set<int>> ordres;
    std::set<std::pair<int, long long>> equipes;
    for (const LigneGrille& l : g.lignes) {
        EXPECT_TRUE(ordres[l.table].insert(l.ordre).second) << "table " << l.table << " place " << l.ordre;
        if (l.idEcurie > 0) {
            EXPECT_TRUE(equipes.insert({l.table, l.idEcurie}).second) << "table " << l.table;
        }
    }
    ASSERT_EQ(ordres.size(), static_cast<size_t>(tables));
    for (const auto& [table, o] : ordres) {
        const size_t taille = table <= g.nbTablesIncompletes ? sieges - 1 : sieges;
        EXPECT_EQ(o.size(), taille) << "table " << table;
        EXPECT_EQ(*o.rbegin(), static_cast<int>(o.size())) << "table " << table;
    }
}

class Placement : public CourseTest {
  protected:
    std::map<int, std::vector<long long>> tables() {
        std::map<int, std::vector<long long>> t;
        QSqlQuery q = base.executer(
            QStringLiteral("SELECT IDPilote, TableCourse FROM Course WHERE IDCourse = ? ORDER BY OrdreTable"),
            {idCircuit});
        while (q.next()) {
            t[q.value(1).toInt()].push_back(q.value(0).toLongLong());
        }
        return t;
    }
};

TEST_F(Placement, PremiereOuvertureCreeLesLignesAvecLesPointsDEssais) {
    regler(QStringLiteral("2"), QStringLiteral("CPL"), QStringLiteral("C1ABT"));
    pilotesEssais(23);
    executer(QStringLiteral("UPDATE EssaisPilote SET Points = 24 - IDPilote"));
    fixerTables(3, 8);
    const ResultatPlacement r = PlacerPilotes(contexte);
    EXPECT_TRUE(r.place);
    EXPECT_EQ(r.lignesCreees, 23);
    EXPECT_EQ(r.nbTablesIncompletes, 1);
    EXPECT_EQ(colonneCourse(22, QStringLiteral("TableCourse")).toInt(), 2);
    EXPECT_EQ(colonneCourse(22, QStringLiteral("OrdreTable")).toInt(), 8);
    EXPECT_EQ(colonneCourse(4, QStringLiteral("TableCourse")).toInt(), 1);
    EXPECT_EQ(colonneCourse(4, QStringLiteral("OrdreTable")).toInt(), 2);
    EXPECT_EQ(valeur(QStringLiteral("SELECT NbTables FROM Circuit WHERE IDCircuit = ?"), {idCircuit}).toInt(),
              3);
    // The trial points reach the new rows at once (a sum of 20 for pilot 4).
    EXPECT_DOUBLE_EQ(colonneCourse(4, QStringLiteral("PointsEssais")).toDouble(), 2e-11);
    EXPECT_EQ(colonneCourse(4, QStringLiteral("IDEcurie")).toInt(), 0);
}

TEST_F(Placement, MemeNombreDeTablesNeChangeRienUnAutreReplaceSansQuestionTantQuAucuneFeuille) {
    pilotesEssais(6);
    fixerTables(2, 3);
    PlacerPilotes(contexte);
    executer(QStringLiteral("UPDATE Course SET TableCourse = 9, PointsEssais = 5 WHERE IDPilote = 1"));
    EXPECT_FALSE(PlacerPilotes(contexte).place);
    EXPECT_EQ(colonneCourse(1, QStringLiteral("TableCourse")).toInt(), 9);

    // Race sheets dealt again are the subject of their own tests; rows only seated move silently.
    fixerTables(3, 2);
    EXPECT_TRUE(PlacerPilotes(contexte).place);
    EXPECT_TRUE(invites.messages.empty());
    EXPECT_EQ(colonneCourse(1, QStringLiteral("TableCourse")).toInt(), 1);
    EXPECT_DOUBLE_EQ(colonneCourse(1, QStringLiteral("PointsEssais")).toDouble(), 5);
    EXPECT_EQ(compter(QStringLiteral("Course")), 6);
}

TEST_F(Placement, CoequipiersSeparesEtPiloteSansEcuriePlace) {
    regler(QStringLiteral("2D"), QStringLiteral("CPL"));
    // Pilots k and k + 3 of each group of six share a team: dealt in turn, they meet at one table.
    std::vector<long long> equipes;
    for (int e = 0; e < 12; ++e) {
        equipes.push_back(ecurie(QStringLiteral("Écurie %1").arg(e)));
    }
    std::vector<long long> ecuries;
    for (int k = 0; k < 22; ++k) {
        ecuries.push_back(equipes[static_cast<size_t>(k / 6 * 3 + k % 3)]);
    }
    ecuries.push_back(0);  // pilot 23 has no team
    pilotesEssais(23, ecuries);
    fixerTables(3, 8);
    PlacerPilotes(contexte);
    EXPECT_TRUE(invites.messages.empty()) << invites.textesAffiches().join(u'\n').toStdString();
    std::set<std::pair<int, long long>> vus;
    QSqlQuery q =
        base.executer(QStringLiteral("SELECT Course.TableCourse, Inscription.IDEcurie FROM Course "
                                     "INNER JOIN Inscription ON Inscription.IDInscription = "
                                     "Course.IDPilote WHERE Inscription.IDEcurie > 0"));
    while (q.next()) {
        EXPECT_TRUE(vus.insert({q.value(0).toInt(), q.value(1).toLongLong()}).second)
            << "table " << q.value(0).toInt();
    }
    EXPECT_EQ(compter(QStringLiteral("Course")), 23);
    const auto t = tables();
    EXPECT_EQ(t.at(1).size(), 7U);
    EXPECT_EQ(t.at(2).size() + t.at(3).size(), 16U);
}

// Seats pilots 1..n of the given teams (all of "Rouge" when 0, another for each other value) with the
// team-mate rule; the one message shown, which must be the seating's.
class PlacementCoequipiers : public Placement {
  protected:
    QString placer(const std::vector<int>& equipes, int nbTables, int sieges) {
        regler(QStringLiteral("3D"), QStringLiteral("CPL"));
        rouge = ecurie(QStringLiteral("Rouge"));
        std::vector<long long> ecuries;
        for (const int e : equipes) {
            ecuries.push_back(e == 0 ? rouge : ecurie(QStringLiteral("Écurie %1").arg(ecuries.size())));
        }
        pilotesEssais(static_cast<int>(ecuries.size()), ecuries);
        fixerTables(nbTables, sieges);
        EXPECT_TRUE(PlacerPilotes(contexte).place);
        EXPECT_EQ(invites.messages.size(), 1U) << invites.textesAffiches().join(u'|').toStdString();
        if (invites.messages.empty()) {
            return {};
        }
        EXPECT_EQ(invites.messages[0].titre, QStringLiteral("Placement de la course"));
        return invites.messages[0].texte;
    }
    long long rouge = 0;
};

// On the last grid row the rule leaves a conflict alone: each table that holds team-mates is named.
TEST_F(PlacementCoequipiers, AuDernierRangLesTablesSontNommees) {
    EXPECT_EQ(placer({0, 0, 0, 0}, 2, 2),
              QStringLiteral("Des pilotes de la même écurie sont à la même table :\n"
                             "table 1 : Pilote1 et Pilote3 (Rouge)\ntable 2 : Pilote2 et Pilote4 (Rouge)\n\n"
                             "Les échanges de places du placement n'ont pas pu les séparer."));
}

// Three of one team on two tables: the swaps go round in circles; the message says so and names the
// table where two of them sit, as stored.
TEST_F(PlacementCoequipiers, ImpossibleNommeLaTableDesCoequipiers) {
    const QString texte = placer({0, 1, 0, 0, 2, 3}, 2, 3);
    QStringList noms;
    int table = 0;
    QSqlQuery q = base.executer(
        QStringLiteral("SELECT Course.TableCourse, Pilote.Pseudo FROM Course INNER JOIN Inscription ON "
                       "Inscription.IDInscription = Course.IDPilote INNER JOIN Pilote ON Pilote.IDPseudo = "
                       "Inscription.IDPseudo WHERE Inscription.IDEcurie = ? AND Course.TableCourse IN "
                       "(SELECT Course.TableCourse FROM Course INNER JOIN Inscription ON "
                       "Inscription.IDInscription = Course.IDPilote WHERE Inscription.IDEcurie = ? "
                       "GROUP BY Course.TableCourse HAVING count(*) > 1) ORDER BY Course.OrdreTable"),
        {rouge, rouge});
    while (q.next()) {
        table = q.value(0).toInt();
        noms << q.value(1).toString();
    }
    ASSERT_EQ(noms.size(), 2);
    EXPECT_EQ(texte, kCoequipiersImpossible +
                         QStringLiteral("\n\ntable %1 : %2 et %3 (Rouge)").arg(table).arg(noms[0], noms[1]));
}

TEST_F(Placement, ReportDesPointsDEssaisSelonLeMode) {
    pilotesEssais(3);
    const long long seconde = seance(2);
    // Sums: pilot 1 = 7 with the weaker best session (4), pilot 2 = 7 (best 5), pilot 3 = 35.
    executer(QStringLiteral(
        "UPDATE EssaisPilote SET Points = CASE IDPilote WHEN 1 THEN 4 WHEN 2 THEN 2 ELSE 20 END"));
    essai(seconde, 1, 1, 3);
    essai(seconde, 2, 1, 5);
    essai(seconde, 3, 1, 15);
    fixerTables(1, 3);
    PlacerPilotes(contexte);
    EXPECT_DOUBLE_EQ(colonneCourse(3, QStringLiteral("PointsEssais")).toDouble(), 3.5e-11);
    EXPECT_DOUBLE_EQ(colonneCourse(3, QStringLiteral("PointsEssaisCumul")).toDouble(), 0);

    regler(QStringLiteral("2"), QStringLiteral("C"), QStringLiteral("C2DBT"));
    ReporterPointsEssais(contexte);
    EXPECT_DOUBLE_EQ(colonneCourse(3, QStringLiteral("PointsEssais")).toDouble(), 35);
    EXPECT_EQ(colonneCourse(3, QStringLiteral("PointsEssaisCumul")).toInt(), 3);
    EXPECT_EQ(colonneCourse(1, QStringLiteral("PointsEssaisCumul")).toInt(), 1);
    EXPECT_EQ(colonneCourse(2, QStringLiteral("PointsEssaisCumul")).toInt(), 2);
}

}  // namespace
}  // namespace bolidor::test
