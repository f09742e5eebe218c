/*
 * Prepares an action statement once with QSqlQuery on the base's connection and runs it for many
 * rows, binding values by position. Any failure, including one to prepare, is shown as a "Requête
 * non passée" message with the values written into the statement.
 */
#include "core/platform/requete_preparee.h"

#include <QSqlError>

#include "core/platform/base_de_donnees.h"
#include "core/platform/invites.h"
#include "core/platform/requete.h"

namespace bolidor {

RequetePreparee::RequetePreparee(const BaseDeDonnees& base, Invites& invites, QString sql)
    : invites_(invites), sql_(std::move(sql)), requete_(base.connexion()) {
    preparee_ = requete_.prepare(sql_);
}

bool RequetePreparee::executer(const QVariantList& valeurs) {
    if (preparee_) {
        // Values are bound by position 0..n-1, in the order of the statement's placeholders.
        for (int i = 0; i < valeurs.size(); ++i) {
            requete_.bindValue(i, valeurs[i]);
        }
        if (requete_.exec()) {
            return true;
        }
    }
    // When preparation failed, this is the prepare's error, so every run reports it.
    const QSqlError erreur = requete_.lastError();
    invites_.informer(
        QStringLiteral("Requête non passée"),
        TexteRequeteNonPassee(SqlAvecValeurs(sql_, valeurs), erreur.nativeErrorCode(), erreur.databaseText()),
        Icone::Information);
    return false;
}

}  // namespace bolidor
