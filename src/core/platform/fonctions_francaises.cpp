/*
 * Registers two SQL functions on one SQLite connection: a NOCASE collation that defers to
 * ComparerTexteFrancais, and like() for two or three arguments. like() case-folds the pattern and
 * the text with Qt, then matches them with a recursive wildcard matcher. Both are registered per
 * connection, so InstallerFonctionsFrancaises must run on every connection that needs them.
 */
#include "core/platform/fonctions_francaises.h"

#include <sqlite3.h>

#include <QString>

#include "core/platform/tri.h"

namespace bolidor {

namespace {

// SQLite passes these strings without a terminating zero, so each side is decoded from exactly n1
// and n2 bytes.
int comparerFrancais(void*, int n1, const void* a, int n2, const void* b) {
    return ComparerTexteFrancais(QString::fromUtf8(static_cast<const char*>(a), n1),
                                 QString::fromUtf8(static_cast<const char*>(b), n2));
}

// LIKE with % and _ that ignores case beyond ASCII, as the old engine did.
bool correspond(const QString& motif, qsizetype i, const QString& texte, qsizetype j, QChar echappement) {
    while (i < motif.size()) {
        QChar m = motif[i];
        // An escape character in the last position of the pattern does not escape anything and is
        // matched as an ordinary character.
        if (m == echappement && i + 1 < motif.size()) {
            if (j >= texte.size() || motif[i + 1] != texte[j]) {
                return false;
            }
            i += 2;
            ++j;
            continue;
        }
        // A run of % is collapsed, then every rest of the text from j to its end, the empty rest
        // included, is tried. For example, "a%c" against "abc" fails at k = 1 and matches at k =
        // 2.
        if (m == u'%') {
            while (i < motif.size() && motif[i] == u'%') {
                ++i;
            }
            if (i == motif.size()) {
                return true;
            }
            for (qsizetype k = j; k <= texte.size(); ++k) {
                if (correspond(motif, i, texte, k, echappement)) {
                    return true;
                }
            }
            return false;
        }
        if (j >= texte.size()) {
            return false;
        }
        if (m != u'_' && m != texte[j]) {
            return false;
        }
        ++i;
        ++j;
    }
    return j == texte.size();
}

void fonctionLike(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const auto* motif = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const auto* texte = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    // A NULL pattern or a NULL text gives NULL rather than 0.
    if (motif == nullptr || texte == nullptr) {
        sqlite3_result_null(ctx);
        return;
    }
    // The escape keeps this value unless a third argument of exactly one character is given.
    QChar echappement(0xFFFF);
    if (argc == 3) {
        const auto* e = reinterpret_cast<const char*>(sqlite3_value_text(argv[2]));
        const QString es = QString::fromUtf8(e != nullptr ? e : "");
        if (es.size() == 1) {
            echappement = es[0];
        }
    }
    // Folding both sides lets accented capitals match their lower-case forms, which the built-in
    // like() does only for ASCII letters.
    const QString m = QString::fromUtf8(motif).toCaseFolded();
    const QString t = QString::fromUtf8(texte).toCaseFolded();
    sqlite3_result_int(ctx, correspond(m, 0, t, 0, echappement) ? 1 : 0);
}

}  // namespace

void InstallerFonctionsFrancaises(sqlite3* h) {
    sqlite3_create_collation_v2(h, "NOCASE", SQLITE_UTF8, nullptr, &comparerFrancais, nullptr);
    sqlite3_create_function_v2(h, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &fonctionLike,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "like", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &fonctionLike,
                               nullptr, nullptr, nullptr);
}

}  // namespace bolidor
