#pragma once

// What a server connection keeps beside the BaseDeDonnees that holds it. Private to the engine.

#include <libpq-fe.h>

#include <QHash>
#include <QSqlDatabase>
#include <QString>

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
    // The step the operation last waited for (verrouillerEtape), to name the desk that holds it.
    int genreEtape = 0;
    qint64 cleEtape = -1;
};

// The libpq connection behind a QPSQL connection; nullptr for any other.
PGconn* ConnexionNative(const QSqlDatabase& db);

}  // namespace bolidor
