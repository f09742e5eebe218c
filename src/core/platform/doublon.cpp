/*
 * Tells whether a failed statement clashed with a unique key: by SQLSTATE on the server, by
 * SQLite's extended code or its message text on a file.
 */
#include "core/platform/doublon.h"

#include "core/platform/base_de_donnees.h"

namespace bolidor {

namespace {

constexpr int kSqliteContrainteUnique = 2067;                // SQLITE_CONSTRAINT_UNIQUE
constexpr int kSqliteClePrimaire = 1555;                     // SQLITE_CONSTRAINT_PRIMARYKEY
const QString kEtatServeurUnique = QStringLiteral("23505");  // unique_violation

}  // namespace

bool EstDoublon(const BaseDeDonnees& base, const QSqlError& erreur) {
    if (erreur.type() == QSqlError::NoError) {
        return false;
    }
    if (base.estServeur()) {
        // On the server the code alone decides; the message is not read.
        return erreur.nativeErrorCode() == kEtatServeurUnique;
    }
    const int code = base.codeErreur(erreur);
    return code == kSqliteContrainteUnique || code == kSqliteClePrimaire ||
           erreur.databaseText().contains(QLatin1String("UNIQUE constraint failed"));
}

}  // namespace bolidor
