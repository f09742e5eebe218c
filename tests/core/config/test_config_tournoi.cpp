/*
 * Checks how a tournament's settings are read. ChargerConfigTournoi is tested against rows written
 * into the test database, and the free functions that decode the coded team, scoring, trials and
 * points strings are tested on sample strings. Each decoding test gives a few strings and the
 * values each function is expected to take from them.
 */
#include <gtest/gtest.h>

#include "core/config/config_tournoi.h"
#include "support/base_test.h"

using namespace bolidor;

namespace {

class ConfigTournoiTest : public test::BaseTest {};

// Kind and pot as the record reads them from the row.
TEST_F(ConfigTournoiTest, TypeEtPactoleLusDeLaLigne) {
    struct Cas {
        const char* type;
        QVariant typeAutre;
        QVariant pactole;
        const char* attenduType;
        const char* attenduTypeAutre;
        short attenduPactole;
    };
    // Only 'C' keeps its TypeAutre here. 'A' maps to "Masters" with an empty TypeAutre even though
    // the row held "Masters", 'O' drops "X", and an unknown letter such as 'Z' comes back as the
    // type itself.
    const Cas cas[] = {
        {"C", "B", 0, "Championnat", "B", 0}, {"A", "Masters", 66, "Masters", "", 66},
        {"O", "", QVariant(), "Open", "", 0},  // a row written before the pot existed
        {"O", "X", 0, "Open", "", 0},         {"Z", "", 0, "Z", "", 0},
    };
    for (const Cas& c : cas) {
        const long long id = tournoi();
        executer(
            QStringLiteral("UPDATE Tournoi SET Type = ?, TypeAutre = ?, Pactole = ? WHERE IDTournoi = ?"),
            {QString::fromUtf8(c.type), c.typeAutre, c.pactole, id});
        ConfigTournoi config;
        ASSERT_TRUE(ChargerConfigTournoi(base, id, &config));
        EXPECT_EQ(config.Type, QString::fromUtf8(c.attenduType)) << c.type;
        EXPECT_EQ(config.TypeAutre, QString::fromUtf8(c.attenduTypeAutre)) << c.type;
        EXPECT_EQ(config.Pactole, c.attenduPactole) << c.type;
    }
    ConfigTournoi config;
    // The load is expected to report false for id 999, which no case wrote.
    EXPECT_FALSE(ChargerConfigTournoi(base, 999, &config));
}

TEST(ConfigTournoiDecodage, Coequipier) {
    // Leading digits give the team size, two of them in "12T". A trailing 'D' or 'T' sets the
    // separate or same-table teammate rule, and 'V' marks a variable size, read as 0.
    EXPECT_EQ(TailleEcurie(QStringLiteral("3")), 3);
    EXPECT_FALSE(RegleCoequipierSepare(QStringLiteral("3")));
    EXPECT_EQ(TailleEcurie(QStringLiteral("2D")), 2);
    EXPECT_TRUE(RegleCoequipierSepare(QStringLiteral("2D")));
    EXPECT_EQ(TailleEcurie(QStringLiteral("VD")), 0);
    EXPECT_TRUE(EcurieVariable(QStringLiteral("VD")));
    EXPECT_EQ(TailleEcurie(QStringLiteral("12T")), 12);
    EXPECT_TRUE(RegleCoequipierMemeTable(QStringLiteral("12T")));
}

TEST(ConfigTournoiDecodage, Notation) {
    const QString cpl = QStringLiteral("CPL");
    // In "CPL" the first letter is the scale, and 'P' and 'L' switch on the two bonuses. Scale 'C'
    // gives 10 to first place down to 1 for sixth, and 0 from seventh on.
    EXPECT_EQ(LettreBareme(cpl), u'C');
    EXPECT_TRUE(BonusPole(cpl));
    EXPECT_TRUE(BonusToursEnTete(cpl));
    EXPECT_FALSE(BaremeParTables(cpl));
    EXPECT_EQ(BaremePlaces(cpl)[0], 10);
    EXPECT_EQ(BaremePlaces(cpl)[5], 1);
    EXPECT_EQ(BaremePlaces(cpl)[6], 0);

    const QString perso = QStringLiteral("V/10/9/8/7/6/5/4/3/2/1/0/0P");
    // After 'V' the values are split on '/', and the trailing letters are stripped from the last
    // one: "0P" gives "0" and "7PL" gives "7".
    EXPECT_EQ(PointsPersonnalises(perso),
              QStringList({"10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0", "0"}));
    EXPECT_TRUE(BonusPole(perso));
    EXPECT_FALSE(BonusToursEnTete(perso));
    EXPECT_EQ(BaremePlaces(perso)[9], 1);
    EXPECT_EQ(BaremePlaces(perso)[11], 0);
    EXPECT_EQ(PointsPersonnalises(QStringLiteral("V/20/15/12/10/8/6/5/4/3/2/1/7PL")).at(11),
              QStringLiteral("7"));

    EXPECT_TRUE(BaremeParTables(QStringLiteral("M")));
    EXPECT_EQ(BaremePlaces(QStringLiteral("M"))[7], 1);
}

TEST(ConfigTournoiDecodage, Essais) {
    struct Cas {
        const char* essais;
        bool chrono;
        int seances;
        char16_t points;
        const char* pas;
        bool bonus;
        char16_t ordre;
        const char* nombre;
    };
    // Read "C3P5BC30" left to right: 'C' timed, 3 sessions, points letter 'P' with step 5, 'B' for
    // the bonus, then order letter 'C' with number 30. Without 'B' or digits, as in "N0AM", the
    // bonus is off and the step and number are empty.
    const Cas cas[] = {
        {"N0AM", false, 0, u'A', "", false, u'M', ""},     {"C2ABT", true, 2, u'A', "", true, u'T', ""},
        {"C2DBT", true, 2, u'D', "", true, u'T', ""},      {"C3P5BC30", true, 3, u'P', "5", true, u'C', "30"},
        {"N1P2E5", false, 1, u'P', "2", false, u'E', "5"},
    };
    for (const Cas& c : cas) {
        const QString e = QString::fromUtf8(c.essais);
        EXPECT_EQ(EssaisChronometres(e), c.chrono) << c.essais;
        EXPECT_EQ(NombreSeances(e), c.seances) << c.essais;
        EXPECT_EQ(LettrePointsEssais(e), QChar(c.points)) << c.essais;
        EXPECT_EQ(PasPointsEssais(e), QString::fromUtf8(c.pas)) << c.essais;
        EXPECT_EQ(BonusCumulEssais(e), c.bonus) << c.essais;
        EXPECT_EQ(LettreOrdreEssais(e), QChar(c.ordre)) << c.essais;
        EXPECT_EQ(NombreOrdreEssais(e), QString::fromUtf8(c.nombre)) << c.essais;
    }
    EXPECT_TRUE(PointsEssaisDegrades(QStringLiteral("C2DBT")));
}

TEST(ConfigTournoiDecodage, PointsPiloteEtEcurie) {
    EXPECT_EQ(OffrePoints(QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_EQ(OffrePoints(QStringLiteral("5P")), QStringLiteral("5"));
    // A slash list gives no single offer, so OffrePoints returns "" and PointsEcuriePersonnels is
    // true. ValeursChampionnat takes the values after "C/", with the 'P' removed from the last
    // one.
    EXPECT_EQ(OffrePoints(QStringLiteral("C/3/2/1/1/1P")), QString());
    EXPECT_TRUE(PointsEcuriePersonnels(QStringLiteral("C/3/2/1/1/1P")));
    EXPECT_FALSE(PointsEcuriePersonnels(QStringLiteral("1")));
    EXPECT_EQ(ValeursChampionnat(QStringLiteral("C/3/2/1/1/1P")), QStringList({"3", "2", "1", "1", "1"}));
}

}  // namespace
