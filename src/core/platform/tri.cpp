#include "core/platform/tri.h"

#include <QCollator>
#include <QDate>
#include <QLocale>
#include <algorithm>
#include <numeric>

#include "core/platform/cle.h"

namespace bolidor {

namespace {

// One collator per thread: the results pages sort in a thread of their own, and a collator is not
// made to be shared between threads.
const QCollator& collateurFrancais() {
    thread_local const QCollator collateur = [] {
        QCollator c{QLocale(QLocale::French, QLocale::France)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(false);
        return c;
    }();
    return collateur;
}

}  // namespace

int ComparerTexteFrancais(const QString& a, const QString& b) {
    const int r = collateurFrancais().compare(a, b);
    if (r != 0) {
        return r < 0 ? -1 : 1;
    }
    // Equal for the collator: equal when they have the same look-up key (they differ only by case, or
    // by how an accent was typed), so that the database's comparison and its keys agree.
    const QString cleA = CleTexte(a);
    const QString cleB = CleTexte(b);
    return cleA == cleB ? 0 : (cleA < cleB ? -1 : 1);
}

bool EstNombreDeListe(const QString& cellule, double* valeur) {
    QString t = cellule.trimmed();
    if (t.isEmpty()) {
        return false;
    }
    qsizetype i = (t.front() == u'-' || t.front() == u'+') ? 1 : 0;
    int chiffres = 0;
    int separateurs = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            ++chiffres;
        } else if ((c == u',' || c == u'.') && separateurs == 0) {
            ++separateurs;
        } else {
            return false;
        }
    }
    if (chiffres == 0) {
        return false;
    }
    if (valeur != nullptr) {
        *valeur = t.replace(u',', u'.').toDouble();
    }
    return true;
}

bool EstDateDeListe(const QString& cellule, double* valeur) {
    const QDate date = QDate::fromString(cellule.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid()) {
        return false;
    }
    if (valeur != nullptr) {
        *valeur = static_cast<double>(date.toJulianDay());
    }
    return true;
}

std::vector<int> OrdreDeTri(const QStringList& cellules, bool decroissant) {
    const int n = static_cast<int>(cellules.size());
    std::vector<int> ordre(static_cast<std::size_t>(n));
    std::iota(ordre.begin(), ordre.end(), 0);

    // A column of numbers, or of dates: every cell that is not blank reads as one.
    std::vector<double> valeurs(static_cast<std::size_t>(n), 0.0);
    std::vector<bool> vides(static_cast<std::size_t>(n), false);
    for (int i = 0; i < n; ++i) {
        vides[static_cast<std::size_t>(i)] = cellules.at(i).trimmed().isEmpty();
    }
    bool numerique = n > 0;
    for (int i = 0; i < n && numerique; ++i) {
        const auto k = static_cast<std::size_t>(i);
        numerique = vides[k] || EstNombreDeListe(cellules.at(i), &valeurs[k]);
    }
    if (!numerique && n > 0) {
        numerique = true;
        for (int i = 0; i < n && numerique; ++i) {
            const auto k = static_cast<std::size_t>(i);
            numerique = vides[k] || EstDateDeListe(cellules.at(i), &valeurs[k]);
        }
    }

    const auto avant = [&](int a, int b) {
        if (numerique) {
            const auto ka = static_cast<std::size_t>(a);
            const auto kb = static_cast<std::size_t>(b);
            if (vides[ka] != vides[kb]) {
                return static_cast<bool>(vides[ka]);
            }
            return valeurs[ka] < valeurs[kb];
        }
        return ComparerTexteFrancais(cellules.at(a), cellules.at(b)) < 0;
    };
    if (decroissant) {
        std::stable_sort(ordre.begin(), ordre.end(), [&](int a, int b) { return avant(b, a); });
    } else {
        std::stable_sort(ordre.begin(), ordre.end(), avant);
    }
    return ordre;
}

}  // namespace bolidor
