/*
 * Upgrades an older tournament database in place, and supplies the backup and version reading that
 * come before the upgrade. LireVersionBase reads the schema version from the 'BASE' row of
 * Parametre. SauvegarderBase makes a dated copy through the open connection. MiseANiveauBase runs
 * the version steps as a chain, then adds keys, versions, history, validation and uniqueness, and
 * stamps the version, all in one transaction. A failing statement is shown through Invites and the
 * rest goes on. Versions are compared in single precision, as LireVersionBase returns them.
 */
#include "core/shell/mise_a_niveau.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSqlQuery>
#include <vector>

#include "core/platform/base_de_donnees.h"
#include "core/platform/invites.h"
#include "core/platform/requete.h"
#include "core/platform/sauvegarde.h"
#include "core/platform/texte.h"
#include "core/shell/cles_recherche.h"
#include "core/shell/historique_base.h"
#include "core/shell/schema.h"
#include "core/shell/unicite_base.h"
#include "core/shell/validation_base.h"
#include "core/shell/versions_base.h"

namespace bolidor {

namespace {

// The comparison is in float: a version read as float and widened to double differs from the
// double literal 1.1, but both round to the same float.
bool egalSimple(double a, double b) {
    return static_cast<float>(a) == static_cast<float>(b);
}

// The native error code is shown as a number when it parses and as 0 otherwise, followed by the
// database's text and the statement.
void signalerMiseANiveau(Invites& invites, const QSqlError& erreur, const QString& sql) {
    bool ok = false;
    const double numero = erreur.nativeErrorCode().toDouble(&ok);
    invites.informer(QStringLiteral("Requête non passée"),
                     NombreEnTexte(ok ? numero : 0) + u' ' + erreur.databaseText() + u'\n' + sql,
                     Icone::Information);
}

void executerMiseANiveau(const BaseDeDonnees& base, Invites& invites, const QString& sql) {
    QSqlError erreur;
    if (!base.essayer(sql, {}, &erreur)) {
        signalerMiseANiveau(invites, erreur, sql);
    }
}

// Each race row gets the team its pilot had in the race's tournament.
void remplirEcurieDesCourses(const BaseDeDonnees& base, Invites& invites) {
    // Each Ligne is one (race, pilot) pair, read before any update.
    struct Ligne {
        long long idCourse;
        long long idPilote;
    };
    // All pairs are collected inside the block, so the reading query ends before any UPDATE on
    // Course runs.
    std::vector<Ligne> lignes;
    {
        QSqlQuery q = base.executer(QStringLiteral("SELECT IDCourse, IDPilote FROM Course"));
        while (q.next()) {
            lignes.push_back(
                {LireEntier(q, QStringLiteral("IDCourse")), LireEntier(q, QStringLiteral("IDPilote"))});
        }
    }
    QSqlError derniere;
    bool erreurs = false;
    for (const Ligne& l : lignes) {
        // The race key is matched against Circuit.IDCircuit and the pilot against IDInscription,
        // and the registration in that circuit's tournament gives the team.
        QSqlQuery q =
            base.executer(QStringLiteral("SELECT Inscription.IDEcurie FROM Inscription, Circuit "
                                         "WHERE Inscription.IDTournoi = Circuit.IDTournoi "
                                         "AND Inscription.IDInscription = ? AND Circuit.IDCircuit = ?"),
                          {l.idPilote, l.idCourse});
        // A failed lookup skips that row. Only the last error is kept, and it is shown once at the
        // end.
        if (q.lastError().type() != QSqlError::NoError) {
            derniere = q.lastError();
            erreurs = true;
            continue;
        }
        // A pilot with no registration keeps the column's default of 0.
        if (!q.next()) {
            continue;
        }
        const long long idEcurie = LireEntier(q, QStringLiteral("IDEcurie"));
        QSqlError e;
        if (!base.essayer(
                QStringLiteral("UPDATE Course SET IDEcurie = ? WHERE IDCourse = ? AND IDPilote = ?"),
                {idEcurie, l.idCourse, l.idPilote}, &e)) {
            derniere = e;
            erreurs = true;
        }
    }
    if (erreurs) {
        // One message covers every failure, with no statement text.
        signalerMiseANiveau(invites, derniere, QString());
    }
}

}  // namespace

// The copy sits beside the base: "tournoi.db" becomes
// "tournoi-avant-mise-a-niveau-<yyyyMMdd-HHmmss>.db". completeBaseName drops only the last suffix.
QString SauvegarderBase(const BaseDeDonnees& base, QString* erreur) {
    const QFileInfo info(base.fichier());
    const QString copie =
        info.absolutePath() + u'/' + info.completeBaseName() + QStringLiteral("-avant-mise-a-niveau-") +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) + u'.' + info.suffix();
    // Copied from the open connection, never by opening the file again (that would drop SQLite's locks).
    QString pourquoi;
    // A copy of the same name already there, from two saves within one second, counts as a failure
    // and is not overwritten. pourquoi is then empty, and trimmed removes the trailing blank.
    if (QFileInfo::exists(copie) || !CopierBase(base, copie, &pourquoi)) {
        if (erreur != nullptr) {
            *erreur = QStringLiteral("Impossible de copier %1 vers %2. %3")
                          .arg(info.absoluteFilePath(), copie, pourquoi)
                          .trimmed();
        }
        return {};
    }
    return copie;
}

