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

// "UPDATE table SET … FROM …": each row bound with ValeurLignes over cles + colonnes changes the row
// of the table whose keys are its first values; a null value leaves that column as it is. Rows that
// name no row of the table change nothing. bornes, a condition on the table's columns whose values
// are bound after the rows, narrows the rows looked at through an index: the server cannot know how
// few rows the bound value holds, and would otherwise read the whole table.
QString MiseAJourDeLignes(const BaseDeDonnees& base, const QString& table, const QStringList& cles,
                          const QStringList& colonnes, const QString& bornes);

}  // namespace bolidor
