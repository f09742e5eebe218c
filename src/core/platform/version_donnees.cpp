#include "core/platform/version_donnees.h"

#include <QSqlDriver>

#include "core/platform/avis_serveur.h"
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

SuiviVersionDonnees::SuiviVersionDonnees(const BaseDeDonnees& base) : base_(base) {}

SuiviVersionDonnees::~SuiviVersionDonnees() = default;

long long SuiviVersionDonnees::valeur() {
    if (!base_.estServeur()) {
        return VersionDonnees(base_);
    }
    if (avis_ == nullptr) {
        avis_ = std::make_unique<AvisServeur>(base_);
    }
    if (!avis_->estALEcoute()) {
        avis_->ecouter();
    }
    // A commit made just before this request counts, even if the event loop has not read it yet.
    avis_->releverMaintenant();
    // A statement committed on its own announces nothing; the server's list of transactions still
    // running changes with every commit, whoever made it.
    QSqlQuery q(base_.connexion());
    if (!q.exec(QStringLiteral("SELECT pg_current_snapshot()::text")) || !q.next()) {
        return -1;
    }
    const QString etat = q.value(0).toString() + u'/' + QString::number(avis_->recus());
    return static_cast<long long>(qHash(etat) & 0x3FFFFFFFFFFFFFFFULL);
}

}  // namespace bolidor
