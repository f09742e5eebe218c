#pragma once

#include <QList>
#include <QSqlError>
#include <QString>
#include <QStringList>

namespace bolidor {

class BaseDeDonnees;

// After rows were written with their own keys (a copy of a whole base), the keys the base gives to
// new rows must continue after the largest one. The server draws them from a sequence that the copy
// did not move: it is set to max + 1. The file gives max + 1 by itself, so nothing is done there.
// A column without a sequence is left alone. False when the statement failed (erreur tells why).
bool RecalerCles(const BaseDeDonnees& base, const QString& table, const QString& colonne,
                 QSqlError* erreur = nullptr);

// The columns of a table that draw their values from a sequence (the keys the program never
// supplies), as the engine spells them; none with the file, which needs no recalibration.
QStringList ColonnesNumerotees(const BaseDeDonnees& base, const QString& table);

// nombre keys for new rows of the table that no other row takes, drawn in one statement: from the
// server's sequence, or after the largest key of the file (whose writer is alone until it commits:
// the rows must be written before the operation ends). Empty when the statement failed.
QList<qint64> ReserverCles(const BaseDeDonnees& base, const QString& table, const QString& colonne,
                           int nombre);

// A table or column name written between double quotes, as the engine spells it.
QString IdentifiantSql(const QString& nom);

}  // namespace bolidor
