/*
 * Scores race results. PointsPlace looks up a place's base points on the notation's scale,
 * multiplies them by the table count on the per-table scales, and adds a shrinking tie-break
 * fraction on the scales that have one. CalculerPointsTable applies it to each seat and adds the
 * pole and laps-led bonuses.
 */
#include "core/races/bareme_course.h"

#include <algorithm>

#include "core/config/config_tournoi.h"

namespace bolidor {

namespace {

// Places that carry a tie-break fraction on the scales that have one.
int PlacesDepartage(QChar lettre) {
    if (lettre == u'C') {
        return 6;
    }
    if (lettre == u'N') {
        return 8;
    }
    return 0;
}

}  // namespace

double PointsPlace(const QString& notation, int nbTables, int classement) {
    // Places outside 1..12 score 0 before the scale is indexed, so only indices 0 to 11 are ever
    // read.
    if (classement < 1 || classement > 12) {
        return 0;
    }
    const double base = BaremePlaces(notation)[static_cast<size_t>(classement - 1)];
    // A place worth nothing on the scale gets no tie-break fraction either.
    if (base == 0) {
        return 0;
    }
    // For example, base 3 on a per-table scale with 4 tables gives 3 × 4 × 10 = 120.
    double points = BaremeParTables(notation) ? base * nbTables * 10 : base;
    if (classement <= PlacesDepartage(LettreBareme(notation))) {
        double fraction = 0.02;
        // The fraction is 0.02 / 5^(place − 1): 0.02 for 1st, 0.004 for 2nd, 0.0008 for 3rd.
        for (int p = 1; p < classement; ++p) {
            fraction /= 5;
        }
        points += fraction;
    }
    return points;
}

std::vector<double> CalculerPointsTable(const QString& notation, int nbTables,
                                        const std::vector<ResultatSiege>& sieges) {
    // toursMax stays 0 when nobody led a lap, so every seat then equals it and gets the bonus.
    int toursMax = 0;
    for (const ResultatSiege& s : sieges) {
        toursMax = std::max(toursMax, s.toursEnTete);
    }
    const bool pole = BonusPole(notation);
    const bool tours = BonusToursEnTete(notation);
    std::vector<double> points;
    points.reserve(sieges.size());
    for (const ResultatSiege& s : sieges) {
        // A retired seat scores no place but still receives the pole and laps-led bonuses.
        double p = s.abandon ? 0 : PointsPlace(notation, nbTables, s.classement);
        if (pole && s.ordre == 1) {
            p += 1;
        }
        if (tours && s.toursEnTete == toursMax) {
            p += 1;
        }
        points.push_back(p);
    }
    return points;
}

}  // namespace bolidor
