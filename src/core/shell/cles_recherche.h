#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace bolidor {

class BaseDeDonnees;
class Invites;

// The names the program looks up by text each have a key column beside them, named after the name
// with the suffix Cle (Joueur.Nom and Joueur.NomCle), holding CleTexte of the name.

// The key column of a table's text column, or "" when that column has none.
QString ColonneCle(const QString& table, const QString& colonne);

// For each listed column that has a key, appends the key column and the key of its value, so that a
// statement built from a list of columns writes the keys with the names.
void AjouterCles(const QString& table, QStringList* colonnes, QVariantList* valeurs);

// True when the base lacks a key column or an index of the look-ups, or holds a name whose key was
// never written (a row written by an older copy of the program or by another tool).
bool ClesARemplir(const BaseDeDonnees& base);

// Adds the missing key columns and indexes, then writes the key of every name. Runs inside the
// upgrade's transaction; a failing statement is reported and the step goes on.
void RemplirCles(const BaseDeDonnees& base, Invites& invites);
// "CREATE INDEX IF NOT EXISTS …" for each index the upgrade adds, the saved sheets' included: run by the
// upgrade step and after the schema of a new base.
QStringList InstructionsIndex();

}  // namespace bolidor
