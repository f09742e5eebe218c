#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>

namespace bolidor {

// A number as our data files and the people typing into templates write it: blanks around, a point
// or a comma before the decimals, an optional sign. Empty when the text is not a number.
std::optional<double> LireNombre(const QString& texte);

// A value shown through a \# numeric picture, as Word reads it: 0 a digit always shown, # a digit or
// a blank, x a digit that cuts what lies to its left, the decimal symbol and the grouping one, - and
// +, 'text' and other characters as they stand, and up to three sections (positive;negative;zero).
// decimale is the decimal symbol of the document (a comma in French); the grouping symbol is the
// other of point and comma, or a blank. A value that is not a number is returned as it stands.
QString FormaterNombre(const QString& valeur, const QString& image, QChar decimale);

// A value shown through a \@ date picture (d dd ddd dddd, M MM MMM MMMM, yy yyyy, h H m s, AM/PM,
// 'text'), in French. Dates are read as dd/mm/yyyy (our data files) or yyyy-mm-dd, with an optional
// time; a value that is not a date is returned as it stands.
QString FormaterDate(const QString& valeur, const QString& image);

// The text an IF field shows, from its arguments after the word IF: "left op right true false" with
// op one of = <> < <= > >=, or "value true false" (true when the value is neither empty nor zero).
// Two numbers compare by value; otherwise texts compare as they are written, and the right side of
// = or <> may hold the wildcards ? and *.
QString EvaluerCondition(const QStringList& arguments);

}  // namespace bolidor
