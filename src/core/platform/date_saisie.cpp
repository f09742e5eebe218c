#include "core/platform/date_saisie.h"

#include <QStringList>

#include "core/platform/texte.h"

namespace bolidor {

namespace {

// A part of the date: digits only, at most max of them.
bool LirePartie(const QString& texte, int max, int* valeur) {
    if (texte.isEmpty() || texte.size() > max || !EstEntierPositif(texte)) {
        return false;
    }
    *valeur = texte.toInt();
    return true;
}

}  // namespace

QDate LireDateSaisie(const QString& saisie, const QDate& aujourdhui) {
    QString texte = saisie.trimmed();
    if (texte.isEmpty()) {
        return {};
    }
    if (!texte.contains(u'/')) {
        // Typed without separators: dd, mm, then the year.
        texte = texte.left(2) + u'/' + texte.mid(2, 2) + u'/' + texte.mid(4);
    }
    const QStringList parties = texte.split(u'/');
    if (parties.size() < 2 || parties.size() > 3) {
        return {};
    }
    int jour = 0;
    int mois = 0;
    int annee = aujourdhui.year();
    if (!LirePartie(parties.at(0).trimmed(), 2, &jour) || !LirePartie(parties.at(1).trimmed(), 2, &mois)) {
        return {};
    }
    if (parties.size() == 3) {
        const QString texteAnnee = parties.at(2).trimmed();
        if (!LirePartie(texteAnnee, 4, &annee)) {
            return {};
        }
        if (texteAnnee.size() <= 2) {
            // Two-digit years: 00 to 29 are this century, 30 to 99 the last one.
            annee += annee < 30 ? 2000 : 1900;
        } else if (texteAnnee.size() == 3) {
            return {};
        }
    }
    const QDate date(annee, mois, jour);
    return date.isValid() ? date : QDate();
}

QString DateSaisieNormalisee(const QString& saisie, const QDate& aujourdhui) {
    const QDate date = LireDateSaisie(saisie, aujourdhui);
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

}  // namespace bolidor
