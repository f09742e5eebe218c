#pragma once

#include <QString>
#include <vector>

#include "core/races/feuille_course.h"
#include "support/base_test.h"

namespace bolidor::test {

// Builders for trial results and races: a tournament with one circuit, pilots registered with
// numbers and teams, their trial results, and the current race set in the context.
class CourseTest : public BaseTest {
  protected:
    void SetUp() override;

    // The tournament's coded settings; the record in the context follows the row.
    void regler(const QString& coequipier, const QString& notation,
                const QString& essais = QStringLiteral("C2ABT"), int pactole = 0);
    long long seance(int numero);
    // One trial result of a numbered pilot in a session.
    void essai(long long idEssais, long long numero, double total, double points = 0, int minutes = 1,
               int secondes = 0, int dixiemes = 0);
    // n pilots numbered 1 to n with one trial result each, number k with total k (so the order is by
    // number); ecuries[k - 1] is the team key of number k (0 = none; missing entries mean none).
    void pilotesEssais(int n, const std::vector<long long>& ecuries = {});
    // The table count of the race in memory, as the table dialog fixes it.
    void fixerTables(int nbTables, int siegesParTable);
    // Table 1 of the race with its n seats arrived in their grid order (pilot k at place k).
    static SaisieTable ArriveesDansLOrdre(int n);
    // A race row's column.
    QVariant colonneCourse(long long numero, const QString& colonne);
    QVariant colonneInscription(long long numero, const QString& colonne);

    long long idTournoi = 0;
    long long idCircuit = 0;
};

}  // namespace bolidor::test
