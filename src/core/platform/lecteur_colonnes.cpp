/*
 * Looks up each column name's position in the record once, caching unknown names as -1 too. It
 * reads values from the query's current row, so the query must outlive the reader.
 */
#include "core/platform/lecteur_colonnes.h"

#include "core/platform/base_de_donnees.h"

namespace bolidor {

int LecteurColonnes::index(const QString& colonne) const {
    auto it = index_.constFind(colonne);
    if (it == index_.cend()) {
        it = index_.insert(colonne, record_.indexOf(colonne));
    }
    return it.value();
}

QVariant LecteurColonnes::valeur(const QString& colonne) const {
    const int i = index(colonne);
    // An unknown column yields an invalid QVariant.
    return i < 0 ? QVariant() : requete_.value(i);
}

QString LecteurColonnes::texte(const QString& colonne) const {
    return TexteValeur(valeur(colonne));
}

double LecteurColonnes::nombre(const QString& colonne) const {
    return NombreValeur(valeur(colonne));
}

}  // namespace bolidor
