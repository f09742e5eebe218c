#include "core/shell/verrou_mise_a_niveau.h"

#include <QDeadlineTimer>
#include <QThread>

#include "core/platform/base_de_donnees.h"

namespace bolidor {

namespace {

// One lock per schema of the base: the tests' schemas, each a base of its own, do not wait for
// one another. Not a lock wait, so no lock time-out of the session cuts it short.
const QString kEssai = QStringLiteral(
    "SELECT pg_try_advisory_lock(hashtext('tournoi-bolidor mise à niveau'), hashtext(current_schema()))");
const QString kLiberation = QStringLiteral(
    "SELECT pg_advisory_unlock(hashtext('tournoi-bolidor mise à niveau'), hashtext(current_schema()))");

}  // namespace

VerrouMiseANiveau::VerrouMiseANiveau(const BaseDeDonnees& base, int attente) : base_(base) {
    if (!base_.estServeur()) {
        obtenu_ = true;
        return;
    }
    const QDeadlineTimer fin(attente);
    for (;;) {
        const QVariant essai = base_.valeur(kEssai);
        // A server that cannot be asked fails the check's own statements, which say so.
        if (!essai.isValid() || essai.toBool()) {
            obtenu_ = true;
            tenu_ = essai.isValid();
            return;
        }
        if (fin.hasExpired()) {
            return;
        }
        QThread::msleep(200);
    }
}

VerrouMiseANiveau::~VerrouMiseANiveau() {
    if (tenu_ && base_.estOuverte()) {
        base_.valeur(kLiberation);
    }
}

QString VerrouMiseANiveau::texteAttenteTropLongue() {
    return QStringLiteral(
        "Un autre poste met la base à niveau depuis plus de dix minutes : ce poste ne peut pas l'ouvrir "
        "pendant ce temps. Attendez la fin de la mise à niveau, puis relancez le programme.");
}

}  // namespace bolidor
