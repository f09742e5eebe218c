/*
 * Connects to the tournament base on a PostgreSQL server and turns each outcome into an
 * EtatServeur with a French message. ConnecterServeur loops on ouvrirServeur. A success goes on to
 * verifierVersionServeur, a password refusal to demanderMotDePasse, and any other failure to
 * ClasserEchecServeur. TesterServeur runs the same steps on a connection of its own and adds
 * whether that connection is encrypted.
 */
#include "core/shell/connexion_serveur.h"

#include <QSqlQuery>

#include "core/platform/invites.h"
#include "core/shell/mise_a_niveau.h"
#include "core/shell/schema.h"

namespace bolidor {

namespace {

const QString kTitreMotDePasse = QStringLiteral("Mot de passe du serveur");

QString nomServeur(const ParametresServeur& p) {
    return QStringLiteral("« %1 »").arg(p.description());
}

// Asks the password; refuse says the last one was not accepted. False when the user cancelled.
bool demanderMotDePasse(Invites& invites, ParametresServeur& p, bool refuse) {
    QString texte = QStringLiteral("Mot de passe de l'utilisateur « %1 » sur le serveur %2 :")
                        .arg(p.utilisateur, nomServeur(p));
    if (refuse) {
        texte = QStringLiteral("Le serveur a refusé ce mot de passe.\n") + texte;
    }
    bool ok = false;
    const QString mot = invites.demanderMotDePasse(kTitreMotDePasse, texte, &ok);
    if (!ok) {
        return false;
    }
    // The typed password replaces p.motDePasse only once the user confirms; a cancel leaves the
    // earlier one in place.
    p.motDePasse = mot;
    return true;
}

// The base's version; a base of a newer program is closed and said to be so.
ConnexionServeur verifierVersionServeur(BaseDeDonnees& base, const ParametresServeur& p) {
    bool lue = false;
    QString erreur;
    QString numero;
    const double version = LireVersionBase(base, &lue, &erreur, &numero);
    // Versions are compared at float precision, so two doubles that differ only beyond it count as
    // equal. When the version could not be read, the connection stays open and Ok is returned.
    if (lue && static_cast<float>(version) > static_cast<float>(kVersionBaseCourante)) {
        base.fermer();
        return {
            EtatServeur::VersionPlusRecente,
            QStringLiteral("La base « %1 » du serveur %2 est à la version %3, plus récente que celle de "
                           "ce programme (%4) : elle a été faite par une version plus récente de Tournoi "
                           "de Bolidor. Installez cette version sur ce poste avant de l'utiliser.")
                .arg(p.base, nomServeur(p), QString::number(version), QString::number(kVersionBaseCourante)),
            version};
    }
    return {EtatServeur::Ok, {}, version};
}

// Whether the server encrypts this connection; false also when it cannot tell.
bool connexionChiffree(const BaseDeDonnees& base) {
    const QVariant ssl =
        base.valeur(QStringLiteral("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()"));
    // Only a valid value that converts to true counts as encrypted.
    return ssl.isValid() && ssl.toBool();
}

}  // namespace

ConnexionServeur ClasserEchecServeur(BaseDeDonnees::Ouverture ouverture, const QString& detail,
                                     const ParametresServeur& p) {
    // The first four outcomes map one to one. Ok carries version 0 here because no version was
    // read.
    switch (ouverture) {
        case BaseDeDonnees::Ouverture::Ok:
            return {EtatServeur::Ok, {}, 0};
        case BaseDeDonnees::Ouverture::Absent:
            return {EtatServeur::Injoignable, detail, 0};
        case BaseDeDonnees::Ouverture::MotDePasse:
            return {EtatServeur::Identification, detail, 0};
        case BaseDeDonnees::Ouverture::PasUneBase:
            return {EtatServeur::BaseEtrangere, detail, 0};
        default:
            break;
    }
    // The server names a missing user the way it names a missing base.
    if (detail.contains(QLatin1String("role \"")) && detail.contains(QLatin1String("does not exist"))) {
        return {EtatServeur::Identification,
                QStringLiteral("Le serveur %1 ne connaît pas l'utilisateur « %2 » : vérifiez son nom.")
                    .arg(nomServeur(p), p.utilisateur),
                0};
    }
    // This test comes after the role test because a missing role's message also contains "does not
    // exist"; the order of these tests decides the state.
    if (detail.contains(QLatin1String("does not exist"))) {
        return {EtatServeur::BaseAbsente, detail, 0};
    }
    // A mention of SSL becomes TlsAbsent only when TLS was required; otherwise it falls through to
    // Erreur.
    if (p.tlsExigee && detail.contains(QLatin1String("SSL"), Qt::CaseInsensitive)) {
        return {EtatServeur::TlsAbsent, detail, 0};
    }
    return {EtatServeur::Erreur, detail, 0};
}

ConnexionServeur ConnecterServeur(BaseDeDonnees& base, ParametresServeur& parametres, Invites& invites) {
    // demande is false on the first pass and true on every retry, so from the second prompt on the
    // question says the last password was refused.
    for (bool demande = false;; demande = true) {
        QString detail;
        const BaseDeDonnees::Ouverture ouverture = base.ouvrirServeur(parametres, &detail);
        if (ouverture == BaseDeDonnees::Ouverture::Ok) {
            return verifierVersionServeur(base, parametres);
        }
        if (ouverture != BaseDeDonnees::Ouverture::MotDePasse) {
            return ClasserEchecServeur(ouverture, detail, parametres);
        }
        // A password from the password file or the environment that the server refuses is asked too.
        const bool refuse = demande || !parametres.motDePasse.isEmpty();
        // Each confirmed password is tried on the next pass of the loop, with no limit on the
        // number of attempts.
        if (!demanderMotDePasse(invites, parametres, refuse)) {
            // Given up after a refusal: the refusal is what the user must know.
            return {refuse ? EtatServeur::Identification : EtatServeur::Annule, detail, 0};
        }
    }
}

ConnexionServeur TesterServeur(ParametresServeur& parametres, Invites& invites) {
    // The test uses its own connection name, apart from the program's connection.
    BaseDeDonnees essai(QStringLiteral("bolidor-essai-serveur"));
    ConnexionServeur r = ConnecterServeur(essai, parametres, invites);
    if (r.etat == EtatServeur::Ok) {
        r.message = QStringLiteral(
                        "Connexion réussie : base « %1 » du serveur %2, version %3 de la base, "
                        "connexion %4.")
                        .arg(parametres.base, nomServeur(parametres), QString::number(r.version),
                             connexionChiffree(essai) ? QStringLiteral("chiffrée (TLS)")
                                                      : QStringLiteral("non chiffrée"));
    }
    // Closed on every outcome; a base of a newer version was already closed by
    // verifierVersionServeur.
    essai.fermer();
    return r;
}

}  // namespace bolidor
