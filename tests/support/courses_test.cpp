/*
 * Writes race rows, trial sessions and trial results from plain structs, and loads a tournament
 * into the context. Rows go through executer, so a row the database refuses fails the test.
 */
#include "support/courses_test.h"

#include "core/shell/menus.h"

namespace bolidor::test {

// Any negative total is replaced by the sum of the seven wear values. For example, usures {1, 2,
// 0, 0, 0, 0, 3} stores Total 6.
void CoursesTest::course(const LigneCourse& l) {
    int somme = 0;
    for (int u : l.usures) {
        somme += u;
    }
    executer(QStringLiteral(
                 "INSERT INTO Course (IDCourse, IDPilote, IDEcurie, TableCourse, OrdreTable, Classement, "
                 "Abandon, TypePneu, Pneu, Frein, Conso, Carro, Moteur, TdR, Stand, Total, NbTourEnTete, "
                 "Points, PointsEssais, PointsEssaisCumul) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {l.circuit,     l.numero,    l.ecurie,       l.table,
              l.grille,      l.place,     l.abandon,      l.pneu,
              l.usures[0],   l.usures[1], l.usures[2],    l.usures[3],
              l.usures[4],   l.usures[5], l.usures[6],    l.total < 0 ? somme : l.total,
              l.toursEnTete, l.points,    l.pointsEssais, l.pointsEssaisCumul});
}

long long CoursesTest::seance(long long circuit, int numero, const QString& meteo) {
    return base.inserer(QStringLiteral("INSERT INTO Essais (IDCircuit, Seance, Meteo) VALUES (?, ?, ?)"),
                        {circuit, numero, meteo});
}

// Total is computed as coups plus penalites, as a double. For example, 20 and 2 store 22.
void CoursesTest::essai(long long idEssais, long long circuit, long long idTournoi, const LigneEssai& e) {
    executer(QStringLiteral(
                 "INSERT INTO EssaisPilote (IDPilote, IDEssais, IDCourse, IDTournoi, Temps, Coups, "
                 "Pneus, Penalites, Erreurs, Total, Classement) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {e.numero, idEssais, circuit, idTournoi, e.temps, e.coups, e.pneus, e.penalites, e.erreurs,
              static_cast<double>(e.coups + e.penalites), e.classement});
}

// The key is set before the load, which receives only the context.
void CoursesTest::rendreCourant(long long idTournoi) {
    contexte.IDTournoiCourant = idTournoi;
    ASSERT_TRUE(ChargerTournoiCourant(contexte));
}

}  // namespace bolidor::test
