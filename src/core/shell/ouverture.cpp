/*
 * Reads what the opening list and the About box show: each tournament as its type prefix, name and
 * year with its key, newest year first, and the SQLite version reported by the connection.
 */
#include "core/shell/ouverture.h"

#include <QSqlQuery>

#include "core/config/config_tournoi.h"
#include "core/platform/base_de_donnees.h"

namespace bolidor {

std::vector<TournoiListe> ListeTournois(const BaseDeDonnees& base) {
    std::vector<TournoiListe> liste;
    QSqlQuery q = base.executer(
        QStringLiteral("SELECT Type, TypeAutre, Nom, Annee, IDTournoi FROM Tournoi ORDER BY Annee DESC"));
    while (q.next()) {
        // Nothing is inserted between the prefix and the name, so PrefixeType's result must carry
        // its own separator.
        liste.push_back(
            {PrefixeType(LireTexte(q, QStringLiteral("Type")), LireTexte(q, QStringLiteral("TypeAutre"))) +
                 LireTexte(q, QStringLiteral("Nom")) + u' ' + LireTexte(q, QStringLiteral("Annee")),
             LireEntier(q, QStringLiteral("IDTournoi"))});
    }
    return liste;
}

QString VersionSqlite(const BaseDeDonnees& base) {
    return base.valeur(QStringLiteral("SELECT sqlite_version()")).toString();
}

}  // namespace bolidor
