#pragma once

#include <QString>

namespace bolidor {

// The acute accent (code 180 of Windows-1252) that replaces typed quotes in free text.
inline constexpr char16_t kCodeApostrophe = 0x00B4;

// Replaces an apostrophe, a double quote and a right single quote by the acute accent.
QString RemplacerApostrophes(const QString& texte);
// True for the characters RemplacerApostrophes replaces.
bool EstApostrophe(QChar c);

// The stored acute accent as the typographic apostrophe (’) that printed texts show: documents, results
// pages and the spreadsheet export print "D’HIVER" where the base keeps "D´HIVER".
QString ApostrophesTypographiques(QString texte);

// Text of a one-line box: line breaks and tabs (and other control characters) become blanks, quotes
// the acute accent.
QString TexteDUneLigne(const QString& texte);

// Number to text as the old runtime's Str(): one blank before a number that is not negative,
// a point as decimal separator, no leading zero before the point (" .5", "-.5", " 12", " 1.3").
QString NombreEnTexte(double valeur);

// Reading of the leading number of a text, as the old runtime's Val(): blanks are skipped, a
// sign, digits, a point and an exponent are read, reading stops at the first other character;
// "" and "abc" give 0, "12abc" gives 12, " 1 2" gives 12, "2D" gives 2.
double ValeurNumerique(const QString& texte);

// Rounding half to even, the rounding of the old runtime ("2.5" gives 2, "3.5" gives 4).
double ArrondiPair(double valeur, int decimales = 0);
long long EntierArrondiPair(double valeur);

// A number written with a point as decimal separator, whatever the locale; no blank in front.
QString TexteDecimalPoint(double valeur);
// A number written with the user's locale decimal separator (for display).
QString TexteDecimalLocal(double valeur);
// Reads a number typed with a point or with the locale's separator; ok false when it is not one.
double LireDecimal(const QString& texte, bool* ok = nullptr);

// True when the text is made of digits 0 to 9 only (and not empty).
bool EstEntierPositif(const QString& texte);

// An amount as a fee box takes it: digits with at most one decimal comma or point, blanks around.
bool EstMontant(const QString& texte);
// A whole number as a box takes it: digits, with a sign or not ("12", "-3"); not "1,5" nor "9e99".
bool EstEntierSaisi(const QString& texte);

// Upper case, as the name columns keep them.
QString Majuscules(const QString& texte);

// Appends the text as a JSON string, quotes included (written by hand where thousands are written).
void AjouterTexteJson(QString& json, const QString& texte);

}  // namespace bolidor
