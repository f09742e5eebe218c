/*
 * Prepares one statement on the base's connection at construction and runs it once per row,
 * binding values by position. A failure, whether in preparing or in running, is reported with the
 * statement and the row's values.
 */
#include "core/rankings/requete_preparee.h"

#include <QSqlError>

#include "core/platform/base_de_donnees.h"
#include "core/platform/invites.h"
#include "core/platform/requete.h"

namespace bolidor {

RequetePreparee::RequetePreparee(const BaseDeDonnees& base, Invites& invites, QString sql)
    : invites_(invites), sql_(std::move(sql)), requete_(base.connexion()) {
    preparee_ = requete_.prepare(sql_);
}

bool RequetePreparee::passer(const QVariantList& valeurs) {
    // When preparing failed, every call skips the run and reports again, so each row still shows
    // its own values.
    if (preparee_) {
        for (int i = 0; i < valeurs.size(); ++i) {
            requete_.bindValue(i, valeurs.at(i));
        }
        if (requete_.exec()) {
            return true;
        }
    }
    signaler(valeurs);
    return false;
}

void RequetePreparee::signaler(const QVariantList& valeurs) {
    const QSqlError erreur = requete_.lastError();
    invites_.informer(
        QStringLiteral("Requête non passée"),
        TexteRequeteNonPassee(SqlAvecValeurs(sql_, valeurs), erreur.nativeErrorCode(), erreur.databaseText()),
        Icone::Information);
}

}  // namespace bolidor
