#pragma once

#include <QDate>
#include <QString>

namespace bolidor {

// A date typed in a box, read by the one rule every date box follows: day, month, year in that order,
// separated by "/"; eight digits without separators are ddmmyyyy (six, ddmmyy); a two-digit year below
// 30 is in the 2000s, from 30 in the 1900s; without a year, the year of aujourdhui. An invalid QDate
// when the text is not a date that exists.
QDate LireDateSaisie(const QString& saisie, const QDate& aujourdhui);

// The date as it is stored and shown back in its box, dd/mm/yyyy; empty when the text is not a date.
QString DateSaisieNormalisee(const QString& saisie, const QDate& aujourdhui);

}  // namespace bolidor
