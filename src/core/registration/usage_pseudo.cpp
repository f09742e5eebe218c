/*
 * Builds the French sentences that name who holds a pseudonym and where. TextePseudoUtilise finds
 * the lowest IDPseudo for the key and, unless the pseudonym is registered in the current
 * tournament, names its owner through UsagePilote. UsagePilote adds the owner's latest tournament,
 * worded by TournoiDansLaPhrase. Each step falls back to shorter wording when a row or
 * configuration is missing.
 */
#include "core/registration/usage_pseudo.h"

#include <QSqlQuery>

#include "core/config/config_tournoi.h"
#include "core/platform/base_de_donnees.h"

namespace bolidor {

QString TournoiDansLaPhrase(const BaseDeDonnees& base, long long idTournoi) {
    ConfigTournoi config;
    if (!ChargerConfigTournoi(base, idTournoi, &config)) {
        return {};
    }
    // Type, Nom and Annee are joined as "<Type> de <Nom> <Annee>"; the article then depends on
    // Type: "l'" for Open, "le" for Championnat, and any other type is quoted after "le tournoi".
    const QString legende = config.Type + QStringLiteral(" de ") + config.Nom + u' ' + config.Annee;
    if (config.Type == QLatin1String("Open")) {
        return QStringLiteral("l'") + legende;
    }
    if (config.Type == QLatin1String("Championnat")) {
        return QStringLiteral("le ") + legende;
    }
    return QStringLiteral("le tournoi « %1 »").arg(legende);
}

QString UsagePilote(const BaseDeDonnees& base, long long idPseudo) {
    QSqlQuery q = base.executer(QStringLiteral("SELECT Joueur.Nom, Joueur.Prenom FROM Pilote "
                                               "JOIN Joueur ON Joueur.ID = Pilote.IDJoueur "
                                               "WHERE Pilote.IDPseudo = ?"),
                                {idPseudo});
    QString personne;
    if (q.next()) {
        // trimmed removes the space left when Nom or Prenom is empty; when both are empty or the
        // pilot is not found, "un autre joueur" is used instead.
        personne =
            QString(LireTexte(q, QStringLiteral("Nom")) + u' ' + LireTexte(q, QStringLiteral("Prenom")))
                .trimmed();
    }
    if (personne.isEmpty()) {
        personne = QStringLiteral("un autre joueur");
    }
    // The latest tournament the pilot is registered in says best who he is.
    const QVariant tournoi = base.valeur(
        QStringLiteral("SELECT Inscription.IDTournoi FROM Inscription JOIN Tournoi ON Tournoi.IDTournoi = "
                       "Inscription.IDTournoi WHERE Inscription.IDPseudo = ? "
                       "ORDER BY Tournoi.Annee DESC, Tournoi.IDTournoi DESC LIMIT 1"),
        {idPseudo});
    // With no registration, or a tournament whose configuration cannot be loaded, ou is empty and
    // only the person is named.
    const QString ou = tournoi.isValid() ? TournoiDansLaPhrase(base, tournoi.toLongLong()) : QString();
    return ou.isEmpty() ? personne : personne + QStringLiteral(" dans ") + ou;
}

QString TextePseudoUtilise(const BaseDeDonnees& base, const QString& cle, long long idTournoiCourant) {
    const QVariant pilote = base.valeur(
        QStringLiteral("SELECT IDPseudo FROM Pilote WHERE PseudoCle = ? ORDER BY IDPseudo LIMIT 1"), {cle});
    // When no pilot has this key, the current-tournament wording is returned too.
    if (!pilote.isValid() ||
        base.existeLigne(
            QStringLiteral("SELECT 1 FROM Inscription JOIN Pilote ON Pilote.IDPseudo = "
                           "Inscription.IDPseudo WHERE Pilote.PseudoCle = ? AND Inscription.IDTournoi = ?"),
            {cle, idTournoiCourant})) {
        return QStringLiteral("Le pseudo est déjà utilisé pour ce tournoi.");
    }
    return QStringLiteral("Le pseudo est déjà utilisé par %1.").arg(UsagePilote(base, pilote.toLongLong()));
}

}  // namespace bolidor
