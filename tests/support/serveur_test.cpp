#include "support/serveur_test.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include "core/platform/base_de_donnees.h"

namespace bolidor::test {

std::optional<ParametresServeur> ServeurEssai() {
    const QString url = qEnvironmentVariable("BOLIDOR_ESSAI_SERVEUR");
    if (url.isEmpty()) {
        return std::nullopt;
    }
    return ParametresServeur::depuisUrl(url);
}

bool TestsSurServeur() {
    return qEnvironmentVariable("BOLIDOR_MOTEUR_ESSAI") == QLatin1String("serveur");
}

SchemaEssai::SchemaEssai() {
    const std::optional<ParametresServeur> serveur = ServeurEssai();
    if (!serveur) {
        erreur_ = QStringLiteral("BOLIDOR_ESSAI_SERVEUR n'est pas défini");
        return;
    }
    static int compteur = 0;
    parametres_ = *serveur;
    parametres_.poste = QStringLiteral("Essai");
    parametres_.schema =
        QStringLiteral("essai_%1_%2").arg(QCoreApplication::applicationPid()).arg(++compteur);
    pret_ = executerAdmin(QStringLiteral("CREATE SCHEMA %1").arg(parametres_.schema));
}

SchemaEssai::~SchemaEssai() {
    if (pret_) {
        executerAdmin(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(parametres_.schema));
    }
}

bool SchemaEssai::executerAdmin(const QString& sql) {
    ParametresServeur p = parametres_;
    p.schema.clear();
    BaseDeDonnees admin(QStringLiteral("admin_essai"));
    if (admin.ouvrirServeur(p, &erreur_, true) != BaseDeDonnees::Ouverture::Ok) {
        return false;
    }
    QSqlError e;
    if (!admin.essayer(sql, {}, &e)) {
        erreur_ = e.text();
        return false;
    }
    return true;
}

}  // namespace bolidor::test
