#pragma once

#include <QString>
#include <vector>

#include "core/rankings/classement.h"

namespace bolidor {

class BaseDeDonnees;
class Invites;
struct Contexte;
struct SaisieTable;
struct TableauVersion;
struct VersionHistorique;

// ---- When the final ranking was printed ----
// Kept per tournament in a Parametre row (ParCode 'CLASSEMENT_IMPRIME', ParNum the tournament, ParInfoT
// the moment, local ISO time like the rows' Moment).

// Notes that the final or team ranking of the tournament was printed or exported now, in a small
// transaction of its own. False when it could not be noted (already reported).
bool NoterImpressionClassement(const BaseDeDonnees& base, Invites& invites, long long idTournoi);
// After a document of the ranking the menu chose: noted when it is the final or the team ranking
// (a failure is reported and the print stays done).
void NoterImpressionDuClassement(const Contexte& contexte);
// The last moment it was; "" when never.
QString MomentImpressionClassement(const BaseDeDonnees& base, long long idTournoi);

// ---- Whether a save of a race table is a correction ----

// Why saving a table changes results that were already built on: a later race (in the circuits'
// order) has saved sheets, or the final ranking was printed since the table was last saved.
struct RaisonCorrection {
    bool courseSuivante = false;
    bool imprimeDepuis = false;
    bool aDemander() const { return courseSuivante || imprimeDepuis; }
};
// A few indexed look-ups; nothing is computed when it does not hold.
RaisonCorrection RaisonDeCorrection(const BaseDeDonnees& base, long long idTournoi, long long idCircuit,
                                    int table);
// The same for a change of the trial points carried into a seated race: a later race has saved sheets,
// or the final ranking was printed since the race was last seated.
RaisonCorrection RaisonDeCorrectionEssais(const BaseDeDonnees& base, long long idTournoi,
                                          long long idCircuit);

// ---- What it changes in the final and team rankings ----

// The final and team rankings as the ranking window shows them now (computed, nothing written).
struct ClassementsFinals {
    std::vector<LigneClassement> pilotes;
    std::vector<LigneClassement> ecuries;
};
ClassementsFinals LireClassementsFinals(const BaseDeDonnees& base, long long idTournoi);

// A pilot or team whose place or shown total moves.
struct ChangementClassement {
    bool ecurie = false;
    QString nom;
    int placeAvant = 0;  // 0: not in that list
    int placeApres = 0;
    double pointsAvant = 0;
    double pointsApres = 0;
};
// The pilots, then the teams, whose place or rounded total differs: in each ranking those whose total
// moved first, then those that only changed places, each group by its new place.
std::vector<ChangementClassement> ChangementsClassements(const ClassementsFinals& avant,
                                                         const ClassementsFinals& apres);

// "1er", "2e"; "—" for no place.
QString TextePlace(int place);
// "3e → 1er", or "2e" when the place stays; the same for the points: "6 → 10", or "10".
QString TextePlaces(const ChangementClassement& c);
QString TextePoints(const ChangementClassement& c);
// "Classement final : Pilote2 3e → 1er (6 → 10 pts), … ; Classement des écuries : Rouge 2e (10 → 6
// pts)"; "" when nothing moves.
QString TexteChangements(const std::vector<ChangementClassement>& changements);

// What saving the entries would do to the rankings, worked out without keeping anything: only when the
// save is a correction, the entries' points are written in a transaction that is rolled back once the
// rankings after them are read. Entries the save would refuse, or a validated race, leave the raison
// empty. Not to be called inside another operation's transaction.
struct EffetCorrection {
    RaisonCorrection raison;
    bool calcule = false;  // false: nothing computed (not a correction), or a statement failed
    std::vector<ChangementClassement> changements;
};
EffetCorrection ApercuCorrection(const Contexte& contexte, const SaisieTable& saisie);

// Used inside a table save's transaction, before its first write: when the save is a correction, reads
// the rankings before it; enregistrer(), after the writes, records what moved as a "Correction" event
// of the table (the list in Resume, each change in Apres). Nothing is recorded when nothing moved.
class SuiviCorrection {
  public:
    SuiviCorrection(const Contexte& contexte, int table);
    // The same for a change of the race that is a correction when `correction` holds (table 0: the
    // whole race, as a change of its trial points).
    SuiviCorrection(const BaseDeDonnees& base, long long idTournoi, long long idCircuit, int table,
                    bool correction);
    // False when the event could not be recorded (already reported).
    bool enregistrer(Invites& invites, const QString& motif = QString()) const;

  private:
    const BaseDeDonnees& base_;
    long long idTournoi_;
    long long idCircuit_;
    int table_;
    bool correction_ = false;
    ClassementsFinals avant_;
};

// A "Correction" event as the history dialog shows it: one line per pilot or team that moved.
TableauVersion TableauDeCorrection(const VersionHistorique& version);

}  // namespace bolidor
