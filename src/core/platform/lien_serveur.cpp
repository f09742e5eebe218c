/*
 * Runs a state machine with three timers. battement_ sounds the base every two seconds while the
 * link holds. essai_ fires a single retry after a delay taken from kDelaisS by the number of
 * failed tries. decompte_ refreshes the status text every second while waiting. A lost sounding
 * leads to perdre, and a live one after a loss leads to retrouver, which resets the count and
 * makes AvisServeur listen again. State and text changes are published through etatChange.
 */
#include "core/platform/lien_serveur.h"

#include <algorithm>
#include <iterator>

#include "core/platform/avis_serveur.h"
#include "core/platform/base_de_donnees.h"

namespace bolidor {

LienServeur::LienServeur(const BaseDeDonnees& base, AvisServeur& avis, QObject* parent)
    : QObject(parent), base_(base), avis_(avis) {
    battement_.setInterval(kBattementMs);
    connect(&battement_, &QTimer::timeout, this, &LienServeur::battre);
    essai_.setSingleShot(true);
    connect(&essai_, &QTimer::timeout, this, &LienServeur::essayer);
    decompte_.setInterval(1000);
    connect(&decompte_, &QTimer::timeout, this, [this] { emit etatChange(texte()); });
}

void LienServeur::demarrer() {
    // arreter resets the timers and the try count first, so demarrer can be called again for a
    // newly opened base.
    arreter();
    if (!base_.estServeur()) {
        return;
    }
    battement_.start();
    changerEtat(base_.estOuverte() ? Etat::Connecte : Etat::Perdu);
    // A base that is not open at start is treated as lost at once, so the first retry is
    // scheduled.
    if (etat_ == Etat::Perdu) {
        perdre();
    }
}

void LienServeur::arreter() {
    battement_.stop();
    essai_.stop();
    decompte_.stop();
    tentatives_ = 0;
    changerEtat(Etat::SansServeur);
}

QString LienServeur::texte() const {
    switch (etat_) {
        case Etat::SansServeur:
            return {};
        case Etat::Connecte:
            return QStringLiteral("Serveur : connecté");
        case Etat::Perdu: {
            const qint64 reste =
                std::max<qint64>(0, (QDateTime::currentDateTime().msecsTo(prochainEssai_) + 999) / 1000);
            return essai_.isActive() ? QStringLiteral("Connexion perdue — nouvel essai dans %1 s").arg(reste)
                                     : QStringLiteral("Connexion perdue — nouvel essai en cours");
        }
        case Etat::Reconnecte:
            return QStringLiteral("Reconnecté à %1 — listes mises à jour")
                .arg(retour_.toString(QStringLiteral("HH:mm")));
    }
    return {};
}

void LienServeur::sonderMaintenant() {
    if (etat_ == Etat::Perdu) {
        essai_.stop();
        essayer();
        return;
    }
    battre();
}

void LienServeur::battre() {
    if (!base_.estServeur()) {
        arreter();
        return;
    }
    // While lost, the heartbeat keeps firing but leaves the retries to essai_.
    if (etat_ == Etat::Perdu) {
        return;
    }
    switch (base_.sonder()) {
        case BaseDeDonnees::Sondage::Vivante:
            // The sounding read whatever the server had sent: the notices among it are handed on now.
            avis_.releverMaintenant();
            // Reopened meanwhile by one of the desk's own statements: listening again is checked.
            if (!avis_.estALEcoute()) {
                retrouver();
            }
            break;
        case BaseDeDonnees::Sondage::Occupee:
            break;
        case BaseDeDonnees::Sondage::Perdue:
            perdre();
            break;
    }
}

void LienServeur::perdre() {
    changerEtat(Etat::Perdu);
    // The try count is clamped to the last index: after 0 tries the delay is 1 s, after 3 tries it
    // is 10 s, and from 5 tries on it stays 30 s.
    const int delai = kDelaisS[std::min<std::size_t>(tentatives_, std::size(kDelaisS) - 1)];
    prochainEssai_ = QDateTime::currentDateTime().addSecs(delai);
    essai_.start(delai * 1000);
    decompte_.start();
    emit etatChange(texte());
}

void LienServeur::essayer() {
    if (!base_.estServeur()) {
        arreter();
        return;
    }
    decompte_.stop();
    switch (base_.sonder()) {
        case BaseDeDonnees::Sondage::Occupee:
            // An operation of the desk is under way (it reconnected by itself): looked at again soon.
            essai_.start(1000);
            return;
        case BaseDeDonnees::Sondage::Vivante:
            retrouver();
            return;
        case BaseDeDonnees::Sondage::Perdue:
            break;
    }
    // The count rises before retablir, so a failure schedules the next, longer delay.
    ++tentatives_;
    emit etatChange(texte());
    if (!base_.retablir()) {
        perdre();
        return;
    }
    retrouver();
}

void LienServeur::retrouver() {
    tentatives_ = 0;
    essai_.stop();
    decompte_.stop();
    // retour_ is the time shown in the Reconnecte text.
    retour_ = QDateTime::currentDateTime();
    // Listens again and tells every window to read what the other desks committed meanwhile.
    avis_.reprendre();
    changerEtat(Etat::Reconnecte);
    emit reconnecte();
}

void LienServeur::changerEtat(Etat etat) {
    // Only a real change emits here; perdre and essayer emit again themselves when the text
    // changes within the same state.
    const bool change = etat != etat_;
    etat_ = etat;
    if (change) {
        emit etatChange(texte());
    }
}

}  // namespace bolidor
