#pragma once

#include <QDate>
#include <QString>

namespace bolidor {

// What the date-of-birth box gives once read.
struct ResultatAge {
    enum class Etat { Vide, Correcte, Incorrecte };
    Etat etat = Etat::Vide;
    QString dateNormalisee;  // dd/mm/yyyy, for the box
    int annees = 0;
    int mois = 0;
    QString texteAge;    // " Age :  14 Ans  3 mois"
    bool jeune = false;  // under 16
};

// Reads a typed date of birth (day, month, year in that order; eight digits without separators are
// ddmmyyyy; a two-digit year below 30 is in the 2000s) and works out the age on the given day.
// The age counts calendar months and ignores the day of the month. A date that does not exist, or
// that lies after that day, is incorrect.
ResultatAge CalculAge(const QString& saisie, const QDate& aujourdhui);

// Reads a date typed as day/month/year; an invalid QDate when it is not one.
QDate LireDateSaisie(const QString& saisie, const QDate& aujourdhui);

}  // namespace bolidor
