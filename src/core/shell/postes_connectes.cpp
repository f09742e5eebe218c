#include "core/shell/postes_connectes.h"

#include <QSqlQuery>

#include "core/platform/base_de_donnees.h"
#include "core/platform/parametres_serveur.h"

namespace bolidor {

std::vector<PosteConnecte> PostesConnectes(const BaseDeDonnees& base, QString* erreur) {
    std::vector<PosteConnecte> postes;
    if (!base.estServeur()) {
        return postes;
    }
    // Every desk names its connection after the program and itself; other programs on the same base
    // (an administration tool) are not desks. The address and the start are shown to a user of the
    // same role only, which all the desks of a club are.
    const QString prefixe = NomApplication(QString());
    QSqlQuery q = base.executer(
        QStringLiteral("SELECT application_name, CAST(client_addr AS TEXT) AS adresse, backend_start, "
                       "CASE WHEN pid = pg_backend_pid() THEN 1 ELSE 0 END AS ce_poste "
                       "FROM pg_stat_activity "
                       "WHERE datname = current_database() AND substr(application_name, 1, ?) = ? "
                       "ORDER BY backend_start, pid"),
        {static_cast<int>(prefixe.size()), prefixe});
    if (!q.isActive()) {
        if (erreur != nullptr) {
            *erreur = q.lastError().text();
        }
        return postes;
    }
    while (q.next()) {
        PosteConnecte p;
        p.nom = PosteDeNomApplication(q.value(0).toString());
        QString adresse = q.value(1).toString();
        // "192.168.1.20/32": the mask says nothing to the user.
        p.adresse = adresse.section(u'/', 0, 0);
        p.depuis = q.value(2).toDateTime().toLocalTime();
        p.cePoste = q.value(3).toInt() == 1;
        postes.push_back(p);
    }
    return postes;
}

}  // namespace bolidor
