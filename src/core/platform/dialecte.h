#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace bolidor {

// The schema and the upgrade steps are written once, in SQLite's words; the server reads them
// translated. Only statements that define tables, columns and indexes differ; every other
// statement is the same on both engines.

// The statements that must run on a server base before the schema's (the French, case-blind
// collation its text columns use).
QStringList PreambuleSchemaServeur();

// A statement as the server takes it: CREATE TABLE / ALTER TABLE / CREATE INDEX translated (keys
// the program never supplies become identity columns, NOCASE the French case-blind collation, REAL
// double precision, STRICT dropped); an INSERT into a table with such a key gives the key back
// (RETURNING). cles: table (lower case) -> key column.
QString SqlPourServeur(const QString& sql, const QHash<QString, QString>& cles);

// The key column the program never supplies of each table of the schema (lower-case table name ->
// column), read from the schema itself: "IDTournoi INTEGER PRIMARY KEY".
const QHash<QString, QString>& ClesDesTables();

}  // namespace bolidor
