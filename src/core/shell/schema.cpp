/*
 * Builds a base's tables from SQL scripts in the program's resources, and creates a new base file
 * with them. instructions splits a script into statements. AppliquerSchema joins the schema, the
 * index statements, and optionally the unique indexes and the catalogue; on a server it puts the
 * preamble in front, then runs everything in one transaction. CreerBase refuses a folder that
 * already holds the base's file name in any letter case. It then opens a new file, applies the
 * schema with the catalogue, and removes the file with its -wal and -shm companions when that
 * fails.
 */
#include "core/shell/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include "core/platform/base_de_donnees.h"
#include "core/platform/dialecte.h"
#include "core/shell/cles_recherche.h"
#include "core/shell/unicite_base.h"

namespace bolidor {

namespace {

// Lines that start with "--" after trimming are skipped. Other lines gather until one ends in ';',
// and the gathered text, trimmed, becomes one statement. Example: "CREATE TABLE a (", " x INT",
// ");" give one statement. Text after the last ';' is dropped, and an unreadable resource gives an
// empty list.
QStringList instructions(const QString& ressource) {
    QFile f(ressource);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList sortie;
    QString courante;
    const QStringList lignes = QString::fromUtf8(f.readAll()).split(u'\n');
    for (const QString& ligne : lignes) {
        if (ligne.trimmed().startsWith(QLatin1String("--"))) {
            continue;
        }
        courante += ligne + u'\n';
        if (ligne.trimmed().endsWith(u';')) {
            sortie.append(courante.trimmed());
            courante.clear();
        }
    }
    return sortie;
}

}  // namespace

bool AppliquerSchema(const BaseDeDonnees& base, bool avecCatalogue, QString* erreur, bool avecUnicite) {
    QStringList tout = instructions(QStringLiteral(":/schema.sql"));
    if (tout.isEmpty()) {
        if (erreur != nullptr) {
            *erreur = QStringLiteral("Le schéma de la base est introuvable dans le programme.");
        }
        return false;
    }
    // The index of saved sheets is defined beside the condition it is built on.
    tout += InstructionsIndex();
    if (avecUnicite) {
        tout += InstructionsUnicite();
    }
    if (avecCatalogue) {
        tout += instructions(QStringLiteral(":/catalogue.sql"));
    }
    // The server preamble runs before every other statement.
    if (base.estServeur()) {
        tout = PreambuleSchemaServeur() + tout;
    }
    // The first statement that fails ends the loop and returns false, with the driver's text when
    // erreur is given; otherwise the result of valider is returned.
    Transaction transaction(base);
    for (const QString& sql : tout) {
        QSqlError e;
        if (!base.essayer(sql, {}, &e)) {
            if (erreur != nullptr) {
                *erreur = e.text();
            }
            return false;
        }
    }
    return transaction.valider();
}

bool CreerBase(const QString& dossier, QString* erreur) {
    const QString chemin = QDir(dossier).filePath(BaseDeDonnees::nomFichier());
    // Start-up finds the file whatever the case of its name: a second one beside it would hide the first.
    const QStringList presents = QDir(dossier).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& nom : presents) {
        if (nom.compare(BaseDeDonnees::nomFichier(), Qt::CaseInsensitive) == 0) {
            *erreur = QStringLiteral("Le fichier %1 existe déjà : il n'est pas remplacé.")
                          .arg(QDir::toNativeSeparators(QDir(dossier).filePath(nom)));
            return false;
        }
    }
    if (QFileInfo::exists(chemin)) {
        *erreur = QStringLiteral("Le fichier %1 existe déjà : il n'est pas remplacé.")
                      .arg(QDir::toNativeSeparators(chemin));
        return false;
    }
    if (!QDir().mkpath(dossier)) {
        *erreur = QStringLiteral("Impossible de créer le dossier %1.").arg(QDir::toNativeSeparators(dossier));
        return false;
    }
    bool ok = false;
    {
        // The connection lives in its own block and is closed before the files are removed below.
        BaseDeDonnees base(QStringLiteral("creation"));
        QString detail;
        if (base.ouvrir(chemin, &detail, true) == BaseDeDonnees::Ouverture::Ok) {
            ok = AppliquerSchema(base, true, &detail);
        }
        base.fermer();
        if (!ok) {
            *erreur = QStringLiteral("Impossible de créer la base %1 : %2")
                          .arg(QDir::toNativeSeparators(chemin), detail);
        }
    }
    // Only a failed creation removes the file, together with its -wal and -shm companions.
    if (!ok) {
        QFile::remove(chemin);
        QFile::remove(chemin + QStringLiteral("-wal"));
        QFile::remove(chemin + QStringLiteral("-shm"));
    }
    return ok;
}

}  // namespace bolidor
