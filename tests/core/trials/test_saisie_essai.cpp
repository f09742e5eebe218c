// Saving and deleting one trial result.
#include "core/trials/saisie_essai.h"
#include "support/essais_test.h"

using namespace bolidor;

namespace {

class SaisieEssaiTest : public test::EssaisTest {
  protected:
    // Every test here starts with pilot 7, "Alpha", entered in the current tournament.
    void SetUp() override {
        EssaisTest::SetUp();
        piloteInscrit(contexte.IDTournoiCourant, QStringLiteral("Alpha"), 7);
    }
    // Every box except the minutes and the total is fixed. With seconds 5 and tenths 3, minutes
    // "1" gives a Temps of 6000 + 500 + 3 = 6503, and tyre 2 is stored as "T".
    static SaisieEssai Saisie(const QString& minutes, const QString& total) {
        SaisieEssai s;
        s.Minutes = minutes;
        s.Secondes = QStringLiteral("5");
        s.Dixiemes = QStringLiteral("3");
        s.Coups = QStringLiteral("12");
        s.Pneu = 2;
        s.Sorties = QStringLiteral("2");
        s.Erreurs = QStringLiteral("1");
        s.Total = total;
        return s;
    }
    // A race already seated on the circuit with the given number of tables.
    void courseAssise(int nbTables) {
        // Gives the circuit nbTables and seats pilots 7 and 8 at table 1 of the race whose
        // IDCourse is the circuit's key.
        executer(QStringLiteral("UPDATE Circuit SET NbTables = ? WHERE IDCircuit = ?"),
                 {nbTables, idCircuit});
        executer(QStringLiteral(
                     "INSERT INTO Course (IDCourse, IDPilote, TableCourse) VALUES (?, 7, 1), (?, 8, 1)"),
                 {idCircuit, idCircuit});
    }
};

}  // namespace

TEST_F(SaisieEssaiTest, NouveauPuisModifieSansDoublon) {
    // false marks a new entry. The stored Total is the typed 35, not one recomputed from the
    // boxes.
    ASSERT_EQ(EnregistrerSaisieEssai(base, invites, cle(), 7,
                                     Saisie(QStringLiteral("1"), QStringLiteral("35")), false),
              EnregistrementEssai::Enregistre);
    SaisieEssai lue;
    ASSERT_TRUE(LireSaisieEssai(base, cle(), 7, &lue));
    EXPECT_EQ(lue.Minutes, QStringLiteral("1"));
    EXPECT_EQ(lue.Pneu, 2);
    EXPECT_EQ(valeur(QStringLiteral("SELECT Temps FROM EssaisPilote")).toInt(), 6503);
    EXPECT_EQ(valeur(QStringLiteral("SELECT Total FROM EssaisPilote")).toDouble(), 35);
    EXPECT_EQ(valeur(QStringLiteral("SELECT Pneus FROM EssaisPilote")).toString(), QStringLiteral("T"));

    // A second "new" result for the same pilot (another desk) is refused with a message.
    EXPECT_EQ(EnregistrerSaisieEssai(base, invites, cle(), 7,
                                     Saisie(QStringLiteral("4"), QStringLiteral("38")), false),
              EnregistrementEssai::DejaSaisi);
    EXPECT_EQ(invites.messages.size(), 1u);
    EXPECT_EQ(compter(QStringLiteral("EssaisPilote")), 1);

    // A change keeps the table and order shown, and the total as typed.
    executer(QStringLiteral("UPDATE EssaisPilote SET TableEssais = 4, OrdreTable = 2"));
    // Reading back picks up table 4 and order 2, which were written directly. Copying them into
    // the change shows the save keeps what the entry carries.
    ASSERT_TRUE(LireSaisieEssai(base, cle(), 7, &lue));
    SaisieEssai change = Saisie(QStringLiteral("2"), QStringLiteral("99"));
    change.Table = lue.Table;
    change.Ordre = lue.Ordre;
    // true saves over the existing row, and the typed 99 replaces the total.
    EXPECT_EQ(EnregistrerSaisieEssai(base, invites, cle(), 7, change, true), EnregistrementEssai::Enregistre);
    EXPECT_EQ(compter(QStringLiteral("EssaisPilote"),
                      QStringLiteral("Minutes = 2 AND Total = 99 AND TableEssais = 4 "
                                     "AND OrdreTable = 2")),
              1);
}

TEST_F(SaisieEssaiTest, TotalEffaceEstRefuseSansRienEcrire) {
    // An empty total gives Refuse, one message and no row.
    EXPECT_EQ(EnregistrerSaisieEssai(base, invites, cle(), 7, Saisie(QStringLiteral("1"), QString()), false),
              EnregistrementEssai::Refuse);
    EXPECT_EQ(invites.messages.size(), 1u);
    EXPECT_EQ(compter(QStringLiteral("EssaisPilote")), 0);
}

// When nbTables is 0, both Course rows stay after the delete. When it is 4, pilot 7's row goes and
// pilot 8's stays. In both cases NbTables ends at 0.
TEST_F(SaisieEssaiTest, SuppressionRemetLaCourseAAsseoirSeulementSiElleLEtait) {
    struct Cas {
        int nbTables;
        long long lignesCourse;
    };
    for (const Cas c : {Cas{0, 2}, Cas{4, 1}}) {
        // Course is emptied at each pass, so rows from the previous case don't change the counts.
        executer(QStringLiteral("DELETE FROM Course"));
        courseAssise(c.nbTables);
        ASSERT_EQ(EnregistrerSaisieEssai(base, invites, cle(), 7,
                                         Saisie(QStringLiteral("1"), QStringLiteral("35")), false),
                  EnregistrementEssai::Enregistre);
        ASSERT_TRUE(SupprimerSaisieEssai(base, invites, cle(), 7, false));
        EXPECT_EQ(compter(QStringLiteral("EssaisPilote")), 0);
        EXPECT_EQ(compter(QStringLiteral("Course")), c.lignesCourse) << c.nbTables;
        EXPECT_EQ(compter(QStringLiteral("Course"), QStringLiteral("IDPilote = 8")), 1);
        EXPECT_EQ(
            valeur(QStringLiteral("SELECT NbTables FROM Circuit WHERE IDCircuit = ?"), {idCircuit}).toInt(),
            0);
    }
    // Neither case shows a message.
    EXPECT_TRUE(invites.messages.empty());
}
