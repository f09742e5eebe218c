#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/platform/cp1252.h"
#include "core/platform/texte.h"

using namespace bolidor;

TEST(Texte, NombreEnTexteMetUnBlancDevantLesPositifs) {
    const std::pair<double, const char*> cas[] = {
        {0, " 0"}, {12, " 12"}, {-3, "-3"}, {1.3, " 1.3"}, {0.5, " .5"}, {-0.25, "-.25"}, {3024, " 3024"}};
    for (const auto& [v, attendu] : cas) {
        EXPECT_EQ(NombreEnTexte(v), QString::fromUtf8(attendu)) << v;
    }
}

TEST(Texte, ValeurNumeriqueLitLeNombreDeTete) {
    const std::pair<const char*, double> cas[] = {
        {"", 0},      {"abc", 0},  {"12abc", 12}, {" 1 2", 12}, {"2D", 2},  {"-4.5x", -4.5},
        {"06/12", 6}, {".5", 0.5}, {"1e3", 1000}, {"1e", 1},    {"0-5", 0}, {"+7", 7},
        {"3,5", 3},   {"V", 0},    {"1E999", 0},  {"00012", 12}};
    for (const auto& [t, attendu] : cas) {
        EXPECT_DOUBLE_EQ(ValeurNumerique(QString::fromUtf8(t)), attendu) << t;
    }
}

TEST(Texte, ArrondiAuPairLePlusProche) {
    const std::pair<double, double> cas[] = {{0.5, 0},   {1.5, 2}, {2.5, 2}, {3.5, 4},
                                             {-2.5, -2}, {2.4, 2}, {2.6, 3}};
    for (const auto& [v, attendu] : cas) {
        EXPECT_DOUBLE_EQ(ArrondiPair(v), attendu) << v;
    }
    // Beyond what an integer holds, the bound; never an arbitrary number.
    EXPECT_EQ(EntierArrondiPair(9e99), std::numeric_limits<long long>::max() - 1023);
    EXPECT_EQ(EntierArrondiPair(-9e99), -(std::numeric_limits<long long>::max() - 1023));
    EXPECT_EQ(EntierArrondiPair(std::nan("")), 0);
    EXPECT_EQ(EntierArrondiPair(2.5), 2);
    EXPECT_DOUBLE_EQ(ArrondiPair(1.25, 1), 1.2);
    EXPECT_DOUBLE_EQ(ArrondiPair(1.35, 1), 1.4);
}

TEST(Texte, DecimalesAvecPointOuSeparateurLocal) {
    EXPECT_EQ(TexteDecimalPoint(1.3), QStringLiteral("1.3"));
    bool ok = false;
    EXPECT_DOUBLE_EQ(LireDecimal(QStringLiteral("2,5"), &ok), 2.5);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(LireDecimal(QStringLiteral("2.5"), &ok), 2.5);
    LireDecimal(QStringLiteral("deux"), &ok);
    EXPECT_FALSE(ok);
}

TEST(Texte, ApostrophesRemplaceesParLAccentAigu) {
    EXPECT_EQ(RemplacerApostrophes(QStringLiteral("L'Open \"Noël\" d\u2019été; x")),
              QStringLiteral("L\u00B4Open \u00B4No\u00EBl\u00B4 d\u00B4\u00E9t\u00E9; x"));
}

TEST(Texte, UneLigneSansSautNiTabulation) {
    EXPECT_EQ(TexteDUneLigne(QStringLiteral("Ligne1\r\nLigne2\tx'")),
              QStringLiteral("Ligne1  Ligne2 x\u00B4"));
}

TEST(Texte, EntierSaisiSeulement) {
    const std::pair<const char*, bool> cas[] = {{"12", true},   {"-3", true},    {" +7 ", true},
                                                {"1,5", false}, {"9e99", false}, {"-", false},
                                                {"", false},    {"1 2", false},  {"１２", false}};
    for (const auto& [texte, entier] : cas) {
        EXPECT_EQ(EstEntierSaisi(QString::fromUtf8(texte)), entier) << texte;
    }
}

TEST(Texte, MontantDecimalSeulement) {
    const struct {
        const char* texte;
        bool montant;
    } cas[] = {{"15", true},     {" 12,5 ", true}, {"12.50", true}, {",5", true}, {"9e99", false},
               {"1,2,3", false}, {"-5", false},    {"", false},     {",", false}, {"12 5", false},
               {"inf", false},   {"0x1F", false},  {"１２", false}};
    for (const auto& c : cas) {
        EXPECT_EQ(EstMontant(QString::fromUtf8(c.texte)), c.montant) << c.texte;
    }
}

TEST(Cp1252, AllerRetourDesAccentsFrancais) {
    const QString texte = QStringLiteral("Éric à l\u00B4Œuvre – 20 € «ça» ÿ");
    const QByteArray octets = versCp1252(texte);
    EXPECT_EQ(octets.size(), texte.size());
    EXPECT_EQ(static_cast<unsigned char>(octets.at(0)), 0xC9);
    EXPECT_EQ(static_cast<unsigned char>(octets.at(texte.indexOf(u'\u00B4'))), 0xB4);
    EXPECT_EQ(static_cast<unsigned char>(octets.at(texte.indexOf(u'\u20AC'))), 0x80);
    EXPECT_EQ(depuisCp1252(octets), texte);
}

TEST(Cp1252, CaracteresHorsPageDeCodeDeviennentPointDInterrogation) {
    EXPECT_EQ(versCp1252(QStringLiteral("a\u4E2Db\U0001F600c")), QByteArray("a?b?c"));
}

TEST(Cp1252, DetectionUtf8SinonWindows1252) {
    EXPECT_EQ(decoderTexte(QByteArray("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9")), QStringLiteral("été"));
    EXPECT_EQ(decoderTexte(QByteArray("\xE9t\xE9")), QStringLiteral("été"));
}
