/*
 * Checks how a table count is proposed from a seats setting, how many seats each table gets, which
 * typed table counts are refused, and how trial pilots and a circuit's stored table count are read
 * from the database.
 */
#include <gtest/gtest.h>

#include "core/races/nombre_tables.h"
#include "support/course_test.h"

namespace bolidor::test {
namespace {

TEST(NombreTables, PropositionArrondieAuPairEtSiegesArrondisAuDessus) {
    struct Cas {
        int pilotes;
        const char* tables;
        int proposees;
        int choisies;
        int sieges;
    };
    // A proposal divides the pilots by the setting and rounds half to even. Seats divide the
    // pilots by the chosen count, which may differ from the proposal, rounding up: 25 over 3 gives
    // 8.33, so 9.
    const Cas cas[] = {
        {23, "12", 2, 2, 12},                         // 1.92
        {23, "6/12", 4, 4, 6},                        // the minimum of the min/max form
        {15, "10", 2, 2, 8},                          // 1.5 goes to the even neighbour
        {18, "12", 2, 2, 9},   {30, "12", 2, 2, 15},  // 2.5 gives 2
        {42, "12", 4, 3, 14},                         // 3.5 gives 4
        {23, "12", 2, 3, 8},   {24, "12", 2, 3, 8},
        {25, "12", 2, 3, 9},   {5, "12", 1, 1, 5},  // never 0 tables for pilots who drove
        {7, "", 7, 7, 1},                           // a setting without a number counts one per table
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pilotes);
        EXPECT_EQ(ProposerNbTables(c.pilotes, QString::fromLatin1(c.tables)), c.proposees);
        EXPECT_EQ(PilotesParTable(c.pilotes, c.choisies), c.sieges);
    }
    // With no pilots, the floor of one table does not apply.
    EXPECT_EQ(ProposerNbTables(0, QStringLiteral("10")), 0);
}

TEST(NombreTables, SaisieRefuseeVideZeroOuPlusDeTablesQueDePilotes) {
    for (const char* refusee : {"", " ", "0", "00", "a"}) {
        EXPECT_FALSE(RefusNbTables(QString::fromLatin1(refusee), 10).isEmpty()) << refusee;
    }
    EXPECT_EQ(RefusNbTables(QStringLiteral("11"), 10),
              QStringLiteral("Il ne peut pas y avoir plus de tables que de pilotes (10)."));
    // Leading zeros are accepted: 03 reads as 3 tables.
    EXPECT_TRUE(RefusNbTables(QStringLiteral("03"), 10).isEmpty());
}

class NombreTablesBase : public CourseTest {};

TEST_F(NombreTablesBase, UnPiloteDeDeuxSeancesCompteUneFoisEtLesAutresTournoisNonPlus) {
    pilotesEssais(3);
    const long long seconde = seance(2);
    essai(seconde, 1, 5);
    // A pilot numbered in another tournament with a result on another circuit.
    const long long autre = tournoi(QStringLiteral("LYON"));
    piloteInscrit(autre, QStringLiteral("Ailleurs"), 4);
    // Pilot 1's second session and the other tournament's pilot leave the count at three.
    EXPECT_EQ(CompterPilotesEssais(base, idCircuit, idTournoi), 3);
    // Until NbTables is stored for the circuit, the count read is 0.
    EXPECT_EQ(NbTablesCircuit(base, idCircuit), 0);
    executer(QStringLiteral("UPDATE Circuit SET NbTables = 3 WHERE IDCircuit = ?"), {idCircuit});
    EXPECT_EQ(NbTablesCircuit(base, idCircuit), 3);
}

}  // namespace
}  // namespace bolidor::test
