#include "core/platform/version_donnees.h"

#include <QSqlDriver>

#include "core/platform/base_de_donnees.h"

namespace bolidor {

long long VersionDonnees(const BaseDeDonnees& base) {
    if (!base.estOuverte() || base.connexion().driverName() != QLatin1String("QSQLITE")) {
        return -1;
    }
    QSqlQuery q(base.connexion());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("PRAGMA data_version")) || !q.next()) {
        return -1;
    }
    return q.value(0).toLongLong();
}

}  // namespace bolidor
