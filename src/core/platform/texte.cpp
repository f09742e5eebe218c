/*
 * Text helpers for the rest of the program. Quotes typed in free text are stored as the acute
 * accent and shown as the typographic apostrophe. Numbers are written and read the way the old
 * runtime's Str() and Val() did, with half-to-even rounding, beside point-only and locale-aware
 * forms. Typed boxes are checked as whole numbers or amounts. The functions keep no state of their
 * own.
 */
#include "core/platform/texte.h"

#include <QLocale>
#include <cmath>
#include <cstdlib>

namespace bolidor {

bool EstApostrophe(QChar c) {
    return c == QChar(u'\'') || c == QChar(u'"') || c == QChar(u'\u2019');
}

// Each quote is replaced in place, one character for one, so the length is unchanged.
QString RemplacerApostrophes(const QString& texte) {
    QString sortie = texte;
    for (QChar& c : sortie) {
        if (EstApostrophe(c)) {
            c = QChar(kCodeApostrophe);
        }
    }
    return sortie;
}

QString ApostrophesTypographiques(QString texte) {
    return texte.replace(QChar(kCodeApostrophe), QChar(0x2019));
}

QString TexteDUneLigne(const QString& texte) {
    QString sortie = RemplacerApostrophes(texte);
    for (QChar& c : sortie) {
        // Runs after the quotes are replaced, so a tab, a carriage return or a line feed becomes
        // one blank each.
        if (c.category() == QChar::Other_Control) {
            c = u' ';
        }
    }
    return sortie;
}

QString NombreEnTexte(double valeur) {
    if (std::isnan(valeur)) {
        return QStringLiteral(" 0");
    }
    // Example: 0.5 gives "0.5", then ".5", then " .5"; -12 gives "-12". A negative zero is not
    // below 0 and gives " 0".
    QString corps = QString::number(std::fabs(valeur), 'g', 15);
    if (corps.startsWith(QLatin1String("0."))) {
        corps.remove(0, 1);
    }
    return (valeur < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + corps;
}

double ValeurNumerique(const QString& texte) {
    // Blanks are ignored everywhere, as the old runtime did.
    QString compact;
    compact.reserve(texte.size());
    for (const QChar c : texte) {
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') {
            compact.append(c);
        }
    }
    qsizetype i = 0;
    QString nombre;
    // Only one sign is read, and it must come first once blanks are gone; "+-1" gives 0.
    if (i < compact.size() && (compact[i] == u'-' || compact[i] == u'+')) {
        nombre.append(compact[i++]);
    }
    bool chiffres = false;
    while (i < compact.size() && compact[i] >= u'0' && compact[i] <= u'9') {
        nombre.append(compact[i++]);
        chiffres = true;
    }
    if (i < compact.size() && compact[i] == u'.') {
        nombre.append(compact[i++]);
        while (i < compact.size() && compact[i] >= u'0' && compact[i] <= u'9') {
            nombre.append(compact[i++]);
            chiffres = true;
        }
    }
    // A text without digits gives 0 before any exponent is looked at, so "e5" and "-." give 0.
    if (!chiffres) {
        return 0.0;
    }
    if (i < compact.size() && (compact[i] == u'e' || compact[i] == u'E')) {
        qsizetype j = i + 1;
        QString exposant = QStringLiteral("e");
        if (j < compact.size() && (compact[j] == u'-' || compact[j] == u'+')) {
            exposant.append(compact[j++]);
        }
        bool chiffresExposant = false;
        // The exponent text stops at six characters, its 'e' and sign included. "1e9999" reads
        // whole, overflows to infinity and gives 0 below.
        while (j < compact.size() && compact[j] >= u'0' && compact[j] <= u'9' && exposant.size() < 6) {
            exposant.append(compact[j++]);
            chiffresExposant = true;
        }
        if (chiffresExposant) {
            nombre.append(exposant);
        }
    }
    bool ok = false;
    const double v = nombre.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

double ArrondiPair(double valeur, int decimales) {
    const double facteur = std::pow(10.0, decimales);
    const double x = valeur * facteur;
    // Snap values that are a representation error away from a half.
    double entier = std::floor(x);
    const double reste = x - entier;
    double resultat;
    if (std::fabs(reste - 0.5) < 1e-9) {
        resultat = std::fmod(entier, 2.0) == 0.0 ? entier : entier + 1.0;
    } else {
        resultat = std::round(x);
    }
    return resultat / facteur;
}

long long EntierArrondiPair(double valeur) {
    // A value beyond what an integer holds ("9e99" typed in a box) stops at the bound rather than
    // turning into any number; not a number gives 0.
    const double arrondi = ArrondiPair(valeur, 0);
    if (std::isnan(arrondi)) {
        return 0;
    }
    // Clamping before the cast keeps infinities and values from 2^63 upward inside the range of
    // long long.
    constexpr double kBorne = 9223372036854774784.0;  // the largest double below 2^63
    return static_cast<long long>(std::clamp(arrondi, -kBorne, kBorne));
}

QString TexteDecimalPoint(double valeur) {
    return QString::number(valeur, 'g', 15);
}

QString TexteDecimalLocal(double valeur) {
    return QLocale().toString(valeur, 'g', 15);
}

double LireDecimal(const QString& texte, bool* ok) {
    const QString t = texte.trimmed();
    bool lu = false;
    // The point is tried first, then the user's locale, then a comma read as a point, so "1.5"
    // reads the same in every locale.
    double v = t.toDouble(&lu);
    if (!lu) {
        v = QLocale().toDouble(t, &lu);
    }
    if (!lu) {
        QString virgule = t;
        virgule.replace(u',', u'.');
        v = virgule.toDouble(&lu);
    }
    if (ok != nullptr) {
        *ok = lu;
    }
    return lu ? v : 0.0;
}

bool EstEntierPositif(const QString& texte) {
    if (texte.isEmpty()) {
        return false;
    }
    for (const QChar c : texte) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

QString Majuscules(const QString& texte) {
    return texte.toUpper();
}

bool EstEntierSaisi(const QString& texte) {
    const QString t = texte.trimmed();
    // A lone "+" or "-" leaves an empty rest, which EstEntierPositif refuses.
    const bool signe = !t.isEmpty() && (t.front() == u'-' || t.front() == u'+');
    return EstEntierPositif(signe ? t.mid(1) : t);
}

bool EstMontant(const QString& texte) {
    const QString t = texte.trimmed();
    int chiffres = 0;
    int separateurs = 0;
    // "1,5" passes; "1,5,0", "," and "-3" do not, nor " 1 2", whose inner blank trimming keeps.
    for (const QChar c : t) {
        if (c >= u'0' && c <= u'9') {
            ++chiffres;
        } else if ((c == u',' || c == u'.') && separateurs == 0) {
            ++separateurs;
        } else {
            return false;
        }
    }
    return chiffres > 0;
}

void AjouterTexteJson(QString& json, const QString& texte) {
    json += u'"';
    for (const QChar c : texte) {
        if (c == u'"' || c == u'\\') {
            json += u'\\';
            json += c;
        } else if (c.unicode() < 0x20) {
            json += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
        } else {
            json += c;
        }
    }
    json += u'"';
}

}  // namespace bolidor
