#pragma once

// What a server connection keeps beside the BaseDeDonnees that holds it. Private to the engine.

#include <libpq-fe.h>

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <map>
#include <memory>

#include "core/platform/base_de_donnees.h"

namespace bolidor {

struct BaseDeDonnees::Serveur {
    // The operation's savepoint is open: around the statement under way, or left by the last one
    // that passed, to be released with the next one's.
    bool pointOuvert = false;
    // The operation under way already told the other desks what it changed.
    bool annonce = false;
    // The operation under way takes no savepoint per statement (Transaction::toutOuRien).
    bool sansReprise = false;
    // Statements that write rows, prepared once on this connection and run again with new values:
    // a row written per pilot costs one round trip, not three (prepare, run, let go). Emptied
    // before the connection is closed or opened again, whose prepared statements die with it.
    std::map<QString, std::unique_ptr<QSqlQuery>> actions;
};

// The libpq connection behind a QPSQL connection; nullptr for any other.
PGconn* ConnexionNative(const QSqlDatabase& db);

}  // namespace bolidor
