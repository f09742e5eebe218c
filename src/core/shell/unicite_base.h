#pragma once

#include <QString>
#include <QStringList>

namespace bolidor {

class BaseDeDonnees;
class Invites;

// What the program assumes unique is kept unique by the base itself, on both engines, so that two
// desks writing at once cannot both pass the program's own checks: a pseudonym's key, one
// registration per pilot and tournament, a registration number per tournament, one race row per
// pilot and race, one trial result per pilot and session, a team name's key. Placeholder rows (a
// pilot not numbered yet, an empty key) stay outside the unique indexes.

// "CREATE UNIQUE INDEX IF NOT EXISTS …" for each of them: run after the schema of a new base.
QStringList InstructionsUnicite();

// True when a unique index is missing although the rows it covers hold no duplicate: the upgrade
// can add it.
bool UniciteAAjouter(const BaseDeDonnees& base);

// Adds each missing unique index whose rows hold no duplicate. An index whose rows do is left out,
// and no row is changed: the duplicates stay until the user mends them (see DoublonsDeLaBase).
// Runs inside the upgrade's transaction.
void AjouterUnicite(const BaseDeDonnees& base, Invites& invites);

// The same, silently, after a copy of another base's rows.
void AjouterUniciteSansDoublons(const BaseDeDonnees& base);

// The duplicates that keep a unique index out of the base, one French line each, naming them:
// "pseudo « Zorro » : Dupont Jean dans l'Open de PARIS 2003 ; Martin Luc". Empty when none.
QStringList DoublonsDeLaBase(const BaseDeDonnees& base);

// Tells the user the duplicates of the base, when there are some; nothing otherwise.
void SignalerDoublons(const BaseDeDonnees& base, Invites& invites);

// The message naming the duplicates (exposed for tests).
QString TexteDoublons(const QStringList& doublons);

}  // namespace bolidor
