/*
 * Runs action statements through BaseDeDonnees and turns their failures into messages through
 * Invites. signaler decides what, if anything, is said; doublonAttendu lets a caller take a
 * duplicate key silently and word the refusal itself. RequetePreparee prepares once on the base's
 * connection and reports each failed run through the same signaler.
 */
#include "core/platform/requete.h"

#include "core/platform/base_de_donnees.h"
#include "core/platform/doublon.h"
#include "core/platform/invites.h"
#include "core/platform/texte.h"

namespace bolidor {

namespace {

// Checks run in order: failures the base already reports as a whole stay silent, then a lock held
// by another desk becomes a waiting message, and anything else shows the statement with its values
// written in.
void signaler(const BaseDeDonnees& base, Invites& invites, const QString& sql, const QVariantList& valeurs,
              const QSqlError& erreur) {
    // A lost operation, a damaged file or a file gone from its folder was told by the base, not
    // statement by statement.
    if (base.transactionRompue() || base.estEndommagee() || base.estDisparue()) {
        return;
    }
    // Another desk holding what the statement needed: who and since when, not the statement.
    const QString occupation = base.texteOccupation(erreur);
    if (!occupation.isEmpty()) {
        invites.informer(QStringLiteral("Enregistrement en attente"), occupation, Icone::Exclamation);
        return;
    }
    const QString texte = SqlAvecValeurs(sql, valeurs);
    invites.informer(QStringLiteral("Requête non passée"),
                     TexteRequeteNonPassee(texte, erreur.nativeErrorCode(), erreur.databaseText()),
                     Icone::Information);
}

// A taken unique key, when the caller refuses it itself.
bool doublonAttendu(const BaseDeDonnees& base, const QSqlError& erreur, bool* doublon) {
    // Without a pointer, every failure, duplicates included, goes on to signaler.
    if (doublon == nullptr) {
        return false;
    }
    *doublon = EstDoublon(base, erreur);
    return *doublon;
}

}  // namespace

QString TexteRequeteNonPassee(const QString& sql, const QString& numero, const QString& description) {
    bool ok = false;
    // The native code arrives as text; one that does not read as a number is shown as 0. The
    // statement appears both before and after the code and description.
    const double n = numero.toDouble(&ok);
    return sql + QStringLiteral("\r\n") + NombreEnTexte(ok ? n : 0) + u' ' + description + u'\n' + sql;
}

bool PasserRequete(const BaseDeDonnees& base, Invites& invites, const QString& sql,
                   const QVariantList& valeurs, bool* doublon) {
    QSqlError erreur;
    if (base.essayer(sql, valeurs, &erreur)) {
        return true;
    }
    if (doublonAttendu(base, erreur, doublon)) {
        return false;
    }
    signaler(base, invites, sql, valeurs, erreur);
    return false;
}

qint64 PasserInsertion(const BaseDeDonnees& base, Invites& invites, const QString& sql,
                       const QVariantList& valeurs, bool* doublon) {
    QSqlError erreur;
    const qint64 id = base.inserer(sql, valeurs, &erreur);
    // Failure is judged by the error's type rather than by the returned key.
    if (erreur.type() != QSqlError::NoError) {
        if (doublonAttendu(base, erreur, doublon)) {
            return 0;
        }
        signaler(base, invites, sql, valeurs, erreur);
        return 0;
    }
    return id;
}

RequetePreparee::RequetePreparee(const BaseDeDonnees& base, Invites& invites, QString sql)
    : base_(base), invites_(invites), sql_(std::move(sql)), requete_(base.connexion()) {
    // When preparation fails, preparee_ stays false and every passer call fails and reports, with
    // whatever error the query holds.
    preparee_ = base_.preparer(requete_, sql_);
}

bool RequetePreparee::passer(const QVariantList& valeurs) {
    if (preparee_ && base_.executerPreparee(requete_, valeurs)) {
        return true;
    }
    // Unlike PasserRequete, no duplicate is set apart here: each failed row is reported.
    signaler(base_, invites_, sql_, valeurs, requete_.lastError());
    return false;
}

qint64 RequetePreparee::inserer(const QVariantList& valeurs) {
    // cleInseree reads the key from the query that just ran; a failed run gives 0 without reading
    // it.
    return passer(valeurs) ? base_.cleInseree(requete_) : 0;
}

}  // namespace bolidor
