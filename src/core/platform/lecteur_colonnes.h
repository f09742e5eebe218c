#pragma once

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

namespace bolidor {

// Reads the current row of a result set by column name, as LireTexte and LireNombre do (Null gives ""
// or 0, text trimmed), with each position looked up once: on a result set of thousands of rows,
// building the record at every read costs more than the reads themselves.
class LecteurColonnes {
  public:
    explicit LecteurColonnes(const QSqlQuery& requete) : requete_(requete), record_(requete.record()) {}

    QVariant valeur(const QString& colonne) const;
    QString texte(const QString& colonne) const;
    double nombre(const QString& colonne) const;
    long long entier(const QString& colonne) const { return static_cast<long long>(nombre(colonne)); }

  private:
    int index(const QString& colonne) const;

    const QSqlQuery& requete_;
    QSqlRecord record_;
    mutable QHash<QString, int> index_;
};

}  // namespace bolidor
