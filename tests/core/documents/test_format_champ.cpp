#include <gtest/gtest.h>

#include "core/documents/format_champ.h"

namespace bolidor {
namespace {

TEST(FormatChamp, ImagesNumeriques) {
    struct Cas {
        QString valeur;
        QString image;
        QChar decimale;
        QString attendu;
    };
    const std::vector<Cas> cas = {
        // Our data files write totals with a point and all their decimals; French documents show a comma.
        {"30.020000000030", "0", u',', "30"},
        {"30.020000000030", "0,00", u',', "30,02"},
        {"12.5", "0", u',', "13"},  // half away from zero
        {"-12.5", "0", u',', "-13"},
        {"2,5", "0,0", u',', "2,5"},  // a comma typed in the data is a decimal comma too
        {"1234567.891", "# ##0,00", u',', "1 234 567,89"},
        {"1234.5", "#,##0.00", u'.', "1,234.50"},
        {"7", "00", u',', "07"},
        {"9", "$###", u',', "$  9"},  // Word keeps # places as blanks
        {"1.50", "0,##", u',', "1,5"},
        {"3", "0,##", u',', "3"},
        {"-4", "0;(0)", u',', "(4)"},
        {"0", "0;(0);'nul'", u',', "nul"},
        {"0.004", "0,00;-0,00;'—'", u',', "—"},
        {"5", "+0", u',', "+5"},
        {"-5", "+0", u',', "-5"},
        {"123456", "x##", u',', "456"},
        {"45", "0' pts'", u',', "45 pts"},
        {"0.25", "0%", u',', "0%"},         // no scaling: % is only text
        {"Abandon", "0", u',', "Abandon"},  // not a number: as it stands
        {"12 ", "0,0", u',', "12,0"},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(FormaterNombre(c.valeur, c.image, c.decimale), c.attendu)
            << c.valeur.toStdString() << " \\# " << c.image.toStdString();
    }
}

TEST(FormatChamp, ImagesDeDates) {
    struct Cas {
        QString valeur;
        QString image;
        QString attendu;
    };
    const std::vector<Cas> cas = {
        {"14/07/2003", "dddd d MMMM yyyy", QStringLiteral("lundi 14 juillet 2003")},
        {"2003-07-14", "dd/MM/yy", "14/07/03"},
        {"14/07/2003 09:05", "HH'h'mm", "09h05"},
        {"pas une date", "dd/MM/yyyy", "pas une date"},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(FormaterDate(c.valeur, c.image), c.attendu) << c.valeur.toStdString();
    }
}

TEST(FormatChamp, Conditions) {
    struct Cas {
        QStringList arguments;
        QString attendu;
    };
    const std::vector<Cas> cas = {
        {{"1", ">", "0", "oui", "non"}, "oui"},
        {{"", ">", "0", "oui", "non"}, "non"},    // an empty seed is no seed
        {{"10", ">", "9", "oui", "non"}, "oui"},  // numbers by value, not as text
        {{"2,5", "=", "2.5", "oui", "non"}, "oui"},
        {{"Alpha", "=", "Al*", "oui", "non"}, "oui"},
        {{"Alpha", "=", "A?pha", "oui", "non"}, "oui"},
        {{"Alpha", "<>", "B*", "oui", "non"}, "oui"},
        {{"Alpha", "=", "alpha", "oui", "non"}, "non"},
        {{"Alpha", "=", "*h*", "oui", "non"}, "oui"},
        {{"Alpha", "=", "*ph", "oui", "non"}, "non"},
        {{"", "=", "*", "oui", "non"}, "oui"},
        {{"Alpha", "=", "Alpha?", "oui", "non"}, "non"},
        // Many stars against a long text: an answer, not a hang.
        {{QString(5000, u'a'), "=", QString(QStringLiteral("*a")).repeated(40) + u'b', "oui", "non"}, "non"},
        {{"Alpha", "<", "Bravo", "oui", "non"}, "oui"},
        {{"3", "<=", "3", "oui"}, "oui"},
        {{"3", ">=", "4", "oui"}, ""},  // no false text: nothing
        {{"0", "oui", "non"}, "non"},
        {{"x", "oui", "non"}, "oui"},
        {{}, ""},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(EvaluerCondition(c.arguments), c.attendu) << c.arguments.join(u' ').toStdString();
    }
}

}  // namespace
}  // namespace bolidor
