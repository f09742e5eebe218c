/*
 * Guards the seating of a race against other desks seating it or saving its sheets at the same
 * time. The lock is taken, then the race's table count and saved sheets are read again and
 * compared with what was seen before the user was asked. Once seated, the race rows are marked
 * with a new version, this desk and the time. ReserverPlacement has to be the first step of the
 * transaction, so that its second reading sees any other desk's commit.
 */
#include "core/races/placement_postes.h"

#include <QDateTime>

#include "core/platform/base_de_donnees.h"
#include "core/platform/requete.h"
#include "core/races/nombre_tables.h"

namespace bolidor {

namespace {

// What verrouillerEtape is told for the seating of a race.
constexpr int kEtapePlacement = 5101;

// Sheets are compared position by position, on pilot and table only, so the same sheets listed in
// another order count as a change.
bool MemesFeuilles(const std::vector<FeuilleEnregistree>& a, const std::vector<FeuilleEnregistree>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].idPilote != b[i].idPilote || a[i].table != b[i].table) {
            return false;
        }
    }
    return true;
}

}  // namespace

void VerrouillerPlacement(const BaseDeDonnees& base, long long idCircuit) {
    base.verrouillerEtape(kEtapePlacement, idCircuit);
}

EtatPlacement LireEtatPlacement(const BaseDeDonnees& base, long long idCircuit, long long idTournoi) {
    return {NbTablesCircuit(base, idCircuit), FeuillesEnregistrees(base, idCircuit, idTournoi)};
}

bool ReserverPlacement(const BaseDeDonnees& base, long long idCircuit, long long idTournoi,
                       const EtatPlacement& vu) {
    VerrouillerPlacement(base, idCircuit);
    const EtatPlacement actuel = LireEtatPlacement(base, idCircuit, idTournoi);
    return actuel.nbTables == vu.nbTables && MemesFeuilles(actuel.feuilles, vu.feuilles);
}

// Every row of the race gets Version + 1, this desk's name and the current time in ISO form; false
// when the statement failed.
bool MarquerPlacement(const BaseDeDonnees& base, Invites& invites, long long idCircuit) {
    return PasserRequete(
        base, invites,
        QStringLiteral("UPDATE Course SET Version = Version + 1, Poste = ?, Moment = ? WHERE IDCourse = ?"),
        {base.poste(), QDateTime::currentDateTime().toString(Qt::ISODate), idCircuit});
}

}  // namespace bolidor
