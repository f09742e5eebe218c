#pragma once

#include <QString>

namespace bolidor {

class BaseDeDonnees;

// Distinct pilots of the tournament with at least one trial result on the circuit, all sessions.
int CompterPilotesEssais(const BaseDeDonnees& base, long long idCircuit, long long idTournoi);

// Tables proposed for nbPilotes from the pilots-per-table setting (its leading number): the quotient
// rounded half to even, at least 1 when someone drove. A setting without a positive number counts 1.
int ProposerNbTables(int nbPilotes, const QString& tables);

// Tables of the circuit's last seating; 0 when it was never seated.
int NbTablesCircuit(const BaseDeDonnees& base, long long idCircuit);

// Seats per table: the pilots divided by the tables, rounded up; 0 without tables.
int PilotesParTable(int nbPilotes, int nbTables);

// Why a typed number of tables cannot be used for nbPilotes, or "" when it can.
QString RefusNbTables(const QString& saisie, int nbPilotes);

}  // namespace bolidor
