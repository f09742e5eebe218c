#pragma once

#include <map>
#include <utility>
#include <vector>

#include "core/races/historique.h"

namespace bolidor {

class BaseDeDonnees;
class Invites;

// The seating of a race, recorded as one event; with effacer, the sheets the new seating clears are
// read first and each table's is recorded as deleted.
class SuiviPlacement {
  public:
    SuiviPlacement(const BaseDeDonnees& base, long long idTournoi, long long idCourse, bool effacer);
    bool enregistrer(Invites& invites, int nbTables, int nbPilotes) const;

  private:
    const BaseDeDonnees& base_;
    long long idTournoi_;
    long long idCourse_;
    std::map<int, std::vector<LigneHistorique>> feuilles_;  // by table
};

// The carry-over of the trial points into the race rows, recorded when it moved any pilot's points.
class SuiviReportEssais {
  public:
    SuiviReportEssais(const BaseDeDonnees& base, long long idTournoi, long long idCourse);
    // origine, when given, says in the summary what made the points move.
    bool enregistrer(Invites& invites, const QString& origine = QString()) const;

  private:
    const BaseDeDonnees& base_;
    long long idTournoi_;
    long long idCourse_;
    std::map<long long, std::pair<double, double>> avant_;  // by pilot: PointsEssais, PointsEssaisCumul
};

// The removal of a pilot's trial result: the result, and the race row it takes with it.
class SuiviSuppressionEssai {
  public:
    SuiviSuppressionEssai(const BaseDeDonnees& base, long long idTournoi, long long idCourse,
                          long long idEssais, long long idPilote);
    bool enregistrer(Invites& invites) const;

  private:
    SuiviEssai essai_;
    int table_;
    SuiviTable course_;
};

}  // namespace bolidor
