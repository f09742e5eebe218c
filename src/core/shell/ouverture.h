#pragma once

#include <QString>
#include <vector>

namespace bolidor {

class BaseDeDonnees;

// One tournament of the opening list: "Open de PARIS 2003" and its key.
struct TournoiListe {
    QString texte;
    long long idTournoi = 0;
};

// Every tournament of the database, most recent year first.
std::vector<TournoiListe> ListeTournois(const BaseDeDonnees& base);

// Version of the SQLite library behind the connection, for the About box.
QString VersionSqlite(const BaseDeDonnees& base);

}  // namespace bolidor
