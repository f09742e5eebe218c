/*
 * Formats merge field values the way number and date pictures and IF conditions of a word
 * processor do. A number picture is split into up to three sections: positive, negative and zero.
 * The chosen section is analysed into literal text, digit places, grouping and sign places. The
 * value is then rounded to that section's decimals, and its integer and decimal digits are laid
 * into those places. Dates are parsed from a few fixed formats and printed in French. Conditions
 * compare numerically when both sides read as numbers, and otherwise as text, with wildcards for
 * equality.
 */
#include "core/documents/format_champ.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace bolidor {

namespace {

// At most 15 decimal places are used, however many the picture lists.
constexpr int kDecimalesMax = 15;

bool EstChiffreImage(QChar c) {
    return c == u'0' || c == u'#' || c == u'x';
}

// Sections of a picture split at the semicolons that are not quoted.
QStringList Sections(const QString& image) {
    // The list starts with one empty section, so a picture without a semicolon gives one section;
    // quotes stay in the text for AnalyserImage, and "0;(0);'nul'" gives three sections.
    QStringList sections(QString{});
    bool cite = false;
    for (const QChar c : image) {
        if (c == u'\'') {
            cite = !cite;
        } else if (c == u';' && !cite) {
            sections.append(QString());
            continue;
        }
        sections.last() += c;
    }
    return sections;
}

// What a picture section says about the number: the literal text around it and its digit places.
struct Image {
    QString avant;
    QString apres;
    QString entiers;  // the digit places before the decimal symbol (0, # or x)
    QString decimales;
    bool groupes = false;
    QChar separateurGroupes;
    bool signe = false;  // the picture places the sign itself (- or +)
};

Image AnalyserImage(const QString& section, QChar decimale) {
    // The group separator is whichever of ',' and '.' is not the decimal symbol.
    const QChar groupe = decimale == u',' ? u'.' : u',';
    Image image;
    qsizetype premier = -1;
    qsizetype dernier = -1;
    bool cite = false;
    // First pass: the body of the picture runs from its first to its last unquoted digit place.
    for (qsizetype i = 0; i < section.size(); ++i) {
        if (section.at(i) == u'\'') {
            cite = !cite;
        } else if (!cite && EstChiffreImage(section.at(i))) {
            premier = premier < 0 ? i : premier;
            dernier = i;
        }
    }
    bool dansDecimales = false;
    cite = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c == u'\'') {
            cite = !cite;
            continue;
        }
        // With decimale ',', the picture "# ##0,00 €" gives entiers "###0" grouped by blanks,
        // decimales "00" and apres " €"; any other character inside the body is dropped.
        const bool dansCorps = !cite && premier >= 0 && i >= premier && i <= dernier;
        if (dansCorps) {
            if (EstChiffreImage(c)) {
                (dansDecimales ? image.decimales : image.entiers) += c;
            } else if (c == decimale && !dansDecimales) {
                dansDecimales = true;
            } else if (!dansDecimales && (c == groupe || c == u' ' || c == QChar(0x00A0))) {
                image.groupes = true;
                image.separateurGroupes = c;
            }
            continue;
        }
        if (!cite && (c == u'-' || c == u'+')) {
            image.signe = true;
        }
        // The sign places stay in the literal text, marked, to be filled once the sign is known.
        QString& cote = premier >= 0 && i > dernier ? image.apres : image.avant;
        cote += (!cite && c == u'-') ? QChar(0xE000) : (!cite && c == u'+') ? QChar(0xE001) : c;
    }
    return image;
}

// The digits of |v| rounded half away from zero to that many decimals.
QString Chiffres(double v, int decimales) {
    const double facteur = std::pow(10.0, decimales);
    const double arrondi = std::round(v * facteur);
    // For a non-finite or very large product, the digits come from Qt's fixed notation with its
    // point removed.
    if (!std::isfinite(arrondi) || arrondi > 1e17) {
        return QString::number(v, 'f', decimales).remove(u'.');
    }
    QString chiffres = QString::number(arrondi, 'f', 0);
    // Leading zeros ensure at least one integer digit: 0.05 with 2 decimals rounds to 5, padded to
    // "005", that is integer "0" and decimals "05".
    while (chiffres.size() <= decimales) {
        chiffres.prepend(u'0');
    }
    return chiffres;
}

