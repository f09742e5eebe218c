#include <gtest/gtest.h>

#include "core/races/bareme_course.h"

namespace bolidor {
namespace {

TEST(BaremeCourse, PointsDesPlacesSurLesCinqBaremes) {
    struct Cas {
        const char* notation;
        int tables;
        int place;
        double points;
    };
    const Cas cas[] = {
        {"C", 3, 1, 10.02},
        {"C", 3, 2, 6.004},
        {"C", 3, 6, 1.0000064},
        {"C", 3, 7, 0},
        {"C", 3, 0, 0},
        {"N", 2, 2, 8.004},
        {"N", 2, 8, 1.000000256},
        {"N", 2, 9, 0},
        {"T", 3, 1, 300},  // no tie-break fraction on the multiplied scales
        {"T", 3, 6, 30},
        {"M", 3, 2, 240},
        {"M", 2, 8, 20},
        {"V/20/15/12/10/8/6/5/4/3/2/1/7P", 3, 1, 20},
        {"V/20/15/12/10/8/6/5/4/3/2/1/7P", 3, 12, 7},
        {"V/20/15/12/10/8/6/5/4/3/2/1/7P", 3, 13, 0},
        {"V//15//////////", 3, 1, 0},  // empty custom values count 0
        {"V//15//////////", 3, 2, 15},
    };
    for (const Cas& c : cas) {
        EXPECT_DOUBLE_EQ(PointsPlace(QString::fromLatin1(c.notation), c.tables, c.place), c.points)
            << c.notation << " place " << c.place;
    }
}

TEST(BaremeCourse, BonusDePoleEtDeToursEnTete) {
    // The pole-sitter wins and leads the most laps; a retired pilot shares the laps-led point; two
    // pilots given the same place both score it.
    const std::vector<ResultatSiege> table = {
        {1, false, 1, 5}, {2, false, 6, 0}, {3, true, 0, 5}, {4, false, 7, 0}, {5, false, 6, 1}};
    const std::vector<double> attendus = {12.02, 1.0000064, 1, 0, 1.0000064};
    const std::vector<double> points = CalculerPointsTable(QStringLiteral("CPL"), 3, table);
    ASSERT_EQ(points.size(), attendus.size());
    for (size_t i = 0; i < attendus.size(); ++i) {
        EXPECT_DOUBLE_EQ(points[i], attendus[i]) << i;
    }
    // The pole point goes to grid position 1 even when it retires; without laps led every pilot gets
    // the laps point.
    const std::vector<double> sansTours =
        CalculerPointsTable(QStringLiteral("V/20/15/12/10/8/6/5/4/3/2/1/7PL"), 2,
                            {{1, true, 0, 0}, {2, false, 12, 0}, {3, false, 1, 0}});
    EXPECT_EQ(sansTours, (std::vector<double>{2, 8, 21}));
    // Without flags no bonus at all.
    EXPECT_EQ(CalculerPointsTable(QStringLiteral("T"), 2, {{1, false, 2, 4}}), std::vector<double>{120});
}

}  // namespace
}  // namespace bolidor
