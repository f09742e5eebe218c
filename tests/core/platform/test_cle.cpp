/*
 * Checks that CleTexte and ComparerTexteFrancais agree on a table of names. Every pair, taken in
 * both orders, must compare equal exactly when both names are in the same group, and their keys
 * must match exactly when they compare equal.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/platform/cle.h"
#include "core/platform/tri.h"

using namespace bolidor;

TEST(CleTexte, MemeCleSiEtSeulementSiLaComparaisonFrancaiseLesDitEgaux) {
    // Groups of names the French comparison must call equal; names of different groups differ.
    const std::vector<std::vector<const char*>> groupes = {
        {"Éric", "ÉRIC", "éric", "e\u0301ric", "E\u0301RIC"},  // precomposed or combining accent
        {"Eric", "ERIC"},
        {"Cœur", "CŒUR"},
        {"Coeur", "COEUR"},
        {"Strauß", "STRAUß"},
        {"Strauss", "STRAUSS"},
        {"İzmir", "İZMir"},
        {"i\u0307zmir"},
        {"izmir", "IZMIR"},
        {"D´Artagnan", "d´ARTAGNAN"},
        {"D'Artagnan"},
        {"Le  Mans", "le  MANS"},
        {"Le Mans", "LE MANS"},
        {" Le Mans"},
        {""},
    };
    std::vector<std::pair<QString, size_t>> noms;
    for (size_t g = 0; g < groupes.size(); ++g) {
        for (const char* nom : groupes[g]) {
            noms.emplace_back(QString::fromUtf8(nom), g);
        }
    }
    for (const auto& [a, ga] : noms) {
        for (const auto& [b, gb] : noms) {
            const bool egaux = ComparerTexteFrancais(a, b) == 0;
            EXPECT_EQ(egaux, ga == gb) << a.toStdString() << " / " << b.toStdString();
            EXPECT_EQ(CleTexte(a) == CleTexte(b), egaux) << a.toStdString() << " / " << b.toStdString();
        }
    }
}
