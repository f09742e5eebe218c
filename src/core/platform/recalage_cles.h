#pragma once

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

// A table or column name written between double quotes, as the engine spells it.
QString IdentifiantSql(const QString& nom);

}  // namespace bolidor
