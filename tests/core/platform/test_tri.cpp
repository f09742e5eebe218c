#include <gtest/gtest.h>

#include "core/platform/tri.h"

using namespace bolidor;

namespace {

QStringList Trier(const QStringList& cellules, bool decroissant = false) {
    QStringList r;
    for (const int i : OrdreDeTri(cellules, decroissant)) {
        r.append(cellules.at(i));
    }
    return r;
}

}  // namespace

TEST(OrdreDeTri, TexteEnOrdreFrancaisSansCasseNiAccents) {
    const QStringList noms = {"Paul",        "Éloïse", "de La Tour", "Pérez",
                              "Nürburgring", "Éze",    "alain",      "ELOISE"};
    EXPECT_EQ(Trier(noms), QStringList({"alain", "de La Tour", "ELOISE", "Éloïse", "Éze", "Nürburgring",
                                        "Paul", "Pérez"}));
    EXPECT_EQ(Trier(noms, true), QStringList({"Pérez", "Paul", "Nürburgring", "Éze", "Éloïse", "ELOISE",
                                              "de La Tour", "alain"}));
}

TEST(OrdreDeTri, ColonneDeNombresParValeur) {
    const struct {
        QStringList cellules;
        bool decroissant;
        QStringList attendu;
    } cas[] = {
        // Numbers, blanks (a pilot not yet numbered) first, decimal comma or point.
        {{"10", "2", " ", "1,5", "-3", "12.5"}, false, {" ", "-3", "1,5", "2", "10", "12.5"}},
        {{"10", "2", "100"}, true, {"100", "10", "2"}},
        // A text among them: the whole column is text.
        {{"10", "abc", "2"}, false, {"10", "2", "abc"}},
        // Equal values keep their order either way.
        {{"2", "02", "1"}, true, {"2", "02", "1"}},
        // Dates written dd/mm/yyyy sort by date, across months and years.
        {{"02/01/2027", "13/12/2026", "", "01/12/2026"},
         false,
         {"", "01/12/2026", "13/12/2026", "02/01/2027"}},
        // Not a real date: the column is text.
        {{"31/02/2026", "01/03/2026"}, false, {"01/03/2026", "31/02/2026"}},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(Trier(c.cellules, c.decroissant), c.attendu) << c.cellules.join(u'|').toStdString();
    }
}
