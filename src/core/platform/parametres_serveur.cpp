#include "core/platform/parametres_serveur.h"

#include <QHostInfo>
#include <QRegularExpression>
#include <QUrl>

namespace bolidor {

namespace {

const QString kPrefixeApplication = QStringLiteral("Tournoi de Bolidor - ");

}  // namespace

std::optional<ParametresServeur> ParametresServeur::depuisUrl(const QString& url, QString* erreur) {
    const QUrl u(url, QUrl::StrictMode);
    const QString schema = u.scheme().toLower();
    if (!u.isValid() || (schema != QLatin1String("postgresql") && schema != QLatin1String("postgres"))) {
        if (erreur != nullptr) {
            *erreur = QStringLiteral(
                          "Adresse de serveur non comprise : %1 (attendu : "
                          "postgresql://utilisateur@hôte:port/base).")
                          .arg(u.toString(QUrl::RemovePassword));
        }
        return std::nullopt;
    }
    ParametresServeur p;
    p.hote = u.host();
    p.port = u.port(5432);
    p.base = u.path().mid(1);
    p.utilisateur = u.userName();
    p.motDePasse = u.password();
    if (!p.estComplet()) {
        if (erreur != nullptr) {
            *erreur = QStringLiteral(
                          "L'adresse %1 ne dit pas l'hôte, l'utilisateur et la base "
                          "(postgresql://utilisateur@hôte:port/base).")
                          .arg(u.toString(QUrl::RemovePassword));
        }
        return std::nullopt;
    }
    return p;
}

QString ParametresServeur::description() const {
    return QStringLiteral("%1@%2:%3/%4").arg(utilisateur, hote, QString::number(port), base);
}

QString ParametresServeur::posteEffectif() const {
    const QString nom = poste.trimmed();
    return nom.isEmpty() ? NomPosteParDefaut() : nom;
}

QString ParametresServeur::optionsConnexion() const {
    QStringList options;
    options << QStringLiteral("sslmode=") +
                   (tlsExigee ? QStringLiteral("require") : QStringLiteral("prefer"));
    options << QStringLiteral("connect_timeout=5");
    options << QStringLiteral("application_name=") + ValeurConnexion(NomApplication(posteEffectif()));
    // A network that dies under the desk is noticed within seconds rather than after the system's
    // own two hours: keepalives while idle, a bound on unacknowledged data while sending.
    options << QStringLiteral("keepalives=1") << QStringLiteral("keepalives_idle=5")
            << QStringLiteral("keepalives_interval=2") << QStringLiteral("keepalives_count=3")
            << QStringLiteral("tcp_user_timeout=%1").arg(kDelaiReseauMs);
    // A desk waiting for another one's lock gives up within seconds and is told who holds it; a desk
    // that stops in the middle of an operation (a laptop put to sleep) has its transaction ended by
    // the server, so that it never holds the others for long; and the server watches its side of the
    // network as the desk does, so that a desk gone for good leaves no session behind.
    QString reglages = QStringLiteral(
                           "-c lock_timeout=%1 -c idle_in_transaction_session_timeout=%2 "
                           "-c tcp_keepalives_idle=5 -c tcp_keepalives_interval=2 -c tcp_keepalives_count=3 "
                           "-c tcp_user_timeout=%3 -c client_min_messages=warning")
                           .arg(kAttenteVerrouMs)
                           .arg(kTransactionInactiveMs)
                           .arg(kDelaiReseauMs);
    // A schema name of letters, digits and '_' only: it is written into the server's options as is.
    static const QRegularExpression nomSimple(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (nomSimple.match(schema).hasMatch()) {
        reglages += QStringLiteral(" -c search_path=") + schema;
    }
    options << QStringLiteral("options=") + ValeurConnexion(reglages);
    return options.join(u';');
}

QString ValeurConnexion(const QString& valeur) {
    QString v = valeur;
    v.replace(u'\\', QLatin1String("\\\\"));
    v.replace(u'\'', QLatin1String("\\'"));
    // The driver turns every ';' of its options into a blank.
    v.replace(u';', u',');
    return u'\'' + v + u'\'';
}

QString NomApplication(const QString& poste) {
    return kPrefixeApplication + QString::fromLatin1(QUrl::toPercentEncoding(poste, " -_.()"));
}

QString PosteDeNomApplication(const QString& nomApplication) {
    if (!nomApplication.startsWith(kPrefixeApplication)) {
        return {};
    }
    return QUrl::fromPercentEncoding(nomApplication.mid(kPrefixeApplication.size()).toLatin1());
}

QString NomPosteParDefaut() {
    const QString nom = QHostInfo::localHostName();
    return nom.isEmpty() ? QStringLiteral("Poste") : nom;
}

}  // namespace bolidor
