#pragma once

#include <QString>

#include "support/base_test.h"

// Race rows are written with designated initializers that name only the fields a test cares about.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace bolidor::test {

// One race row as a race sheet leaves it.
struct LigneCourse {
    long long circuit = 0;
    long long numero = 0;  // the pilot's number (Course.IDPilote)
    long long ecurie = 0;  // the team at seating time
    int table = 1;
    int grille = 1;
    int place = 0;
    QString abandon;  // retirement letter, "" when finished
    QString pneu = QStringLiteral("D");
    int usures[7] = {0, 0, 0, 0, 0, 0, 0};  // Pneu, Frein, Conso, Carro, Moteur, TdR, Stand
    int total = -1;                         // -1: the sum of the wear points
    int toursEnTete = 0;
    double points = 0;
    double pointsEssais = 0;
    double pointsEssaisCumul = 0;
};

// One trial result of a pilot in a session.
struct LigneEssai {
    long long numero = 0;
    int coups = 0;
    QString pneus = QStringLiteral("D");
    int penalites = 0;
    int erreurs = 0;
    int temps = 0;  // hundredths
    int classement = 0;
};

// A database with races: builders of race rows, trial sessions and trial results on top of BaseTest.
class CoursesTest : public BaseTest {
  protected:
    void course(const LigneCourse& l);
    long long seance(long long circuit, int numero, const QString& meteo);
    void essai(long long idEssais, long long circuit, long long idTournoi, const LigneEssai& e);
    // Loads the tournament into the context as the main window does.
    void rendreCourant(long long idTournoi);
};

}  // namespace bolidor::test
