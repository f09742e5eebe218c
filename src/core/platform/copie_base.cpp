/*
 * Copies every row of one open base into another through the Qt SQL layer, whatever engine each
 * uses. CopierContenuBase freezes the source in a read transaction (LectureFigee), pairs its
 * tables and columns with the target's by case-blind name and counts the rows. Then, inside one
 * target transaction, it checks or empties the target, copies each table in multi-row INSERTs and
 * resets the sequence-drawn keys. A Copie record carries the state through these helpers; each one
 * writes a French message to *erreur and returns false at its first failure, which stops the
 * chain.
 */
#include "core/platform/copie_base.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <vector>

#include "core/platform/base_de_donnees.h"
#include "core/platform/recalage_cles.h"

namespace bolidor {

namespace {

// Rows go in groups, one statement per group, so that a server a network away is not asked once per
// row; 999 values per statement is within every SQLite build's limit.
constexpr int kValeursParInstruction = 999;

// The only table a new base fills by itself ('BASE', 'CHRONO', the catalogue).
const QString kTableDuSchema = QStringLiteral("Parametre");

// The source's saved state, frozen for the whole copy: a read transaction on the file, a read-only
// repeatable-read transaction on the server (every statement then sees the same snapshot).
class LectureFigee {
  public:
    // Opens the snapshot at once; on failure ouverte_ stays false and erreur_ keeps the driver's
    // text for CopierContenuBase's message.
    explicit LectureFigee(const BaseDeDonnees& base) : connexion_(base.connexion()) {
        QSqlQuery q(connexion_);
        ouverte_ = q.exec(base.estServeur()
                              ? QStringLiteral("START TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY")
                              : QStringLiteral("BEGIN"));
        erreur_ = q.lastError().text();
    }
    // Rolls back only a transaction this object began, so a failed BEGIN never ends one it does
    // not own.
    ~LectureFigee() {
        if (ouverte_) {
            // Nothing was written: the snapshot is simply let go.
            QSqlQuery(connexion_).exec(QStringLiteral("ROLLBACK"));
        }
    }
    // Not copyable: two copies would each roll back the same transaction.
    LectureFigee(const LectureFigee&) = delete;
    LectureFigee& operator=(const LectureFigee&) = delete;

    bool ouverte() const { return ouverte_; }
    const QString& erreur() const { return erreur_; }

  private:
    QSqlDatabase connexion_;
    bool ouverte_ = false;
    QString erreur_;
};

// One table as each base spells it, with the columns both have, in the same order.
struct TableCopiee {
    QString source;
    QString cible;
    // Parallel lists: colonnesSource[i] is read into colonnesCible[i].
    QStringList colonnesSource;
    QStringList colonnesCible;
    // Counted by compterLignes inside the snapshot, so it matches what copierTable reads.
    qint64 lignes = 0;
};

struct Copie {
    const BaseDeDonnees& source;
    const BaseDeDonnees& cible;
    const ProgressionCopie& progression;
    // Must not be null: every failing helper writes its message through it without checking.
    QString* erreur;
    std::vector<TableCopiee> tables;
    // The target's table list, read once before the copy and used for pairing, the emptiness check
    // and the emptying.
    QStringList tablesCible;
    // total is the sum of the counted rows; fait grows by the rows each INSERT wrote, and both go
    // to progression.
    qint64 total = 0;
    qint64 fait = 0;
};

// Returns the element of noms equal to nom without regard to case, in noms' own spelling, or an
// empty string when none matches; the first match wins.
QString chercher(const QStringList& noms, const QString& nom) {
    const auto trouve = std::find_if(noms.begin(), noms.end(), [&nom](const QString& n) {
        return n.compare(nom, Qt::CaseInsensitive) == 0;
    });
    return trouve == noms.end() ? QString() : *trouve;
}

// The columns of a table, as the engine spells them.
QStringList colonnes(const QSqlDatabase& connexion, const QString& table) {
    QSqlQuery q(connexion);
    // WHERE 1 = 0 returns no rows but still gives the result's record, hence the column names; a
    // failed query yields an empty list.
    if (!q.exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(IdentifiantSql(table)))) {
        return {};
    }
    const QSqlRecord r = q.record();
    QStringList noms;
    for (int i = 0; i < r.count(); ++i) {
        noms << r.fieldName(i);
    }
    return noms;
}

// Pairs each table and column of the source with the target's; refuses what the target lacks.
bool apparierTables(Copie& c) {
    // Sorted case-blind so tables are paired and copied in the same order whatever order the
    // engine lists them in.
    QStringList tablesSource = c.source.tables();
    std::sort(tablesSource.begin(), tablesSource.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString& nom : tablesSource) {
        TableCopiee t{nom, chercher(c.tablesCible, nom), {}, {}, 0};
        // An empty cible means the target has no table of that name; the copy is refused before
        // anything is written.
        if (t.cible.isEmpty()) {
            *c.erreur = QStringLiteral("La table %1 de %2 n'existe pas dans %3 : rien n'a été copié.")
                            .arg(nom, c.source.emplacement(), c.cible.emplacement());
            return false;
        }
        // Only the source's columns are checked: a column the target has in addition is left out
        // of the INSERT.
        const QStringList cote = colonnes(c.cible.connexion(), t.cible);
        for (const QString& colonne : colonnes(c.source.connexion(), nom)) {
            const QString correspondante = chercher(cote, colonne);
            if (correspondante.isEmpty()) {
                *c.erreur =
                    QStringLiteral("La colonne %1.%2 de %3 n'existe pas dans %4 : rien n'a été copié.")
                        .arg(nom, colonne, c.source.emplacement(), c.cible.emplacement());
                return false;
            }
            t.colonnesSource << colonne;
            t.colonnesCible << correspondante;
        }
        c.tables.push_back(t);
    }
    return true;
}

bool compterLignes(Copie& c) {
    for (TableCopiee& t : c.tables) {
        QSqlQuery q(c.source.connexion());
        if (!q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(IdentifiantSql(t.source))) || !q.next()) {
            *c.erreur = QStringLiteral("La table %1 de %2 n'a pas pu être lue : %3. Rien n'a été copié.")
                            .arg(t.source, c.source.emplacement(), q.lastError().text());
            return false;
        }
        t.lignes = q.value(0).toLongLong();
        c.total += t.lignes;
    }
    return true;
}

