// The Transaction declared beside BaseDeDonnees: one user operation, all or nothing.

#include <sqlite3.h>

#include "core/platform/base_de_donnees.h"
#include "core/platform/base_serveur_p.h"
#include "core/platform/invites.h"
#include "core/platform/sauvegarde.h"

namespace bolidor {

void BaseDeDonnees::redireEndommagee() const {
    if (Invites* invites = invitesCourantes()) {
        invites->informer(QStringLiteral("Base de données endommagée"),
                          QStringLiteral("Rien de cette opération n'a été enregistré.\n\n") +
                              TexteBaseEndommagee(fichier_, QString()),
                          Icone::Critique);
    }
}

Transaction::Transaction(const BaseDeDonnees& base, Invites* invites) : base_(base) {
    proprietaire_ = base_.profondeur_ == 0;
    ++base_.profondeur_;
    if (!proprietaire_) {
        return;
    }
    endommageeAvant_ = base_.endommagee_;
    base_.rompue_ = false;
    base_.invitesOperation_ = invites;
    if (base_.etatServeur_) {
        base_.etatServeur_->annonce = false;
        base_.etatServeur_->pointOuvert = false;
        base_.etatServeur_->sansReprise = false;
        base_.etatServeur_->cleEtape = -1;
    }
    bool commence = base_.commencer();
    // A server that came back after a cut is reached again before the operation starts.
    if (!commence && base_.estServeur() && !base_.connexionVivante() && base_.reconnecter()) {
        commence = base_.commencer();
    }
    if (!commence) {
        // Without a transaction every statement would be saved on its own: the operation is lost.
        const QSqlError erreur = base_.connexion().lastError();
        base_.rompue_ = true;
        base_.signalerInterruption(
            QStringLiteral("L'opération n'a pas pu commencer : rien n'a été enregistré."), erreur,
            base_.codeErreur(erreur));
        // The statements of the operation must not be saved one by one.
        if (sqlite3* h = base_.poignee()) {
            sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        }
    }
}

Transaction::~Transaction() {
    --base_.profondeur_;
    if (!proprietaire_) {
        return;
    }
    base_.invitesOperation_ = nullptr;
    base_.objetOperation_.clear();
    if (!terminee_) {
        base_.annulerTransactionOuverte();
    }
    base_.rompue_ = false;
}

void Transaction::toutOuRien() {
    if (proprietaire_ && base_.etatServeur_) {
        base_.etatServeur_->sansReprise = true;
    }
}

bool Transaction::estVivante() const {
    return !base_.rompue_ && !base_.endommagee_ && !base_.disparue_;
}

bool Transaction::valider() {
    if (!proprietaire_) {
        return estVivante();
    }
    if (terminee_) {
        return false;
    }
    terminee_ = true;
    if (!estVivante()) {
        base_.annulerTransactionOuverte();
        // A file gone from its folder, or known to be damaged before the operation began, is told
        // again at each operation it refuses: the user must not think it saved.
        if (base_.disparue_ && !base_.rompue_ && !base_.endommagee_) {
            base_.verifierEmplacement();
        } else if (endommageeAvant_ && !base_.rompue_) {
            base_.redireEndommagee();
        }
        return false;
    }
    // Committed into a file gone from its folder, the operation would be lost at exit.
    if (!base_.verifierEmplacement()) {
        base_.annulerTransactionOuverte();
        base_.rompue_ = true;
        return false;
    }
    // The other desks hear of it once it is saved (the server holds the notice until the commit).
    if (base_.etatServeur_ && !base_.etatServeur_->annonce) {
        base_.annoncer(QStringLiteral("changement"));
    }
    if (base_.valider()) {
        return true;
    }
    const QSqlError erreur = base_.connexion().lastError();
    const int code = base_.codeErreur(erreur);
    base_.annulerTransactionOuverte();
    base_.signalerInterruption(
        QStringLiteral("L'opération n'a pas pu être enregistrée : rien n'en a été gardé."), erreur, code);
    base_.rompue_ = true;
    return false;
}

}  // namespace bolidor
