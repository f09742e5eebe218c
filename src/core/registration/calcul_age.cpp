/*
 * Reads a typed birth date and works out the age in whole years and months from the year and month
 * alone.
 */
#include "core/registration/calcul_age.h"

#include "core/platform/texte.h"

namespace bolidor {

ResultatAge CalculAge(const QString& saisie, const QDate& aujourdhui) {
    ResultatAge r;
    // Blank input leaves the state Vide with every other field empty.
    if (saisie.trimmed().isEmpty()) {
        return r;
    }
    const QDate date = LireDateSaisie(saisie, aujourdhui);
    if (!date.isValid() || date > aujourdhui) {
        r.etat = ResultatAge::Etat::Incorrecte;
        return r;
    }
    r.etat = ResultatAge::Etat::Correcte;
    r.dateNormalisee = date.toString(QStringLiteral("dd/MM/yyyy"));
    // Days are ignored: born 31/03/2010, on 01/06/2024 gives 14*12+3 = 171 months, so 14 years 3
    // months.
    const int mois = (aujourdhui.year() - date.year()) * 12 + (aujourdhui.month() - date.month());
    r.annees = mois / 12;
    r.mois = mois % 12;
    r.texteAge = QStringLiteral(" Age : ") + NombreEnTexte(r.annees) + QStringLiteral(" Ans ");
    if (r.mois != 0) {
        r.texteAge += NombreEnTexte(r.mois) + QStringLiteral(" mois");
    }
    r.jeune = r.annees < 16;
    return r;
}

}  // namespace bolidor
