#pragma once

#include <QString>
#include <QStringList>

#include "core/platform/base_de_donnees.h"

namespace bolidor::test {

// The statements that make an INSERT into table fail with message when condition holds for the new
// row (NEW.Pseudo = 'Deux'), in the engine's own trigger language; then those that undo it.
inline QStringList ActiverRefus(const BaseDeDonnees& base, const QString& nom, const QString& table,
                                const QString& message, const QString& condition = QStringLiteral("1 = 1")) {
    if (!base.estServeur()) {
        return {QStringLiteral(
                    "CREATE TRIGGER %1 BEFORE INSERT ON %2 WHEN %3 BEGIN SELECT RAISE(ABORT, '%4'); END")
                    .arg(nom, table, condition, message)};
    }
    return {QStringLiteral("CREATE FUNCTION %1_f() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF %2 THEN "
                           "RAISE EXCEPTION '%3'; END IF; RETURN NEW; END $$")
                .arg(nom, condition, message),
            QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 FOR EACH ROW EXECUTE FUNCTION %1_f()")
                .arg(nom, table)};
}

inline QStringList RetirerRefus(const BaseDeDonnees& base, const QString& nom, const QString& table) {
    if (!base.estServeur()) {
        return {QStringLiteral("DROP TRIGGER %1").arg(nom)};
    }
    return {QStringLiteral("DROP TRIGGER %1 ON %2").arg(nom, table),
            QStringLiteral("DROP FUNCTION %1_f()").arg(nom)};
}

}  // namespace bolidor::test
