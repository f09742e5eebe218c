#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace bolidor {

class BaseDeDonnees;
class Invites;

// An action statement prepared once and run for many rows (seating a thousand pilots, saving a
// table). A failure is reported as PasserRequete reports it.
class RequetePreparee {
  public:
    RequetePreparee(const BaseDeDonnees& base, Invites& invites, QString sql);

    // Runs the statement with these values; false (after the message) when it failed.
    bool executer(const QVariantList& valeurs);
    // Rows changed by the last run.
    int lignesModifiees() const { return requete_.numRowsAffected(); }

  private:
    Invites& invites_;
    QString sql_;
    QSqlQuery requete_;
    bool preparee_ = false;
};

}  // namespace bolidor