QString Entiers(QString chiffres, const Image& image) {
    // A zero integer part disappears unless the picture has a 0 place: with decimale '.', "#.00"
    // prints 0.5 as ".50".
    if (chiffres == QStringLiteral("0") && !image.entiers.contains(u'0')) {
        chiffres.clear();
    }
    // A leading x cuts digits off on the left: "xx" prints 1234 as "34".
    if (image.entiers.startsWith(u'x') && chiffres.size() > image.entiers.size()) {
        chiffres = chiffres.right(image.entiers.size());
    }
    QString texte;
    int groupe = 0;
    qsizetype c = chiffres.size() - 1;
    // Walks places and digits from the right. Digits beyond the picture's places are all written;
    // leftover 0 places give zeros, # places a blank without separator, and x places nothing. A
    // separator goes before every third written character, so 1234567 with "# ##0" gives "1 234
    // 567".
    for (qsizetype p = image.entiers.size() - 1; p >= 0 || c >= 0; --p) {
        QChar sortie;
        if (c >= 0) {
            sortie = chiffres.at(c--);
        } else if (image.entiers.at(p) == u'0') {
            sortie = u'0';
        } else if (image.entiers.at(p) == u'#') {
            texte.prepend(u' ');  // Word keeps the place with a blank
            continue;
        } else {
            continue;
        }
        if (image.groupes && groupe > 0 && groupe % 3 == 0) {
            texte.prepend(image.separateurGroupes);
        }
        texte.prepend(sortie);
        ++groupe;
    }
    return texte;
}

QString Decimales(const QString& chiffres, const Image& image) {
    QString texte = chiffres;
    // Trailing zeros in # places are not shown.
    for (qsizetype p = image.decimales.size() - 1; p >= 0 && image.decimales.at(p) != u'0'; --p) {
        if (texte.endsWith(u'0')) {
            texte.chop(1);
        } else {
            break;
        }
    }
    return texte;
}

QString Signer(QString texte, bool negatif) {
    // The marks AnalyserImage left become '-' or a blank for a - place, and '-' or '+' for a +
    // place.
    texte.replace(QChar(0xE000), negatif ? QStringLiteral("-") : QStringLiteral(" "));
    texte.replace(QChar(0xE001), negatif ? QStringLiteral("-") : QStringLiteral("+"));
    return texte;
}

QString AppliquerImage(double v, const QString& section, QChar decimale, bool signeDansSection) {
    const Image image = AnalyserImage(section, decimale);
    const bool negatif = v < 0;
    const int nombreDecimales = std::min<int>(int(image.decimales.size()), kDecimalesMax);
    const QString chiffres = Chiffres(std::fabs(v), nombreDecimales);
    QString corps = Entiers(chiffres.left(chiffres.size() - nombreDecimales), image);
    const QString decimales = Decimales(chiffres.right(nombreDecimales), image);
    if (!decimales.isEmpty()) {
        corps += decimale + decimales;
    }
    // A negative section shapes the sign itself, so nothing is added there; otherwise a picture
    // without a sign place gets '-' before the body, after the literal text: -3 with "0 €" gives
    // "-3 €".
    const bool signeVisible = negatif && !signeDansSection;
    if (signeVisible && !image.signe) {
        corps.prepend(u'-');
    }
    return Signer(image.avant, signeVisible) + corps + Signer(image.apres, signeVisible);
}

bool EstOperateur(const QString& t) {
    return t == u'=' || t == QStringLiteral("<>") || t == u'<' || t == QStringLiteral("<=") || t == u'>' ||
           t == QStringLiteral(">=");
}

// Wildcard match, ? one character and * any run, by the usual backtracking on the last star only: time
// stays in proportion to the texts whatever the pattern (a regular expression of many stars would not).
bool Correspond(const QString& texte, const QString& motif) {
    qsizetype t = 0;
    qsizetype m = 0;
    qsizetype etoile = -1;
    qsizetype reprise = 0;
    // Characters compare exactly, case included. On a mismatch after a star, the star takes one
    // more character and matching resumes after it: "a*c" against "abbc" retries from each b until
    // c meets c.
    while (t < texte.size()) {
        if (m < motif.size() && (motif.at(m) == u'?' || motif.at(m) == texte.at(t))) {
            ++t;
            ++m;
        } else if (m < motif.size() && motif.at(m) == u'*') {
            etoile = m++;
            reprise = t;
        } else if (etoile >= 0) {
            m = etoile + 1;
            t = ++reprise;
        } else {
            return false;
        }
    }
    // Trailing stars match an empty rest.
    while (m < motif.size() && motif.at(m) == u'*') {
        ++m;
    }
    return m == motif.size();
}

