#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace bolidor {

class BaseDeDonnees;

// Many values bound as one parameter (a JSON text), so that a statement over hundreds of keys or
// rows is prepared, bound and sent as one: a server is reached once, and neither engine binds
// hundreds of values one by one.

enum class GenreListe { Texte, Entier };

// "(SELECT …)" giving back the values of a list bound with ValeurListe, for "colonne IN …". The
// key indexes serve it on both engines.
QString ListeLiee(const BaseDeDonnees& base, GenreListe genre);
QVariant ValeurListe(const QVariantList& valeurs);

// "INSERT INTO table (colonnes) SELECT …": the rows bound as one value, made by ValeurLignes. The
// columns must be the table's own names; the values texts, whole or decimal numbers, or null.
QString InsertionDeLignes(const BaseDeDonnees& base, const QString& table, const QStringList& colonnes);
QVariant ValeurLignes(const BaseDeDonnees& base, const QStringList& colonnes,
                      const QList<QVariantList>& lignes);

}  // namespace bolidor
