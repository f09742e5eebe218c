#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace bolidor {

class BaseDeDonnees;

// The current tournament's rules as stored in its row; read through the decoders below.
struct ConfigTournoi {
    QString Nom;
    QString Annee;
    QString Type;       // "Open", "Championnat", the other kind's name, or the raw letter
    QString TypeAutre;  // championship letter A or B; empty otherwise
    QString Tables;
    QString Coequipier;
    QString NbCircuits;
    QString ClassementAnnexe;
    QString ClassementAutre;
    QString Notation;
    QString PointPilote;
    QString PointEcurie;
    short Pactole = 0;
    QString Essais;
    short NbTables = 0;  // set when the tables of a race are counted
};

// Reads the tournament's row; false when there is no such row.
bool ChargerConfigTournoi(const BaseDeDonnees& base, long long idTournoi, ConfigTournoi* config);

// Display prefix of a kind ("Open de ", "Championnat de ", "<autre> ") as the lists show it.
QString PrefixeType(const QString& type, const QString& typeAutre);

// ---- Decoders of the coded columns ----

// Team size: 0 for a variable size ("V"), else the leading number of Coequipier.
int TailleEcurie(const QString& coequipier);
bool EcurieVariable(const QString& coequipier);
// Rule D: team-mates are never seated at one table.
bool RegleCoequipierSepare(const QString& coequipier);
bool RegleCoequipierMemeTable(const QString& coequipier);

// Pilots per table: the leading number (the minimum of the min/max form) and the maximum (0 if none).
int JoueursParTable(const QString& tables);
int JoueursParTableMax(const QString& tables);
bool TablesMinMax(const QString& tables);

// Race scale letter C, T, N, M or V.
QChar LettreBareme(const QString& notation);
// The twelve personalised values (V form), as typed (empty texts when missing).
QStringList PointsPersonnalises(const QString& notation);
// Points of each place 1..12 for the scale, before any table factor; 0 past the scale.
std::array<double, 12> BaremePlaces(const QString& notation);
// True for the scales multiplied by the number of tables times 10 (T and M).
bool BaremeParTables(const QString& notation);
bool BonusPole(const QString& notation);
bool BonusToursEnTete(const QString& notation);

// Pilot and team points: the number offered at registration, or none for the championship form.
bool PointsChampionnat(const QString& points);
// The offer: "" when the value starts with C, else the number's text.
QString OffrePoints(const QString& points);
// The five championship values, as typed.
QStringList ValeursChampionnat(const QString& points);
// Team points kept per pilot (flag P at the end).
bool PointsEcuriePersonnels(const QString& pointEcurie);

// Trials.
bool EssaisChronometres(const QString& essais);
int NombreSeances(const QString& essais);
QChar LettrePointsEssais(const QString& essais);  // A, D or P
bool PointsEssaisDegrades(const QString& essais);
// Step of the personalised trial points (P form).
QString PasPointsEssais(const QString& essais);
bool BonusCumulEssais(const QString& essais);
// Order rule letter (T, S, C for timed; I, M, O, Z, E for untimed) and its number (prorata, auction).
QChar LettreOrdreEssais(const QString& essais);
QString NombreOrdreEssais(const QString& essais);

// Annex rankings.
bool ClassementFeminin(const QString& annexe);
bool ClassementJeune(const QString& annexe);
bool ClassementAutreAnnexe(const QString& annexe);

}  // namespace bolidor