// A base that holds a tournament already is never written over by a copy meant for an empty one.
bool verifierCibleVide(const Copie& c) {
    for (const QString& table : c.tablesCible) {
        // Parametre is skipped: a new base already holds its own rows there, which viderCible then
        // deletes.
        if (table.compare(kTableDuSchema, Qt::CaseInsensitive) == 0) {
            continue;
        }
        if (c.cible.existeLigne(QStringLiteral("SELECT 1 FROM %1").arg(IdentifiantSql(table)))) {
            *c.erreur = QStringLiteral(
                            "La base %1 contient déjà des données (table %2) : rien n'y a été copié. "
                            "Choisissez une base vide.")
                            .arg(c.cible.emplacement(), table);
            return false;
        }
    }
    return true;
}

// Deletes every row of every target table, including tables the source does not have.
bool viderCible(const Copie& c) {
    for (const QString& table : c.tablesCible) {
        QSqlError e;
        if (!c.cible.essayer(QStringLiteral("DELETE FROM %1").arg(IdentifiantSql(table)), {}, &e)) {
            *c.erreur = QStringLiteral("La table %1 de %2 n'a pas pu être vidée : %3. Rien n'a été copié.")
                            .arg(table, c.cible.emplacement(), e.text());
            return false;
        }
    }
    return true;
}

// The INSERT of n rows of a table, prepared once on the target's connection.
bool preparerInsertion(const Copie& c, const TableCopiee& t, qsizetype n, QSqlQuery* q) {
    QStringList noms;
    for (const QString& colonne : t.colonnesCible) {
        noms << IdentifiantSql(colonne);
    }
    // Example: three columns and n = 2 give "(?,?,?)" and VALUES (?,?,?), (?,?,?), six
    // placeholders bound in row order.
    const QString ligne = u'(' + QStringList(t.colonnesCible.size(), QStringLiteral("?")).join(u',') + u')';
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
            .arg(IdentifiantSql(t.cible), noms.join(u','), QStringList(n, ligne).join(QStringLiteral(", ")));
    if (!c.cible.preparer(*q, sql)) {
        *c.erreur = QStringLiteral(
                        "La copie dans la table %1 de %2 n'a pas pu être préparée : %3. "
                        "Rien n'a été copié.")
                        .arg(t.cible, c.cible.emplacement(), q->lastError().text());
        return false;
    }
    return true;
}

bool inserer(Copie& c, const TableCopiee& t, QSqlQuery& insertion, const QVariantList& valeurs) {
    if (!c.cible.executerPreparee(insertion, valeurs)) {
        *c.erreur = QStringLiteral("La copie dans la table %1 de %2 a échoué : %3. Rien n'a été copié.")
                        .arg(t.cible, c.cible.emplacement(), insertion.lastError().text());
        return false;
    }
    // Rows written = values / columns: a full group of 333 rows of 3 columns binds 999 values and
    // adds 333.
    c.fait += valeurs.size() / t.colonnesCible.size();
    if (c.progression) {
        c.progression(c.fait, c.total);
    }
    return true;
}

