#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace bolidor {

class BaseDeDonnees;
class Invites;

// Runs one action statement. A failure is shown under the title "Requête non passée" with the
// statement (its values written in) before and after the error number and text; the caller goes on.
// Returns whether the statement ran, for the callers that must not go on after a failure.
// With doublon given, a statement refused because the row's unique key is taken (see EstDoublon) is
// not reported: *doublon turns true and the caller refuses in its own words.
bool PasserRequete(const BaseDeDonnees& base, Invites& invites, const QString& sql,
                   const QVariantList& valeurs = {}, bool* doublon = nullptr);

// The same for an INSERT: the new row's key, or 0 when the statement failed (and was reported).
qint64 PasserInsertion(const BaseDeDonnees& base, Invites& invites, const QString& sql,
                       const QVariantList& valeurs = {}, bool* doublon = nullptr);

// One action statement prepared once and run for many rows (a ranking writes a thousand totals). A
// failed run is reported as PasserRequete reports it, and the next row goes on.
class RequetePreparee {
  public:
    RequetePreparee(const BaseDeDonnees& base, Invites& invites, QString sql);

    // False when the statement could not be prepared; passer() then reports each run as failed.
    bool preparee() const { return preparee_; }
    // False when the statement did not run (already reported).
    bool passer(const QVariantList& valeurs);
    // The same for an INSERT: the new row's key, or 0 when the statement did not run (already reported).
    qint64 inserer(const QVariantList& valeurs);

  private:
    const BaseDeDonnees& base_;
    Invites& invites_;
    QString sql_;
    QSqlQuery requete_;
    bool preparee_ = false;
};

// The text of the "Requête non passée" message.
QString TexteRequeteNonPassee(const QString& sql, const QString& numero, const QString& description);

}  // namespace bolidor
