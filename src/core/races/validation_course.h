#pragma once

#include <QString>

namespace bolidor {

class BaseDeDonnees;
class Invites;

// Said when the reason of an unlocking is left empty.
inline const QString kRaisonDeverrouillageManquante =
    QStringLiteral("Donnez la raison du déverrouillage : elle est gardée dans l'historique.");

// A race the organiser has checked: its sheets and its seating are read-only until it is unlocked, and
// both the validation and the unlocking, with its reason, are kept in the race's history.
class ValidationCourse {
  public:
    ValidationCourse(const BaseDeDonnees& base, Invites& invites, long long idTournoi, long long idCircuit)
        : base_(base), invites_(invites), idTournoi_(idTournoi), idCircuit_(idCircuit) {}

    bool estValidee() const;
    // Marks the race as validated. False, the user told why, when it is not seated yet or another desk
    // validated it meanwhile, or when the user answers No to validating tables without a saved sheet;
    // nothing is written then.
    bool valider();
    // Unlocks the race; the reason is kept in the history. Refused when the reason is empty or the race
    // is no longer validated (another desk unlocked it).
    bool deverrouiller(const QString& motif);

  private:
    // Asks, No by default, when tables of the race have no saved sheet yet; true to go on.
    bool accepterTablesSansFeuille() const;
    // Inside the operation: waits for any desk changing the race, then reads its mark (the row locked
    // on a server until the commit).
    bool lireSousVerrou() const;
    bool marquer(bool validee, const QString& genre, const QString& motif);

    const BaseDeDonnees& base_;
    Invites& invites_;
    long long idTournoi_;
    long long idCircuit_;
};

// True when the race is validated, as stored now.
// Why the versions of the race's sheets cannot be saved again now (the race is validated); empty when
// they can.
QString RaisonRetablissementRefuse(const BaseDeDonnees& base, long long idCircuit);
bool CourseValidee(const BaseDeDonnees& base, long long idCircuit);

// The check of every change to a race's sheets or seating, made inside the change's transaction once the
// race's lock is taken: when the race is validated the user is told and true is returned; the caller
// then writes nothing.
bool RefuserCourseValidee(const BaseDeDonnees& base, Invites& invites, long long idCircuit);
// The same check for a change of a trial result of the race's circuit, whose message says what to do.
bool RefuserEssaisCourseValidee(const BaseDeDonnees& base, Invites& invites, long long idCircuit);

}  // namespace bolidor
