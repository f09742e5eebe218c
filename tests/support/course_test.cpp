/*
 * Builds on BaseTest a tournament with one circuit, "Monaco", made current in the context. It adds
 * helpers that write trial sessions and results and read columns of race and registration rows.
 * SetUp runs BaseTest::SetUp first because every builder here needs the opened base. Race rows are
 * found by the circuit key, which Course.IDCourse holds, and the pilot's number, which
 * Course.IDPilote holds.
 */
#include "support/course_test.h"

#include "core/config/config_tournoi.h"

namespace bolidor::test {

void CourseTest::SetUp() {
    BaseTest::SetUp();
    idTournoi = tournoi();
    idCircuit = circuit(idTournoi, QStringLiteral("Monaco"), 1);
    contexte.IDTournoiCourant = idTournoi;
    contexte.IDCircuitCourant = QString::number(idCircuit);
    // The context's tournament record is read back from the row just inserted, so it matches the
    // database.
    ASSERT_TRUE(ChargerConfigTournoi(base, idTournoi, &contexte.TournoiCourant));
}

// Reloading the configuration would overwrite NbTables and Tables, which fixerTables sets only in
// memory. They are saved first and put back after the reload.
void CourseTest::regler(const QString& coequipier, const QString& notation, const QString& essais,
                        int pactole) {
    executer(QStringLiteral("UPDATE Tournoi SET Coequipier = ?, Notation = ?, Essais = ?, Pactole = ? "
                            "WHERE IDTournoi = ?"),
             {coequipier, notation, essais, pactole, idTournoi});
    const short nbTables = contexte.TournoiCourant.NbTables;
    const QString tables = contexte.TournoiCourant.Tables;
    ASSERT_TRUE(ChargerConfigTournoi(base, idTournoi, &contexte.TournoiCourant));
    contexte.TournoiCourant.NbTables = nbTables;
    contexte.TournoiCourant.Tables = tables;
}

long long CourseTest::seance(int numero) {
    return base.inserer(QStringLiteral("INSERT INTO Essais (IDCircuit, Seance) VALUES (?, ?)"),
                        {idCircuit, numero});
}

// Temps is derived from the three parts: 1 minute, 23 seconds and 4 gives 6000 + 2300 + 4 = 8304.
// Coups is fixed at 20 and Classement at 0.
void CourseTest::essai(long long idEssais, long long numero, double total, double points, int minutes,
                       int secondes, int dixiemes) {
    executer(QStringLiteral("INSERT INTO EssaisPilote (IDPilote, IDEssais, IDCourse, IDTournoi, Minutes, "
                            "Secondes, Dixiemes, Temps, Coups, Pneus, Penalites, Erreurs, Total, Classement, "
                            "Points) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 20, 'D', 0, 0, ?, 0, ?)"),
             {numero, idEssais, idCircuit, idTournoi, minutes, secondes, dixiemes,
              minutes * 6000 + secondes * 100 + dixiemes, total, points});
}

// All pilots share one session, number 1. For example, n = 3 with ecuries {7} gives number 1 team
// 7 and numbers 2 and 3 no team. The totals are 1, 2 and 3.
void CourseTest::pilotesEssais(int n, const std::vector<long long>& ecuries) {
    const long long s = seance(1);
    for (int k = 1; k <= n; ++k) {
        const long long e =
            static_cast<size_t>(k) <= ecuries.size() ? ecuries[static_cast<size_t>(k - 1)] : 0;
        piloteInscrit(idTournoi, QStringLiteral("Pilote%1").arg(k), k, e);
        essai(s, k, k);
    }
}

// Only the in-memory record changes. regler keeps these two values across its reload.
void CourseTest::fixerTables(int nbTables, int siegesParTable) {
    contexte.TournoiCourant.NbTables = static_cast<short>(nbTables);
    contexte.TournoiCourant.Tables = QString::number(siegesParTable);
}

// idPilote holds the number k, matching Course.IDPilote. No database access is made, so the method
// can be static.
SaisieTable CourseTest::ArriveesDansLOrdre(int n) {
    SaisieTable t;
    t.table = 1;
    for (int k = 1; k <= n; ++k) {
        SaisieSiege s;
        s.idPilote = k;
        s.ordre = k;
        s.classement = QString::number(k);
        t.sieges.push_back(s);
    }
    return t;
}

// The column name is pasted into the SQL text, while both keys are bound as values.
QVariant CourseTest::colonneCourse(long long numero, const QString& colonne) {
    return valeur(QStringLiteral("SELECT ") + colonne +
                      QStringLiteral(" FROM Course WHERE IDCourse = ? AND IDPilote = ?"),
                  {idCircuit, numero});
}

QVariant CourseTest::colonneInscription(long long numero, const QString& colonne) {
    return valeur(QStringLiteral("SELECT ") + colonne +
                      QStringLiteral(" FROM Inscription WHERE IDInscription = ? AND IDTournoi = ?"),
                  {numero, idTournoi});
}

}  // namespace bolidor::test