// ok, erreur and numero are written without a null check, so callers must pass all three.
double LireVersionBase(const BaseDeDonnees& base, bool* ok, QString* erreur, QString* numero) {
    QSqlQuery q =
        base.executer(QStringLiteral("SELECT ParInfoN FROM Parametre WHERE ParCode='BASE' AND ParNum = 0"));
    if (q.lastError().type() != QSqlError::NoError) {
        *ok = false;
        *erreur = q.lastError().databaseText();
        *numero = q.lastError().nativeErrorCode();
        return 0;
    }
    if (!q.next()) {
        // The old engine failed reading the first row of an empty result: "no current record".
        *ok = false;
        *erreur =
            QStringLiteral("Aucun enregistrement en cours (ligne 'BASE' absente de la table Parametre).");
        *numero = QStringLiteral("3021");
        return 0;
    }
    *ok = true;
    // The value is rounded to float, so it compares equal to what egalSimple expects.
    return static_cast<float>(LireNombre(q, QStringLiteral("ParInfoN")));
}

double MiseANiveauBase(const BaseDeDonnees& base, Invites& invites, double versionBase) {
    // All the steps share one transaction, and valider is reached only after every one of them.
    Transaction transaction(base);
    // The blocks chain: a 1.1 base becomes 1.2 and then falls into the next block, reaching 1.3 in
    // one call.
    if (egalSimple(versionBase, 1.1)) {
        executerMiseANiveau(base, invites,
                            QStringLiteral("ALTER TABLE Course ADD COLUMN IDEcurie INTEGER DEFAULT 0"));
        remplirEcurieDesCourses(base, invites);
        versionBase = 1.2;
    }
    if (egalSimple(versionBase, 1.2)) {
        executerMiseANiveau(base, invites,
                            QStringLiteral("ALTER TABLE Inscription ADD COLUMN Pactole INTEGER DEFAULT 0"));
        executerMiseANiveau(base, invites,
                            QStringLiteral("ALTER TABLE Tournoi ADD COLUMN Pactole INTEGER DEFAULT 0"));
        versionBase = 1.3;
    }
    // These run whatever the starting version, so a base already at 1.3 still gets them.
    RemplirCles(base, invites);
    AjouterVersions(base, invites);
    AjouterHistorique(base, invites);
    AjouterValidation(base, invites);
    // After the keys: the pseudonyms' and teams' unique indexes are built on them.
    AjouterUnicite(base, invites);
    // A base newer than kVersionBaseCourante keeps its own number and is never stamped down. Any
    // older or equal base is stamped with the current version.
    if (static_cast<float>(versionBase) <= static_cast<float>(kVersionBaseCourante)) {
        PasserRequete(base, invites,
                      QStringLiteral("UPDATE Parametre SET ParInfoN = ? WHERE ParCode='BASE' AND ParNum = 0"),
                      {kVersionBaseCourante});
        versionBase = kVersionBaseCourante;
    }
    transaction.valider();
    return versionBase;
}

}  // namespace bolidor
