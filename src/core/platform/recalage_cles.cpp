/*
 * Keeps the keys the base hands to new rows in step with the rows already present, and reserves
 * keys before rows are inserted. On the server, keys come from PostgreSQL sequences found through
 * pg_get_serial_sequence; on the file, recalibration does nothing and reserved keys count up from
 * the current maximum.
 */
#include "core/platform/recalage_cles.h"

#include <QSqlQuery>

#include "core/platform/base_de_donnees.h"

namespace bolidor {

QString IdentifiantSql(const QString& nom) {
    QString echappe = nom;
    // Each embedded double quote is doubled so the name stays one identifier: a"b becomes "a""b".
    echappe.replace(u'"', QStringLiteral("\"\""));
    return u'"' + echappe + u'"';
}

QStringList ColonnesNumerotees(const BaseDeDonnees& base, const QString& table) {
    QStringList colonnes;
    if (!base.estServeur()) {
        return colonnes;
    }
    // Identity columns and columns whose default calls nextval are those backed by a sequence;
    // current_schema() limits the lookup to the schema the connection's search_path selects, and
    // table_name is compared as stored.
    QSqlQuery q = base.executer(
        QStringLiteral(
            "SELECT column_name FROM information_schema.columns WHERE table_schema = current_schema() "
            "AND table_name = ? AND (is_identity = 'YES' OR column_default LIKE 'nextval(%')"),
        {table});
    while (q.next()) {
        colonnes << q.value(0).toString();
    }
    return colonnes;
}

bool RecalerCles(const BaseDeDonnees& base, const QString& table, const QString& colonne, QSqlError* erreur) {
    if (!base.estServeur()) {
        return true;
    }
    // pg_get_serial_sequence reads its first argument as SQL (quoted, so that the case is kept) and
    // its second as a bare column name. The maximum is read only when the column has a sequence.
    const QString sql =
        QStringLiteral(
            "SELECT setval(CAST(s AS regclass), COALESCE((SELECT max(%1) FROM %2), 0) + 1, false) "
            "FROM (SELECT pg_get_serial_sequence(?, ?) AS s) AS sequence_cle WHERE s IS NOT NULL")
            .arg(IdentifiantSql(colonne), IdentifiantSql(table));
    // setval with false makes the next nextval return the value itself. Example: max 41 gives
    // setval(…, 42, false), so the next key is 42; an empty table gives 1. A column without a
    // sequence yields no row, so nothing is set.
    return base.essayer(sql, {IdentifiantSql(table), colonne}, erreur);
}

QList<qint64> ReserverCles(const BaseDeDonnees& base, const QString& table, const QString& colonne,
                           int nombre) {
    QList<qint64> cles;
    if (nombre <= 0) {
        return cles;
    }
    if (base.estServeur()) {
        // The names as the server folds them: the schema writes them unquoted.
        QSqlQuery q =
            base.executer(QStringLiteral("SELECT nextval(CAST(pg_get_serial_sequence(?, ?) AS regclass)) "
                                         "FROM generate_series(1, ?)"),
                          {table.toLower(), colonne.toLower(), nombre});
        while (q.next()) {
            cles.append(q.value(0).toLongLong());
        }
        // A short result, such as a failed statement, gives an empty list rather than part of the
        // keys.
        return cles.size() == nombre ? cles : QList<qint64>();
    }
    QSqlQuery q = base.executer(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(colonne, table));
    if (!q.next()) {
        return cles;
    }
    // Example: max 41 and nombre 3 give 42, 43, 44; an empty table starts at 1.
    const qint64 plusGrande = q.value(0).toLongLong();
    for (qint64 i = 1; i <= nombre; ++i) {
        cles.append(plusGrande + i);
    }
    return cles;
}

}  // namespace bolidor
