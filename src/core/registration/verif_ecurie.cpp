/*
 * Checks team sizes in a tournament and tells when a team has no room left. ChargerVerifEcurie
 * lists the tournament's numbered registrations without a team. Unless the size is variable, it
 * counts each team's members in this tournament, keeps the teams whose count differs from the
 * size, and widens colonnesMembres to fit the longest member list. EcuriePleinePour answers the
 * same question for one pilot before a save, and TexteEcurieComplete words the refusal.
 */
#include "core/registration/verif_ecurie.h"

#include <QHash>
#include <algorithm>

#include "core/config/config_tournoi.h"
#include "core/platform/base_de_donnees.h"
#include "core/platform/texte.h"

namespace bolidor {

DonneesVerifEcurie ChargerVerifEcurie(const BaseDeDonnees& base, long long idTournoi,
                                      const QString& coequipier) {
    DonneesVerifEcurie d;
    QSqlQuery sans = base.executer(
        QStringLiteral(
            "SELECT Pilote.IDPseudo, Pilote.Pseudo, Joueur.Nom, Joueur.Prenom FROM Joueur, Pilote, "
            "Inscription "
            "WHERE Pilote.IDJoueur = Joueur.ID AND Inscription.IDPseudo = Pilote.IDPseudo "
            "AND Inscription.IDTournoi = ? AND Inscription.IDEcurie = 0 AND Inscription.IDInscription <> 0 "
            "ORDER BY Pilote.Pseudo"),
        {idTournoi});
    while (sans.next()) {
        d.sansEcurie.push_back({sans.value(0).toLongLong(), TexteValeur(sans.value(1)),
                                TexteValeur(sans.value(2)), TexteValeur(sans.value(3))});
    }

    const QString taille = coequipier.trimmed();
    // A variable size returns with only the teamless pilots and colonnesMembres at 0.
    if (EcurieVariable(taille)) {
        return d;
    }
    // The size is truncated to an integer: for a size of 3, colonnesMembres starts at 2, while a
    // size of 0 or 1 leaves it at 0.
    const auto n = static_cast<long long>(ValeurNumerique(taille));
    if (n > 1) {
        d.colonnesMembres = static_cast<int>(n - 1);
    }

    // The members of every team in this tournament, read once.
    QHash<long long, QStringList> membres;
    QSqlQuery m = base.executer(
        QStringLiteral("SELECT Inscription.IDEcurie, Pilote.Pseudo FROM Pilote, Inscription "
                       "WHERE Pilote.IDPseudo = Inscription.IDPseudo AND Inscription.IDTournoi = ? "
                       "AND Inscription.IDEcurie <> 0 ORDER BY Inscription.IDInscription, Pilote.Pseudo"),
        {idTournoi});
    while (m.next()) {
        membres[m.value(0).toLongLong()].append(TexteValeur(m.value(1)));
    }

    // Every team with a registration in any tournament; each team is looked for in the registrations'
    // team index rather than every registration read.
    QSqlQuery ecuries = base.executer(QStringLiteral(
        "SELECT Ecurie.IDEcurie, Ecurie.Nom FROM Ecurie WHERE EXISTS (SELECT 1 FROM Inscription "
        "WHERE Inscription.IDEcurie = Ecurie.IDEcurie) ORDER BY Ecurie.Nom"));
    while (ecuries.next()) {
        const long long id = ecuries.value(0).toLongLong();
        // operator[] gives an empty list for a team with no member in this tournament, so such a
        // team is reported as missing all n pilots.
        const QStringList& liste = membres[id];
        const auto nombre = static_cast<long long>(liste.size());
        // For a size of 3, a team with 1 member here gets manquants 2, and one with 4 members gets
        // -1 (overfull). A size of 0 or less reports no team.
        if (n != nombre && n > 0) {
            d.incompletes.push_back({id, TexteValeur(ecuries.value(1)), n - nombre, liste});
            d.colonnesMembres = std::max(d.colonnesMembres, static_cast<int>(liste.size()));
        }
    }
    return d;
}

bool EcuriePleinePour(const BaseDeDonnees& base, long long idTournoi, const QString& coequipier,
                      long long idEcurie, long long idPseudo) {
    const QString taille = coequipier.trimmed();
    // No team (id 0), a variable size, or a pilot already registered in this team for this
    // tournament never counts as full, so the pilot is not counted against himself.
    if (idEcurie == 0 || EcurieVariable(taille) ||
        base.existeLigne(
            QStringLiteral("SELECT 1 FROM Inscription WHERE IDPseudo = ? AND IDTournoi = ? AND IDEcurie = ?"),
            {idPseudo, idTournoi, idEcurie})) {
        return false;
    }
    const long long autres =
        base.valeur(QStringLiteral("SELECT count(*) AS NbPilote FROM Inscription WHERE IDEcurie = ? AND "
                                   "IDTournoi = ? AND IDPseudo <> ?"),
                    {idEcurie, idTournoi, idPseudo})
            .toLongLong();
    // Only the other pilots are counted: with a size of 2, two others already in the team make it
    // full. The comparison is against the untruncated size.
    return static_cast<double>(autres) >= ValeurNumerique(taille);
}

// The stored name is trimmed before it is quoted.
QString TexteEcurieComplete(const QString& nomStocke) {
    return QStringLiteral(
               "L'écurie « %1 » est complète pour ce tournoi : choisissez-en une autre ou "
               "laissez la case vide.")
        .arg(nomStocke.trimmed());
}

}  // namespace bolidor
