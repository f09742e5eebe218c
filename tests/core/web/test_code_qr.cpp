#include <gtest/gtest.h>

#include "core/web/code_qr.h"

namespace bolidor {
namespace {

TEST(CodeQr, UneAdresseDonneUnCodeCarreAvecSesReperes) {
    const auto code = CodeQr("http://192.168.1.10:8080/");
    ASSERT_GE(code.size(), 21u);
    EXPECT_EQ((code.size() - 21) % 4, 0u);
    for (const auto& ligne : code) {
        ASSERT_EQ(ligne.size(), code.size());
    }
    // The finder pattern of each corner: a dark ring, a light ring, a dark centre.
    const std::size_t n = code.size();
    for (const auto& [x0, y0] : {std::pair<std::size_t, std::size_t>{0, 0}, {n - 7, 0}, {0, n - 7}}) {
        EXPECT_TRUE(code[y0][x0] && code[y0 + 6][x0 + 6]);
        EXPECT_FALSE(code[y0 + 1][x0 + 1] || code[y0 + 5][x0 + 5]);
        EXPECT_TRUE(code[y0 + 3][x0 + 3]);
    }
}

}  // namespace
}  // namespace bolidor
