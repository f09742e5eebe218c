#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace bolidor {

class BaseDeDonnees;
class Invites;

// One action statement prepared once and run for many rows (a ranking writes a thousand totals). A
// failed run is reported as "Requête non passée", like PasserRequete, and the next row goes on.
class RequetePreparee {
  public:
    RequetePreparee(const BaseDeDonnees& base, Invites& invites, QString sql);

    // False when the statement did not run (already reported).
    bool passer(const QVariantList& valeurs);

  private:
    void signaler(const QVariantList& valeurs);

    Invites& invites_;
    QString sql_;
    QSqlQuery requete_;
    bool preparee_ = false;
};

}  // namespace bolidor
