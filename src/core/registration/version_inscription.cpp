#include "core/registration/version_inscription.h"

#include "core/platform/base_de_donnees.h"

namespace bolidor {

namespace {

// What verrouillerEtape is told for the registrations of a tournament.
constexpr int kEtapeInscriptions = 3101;

// Every registration of the player in the tournament, whichever of his pilots carries it.
const QString kDuJoueur =
    QStringLiteral("IDTournoi = ? AND IDPseudo IN (SELECT IDPseudo FROM Pilote WHERE IDJoueur = ?)");

bool existe(const BaseDeDonnees& base, long long idJoueur, long long idTournoi) {
    return base.existeLigne(QStringLiteral("SELECT 1 FROM Inscription WHERE ") + kDuJoueur,
                            {idTournoi, idJoueur});
}

}  // namespace

void VerrouillerInscriptions(const BaseDeDonnees& base, long long idTournoi) {
    base.verrouillerEtape(kEtapeInscriptions, idTournoi);
}

long long NumeroSuivant(const BaseDeDonnees& base, long long idTournoi) {
    return base
        .valeur(
            QStringLiteral("SELECT COALESCE(max(IDInscription), 0) + 1 FROM Inscription WHERE IDTournoi = ?"),
            {idTournoi})
        .toLongLong();
}

EtatInscription LireEtatInscription(const BaseDeDonnees& base, long long idJoueur, long long idTournoi) {
    if (idJoueur == 0) {
        return {};
    }
    return {existe(base, idJoueur, idTournoi),
            LireVersionLignes(base, QStringLiteral("Inscription"), kDuJoueur, {idTournoi, idJoueur})};
}

std::optional<ConflitInscription> VerifierInscription(const BaseDeDonnees& base, long long idJoueur,
                                                      long long idTournoi, const EtatInscription& chargee) {
    // A new person has no registration another desk could have saved.
    if (idJoueur == 0) {
        return std::nullopt;
    }
    // Read (and locked on a server) first; rows written before versions existed all carry 0, so
    // whether the registration is still there is checked too.
    const std::optional<VersionLigne> stockee = ConflitVersion(
        base, QStringLiteral("Inscription"), kDuJoueur, {idTournoi, idJoueur}, chargee.version.version);
    const bool presente = existe(base, idJoueur, idTournoi);
    if (!stockee && presente == chargee.existe) {
        return std::nullopt;
    }
    return ConflitInscription{stockee.value_or(VersionLigne{}), chargee.existe && !presente};
}

bool MarquerInscription(const BaseDeDonnees& base, Invites& invites, long long idPseudo, long long idTournoi,
                        const EtatInscription& chargee) {
    return MarquerVersion(base, invites, QStringLiteral("Inscription"),
                          QStringLiteral("IDPseudo = ? AND IDTournoi = ?"), {idPseudo, idTournoi},
                          chargee.version.version + 1);
}

QString TexteConflitInscription(const QString& pseudo, const ConflitInscription& conflit) {
    const QString quoi = QStringLiteral("L'inscription de ") + pseudo;
    if (conflit.supprimee) {
        return quoi +
               QStringLiteral(" a été supprimée par un autre poste : rechargez-la avant d'enregistrer.");
    }
    return TexteConflit(quoi, QStringLiteral("la"), conflit.stockee);
}

}  // namespace bolidor
