#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <map>
#include <memory>

#include "core/platform/requete.h"

namespace bolidor {

class BaseDeDonnees;
class Invites;

// The statements of an import. Each is prepared the first time a line needs it and run again for the
// lines that follow, its failures judged and reported as those of any other statement. A statement
// that cannot be prepared runs the ordinary way each time, so that its failure is told as usual.
class RequetesImportation {
  public:
    RequetesImportation(const BaseDeDonnees& base, Invites& invites) : base_(base), invites_(invites) {}
    RequetesImportation(const RequetesImportation&) = delete;
    RequetesImportation& operator=(const RequetesImportation&) = delete;

    Invites& invites() const { return invites_; }
    const BaseDeDonnees& base() const { return base_; }

    // The first colonnes values of a look-up's first row; empty when there is none or it failed.
    QVariantList premiereLigne(const QString& sql, const QVariantList& valeurs, int colonnes = 1);
    // First column of the first row; invalid QVariant when there is none.
    QVariant valeur(const QString& sql, const QVariantList& valeurs) {
        return premiereLigne(sql, valeurs).value(0);
    }
    bool existe(const QString& sql, const QVariantList& valeurs) {
        return !premiereLigne(sql, valeurs).isEmpty();
    }
    // An action statement, a failure reported under "Requête non passée"; whether it ran.
    bool passer(const QString& sql, const QVariantList& valeurs);
    // An INSERT, reported the same way; the new row's key, or 0 when it failed.
    qint64 inserer(const QString& sql, const QVariantList& valeurs);

  private:
    QSqlQuery* lecture(const QString& sql);
    RequetePreparee* action(const QString& sql);

    const BaseDeDonnees& base_;
    Invites& invites_;
    std::map<QString, std::unique_ptr<QSqlQuery>> lectures_;
    std::map<QString, std::unique_ptr<RequetePreparee>> actions_;
};

}  // namespace bolidor
