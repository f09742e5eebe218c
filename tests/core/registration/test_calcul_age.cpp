/*
 * Tests CalculAge against a fixed day, 10 May 2003. For each typed birth date it returns a state,
 * a date normalised as dd/MM/yyyy, an age text and a young flag; LireDateSaisie is checked for a
 * date typed without a year.
 */
#include <gtest/gtest.h>

#include "core/registration/calcul_age.h"

using namespace bolidor;

namespace {

struct CasAge {
    const char* saisie;
    ResultatAge::Etat etat;
    const char* date;
    const char* texte;
    bool jeune;
};

}  // namespace

TEST(CalculAge, DatesSaisies) {
    const QDate aujourdhui(2003, 5, 10);
    // Months are counted from the month only: 12/03/1970 gives 33 years 2 months. When months are
    // zero the text omits them. Ages 13 and 15 are young, while exactly 16 is not. A two-digit
    // year 03 reads as 2003 and 75 as 1975. A future date is incorrect.
    const CasAge cas[] = {
        {"", ResultatAge::Etat::Vide, "", "", false},
        {"   ", ResultatAge::Etat::Vide, "", "", false},
        {"12/03/1970", ResultatAge::Etat::Correcte, "12/03/1970", " Age :  33 Ans  2 mois", false},
        // The day of the month is ignored: born on the 31st, counted from the month.
        {"31/05/1990", ResultatAge::Etat::Correcte, "31/05/1990", " Age :  13 Ans ", true},
        {"01022003", ResultatAge::Etat::Correcte, "01/02/2003", " Age :  0 Ans  3 mois", true},
        {"1/2/03", ResultatAge::Etat::Correcte, "01/02/2003", " Age :  0 Ans  3 mois", true},
        {"1/2/75", ResultatAge::Etat::Correcte, "01/02/1975", " Age :  28 Ans  3 mois", false},
        {" 5/6/1987 ", ResultatAge::Etat::Correcte, "05/06/1987", " Age :  15 Ans  11 mois", true},
        {"10/05/1987", ResultatAge::Etat::Correcte, "10/05/1987", " Age :  16 Ans ", false},
        {"31/02/2000", ResultatAge::Etat::Incorrecte, "", "", false},
        {"abc", ResultatAge::Etat::Incorrecte, "", "", false},
        {"12/13/1990", ResultatAge::Etat::Incorrecte, "", "", false},
        {"1/2/3/4", ResultatAge::Etat::Incorrecte, "", "", false},
        {"0102", ResultatAge::Etat::Incorrecte, "", "", false},
        {"01/01/2010", ResultatAge::Etat::Incorrecte, "", "", false},
        {"12/05/198", ResultatAge::Etat::Incorrecte, "", "", false},
    };
    for (const CasAge& c : cas) {
        SCOPED_TRACE(c.saisie);
        const ResultatAge r = CalculAge(QString::fromUtf8(c.saisie), aujourdhui);
        EXPECT_EQ(r.etat, c.etat);
        EXPECT_EQ(r.dateNormalisee, QString::fromUtf8(c.date));
        EXPECT_EQ(r.texteAge, QString::fromUtf8(c.texte));
        EXPECT_EQ(r.jeune, c.jeune);
    }
}

// "3/4" takes the year of the given day, 2003.
TEST(CalculAge, DateSansAnneeEstDeLAnneeCourante) {
    EXPECT_EQ(LireDateSaisie(QStringLiteral("3/4"), QDate(2003, 5, 10)), QDate(2003, 4, 3));
}
