#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace bolidor {

class BaseDeDonnees;

// Notes every statement the connection runs while it lives (each text once, in the order first
// run), so that their query plans can be read afterwards: how the benchmarks check that the
// tournament day reads through indexes.
class ObservateurRequetes {
  public:
    explicit ObservateurRequetes(const BaseDeDonnees& base);
    ~ObservateurRequetes();
    ObservateurRequetes(const ObservateurRequetes&) = delete;
    ObservateurRequetes& operator=(const ObservateurRequetes&) = delete;

    const QStringList& requetes() const { return requetes_; }
    void noter(const QString& sql);

  private:
    const BaseDeDonnees& base_;
    QStringList requetes_;
    QSet<QString> vues_;
};

// The lines of the statement's query plan ("SEARCH Course USING INDEX ... (IDCourse=?)"); nothing for a
// statement that is not a query or does not prepare.
QStringList PlanDeRequete(const BaseDeDonnees& base, const QString& sql);

// The tables among those listed that the statement's query plan reads row by row, whole (a SCAN,
// with or without a covering index), rather than searching through an index. Aliases count as
// their table. "" statements and statements that are not queries give nothing.
QStringList TablesParcourues(const BaseDeDonnees& base, const QString& sql, const QStringList& tables);

// For each noted statement that reads one of the tables whole: the statement and the tables.
QStringList RequetesQuiParcourent(const BaseDeDonnees& base, const QStringList& requetes,
                                  const QStringList& tables);

}  // namespace bolidor
