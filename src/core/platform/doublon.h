#pragma once

#include <QSqlError>

namespace bolidor {

class BaseDeDonnees;

// True when a statement failed because the base already holds a row with the same unique key (a
// pseudonym, a registration, a number another desk has just written): a refusal, not a fault.
bool EstDoublon(const BaseDeDonnees& base, const QSqlError& erreur);

}  // namespace bolidor
