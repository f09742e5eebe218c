#pragma once

#include <QDate>
#include <QString>

#include "core/platform/date_saisie.h"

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

// Reads a typed date of birth (by the rule of every date box) and works out the age on the given day.
// The age counts calendar months and ignores the day of the month. A date that does not exist, or
// that lies after that day, is incorrect.
ResultatAge CalculAge(const QString& saisie, const QDate& aujourdhui);

}  // namespace bolidor