bool Comparer(const QString& gauche, const QString& operateur, const QString& droite) {
    const std::optional<double> a = LireNombre(gauche);
    const std::optional<double> b = LireNombre(droite);
    int ordre = 0;
    // Both sides are numbers, so "10" > "9" holds by value, not by text order.
    if (a && b) {
        ordre = *a < *b ? -1 : (*a > *b ? 1 : 0);
    } else if (operateur == u'=' || operateur == QStringLiteral("<>")) {
        return Correspond(gauche, droite) == (operateur == u'=');
    } else {
        // Other comparisons of texts go by QString::compare, which is case-sensitive.
        ordre = QString::compare(gauche, droite);
    }
    if (operateur == u'=') {
        return ordre == 0;
    }
    if (operateur == QStringLiteral("<>")) {
        return ordre != 0;
    }
    if (operateur == u'<') {
        return ordre < 0;
    }
    if (operateur == QStringLiteral("<=")) {
        return ordre <= 0;
    }
    if (operateur == u'>') {
        return ordre > 0;
    }
    // ">=" ends up here.
    return ordre >= 0;
}

}  // namespace

std::optional<double> LireNombre(const QString& texte) {
    QString t = texte.trimmed();
    // An empty text, or one longer than 64 characters, is not a number.
    if (t.isEmpty() || t.size() > 64) {
        return std::nullopt;
    }
    // A single comma with no point is a decimal comma: "3,5" reads 3.5, while "1,234.5" keeps its
    // comma and fails the pattern.
    if (t.count(u',') == 1 && !t.contains(u'.')) {
        t.replace(u',', u'.');
    }
    // No exponent, grouping or inner blanks are accepted; "12." and ".5" are.
    static const QRegularExpression kNombre(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!kNombre.match(t).hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

QString FormaterNombre(const QString& valeur, const QString& image, QChar decimale) {
    const std::optional<double> nombre = LireNombre(valeur);
    // A value that is not a number, or an empty picture, comes back as given, untrimmed.
    if (!nombre || image.isEmpty()) {
        return valeur;
    }
    const QStringList sections = Sections(image);
    const double v = *nombre;
    // A negative value with a negative section is formatted as positive in that section, which
    // places its own sign.
    if (v < 0 && sections.size() >= 2) {
        return AppliquerImage(-v, sections.at(1), decimale, true);
    }
    if (sections.size() >= 3) {
        // The zero section is for a value that rounds to zero in the positive picture.
        const Image positive = AnalyserImage(sections.at(0), decimale);
        const QString chiffres =
            Chiffres(std::fabs(v), std::min<int>(int(positive.decimales.size()), kDecimalesMax));
        // The zero section is used when every rounded digit is 0: "0.0;(0.0);'nul'" with 0.04
        // rounds to "00" and prints "nul", the quotes being dropped.
        if (chiffres.count(u'0') == chiffres.size()) {
            return AppliquerImage(0, sections.at(2), decimale, false);
        }
    }
    return AppliquerImage(v, sections.at(0), decimale, false);
}

QString FormaterDate(const QString& valeur, const QString& image) {
    const QString t = valeur.trimmed();
    if (t.isEmpty() || image.isEmpty()) {
        return valeur;
    }
    QDateTime moment;
    // Formats are tried in order and the first that parses wins; a date alone gives midnight.
    for (const char* format : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy", "d/M/yyyy",
                               "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd"}) {
        moment = QDateTime::fromString(t, QString::fromLatin1(format));
        if (moment.isValid()) {
            break;
        }
    }
    if (!moment.isValid()) {
        return valeur;
    }
    QString format = image;
    // The AM/PM marker becomes Qt's AP, whatever its case.
    format.replace(QStringLiteral("AM/PM"), QStringLiteral("AP"), Qt::CaseInsensitive);
    return QLocale(QLocale::French, QLocale::France).toString(moment, format);
}

QString EvaluerCondition(const QStringList& arguments) {
    // Comparison form: left side, operator, right side, then the texts for true and false; a
    // missing text gives an empty one.
    if (arguments.size() >= 3 && EstOperateur(arguments.at(1))) {
        return Comparer(arguments.at(0), arguments.at(1), arguments.at(2)) ? arguments.value(3)
                                                                           : arguments.value(4);
    }
    if (arguments.isEmpty()) {
        return {};
    }
    const QString v = arguments.at(0).trimmed();
    const std::optional<double> n = LireNombre(v);
    // Otherwise the first argument alone is tested: it is true when not empty and not a number
    // equal to zero, so "0" and "0,0" are false and "non" is true.
    const bool vrai = !v.isEmpty() && (!n || *n != 0);
    return vrai ? arguments.value(1) : arguments.value(2);
}

}  // namespace bolidor
