#include "core/platform/avis_serveur.h"

#include <QMetaObject>
#include <QSqlDatabase>

#include "core/platform/base_de_donnees.h"

namespace bolidor {

AvisServeur::AvisServeur(const BaseDeDonnees& base, QObject* parent) : QObject(parent), base_(base) {
    regroupement_.setSingleShot(true);
    regroupement_.setInterval(kDelaiRegroupementMs);
    connect(&regroupement_, &QTimer::timeout, this, &AvisServeur::finRegroupement);
    veille_.setInterval(kDelaiVeilleMs);
    connect(&veille_, &QTimer::timeout, this, &AvisServeur::veiller);
}

AvisServeur::~AvisServeur() {
    arreter();
}

bool AvisServeur::estALEcoute() const {
    if (pilote_.isNull() || !base_.estServeur() || !base_.estOuverte()) {
        return false;
    }
    return base_.connexion().driver() == pilote_.data() &&
           pilote_->subscribedToNotifications().contains(canal());
}

bool AvisServeur::ecouter() {
    if (estALEcoute()) {
        return true;
    }
    arreter();
    if (!base_.estServeur() || !base_.estOuverte()) {
        return false;
    }
    veille_.start();
    return abonner();
}

bool AvisServeur::abonner() {
    QSqlDriver* pilote = base_.connexion().driver();
    if (pilote == nullptr || !pilote->isOpen() || !pilote->subscribeToNotification(canal())) {
        return false;
    }
    pilote_ = pilote;
    liaison_ = connect(pilote, &QSqlDriver::notification, this, &AvisServeur::recevoir);
    return true;
}

void AvisServeur::arreter() {
    disconnect(liaison_);
    // A connection closed meanwhile took its driver, and the subscription, with it.
    if (!pilote_.isNull() && pilote_->isOpen() && pilote_->subscribedToNotifications().contains(canal())) {
        pilote_->unsubscribeFromNotification(canal());
    }
    pilote_.clear();
    regroupement_.stop();
    veille_.stop();
    enAttente_ = false;
}

void AvisServeur::veiller() {
    if (estALEcoute()) {
        return;
    }
    // The base closed for good (another one opened later calls ecouter() itself).
    if (!base_.estServeur()) {
        arreter();
        return;
    }
    // Being opened again: the next look, or reprendre(), finds it back.
    if (!base_.estOuverte()) {
        return;
    }
    reabonner();
}

void AvisServeur::reprendre() {
    if (!base_.estServeur() || !base_.estOuverte()) {
        return;
    }
    if (!veille_.isActive()) {
        veille_.start();
    }
    if (!estALEcoute()) {
        reabonner();
    }
}

void AvisServeur::reabonner() {
    disconnect(liaison_);
    pilote_.clear();
    if (abonner()) {
        // Commits made while the connection was away were not heard: count them as one.
        ++recus_;
        poste_.clear();
        sujet_ = QStringLiteral("reconnexion");
        signaler();
    }
}

void AvisServeur::releverMaintenant() {
    if (!pilote_.isNull()) {
        // The driver reads its socket only when the event loop says there is something to read; this
        // private slot of its own is what it runs then.
        QMetaObject::invokeMethod(pilote_.data(), "_q_handleNotification", Qt::DirectConnection);
    }
}

void AvisServeur::recevoir(const QString& nom, QSqlDriver::NotificationSource source,
                           const QVariant& charge) {
    // This desk's own commits: its windows already show what it did.
    if (nom != canal() || source == QSqlDriver::SelfSource) {
        return;
    }
    ++recus_;
    const ChargeAvis lue = LireChargeAvis(charge.toString());
    poste_ = lue.poste;
    sujet_ = lue.sujet;
    emit avisRecu(lue.poste, lue.sujet);
    signaler();
}

void AvisServeur::signaler() {
    if (regroupement_.isActive()) {
        enAttente_ = true;
        return;
    }
    regroupement_.start();
    emit changement(poste_, sujet_);
}

void AvisServeur::finRegroupement() {
    if (!enAttente_) {
        return;
    }
    enAttente_ = false;
    regroupement_.start();
    emit changement(poste_, sujet_);
}

ChargeAvis LireChargeAvis(const QString& charge) {
    const qsizetype tab = charge.indexOf(u'\t');
    if (tab < 0) {
        return {QString(), charge.isEmpty() ? QStringLiteral("changement") : charge};
    }
    const QString sujet = charge.mid(tab + 1);
    return {charge.left(tab), sujet.isEmpty() ? QStringLiteral("changement") : sujet};
}

}  // namespace bolidor
