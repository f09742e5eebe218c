#pragma once

#include <QString>
#include <optional>

namespace bolidor {

// Where a tournament base lives on a PostgreSQL server, for the desks that share it.
// The password is never written anywhere: it comes from the standard password file (~/.pgpass),
// the environment (PGPASSWORD), or is typed at start-up and kept in memory only.
struct ParametresServeur {
    // How long a statement waits for a row or step another desk holds before giving up.
    static constexpr int kAttenteVerrouMs = 3000;
    // How long the server keeps the open transaction of a desk that went silent.
    static constexpr int kTransactionInactiveMs = 30000;
    // How long data sent may stay unacknowledged before the connection is taken as lost.
    static constexpr int kDelaiReseauMs = 10000;

    QString hote;
    int port = 5432;
    QString base;
    QString utilisateur;
    // Kept in memory only; empty lets libpq look in the password file and the environment.
    QString motDePasse;
    // TLS is used whenever the server offers it; with tlsExigee a server without it is refused.
    bool tlsExigee = false;
    // This desk's name, shown to the other desks ("Accueil"); the computer's name when empty.
    QString poste;
    // A schema of its own inside the base (the tests each take a fresh one); "" for the default.
    QString schema;

    // "postgresql://user@host:port/base" (the password part, if any, is taken in memory only).
    static std::optional<ParametresServeur> depuisUrl(const QString& url, QString* erreur = nullptr);
    // "bolidor@192.168.1.10:5432/tournoi", for messages (never the password).
    QString description() const;
    bool estComplet() const { return !hote.isEmpty() && !base.isEmpty() && !utilisateur.isEmpty(); }
    // The connect options given to the driver: TLS mode, connection time-out, TCP keepalives, the
    // desk's name as application_name, the lock and idle-transaction time-outs, the schema. Every
    // value is quoted for libpq.
    QString optionsConnexion() const;
    QString posteEffectif() const;
};

// The application_name each desk gives the server: "Tournoi de Bolidor - " then the desk's name,
// percent-encoded (the server keeps only printable ASCII there).
QString NomApplication(const QString& poste);
// The desk's name back from an application_name, "" when it is not one of this program's.
QString PosteDeNomApplication(const QString& nomApplication);

// The computer's name, the default desk name.
QString NomPosteParDefaut();

// A value quoted for a libpq connection string ('…' with \ and ' escaped).
QString ValeurConnexion(const QString& valeur);

}  // namespace bolidor
