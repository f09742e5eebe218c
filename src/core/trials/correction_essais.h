#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "core/races/suivi_evenements.h"
#include "core/rankings/effet_correction.h"
#include "core/trials/resultat_essai.h"

namespace bolidor {

class BaseDeDonnees;
class Invites;

// Stores the session's ranking (ranks and trial points, as printing stores them) where it differs from
// the stored one; false when a statement failed (already reported).
bool ActualiserClassementSeance(const BaseDeDonnees& base, Invites& invites, const CleSeance& cle);

// Once a race is seated it rests on its circuit's trial results: the trial points it carries follow
// the sessions' rankings. A trial result changed, added or deleted afterwards is therefore a
// correction of that race, made in the trial change's own transaction.
class CorrectionEssais {
  public:
    // Inside the trial change's transaction, before its first write: when the circuit's race is seated,
    // waits for any desk changing the race, then reads its mark and, when results already built on rest
    // on it, the rankings before the change.
    CorrectionEssais(const BaseDeDonnees& base, Invites& invites, const CleSeance& cle);

    // The race is validated: the user was told, naming the race; the caller writes nothing.
    bool refusee() const { return refusee_; }
    // After the trial rows are written: the session ranked again, its points carried into the race,
    // and what moved kept in the race's history (the carry-over, and the rankings' list when results
    // built on moved). Nothing when the race is not seated. False when a statement failed.
    bool reporter(const QString& origine) const;

  private:
    const BaseDeDonnees& base_;
    Invites& invites_;
    CleSeance cle_;
    bool placee_ = false;
    bool refusee_ = false;
    std::optional<SuiviReportEssais> report_;
    std::optional<SuiviCorrection> correction_;
};

// For the question asked before a trial change: what it would move in the final and team rankings.
// Only when the circuit's race is seated and not validated and results built on rest on it (raison);
// ecrire makes the change of the trial rows as the save or the deletion would, and runs with the
// race's carry-over in a transaction that is rolled back. Not to be called inside another operation.
EffetCorrection ApercuCorrectionEssais(const BaseDeDonnees& base, Invites& invites, const CleSeance& cle,
                                       const std::function<bool()>& ecrire);

}  // namespace bolidor
