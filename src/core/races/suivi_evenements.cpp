/*
 * Records history events for three operations: a new seating of a race, a carry-over of trial
 * points into the race rows, and the deletion of a trial result. Each tracker is built before its
 * operation and reads what that operation will change. Its enregistrer runs after the operation
 * and compares or stores what it kept through EnregistrerHistorique. Construction must therefore
 * precede the changes, and enregistrer must follow them.
 */
#include "core/races/suivi_evenements.h"

#include <QSqlQuery>

#include "core/platform/base_de_donnees.h"
#include "core/races/feuilles_enregistrees.h"

namespace bolidor {

namespace {

// Points of each race row, keyed by pilot. NombreValeur turns the stored values into numbers. The
// ordered map keeps the reported rows sorted by pilot number.
std::map<long long, std::pair<double, double>> LirePointsEssais(const BaseDeDonnees& base,
                                                                long long idCourse) {
    std::map<long long, std::pair<double, double>> points;
    QSqlQuery q = base.executer(
        QStringLiteral("SELECT IDPilote, PointsEssais, PointsEssaisCumul FROM Course WHERE IDCourse = ?"),
        {idCourse});
    while (q.next()) {
        points.emplace(q.value(0).toLongLong(),
                       std::pair{NombreValeur(q.value(1)), NombreValeur(q.value(2))});
    }
    return points;
}

LigneHistorique LignePoints(long long idPilote, const std::pair<double, double>& points) {
    return {{QStringLiteral("IDPilote"), idPilote},
            {QStringLiteral("PointsEssais"), points.first},
            {QStringLiteral("PointsEssaisCumul"), points.second}};
}

int TableDuPilote(const BaseDeDonnees& base, long long idCourse, long long idPilote) {
    return base
        .valeur(QStringLiteral("SELECT TableCourse FROM Course WHERE IDCourse = ? AND IDPilote = ?"),
                {idCourse, idPilote})
        .toInt();
}

}  // namespace

// Only with effacer are the rows of each table with a saved sheet kept, read before the seating
// clears them; without it no deletion event is written.
SuiviPlacement::SuiviPlacement(const BaseDeDonnees& base, long long idTournoi, long long idCourse,
                               bool effacer)
    : base_(base), idTournoi_(idTournoi), idCourse_(idCourse) {
    if (!effacer) {
        return;
    }
    for (const int table : TablesDesFeuilles(FeuillesEnregistrees(base, idCourse, idTournoi))) {
        feuilles_.emplace(table, LireLignesTable(base, idTournoi, idCourse, table));
    }
}

// Writes one deletion event per kept table, then the seating event. The first failed write returns
// false, and the seating event is then never written.
bool SuiviPlacement::enregistrer(Invites& invites, int nbTables, int nbPilotes) const {
    std::vector<int> tables;
    for (const auto& [table, lignes] : feuilles_) {
        EvenementHistorique e;
        e.genre = kGenreSuppression;
        e.idTournoi = idTournoi_;
        e.idCourse = idCourse_;
        e.table = table;
        e.avant = LignesEnJson(lignes);
        e.resume = QStringLiteral("Feuille effacée par un nouveau placement de la course");
        if (!EnregistrerHistorique(base_, invites, e)) {
            return false;
        }
        tables.push_back(table);
    }
    EvenementHistorique e;
    e.genre = kGenrePlacement;
    e.idTournoi = idTournoi_;
    e.idCourse = idCourse_;
    // Each arg fills every occurrence of the lowest remaining marker, so "%2" takes the plural s
    // twice: 1 pilot on 3 tables gives "1 pilote placé sur 3 tables", 5 on 2 gives "5 pilotes
    // placés sur 2 tables".
    e.resume = QStringLiteral("%1 pilote%2 placé%2 sur %3 table%4")
                   .arg(nbPilotes)
                   .arg(nbPilotes > 1 ? QStringLiteral("s") : QString())
                   .arg(nbTables)
                   .arg(nbTables > 1 ? QStringLiteral("s") : QString());
    if (!tables.empty()) {
        e.resume += QStringLiteral(" ; feuilles effacées : ") + TexteTables(tables);
    }
    return EnregistrerHistorique(base_, invites, e);
}

SuiviReportEssais::SuiviReportEssais(const BaseDeDonnees& base, long long idTournoi, long long idCourse)
    : base_(base), idTournoi_(idTournoi), idCourse_(idCourse), avant_(LirePointsEssais(base, idCourse)) {}

bool SuiviReportEssais::enregistrer(Invites& invites, const QString& origine) const {
    std::vector<LigneHistorique> avant;
    std::vector<LigneHistorique> apres;
    // The loop follows the rows present now. A pilot seated since construction is compared with
    // (0, 0); a pilot whose row is gone is not reported.
    for (const auto& [pilote, points] : LirePointsEssais(base_, idCourse_)) {
        const auto a = avant_.find(pilote);
        const std::pair<double, double> anciens = a == avant_.end() ? std::pair{0.0, 0.0} : a->second;
        if (anciens != points) {
            avant.push_back(LignePoints(pilote, anciens));
            apres.push_back(LignePoints(pilote, points));
        }
    }
    // Carried again at each choice of the race: only a carry-over that moved something is news.
    if (apres.empty()) {
        return true;
    }
    EvenementHistorique e;
    e.genre = kGenreReport;
    e.idTournoi = idTournoi_;
    e.idCourse = idCourse_;
    e.avant = LignesEnJson(avant);
    e.apres = LignesEnJson(apres);
    // E.g. 3 moved rows give "Points d'essais reportés : 3 pilotes", followed by " — origine" when
    // an origin is given.
    e.resume = QStringLiteral("Points d'essais reportés : %1 pilote%2")
                   .arg(apres.size())
                   .arg(apres.size() > 1 ? QStringLiteral("s") : QString());
    if (!origine.isEmpty()) {
        e.resume += QStringLiteral(" — ") + origine;
    }
    return EnregistrerHistorique(base_, invites, e);
}

// table_ is read before the deletion and is 0 when the pilot has no race row. course_ is built
// from table_, so table_ must be declared before course_ for this member order to hold.
SuiviSuppressionEssai::SuiviSuppressionEssai(const BaseDeDonnees& base, long long idTournoi,
                                             long long idCourse, long long idEssais, long long idPilote)
    : essai_(base, idTournoi, idCourse, idEssais, idPilote),
      table_(TableDuPilote(base, idCourse, idPilote)),
      course_(base, idTournoi, idCourse, table_) {}

// The trial event is written first. A race sheet event follows only when the pilot sits at a
// table, and only if the trial event succeeded.
bool SuiviSuppressionEssai::enregistrer(Invites& invites) const {
    return essai_.enregistrer(invites) && (table_ == 0 || course_.enregistrer(invites, kGenreSuppression));
}

}  // namespace bolidor
