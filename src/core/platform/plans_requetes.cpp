/*
 * Records each distinct statement text run on a connection while an ObservateurRequetes lives,
 * through an SQLite trace callback, then reads query plans back with EXPLAIN QUERY PLAN.
 * TablesParcourues keeps the SCAN lines of a plan and matches the scanned name against the listed
 * tables and the aliases found in the statement text. RequetesQuiParcourent applies that to a list
 * of statements and gives one line per statement that scans a listed table. When the base gives no
 * native handle, nothing is traced and every plan is empty.
 */
#include "core/platform/plans_requetes.h"

#include <sqlite3.h>

#include <QRegularExpression>

#include "core/platform/base_de_donnees.h"

namespace bolidor {

namespace {

// Registered for SQLITE_TRACE_STMT only, with the observer as contexte. sqlite3_sql gives the text
// as prepared, with its placeholders, so one statement run for many rows is noted once. The trace
// API expects 0 back.
int tracer(unsigned type, void* contexte, void* instruction, void*) {
    if (type == SQLITE_TRACE_STMT) {
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(instruction));
        if (sql != nullptr) {
            static_cast<ObservateurRequetes*>(contexte)->noter(QString::fromUtf8(sql));
        }
    }
    return 0;
}

bool estRequete(const QString& sql) {
    static const QRegularExpression debut(QStringLiteral("^\\s*(SELECT|INSERT|UPDATE|DELETE|WITH)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return debut.match(sql).hasMatch();
}

// The name each listed table goes by in the statement: itself and its aliases ("Circuit c").
QStringList nomsDe(const QString& sql, const QString& table) {
    static const QStringList motsCles = {
        QStringLiteral("WHERE"),  QStringLiteral("JOIN"),  QStringLiteral("INNER"),
        QStringLiteral("LEFT"),   QStringLiteral("CROSS"), QStringLiteral("ON"),
        QStringLiteral("ORDER"),  QStringLiteral("GROUP"), QStringLiteral("SET"),
        QStringLiteral("VALUES"), QStringLiteral("USING"), QStringLiteral("LIMIT"),
        QStringLiteral("UNION"),  QStringLiteral("AND"),   QStringLiteral("HAVING"),
        QStringLiteral("NATURAL")};
    QStringList noms{table};
    // Captures the word after each standalone occurrence of the table name, optionally after AS;
    // "IDCourse" holds no match for Course because \b needs a boundary. Example: "FROM Circuit c
    // JOIN Course ON …" gives {Circuit, c} for Circuit, and {Course} for Course once "ON" is
    // rejected as a keyword.
    const QRegularExpression alias(QStringLiteral("\\b%1\\s+(?:AS\\s+)?([A-Za-z_]\\w*)").arg(table),
                                   QRegularExpression::CaseInsensitiveOption);
    auto it = alias.globalMatch(sql);
    while (it.hasNext()) {
        const QString nom = it.next().captured(1);
        if (!motsCles.contains(nom, Qt::CaseInsensitive)) {
            noms.append(nom);
        }
    }
    return noms;
}

}  // namespace

// The trace points at this object until the destructor runs, which is why copying is deleted.
ObservateurRequetes::ObservateurRequetes(const BaseDeDonnees& base) : base_(base) {
    if (sqlite3* h = base_.poignee()) {
        sqlite3_trace_v2(h, SQLITE_TRACE_STMT, &tracer, this);
    }
}

ObservateurRequetes::~ObservateurRequetes() {
    // A mask of 0 removes the callback, so the connection never calls into a destroyed observer.
    if (sqlite3* h = base_.poignee()) {
        sqlite3_trace_v2(h, 0, nullptr, nullptr);
    }
}

void ObservateurRequetes::noter(const QString& sql) {
    // vues_ answers "already seen" quickly; requetes_ keeps the order of first run.
    if (!vues_.contains(sql)) {
        vues_.insert(sql);
        requetes_.append(sql);
    }
}

QStringList PlanDeRequete(const BaseDeDonnees& base, const QString& sql) {
    sqlite3* h = base.poignee();
    if (h == nullptr || !estRequete(sql)) {
        return {};
    }
    // Parameters left unbound read as NULL: the plan does not depend on them.
    const QByteArray texte = (QStringLiteral("EXPLAIN QUERY PLAN ") + sql).toUtf8();
    sqlite3_stmt* plan = nullptr;
    QStringList details;
    // Column 3 of each plan row is its detail text. A statement that does not prepare leaves plan
    // null and details empty, and finalizing null is harmless.
    if (sqlite3_prepare_v2(h, texte.constData(), static_cast<int>(texte.size()), &plan, nullptr) ==
        SQLITE_OK) {
        while (sqlite3_step(plan) == SQLITE_ROW) {
            details.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3))));
        }
    }
    sqlite3_finalize(plan);
    return details;
}

QStringList TablesParcourues(const BaseDeDonnees& base, const QString& sql, const QStringList& tables) {
    QStringList parcourues;
    for (const QString& detail : PlanDeRequete(base, sql)) {
        // "SCAN Course", "SCAN c USING COVERING INDEX ..."; a SEARCH reads through an index.
        static const QRegularExpression scan(QStringLiteral("^SCAN (\\w+)"));
        // The captured word is a table or alias. Each listed table is added at most once, however
        // many SCAN lines name it. Example: "SCAN c" in "FROM Circuit c" with tables {Circuit}
        // gives Circuit.
        const QRegularExpressionMatch m = scan.match(detail);
        if (!m.hasMatch()) {
            continue;
        }
        for (const QString& table : tables) {
            if (!parcourues.contains(table) &&
                nomsDe(sql, table).contains(m.captured(1), Qt::CaseInsensitive)) {
                parcourues.append(table);
            }
        }
    }
    return parcourues;
}

QStringList RequetesQuiParcourent(const BaseDeDonnees& base, const QStringList& requetes,
                                  const QStringList& tables) {
    QStringList fautes;
    for (const QString& sql : requetes) {
        const QStringList parcourues = TablesParcourues(base, sql, tables);
        if (!parcourues.isEmpty()) {
            // Each entry reads "Course, Circuit : SELECT …", the statement's whitespace collapsed
            // by simplified().
            fautes.append(parcourues.join(QStringLiteral(", ")) + QStringLiteral(" : ") + sql.simplified());
        }
    }
    return fautes;
}

}  // namespace bolidor
