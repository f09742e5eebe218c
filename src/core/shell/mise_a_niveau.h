#pragma once

#include <QString>

namespace bolidor {

class BaseDeDonnees;
class Invites;

// Copies the database file beside itself under a dated name before it is changed; returns the copy's
// path, or "" when the copy failed (erreur tells why).
QString SauvegarderBase(const BaseDeDonnees& base, QString* erreur);

// Brings a database at version 1.1 or 1.2 to 1.3 and stamps the version; a failing statement is
// reported and the upgrade goes on. Returns the version reached.
double MiseANiveauBase(const BaseDeDonnees& base, Invites& invites, double versionBase);

// Schema version of the 'BASE' row as single precision; ok false when the row or table is missing.
double LireVersionBase(const BaseDeDonnees& base, bool* ok, QString* erreur, QString* numero);

}  // namespace bolidor
