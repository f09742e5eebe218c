#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace bolidor {

class BaseDeDonnees;
class Invites;

// The rows a group of import lines writes, gathered while the lines are decided and then written
// together: the new rows of a table in a few statements of many rows each, the changes to known
// rows one statement each. A new row's key is provisional (negative) until the writing, which
// draws the real keys in one statement per table and puts them wherever the provisional one was.
//
// A statement of many rows that fails is written again row by row, so that each failure is
// reported as that of any other statement and charged to its line only (a row whose unique key is
// taken is the line's refusal, not a fault: see raisonRefus); a line one of whose
// essential rows failed is failed, as is every line that relied on a row it could not create.
class EcrituresImportation {
  public:
    EcrituresImportation(const BaseDeDonnees& base, Invites& invites) : base_(base), invites_(invites) {}

    // A provisional key for a new row of the table.
    qint64 nouvelleCle(const QString& table);

    // A new row of the line, which fails when the row cannot be written. Its key column, when it
    // has one, holds the provisional key; any value of a key column (ID…) below zero is one.
    void inserer(int ligne, const QString& table, const QStringList& colonnes, const QVariantList& valeurs);
    // A change to a row, run after the new rows; a whole number below zero among its values is a
    // provisional key. essentielle: the line fails when it does not run.
    void passer(int ligne, const QString& sql, const QVariantList& valeurs, bool essentielle);

    // Writes everything: the new rows table by table in the order given (a table after those its
    // rows refer to), then the changes in their order, the last table's new rows among them in the
    // order of their lines; false when the base lost the operation (it told the user).
    bool ecrire(const QStringList& ordreTables);
    bool ligneEchouee(int ligne) const { return lignesEchouees_.contains(ligne); }
    // Why a failed line failed when the base refused one of its rows as taken (a pseudonym, a team
    // or a number another desk wrote meanwhile): not reported as a failed statement, but said here.
    // Empty for any other failure.
    QString raisonRefus(int ligne) const { return raisons_.value(ligne); }
    // The key written for a provisional one (a real key is returned as it is).
    qint64 cleReelle(qint64 cle) const { return cle < 0 ? cles_.value(cle, 0) : cle; }

  private:
    struct Insertion {
        int ligne;
        QString table;
        QStringList colonnes;
        QVariantList valeurs;
    };
    struct Changement {
        int ligne;
        QString sql;
        QVariantList valeurs;
        bool essentielle;
    };

    void reserverCles();
    bool remplacerCles(QVariantList* valeurs) const;
    void insererLignes(const std::vector<const Insertion*>& rangees);
    std::vector<const Insertion*> rangeesDe(const QString& table) const;
    void passerChangement(const Changement& c);
    void insererGroupe(const std::vector<const Insertion*>& groupe);
    void insererUneAUne(const std::vector<const Insertion*>& groupe);
    bool preparerValeurs(const Insertion& i, QVariantList* valeurs) const;
    void echouer(const Insertion& i);
    void refuserDoublon(const Insertion& i);
    bool vivante() const;

    const BaseDeDonnees& base_;
    Invites& invites_;
    std::vector<Insertion> insertions_;
    std::vector<Changement> changements_;
    QHash<QString, QList<qint64>> provisoires_;  // table → its provisional keys, in order drawn
    QHash<qint64, qint64> cles_;                 // provisional → real
    QSet<qint64> clesEchouees_;
    QSet<int> lignesEchouees_;
    QHash<int, QString> raisons_;
    qint64 derniere_ = 0;
};

// Whether a column holds a key (its own or another table's).
bool EstColonneCle(const QString& colonne);

}  // namespace bolidor
