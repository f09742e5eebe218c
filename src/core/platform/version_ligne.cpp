/*
 * Reads and stamps the version columns (Version, Poste, Moment) of a group of rows, and words the
 * message a save gets when another desk got there first. lire runs one SELECT over the group, with
 * an optional suffix, and keeps the row with the largest version. LireVersionLignes reads it
 * plainly. ConflitVersion reads it with the base's locking suffix inside the save's transaction
 * and compares it with the version the window loaded. MarquerVersion writes the new version at the
 * end of the save. TexteConflit builds the French refusal from the stored desk and moment.
 */
#include "core/platform/version_ligne.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>

#include "core/platform/base_de_donnees.h"
#include "core/platform/requete.h"

namespace bolidor {

namespace {

// Every row is read (a table holds ten at most): a server refuses FOR UPDATE beside an aggregate, and
// every row of the group must be locked, not only the latest.
// lue is false when the statement failed.
VersionLigne lire(const BaseDeDonnees& base, const QString& table, const QString& condition,
                  const QVariantList& valeurs, const QString& suffixe, bool* lue = nullptr) {
    // Starts at version 0 with an empty desk and moment, so a group with no rows, or whose rows
    // all hold 0, returns exactly that.
    VersionLigne resultat;
    QSqlQuery q = base.executer(
        QStringLiteral("SELECT Version, Poste, Moment FROM %1 WHERE %2").arg(table, condition) + suffixe,
        valeurs);
    // lue only says whether the statement ran: an empty group is still a successful read, and
    // ConflitVersion needs that distinction.
    if (lue != nullptr) {
        *lue = q.isActive();
    }
    while (q.next()) {
        const long long version = LireEntier(q, QStringLiteral("Version"));
        // Strictly greater: of several rows sharing the largest version, the first one read gives
        // the desk and moment.
        if (version > resultat.version) {
            resultat = {version, LireTexte(q, QStringLiteral("Poste")),
                        LireTexte(q, QStringLiteral("Moment"))};
        }
    }
    return resultat;
}

QString momentLisible(const QString& moment) {
    const QDateTime quand = QDateTime::fromString(moment, Qt::ISODate);
    // An empty or malformed moment (a group never saved) adds nothing to the sentence.
    if (!quand.isValid()) {
        return {};
    }
    const QString heure = quand.toString(QStringLiteral("HH:mm"));
    // A save made today gives only " à HH:mm"; a save of any other day gives " le dd/MM/yyyy à
    // HH:mm".
    if (quand.date() == QDate::currentDate()) {
        return QStringLiteral(" à ") + heure;
    }
    return QStringLiteral(" le ") + quand.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" à ") +
           heure;
}

}  // namespace

VersionLigne LireVersionLignes(const BaseDeDonnees& base, const QString& table, const QString& condition,
                               const QVariantList& valeurs) {
    return lire(base, table, condition, valeurs, {});
}

std::optional<VersionLigne> ConflitVersion(const BaseDeDonnees& base, const QString& table,
                                           const QString& condition, const QVariantList& valeurs,
                                           long long chargee) {
    bool lue = false;
    // base.pourMiseAJour() supplies the suffix that locks the rows on a server until the commit.
    VersionLigne stockee = lire(base, table, condition, valeurs, base.pourMiseAJour(), &lue);
    // A failed read is no other desk's save: the save's own statements meet the failure and tell it.
    if (!lue || stockee.version == chargee) {
        return std::nullopt;
    }
    return stockee;
}

bool MarquerVersion(const BaseDeDonnees& base, Invites& invites, const QString& table,
                    const QString& condition, const QVariantList& valeurs, long long nouvelle) {
    // The new values come first because the SET placeholders precede the condition's own in the
    // statement; the caller's bound values follow them.
    QVariantList tout{nouvelle, base.poste(), QDateTime::currentDateTime().toString(Qt::ISODate)};
    tout.append(valeurs);
    return PasserRequete(
        base, invites,
        QStringLiteral("UPDATE %1 SET Version = ?, Poste = ?, Moment = ? WHERE %2").arg(table, condition),
        tout);
}

QString TexteConflit(const QString& quoi, const QString& pronom, const VersionLigne& stockee,
                     const QString& action) {
    QString participe = QStringLiteral("enregistré");
    QString verbe = QStringLiteral(" a été ");
    // Any pronom other than "la" or "les" keeps the masculine singular "a été enregistré".
    if (pronom == QLatin1String("la")) {
        participe += u'e';
    } else if (pronom == QLatin1String("les")) {
        participe += u's';
        verbe = QStringLiteral(" ont été ");
    }
    // For "Les résultats", "les" and a stored row with no desk, this gives "Les résultats ont été
    // enregistrés par un autre poste : rechargez-les avant d'enregistrer.", with no time when the
    // moment is empty.
    const QString par = stockee.poste.isEmpty()
                            ? QStringLiteral("par un autre poste")
                            : QStringLiteral("par le poste « ") + stockee.poste + QStringLiteral(" »");
    return quoi + verbe + participe + u' ' + par + momentLisible(stockee.moment) +
           QStringLiteral(" : rechargez-") + pronom + u' ' + action + u'.';
}

}  // namespace bolidor
