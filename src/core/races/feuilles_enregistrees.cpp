/*
 * Finds, counts and undoes the saved result sheets of a race. One condition, kResultat, decides
 * whether a Course row holds a sheet: its bare form defines the partial index, and a copy with
 * every column qualified by "Course." is handed to other statements and used here, so both
 * describe the same rows. FeuillesEnregistrees lists the sheets with their pseudos, and
 * TablesDesFeuilles then TexteTables turn them into a phrase naming the tables. RendreStocksCourse
 * adds what the rows spent back to the Inscription stocks by summing the rows themselves, so it
 * has to run before EffacerResultatsCourse, after which those sums are 0.
 */
#include "core/races/feuilles_enregistrees.h"

#include <QSqlQuery>
#include <algorithm>

#include "core/platform/base_de_donnees.h"
#include "core/platform/requete.h"

namespace bolidor {

namespace {

// A row whose columns still hold what the seating left has no sheet: anything else was saved. The
// index of saved rows is defined on it, and the statements name it with the table's name (which some
// of their joins need): the engines see the same condition and read through the index.
constexpr const char* kResultat =
    "(COALESCE(Classement, 0) <> 0 OR COALESCE(Abandon, '') <> '' "
    "OR COALESCE(TypePneu, '') <> '' OR COALESCE(Points, 0) <> 0 "
    "OR COALESCE(Total, 0) <> 0 OR COALESCE(Pneu, 0) <> 0 OR COALESCE(Frein, 0) <> 0 "
    "OR COALESCE(Conso, 0) <> 0 OR COALESCE(Carro, 0) <> 0 "
    "OR COALESCE(Moteur, 0) <> 0 OR COALESCE(TdR, 0) <> 0 OR COALESCE(Stand, 0) <> 0 "
    "OR COALESCE(NbTourEnTete, 0) <> 0 OR COALESCE(PPUtilise, 0) <> 0 "
    "OR COALESCE(PEUtilise, 0) <> 0)";

// Every column of the condition sits inside a COALESCE, so prefixing the opening text qualifies
// them all: "COALESCE(Classement, 0)" becomes "COALESCE(Course.Classement, 0)". The index keeps
// the bare form.
const QString kAvecResultat =
    QString::fromLatin1(kResultat).replace(QStringLiteral("COALESCE("), QStringLiteral("COALESCE(Course."));

}  // namespace

// A reference to the namespace-scope string, valid for the whole run.
const QString& ConditionFeuilleEnregistree() {
    return kAvecResultat;
}

// The text that follows "CREATE INDEX" or similar; the caller adds the statement's opening words.
QString IndexDesFeuilles() {
    return QStringLiteral("IdxCourseFeuille ON Course (IDCourse) WHERE ") + QLatin1String(kResultat);
}

std::vector<FeuilleEnregistree> FeuillesEnregistrees(const BaseDeDonnees& base, long long idCircuit,
                                                     long long idTournoi, long long idPilote) {
    // The LEFT JOINs keep a sheet even when its pilot has no Inscription in this tournament or no
    // Pilote row; its pseudo is then read from a null.
    QString sql =
        QStringLiteral(
            "SELECT Course.IDPilote, Course.TableCourse, Pilote.Pseudo FROM Course "
            "LEFT JOIN Inscription ON Inscription.IDInscription = Course.IDPilote "
            "AND Inscription.IDTournoi = ? LEFT JOIN Pilote ON Pilote.IDPseudo = Inscription.IDPseudo "
            "WHERE Course.IDCourse = ? AND ") +
        kAvecResultat;
    // Bound in placeholder order: the tournament's ? sits in the JOIN, before the race's ? in the
    // WHERE, then the optional pilot's.
    QVariantList valeurs{idTournoi, idCircuit};
    if (idPilote != 0) {
        sql += QStringLiteral(" AND Course.IDPilote = ?");
        valeurs << idPilote;
    }
    // IDPilote last keeps the order fixed when two rows share a table and grid position.
    sql += QStringLiteral(" ORDER BY Course.TableCourse, Course.OrdreTable, Course.IDPilote");
    QSqlQuery q = base.executer(sql, valeurs);
    std::vector<FeuilleEnregistree> feuilles;
    while (q.next()) {
        // Braces follow the fields idPilote, pseudo, table, which are columns 0, 2 and 1.
        feuilles.push_back({q.value(0).toLongLong(), TexteValeur(q.value(2)), q.value(1).toInt()});
    }
    return feuilles;
}

// Sheets at tables 3, 1 and 3 give {1, 3}.
std::vector<int> TablesDesFeuilles(const std::vector<FeuilleEnregistree>& feuilles) {
    std::vector<int> tables;
    for (const FeuilleEnregistree& f : feuilles) {
        tables.push_back(f.table);
    }
    std::sort(tables.begin(), tables.end());
    tables.erase(std::unique(tables.begin(), tables.end()), tables.end());
    return tables;
}

// {4} gives "table 4"; {2, 5} gives "tables 2 et 5", the last number being taken off before the
// others are joined with commas.
QString TexteTables(const std::vector<int>& tables) {
    if (tables.size() == 1) {
        return QStringLiteral("table %1").arg(tables.front());
    }
    QStringList nombres;
    for (const int t : tables) {
        nombres << QString::number(t);
    }
    const QString dernier = nombres.isEmpty() ? QString() : nombres.takeLast();
    return QStringLiteral("tables ") + nombres.join(QStringLiteral(", ")) + QStringLiteral(" et ") + dernier;
}

// One UPDATE: each correlated subquery adds to a stock the sum of a column over the pilot's rows
// of this race. Each subquery carries its own ?, so idCircuit is bound once per stock touched,
// then the tournament and the race of the IN subquery, then the optional pilot.
bool RendreStocksCourse(const BaseDeDonnees& base, Invites& invites, long long idCircuit, long long idTournoi,
                        bool avecPactole, long long idPilote) {
    // What a row spent, summed in case a pilot was ever given two rows of the race.
    const auto depense = [](const char* colonne) {
        return QStringLiteral(
                   "(SELECT COALESCE(sum(Course.%1), 0) FROM Course WHERE Course.IDCourse = ? "
                   "AND Course.IDPilote = Inscription.IDInscription)")
            .arg(QString::fromLatin1(colonne));
    };
    // COALESCE turns a null stock into 0 first, since null plus a number stays null.
    QString sql = QStringLiteral("UPDATE Inscription SET PP = COALESCE(PP, 0) + ") + depense("PPUtilise") +
                  QStringLiteral(", PE = COALESCE(PE, 0) + ") + depense("PEUtilise");
    QVariantList valeurs{idCircuit, idCircuit};
    if (avecPactole) {
        sql += QStringLiteral(", Pactole = COALESCE(Pactole, 0) + ") + depense("Total");
        valeurs << idCircuit;
    }
    sql += QStringLiteral(
        " WHERE IDTournoi = ? AND IDInscription IN (SELECT IDPilote FROM Course "
        "WHERE IDCourse = ?");
    valeurs << idTournoi << idCircuit;
    if (idPilote != 0) {
        sql += QStringLiteral(" AND IDPilote = ?");
        valeurs << idPilote;
    }
    // Closes the IN subquery opened above, after the optional pilot filter has gone into it.
    sql += u')';
    return PasserRequete(base, invites, sql, valeurs);
}

// Writes back every value kResultat reads as empty, so afterwards no row of the race counts as a
// saved sheet. TableCourse, OrdreTable, IDEcurie and the trial points are left alone.
bool EffacerResultatsCourse(const BaseDeDonnees& base, Invites& invites, long long idCircuit) {
    return PasserRequete(
        base, invites,
        QStringLiteral("UPDATE Course SET Classement = 0, Abandon = '', TypePneu = '', Pneu = 0, Frein = 0, "
                       "Conso = 0, Carro = 0, Moteur = 0, TdR = 0, Stand = 0, Total = 0, NbTourEnTete = 0, "
                       "PPUtilise = 0, PEUtilise = 0, Points = 0 WHERE IDCourse = ?"),
        {idCircuit});
}

}  // namespace bolidor
