#include "core/races/report_essais.h"

#include <QSqlQuery>
#include <unordered_map>
#include <utility>

#include "core/config/config_tournoi.h"
#include "core/platform/base_de_donnees.h"
#include "core/platform/lecteur_colonnes.h"
#include "core/platform/requete.h"
#include "core/platform/texte.h"
#include "core/races/suivi_evenements.h"
#include "core/shell/contexte.h"

namespace bolidor {

namespace {

constexpr double kDiviseurEssais = 1e12;

}  // namespace

bool ReporterPointsEssaisSansTransaction(const BaseDeDonnees& base, Invites& invites, long long idCircuit,
                                         const QString& essais) {
    // What the race rows carry now: only those that change are written, so that a trial correction
    // costs the rows it moves.
    std::unordered_map<long long, std::pair<double, double>> actuels;
    {
        QSqlQuery q = base.executer(
            QStringLiteral("SELECT IDPilote, PointsEssais, PointsEssaisCumul FROM Course WHERE IDCourse = ?"),
            {idCircuit});
        while (q.next()) {
            actuels.emplace(q.value(0).toLongLong(),
                            std::pair{NombreValeur(q.value(1)), NombreValeur(q.value(2))});
        }
    }
    // Weakest sum first; between equal sums the weaker best session first, then by number so that the
    // order never depends on the database.
    QSqlQuery q = base.executer(
        QStringLiteral("SELECT sum(Points) AS TotalPoints, IDPilote FROM EssaisPilote WHERE IDCourse = ? "
                       "GROUP BY IDPilote ORDER BY sum(Points) ASC, max(Points) ASC, IDPilote ASC"),
        {idCircuit});
    const bool degrade = PointsEssaisDegrades(essais);
    RequetePreparee miseAJour(
        base, invites,
        QStringLiteral("UPDATE Course SET PointsEssaisCumul = ?, PointsEssais = ? WHERE IDPilote = ? "
                       "AND IDCourse = ?"));
    long long rang = 0;
    bool toutPasse = true;
    const LecteurColonnes colonnes(q);
    while (q.next()) {
        const double total = colonnes.nombre(QStringLiteral("TotalPoints"));
        const long long pilote = colonnes.entier(QStringLiteral("IDPilote"));
        ++rang;
        const double cumul = degrade ? static_cast<double>(rang) : 0.0;
        const double points =
            degrade ? static_cast<double>(EntierArrondiPair(total)) : total / kDiviseurEssais;
        const auto actuel = actuels.find(pilote);
        // No row is inserted: a pilot not seated in the race has nothing to carry.
        if (actuel == actuels.end() || actuel->second == std::pair{points, cumul}) {
            continue;
        }
        const QVariantList valeurs = degrade ? QVariantList{rang, points, pilote, idCircuit}
                                             : QVariantList{0, points, pilote, idCircuit};
        toutPasse = miseAJour.passer(valeurs) && toutPasse;
    }
    return toutPasse;
}

void ReporterPointsEssais(Contexte& contexte) {
    Transaction transaction(contexte.base);
    const SuiviReportEssais suivi(contexte.base, contexte.IDTournoiCourant,
                                  contexte.IDCircuitCourant.toLongLong());
    ReporterPointsEssaisSansTransaction(contexte.base, *contexte.invites,
                                        contexte.IDCircuitCourant.toLongLong(),
                                        contexte.TournoiCourant.Essais);
    suivi.enregistrer(*contexte.invites);
    transaction.valider();
}

}  // namespace bolidor
