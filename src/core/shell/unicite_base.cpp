/*
 * Keeps a fixed table of six unique indexes, each with its table, columns, optional row filter and
 * a function that lists in French the duplicate groups blocking it. Every public function walks
 * that table in the same order. For each index it builds the CREATE UNIQUE INDEX statement, checks
 * whether the index already exists (pg_indexes on the server, sqlite_master otherwise) and whether
 * the covered rows hold a duplicate group. It then creates the index, reports that one can be
 * added, or describes the duplicates. Rows are never changed here: an index whose rows hold a
 * duplicate is skipped until the user mends them.
 */
#include "core/shell/unicite_base.h"

#include <QSqlQuery>
#include <functional>

#include "core/platform/base_de_donnees.h"
#include "core/platform/invites.h"
#include "core/platform/requete.h"
#include "core/registration/usage_pseudo.h"

namespace bolidor {

namespace {

using Decrire = std::function<QStringList(const BaseDeDonnees&)>;

// One unique index. nom, table and colonnes are pasted into the SQL as raw text, so they must stay
// plain identifiers. condition is pasted after WHERE both in the index and in the duplicate check,
// so the two always cover the same rows.
struct IndexUnique {
    const char* nom;
    const char* table;
    const char* colonnes;
    const char* condition;  // the rows the index covers; "" for all
    // Lists the duplicate groups of these same rows, one line each; only DoublonsDeLaBase calls
    // it.
    Decrire decrire;
};

// The rows of a duplicate groups query, each turned into one line.
QStringList lignes(const BaseDeDonnees& base, const QString& sql,
                   const std::function<QString(const QSqlQuery&)>& ligne) {
    QStringList sortie;
    // ligne is called while q is still positioned on the group row, and it may run its own queries
    // on base to name the rows of that group.
    QSqlQuery q = base.executer(sql);
    while (q.next()) {
        sortie << ligne(q);
    }
    return sortie;
}

QString pseudoDe(const BaseDeDonnees& base, long long idPseudo) {
    return base.valeur(QStringLiteral("SELECT Pseudo FROM Pilote WHERE IDPseudo = ?"), {idPseudo})
        .toString()
        .trimmed();
}

// "Monaco (l'Open de PARIS 2003)".
QString circuitDe(const BaseDeDonnees& base, long long idCircuit) {
    // A circuit that is gone is still named by its number, e.g. "n° 12", so that duplicate race
    // rows pointing at it can still be reported.
    QSqlQuery q =
        base.executer(QStringLiteral("SELECT Nom, IDTournoi FROM Circuit WHERE IDCircuit = ?"), {idCircuit});
    if (!q.next()) {
        return QStringLiteral("n° %1").arg(idCircuit);
    }
    return QStringLiteral("%1 (%2)").arg(
        LireTexte(q, QStringLiteral("Nom")),
        TournoiDansLaPhrase(base, LireEntier(q, QStringLiteral("IDTournoi"))));
}

// Groups the pilots by key, skipping the empty key as the index does. Each key's pilots are read
// in IDPseudo order, so the line names the pseudonym as the oldest pilot spells it and then lists
// every usage, e.g. "le pseudo « Zorro » a 2 pilotes : … ; …".
QStringList pseudosEnDouble(const BaseDeDonnees& base) {
    return lignes(
        base,
        QStringLiteral("SELECT PseudoCle FROM Pilote WHERE PseudoCle <> '' GROUP BY PseudoCle "
                       "HAVING count(*) > 1 ORDER BY PseudoCle"),
        [&base](const QSqlQuery& g) {
            QSqlQuery q = base.executer(
                QStringLiteral("SELECT IDPseudo, Pseudo FROM Pilote WHERE PseudoCle = ? ORDER BY IDPseudo"),
                {g.value(0)});
            // Stays empty until the first pilot of the group is read.
            QString pseudo;
            QStringList usages;
            while (q.next()) {
                // Named as its first pilot writes it.
                if (pseudo.isEmpty()) {
                    pseudo = LireTexte(q, QStringLiteral("Pseudo"));
                }
                usages << UsagePilote(base, LireEntier(q, QStringLiteral("IDPseudo")));
            }
            return QStringLiteral("le pseudo « %1 » a %2 pilotes : %3")
                .arg(pseudo)
                .arg(usages.size())
                .arg(usages.join(QStringLiteral(" ; ")));
        });
}

// No filter, matching UnqInscriptionPseudo, which covers every registration; columns 0, 1 and 2 of
// the group row are IDPseudo, IDTournoi and the count.
QStringList inscriptionsEnDouble(const BaseDeDonnees& base) {
    return lignes(
        base,
        QStringLiteral("SELECT IDPseudo, IDTournoi, count(*) FROM Inscription "
                       "GROUP BY IDPseudo, IDTournoi HAVING count(*) > 1 ORDER BY IDTournoi, IDPseudo"),
        [&base](const QSqlQuery& g) {
            return QStringLiteral("le pilote « %1 » est inscrit %2 fois dans %3")
                .arg(pseudoDe(base, g.value(0).toLongLong()))
                .arg(g.value(2).toLongLong())
                .arg(TournoiDansLaPhrase(base, g.value(1).toLongLong()));
        });
}

// Number 0 stays out, as in UnqInscriptionNumero, so unnumbered registrations may share it. For
// each clashing (tournament, number) pair, the pilots holding it are joined with "et" in IDPseudo
// order.
QStringList numerosEnDouble(const BaseDeDonnees& base) {
    return lignes(
        base,
        QStringLiteral(
            "SELECT IDTournoi, IDInscription FROM Inscription WHERE IDInscription <> 0 "
            "GROUP BY IDTournoi, IDInscription HAVING count(*) > 1 ORDER BY IDTournoi, IDInscription"),
        [&base](const QSqlQuery& g) {
            QSqlQuery q = base.executer(
                QStringLiteral("SELECT Pilote.Pseudo FROM Inscription JOIN Pilote ON Pilote.IDPseudo = "
                               "Inscription.IDPseudo WHERE Inscription.IDTournoi = ? AND "
                               "Inscription.IDInscription = ? ORDER BY Pilote.IDPseudo"),
                {g.value(0), g.value(1)});
            QStringList pseudos;
            while (q.next()) {
                pseudos << QStringLiteral("« %1 »").arg(LireTexte(q, QStringLiteral("Pseudo")));
            }
            // The two-string arg fills %2 and %3 in one pass, so a pseudonym that itself contains
            // "%3" is not substituted again.
            return QStringLiteral("le numéro %1 est donné à %2 dans %3")
                .arg(g.value(1).toLongLong())
                .arg(pseudos.join(QStringLiteral(" et ")),
                     TournoiDansLaPhrase(base, g.value(0).toLongLong()));
        });
}

// IDCourse is looked up as a circuit's IDCircuit. Pilot number 0 is left out, as in
// UnqCoursePilote, and the pilot is named only by the number stored in the row.
QStringList coursesEnDouble(const BaseDeDonnees& base) {
    return lignes(
        base,
        QStringLiteral("SELECT IDCourse, IDPilote, count(*) FROM Course WHERE IDPilote <> 0 "
                       "GROUP BY IDCourse, IDPilote HAVING count(*) > 1 ORDER BY IDCourse, IDPilote"),
        [&base](const QSqlQuery& g) {
            return QStringLiteral("la course de %1 a %2 lignes pour le pilote n° %3")
                .arg(circuitDe(base, g.value(0).toLongLong()))
                .arg(g.value(2).toLongLong())
                .arg(g.value(1).toLongLong());
        });
}

QStringList essaisEnDouble(const BaseDeDonnees& base) {
    return lignes(
        base,
        QStringLiteral("SELECT IDEssais, IDPilote, count(*) FROM EssaisPilote WHERE IDPilote <> 0 "
                       "GROUP BY IDEssais, IDPilote HAVING count(*) > 1 ORDER BY IDEssais, IDPilote"),
        [&base](const QSqlQuery& g) {
            QSqlQuery q = base.executer(
                QStringLiteral("SELECT Seance, IDCircuit FROM Essais WHERE IDEssais = ?"), {g.value(0)});
            // When the session row is gone, the line falls back to the session's number instead of
            // dropping the group.
            const QString seance =
                q.next() ? QStringLiteral("la séance %1 de %2")
                               .arg(LireEntier(q, QStringLiteral("Seance")))
                               .arg(circuitDe(base, LireEntier(q, QStringLiteral("IDCircuit"))))
                         : QStringLiteral("la séance d'essais n° %1").arg(g.value(0).toLongLong());
            return QStringLiteral("%1 a %2 résultats pour le pilote n° %3")
                .arg(seance)
                .arg(g.value(2).toLongLong())
                .arg(g.value(1).toLongLong());
        });
}

QStringList ecuriesEnDouble(const BaseDeDonnees& base) {
    return lignes(
        base,
        QStringLiteral("SELECT NomCle, count(*) FROM Ecurie WHERE NomCle <> '' GROUP BY NomCle "
                       "HAVING count(*) > 1 ORDER BY NomCle"),
        [&base](const QSqlQuery& g) {
            // Several teams share this key; ordering by IDEcurie lets the single-value read show
            // the oldest team's spelling.
            const QString nom = base.valeur(QStringLiteral("SELECT Nom FROM Ecurie WHERE NomCle = ? "
                                                           "ORDER BY IDEcurie"),
                                            {g.value(0)})
                                    .toString()
                                    .trimmed();
            return QStringLiteral("%1 écuries s'appellent « %2 »").arg(g.value(1).toLongLong()).arg(nom);
        });
}

// Built once, on the first call, as a function-local static and returned by reference. The order
// of the entries is the order in which indexes are created and duplicates are listed.
const std::vector<IndexUnique>& index() {
    static const std::vector<IndexUnique> tous = {
        {"UnqPiloteCle", "Pilote", "PseudoCle", "PseudoCle <> ''", pseudosEnDouble},
        {"UnqInscriptionPseudo", "Inscription", "IDPseudo, IDTournoi", "", inscriptionsEnDouble},
        {"UnqInscriptionNumero", "Inscription", "IDTournoi, IDInscription", "IDInscription <> 0",
         numerosEnDouble},
        {"UnqCoursePilote", "Course", "IDCourse, IDPilote", "IDPilote <> 0", coursesEnDouble},
        {"UnqEssaisPilote", "EssaisPilote", "IDEssais, IDPilote", "IDPilote <> 0", essaisEnDouble},
        {"UnqEcurieCle", "Ecurie", "NomCle", "NomCle <> ''", ecuriesEnDouble},
    };
    return tous;
}

// For example, UnqCoursePilote gives "CREATE UNIQUE INDEX IF NOT EXISTS UnqCoursePilote ON Course
// (IDCourse, IDPilote) WHERE IDPilote <> 0", a partial index. IF NOT EXISTS makes running it twice
// harmless.
QString creation(const IndexUnique& i) {
    QString sql = QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                      .arg(QLatin1String(i.nom), QLatin1String(i.table), QLatin1String(i.colonnes));
    // An empty condition means the index covers every row, so no WHERE is appended.
    if (*i.condition != '\0') {
        sql += QStringLiteral(" WHERE ") + QLatin1String(i.condition);
    }
    return sql;
}

bool existe(const BaseDeDonnees& base, const IndexUnique& i) {
    // The server keeps index names in lower case.
    if (base.estServeur()) {
        // current_schema() limits the search to the schema of this connection, so an index of the
        // same name in another schema does not count.
        return base.existeLigne(
            QStringLiteral("SELECT 1 FROM pg_indexes WHERE schemaname = current_schema() AND indexname = ?"),
            {QString::fromLatin1(i.nom).toLower()});
    }
    // SQLite keeps the name as written, so it is compared unchanged.
    return base.existeLigne(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?"),
                            {QString::fromLatin1(i.nom)});
}

// Uses the same grouping as the decrire functions but only asks whether a group exists. For
// UnqInscriptionNumero it runs "SELECT 1 FROM Inscription WHERE IDInscription <> 0 GROUP BY
// IDTournoi, IDInscription HAVING count(*) > 1". Creating the index while such a group exists
// would fail.
bool aDesDoublons(const BaseDeDonnees& base, const IndexUnique& i) {
    const QString condition =
        *i.condition != '\0' ? QStringLiteral(" WHERE ") + QLatin1String(i.condition) : QString();
    return base.existeLigne(QStringLiteral("SELECT 1 FROM %1%2 GROUP BY %3 HAVING count(*) > 1")
                                .arg(QLatin1String(i.table), condition, QLatin1String(i.colonnes)));
}

}  // namespace

// Only builds the text and touches no base; the caller runs the statements once the tables exist.
QStringList InstructionsUnicite() {
    QStringList instructions;
    for (const IndexUnique& i : index()) {
        instructions << creation(i);
    }
    return instructions;
}

// Stops at the first index that can be added. It returns false both when every index is present
// and when each missing one is held back by duplicates. tableExiste is checked first, so the other
// checks never query an absent table.
bool UniciteAAjouter(const BaseDeDonnees& base) {
    for (const IndexUnique& i : index()) {
        if (base.tableExiste(QLatin1String(i.table)) && !existe(base, i) && !aDesDoublons(base, i)) {
            return true;
        }
    }
    return false;
}

// Each statement goes through PasserRequete with the invites. An index held back by duplicates is
// skipped without a word here; SignalerDoublons is what names those duplicates.
void AjouterUnicite(const BaseDeDonnees& base, Invites& invites) {
    for (const IndexUnique& i : index()) {
        if (!existe(base, i) && !aDesDoublons(base, i)) {
            PasserRequete(base, invites, creation(i));
        }
    }
}

// No Invites is involved, so nothing is shown to the user.
void AjouterUniciteSansDoublons(const BaseDeDonnees& base) {
    for (const IndexUnique& i : index()) {
        if (!existe(base, i) && !aDesDoublons(base, i)) {
            base.essayer(creation(i));
        }
    }
}

// An existing index already rules out duplicates, so only missing indexes are described. decrire
// also runs for a missing index whose rows are clean, and then adds no line.
QStringList DoublonsDeLaBase(const BaseDeDonnees& base) {
    QStringList doublons;
    for (const IndexUnique& i : index()) {
        if (base.tableExiste(QLatin1String(i.table)) && !existe(base, i)) {
            doublons << i.decrire(base);
        }
    }
    return doublons;
}

// At most kMontres lines are listed: with 25 duplicates, 20 bullet lines are followed by "… et 5
// autres.".
QString TexteDoublons(const QStringList& doublons) {
    constexpr int kMontres = 20;
    QString liste;
    for (qsizetype n = 0; n < doublons.size() && n < kMontres; ++n) {
        liste += QStringLiteral("• ") + doublons.at(n) + u'\n';
    }
    if (doublons.size() > kMontres) {
        liste += QStringLiteral("… et %1 autres.\n").arg(doublons.size() - kMontres);
    }
    return QStringLiteral(
               "La base contient des doublons que le programme ne laisse plus entrer :\n\n%1\n"
               "Rien n'a été supprimé ni modifié. Tant qu'ils restent, la base ne peut pas empêcher deux "
               "postes d'en créer d'autres semblables. Corrigez-les (un pseudo ou une écurie renommés, "
               "la ligne en trop retirée) : la protection sera ajoutée au démarrage suivant, et ce "
               "message ne reviendra plus.")
        .arg(liste);
}

void SignalerDoublons(const BaseDeDonnees& base, Invites& invites) {
    const QStringList doublons = DoublonsDeLaBase(base);
    // An empty list shows no message at all.
    if (!doublons.isEmpty()) {
        invites.informer(QStringLiteral("Doublons dans la base"), TexteDoublons(doublons),
                         Icone::Exclamation);
    }
}

}  // namespace bolidor
