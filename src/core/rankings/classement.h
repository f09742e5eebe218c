#pragma once

#include <QString>
#include <unordered_map>
#include <vector>

namespace bolidor {

class BaseDeDonnees;
class Invites;
struct Contexte;

// The four rankings the Classement menu offers.
enum class GenreClassement { Course, Final, Ecurie, Essais };

// The ranking the current choices of the menu ask for.
GenreClassement GenreDuClassement(const Contexte& contexte);

// ---- Totals of one pilot or team, from the sums of their race rows ----
// The trial parts that count depend on the trial points mode (A, D or P) and on the cumulative bonus
// (B) of the Essais setting.

// A race or final total: race points, plus the trial points under modes A and D, plus the bonus.
double TotalPilote(double points, double pointsEssais, double pointsEssaisCumul, const QString& essais);
// A trial ranking total: the trial points under mode D only, plus the bonus.
double TotalEssais(double pointsEssais, double pointsEssaisCumul, const QString& essais);
// A team total: race points, the trial points (as they stand under A, rounded under D), the rounded
// bonus.
double TotalEcurie(double points, double pointsEssais, double pointsEssaisCumul, const QString& essais);

// One line of a ranking list, in the ranking's order.
struct LigneClassement {
    int position = 0;
    long long id = 0;  // IDPseudo of a pilot, IDEcurie of a team
    QString nom;       // pseudonym or team name
    QString ecurie;    // the pilot's team, "" without one
    double points = 0;
    long long numero = 0;  // the pilot's number
    long long teteDeSerie = 0;
    QString classementsAnnexes;

    // The key of the list view's item: "P" + IDPseudo or "E" + IDEcurie.
    QString cle(bool ecurie) const;
};

// The ranking a desk shows and prints.
struct ClassementDuPoste {
    bool calcule = false;  // false: it could not be computed (already told); no lines then
    std::vector<LigneClassement> lignes;
};

// The ranking the menu's current choices ask for, as this desk shows and prints it: the totals summed
// from the race rows in memory, in the lists' order. With the file they are also stored, in one
// transaction, into Inscription.Points (and, for the team ranking, Ecurie.Points): every registration
// starts from 0, and so does every team of the tournament's registrations and race rows at a team
// ranking; a failed statement is reported as "Requête non passée" and the others go on. On a server
// nothing is written and no row is locked: several desks share the base, and one desk's ranking must
// never change what another shows or prints.
ClassementDuPoste CalculerClassement(Contexte& contexte);

// CalculerClassement without its lines: false when the ranking could not be computed (or, with the
// file, its totals not kept).
bool Classement(Contexte& contexte);

// The numbered pilots of the tournament, best total first, with or without a team, as the file's
// stored totals give them.
std::vector<LigneClassement> ClassementPilotes(const BaseDeDonnees& base, long long idTournoi);
// The teams of the tournament's numbered pilots, best total first, by the file's stored totals.
std::vector<LigneClassement> ClassementEcuries(const BaseDeDonnees& base, long long idTournoi);

// The totals a ranking of the genre gives, as Classement writes them, without writing anything: by pilot
// number (IDInscription), or by IDEcurie for the team ranking; idCircuit: the race of a race ranking.
// Pilots and teams without race rows are absent.
std::unordered_map<long long, double> TotauxClassement(const BaseDeDonnees& base, long long idTournoi,
                                                       GenreClassement genre, const QString& essais,
                                                       long long idCircuit = 0);

// The ranking that Classement then ClassementPilotes or ClassementEcuries give for the genre (idCircuit:
// the race of a race ranking), computed in memory: nothing is written, the stored totals are neither
// read nor changed. For the results pages, which read through a read-only connection while the desk
// may be showing another ranking.
std::vector<LigneClassement> ClassementCalcule(const BaseDeDonnees& base, long long idTournoi,
                                               GenreClassement genre, long long idCircuit = 0);

// A total as lists and documents show it: the nearest integer, a half to the even neighbour.
QString TexteTotal(double points);

}  // namespace bolidor