// Reads the table forward and writes it in groups of rows; the last group has a statement of its own.
bool copierTable(Copie& c, const TableCopiee& t) {
    const qsizetype largeur = t.colonnesSource.size();
    // An empty table needs no statement; zero columns would also divide by zero just below.
    if (t.lignes == 0 || largeur == 0) {
        return true;
    }
    // Rows per INSERT, at least one: 7 columns give 999 / 7 = 142 rows, 994 values; a table wider
    // than 999 columns still goes one row at a time.
    const qsizetype parGroupe = std::max<qsizetype>(1, kValeursParInstruction / largeur);
    QStringList noms;
    for (const QString& colonne : t.colonnesSource) {
        noms << IdentifiantSql(colonne);
    }
    QSqlQuery lecture(c.source.connexion());
    // Forward-only lets the driver stream rows instead of keeping them all for backward moves.
    lecture.setForwardOnly(true);
    if (!lecture.exec(QStringLiteral("SELECT %1 FROM %2").arg(noms.join(u','), IdentifiantSql(t.source)))) {
        *c.erreur = QStringLiteral("La table %1 de %2 n'a pas pu être lue : %3. Rien n'a été copié.")
                        .arg(t.source, c.source.emplacement(), lecture.lastError().text());
        return false;
    }
    QSqlQuery groupe(c.cible.connexion());
    if (!preparerInsertion(c, t, parGroupe, &groupe)) {
        return false;
    }
    QVariantList valeurs;
    valeurs.reserve(parGroupe * largeur);
    while (lecture.next()) {
        for (int i = 0; i < largeur; ++i) {
            // A Null stays Null: the copy keeps what each row held.
            const QVariant v = lecture.value(i);
            valeurs << (v.isNull() ? QVariant() : v);
        }
        // A full group is sent with the statement prepared for parGroupe rows, then the buffer
        // starts again.
        if (valeurs.size() == parGroupe * largeur) {
            if (!inserer(c, t, groupe, valeurs)) {
                return false;
            }
            valeurs.clear();
        }
    }
    // next() returns false both at the end and on a read error; only the error type tells them
    // apart.
    if (lecture.lastError().type() != QSqlError::NoError) {
        *c.erreur = QStringLiteral("La table %1 de %2 n'a pas pu être lue : %3. Rien n'a été copié.")
                        .arg(t.source, c.source.emplacement(), lecture.lastError().text());
        return false;
    }
    if (valeurs.isEmpty()) {
        return true;
    }
    // The leftover rows are fewer than parGroupe, so they need a statement prepared for their own
    // count: 300 rows at 142 per group leave 16.
    QSqlQuery reste(c.cible.connexion());
    return preparerInsertion(c, t, valeurs.size() / largeur, &reste) && inserer(c, t, reste, valeurs);
}

// Whichever column draws its values from a sequence, in tables of the schema or added since.
bool recalerToutesLesCles(const Copie& c) {
    for (const TableCopiee& t : c.tables) {
        // Each column ColonnesNumerotees reports for the target table is reset by RecalerCles; the
        // first failure stops the copy.
        for (const QString& colonne : ColonnesNumerotees(c.cible, t.cible)) {
            QSqlError e;
            if (RecalerCles(c.cible, t.cible, colonne, &e)) {
                continue;
            }
            *c.erreur = QStringLiteral(
                            "Les numéros de la table %1 de %2 n'ont pas pu être recalés : %3. "
                            "Rien n'a été copié.")
                            .arg(t.cible, c.cible.emplacement(), e.text());
            return false;
        }
    }
    return true;
}

bool copierDansTransaction(Copie& c, CibleCopie genre) {
    // Vide checks emptiness before deleting anything; both kinds then empty every target table, so
    // the source's rows, Parametre's included, are the only ones left.
    if ((genre == CibleCopie::Vide && !verifierCibleVide(c)) || !viderCible(c)) {
        return false;
    }
    if (c.progression) {
        c.progression(0, c.total);
    }
    for (const TableCopiee& t : c.tables) {
        if (!copierTable(c, t)) {
            return false;
        }
    }
    // Keys are reset last, once every row with its own key is in place.
    return recalerToutesLesCles(c);
}

}  // namespace

bool FinirCopieFichier(const BaseDeDonnees& fichier) {
    if (fichier.estServeur()) {
        return true;
    }
    QSqlQuery q(fichier.connexion());
    return q.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
}

bool CopierContenuBase(const BaseDeDonnees& source, const BaseDeDonnees& cible,
                       const ProgressionCopie& progression, QString* erreur, CibleCopie genre) {
    if (!source.estOuverte() || !cible.estOuverte()) {
        *erreur = QStringLiteral("La base n'est pas ouverte : rien n'a été copié.");
        return false;
    }
    Copie c{source, cible, progression, erreur, {}, cible.tables(), 0, 0};
    // The snapshot is opened before pairing and counting, so the counts and the rows copied come
    // from the same state; it lasts until this function returns.
    LectureFigee lecture(source);
    if (!lecture.ouverte()) {
        *erreur = QStringLiteral("La base %1 n'a pas pu être lue : %2. Rien n'a été copié.")
                      .arg(source.emplacement(), lecture.erreur());
        return false;
    }
    // Both run before the target transaction begins, so a refused pairing writes nothing.
    if (!apparierTables(c) || !compterLignes(c)) {
        return false;
    }
    Transaction transaction(cible);
    if (!copierDansTransaction(c, genre)) {
        return false;
    }
    if (!transaction.valider()) {
        *erreur = QStringLiteral("La copie dans %1 n'a pas pu être enregistrée : rien n'a été copié.")
                      .arg(cible.emplacement());
        return false;
    }
    return true;
}

}  // namespace bolidor
