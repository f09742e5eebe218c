// The check that the database file is still where it was opened, and the rescue copy written from the
// open connection when it is not.

#include <sqlite3.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/platform/base_de_donnees.h"
#include "core/platform/invites.h"
#include "core/platform/sauvegarde.h"

namespace bolidor {

namespace {

// The message shown when the file has gone; with an empty secours it tells the user not to close
// and to put the folder back instead.
QString texteDisparue(const QString& fichier, const QString& secours) {
    QString texte = QStringLiteral(
                        "Le fichier de la base %1 a disparu de son dossier (dossier supprimé, déplacé ou "
                        "renommé ?). Ce qui est saisi ne peut plus y être enregistré : rien de cette "
                        "opération n'a été enregistré, et plus rien ne le sera.")
                        .arg(QDir::toNativeSeparators(fichier));
    if (secours.isEmpty()) {
        texte += QStringLiteral(
            "\n\nAucune copie de secours n'a pu être écrite. Ne fermez pas le programme : remettez "
            "d'abord le dossier de la base à sa place.");
    } else {
        texte += QStringLiteral(
                     "\n\nUne copie de secours de tout ce qui était enregistré a été écrite dans :\n%1\n\n"
                     "Fermez le programme, remettez cette copie à la place de la base sous le nom %2, "
                     "puis relancez-le.")
                     .arg(QDir::toNativeSeparators(secours), BaseDeDonnees::nomFichier());
    }
    return texte;
}

}  // namespace

bool BaseDeDonnees::fichierEnPlace() const {
    if (estServeur()) {
        return true;
    }
    // With no SQLite handle there is nothing to check, and the file counts as in place.
    sqlite3* h = poignee();
    if (h == nullptr) {
        return true;
    }
    // SQLite's own check (the inode behind the path); the device as well where the platform tells it.
    int deplace = 0;
    if (sqlite3_file_control(h, "main", SQLITE_FCNTL_HAS_MOVED, &deplace) == SQLITE_OK && deplace != 0) {
        return false;
    }
    // When the file's identity was not recorded at opening, SQLite's check alone decides;
    // otherwise the identity now behind the path must equal it.
    return !identite_.connue || IdentiteDe(fichier_) == identite_;
}

bool BaseDeDonnees::verifierEmplacement() const {
    if (estServeur()) {
        return true;
    }
    if (!disparue_ && fichierEnPlace()) {
        return true;
    }
    // disparue_ is set first, so the rescue copy, the switch to read-only and quandDisparue_
    // happen once, on the first failed check.
    if (!disparue_) {
        disparue_ = true;
        // Whatever a statement outside an operation would write would be lost with the file.
        annulerTransactionOuverte();
        ecrireCopieDeSecours();
        if (sqlite3* h = poignee()) {
            // query_only makes the connection refuse every later write.
            sqlite3_exec(h, "PRAGMA query_only = ON", nullptr, nullptr, nullptr);
        }
        if (quandDisparue_) {
            quandDisparue_();
        }
    }
    // Every call while the file is gone warns again and returns false.
    if (Invites* invites = invitesCourantes()) {
        invites->informer(QStringLiteral("Base de données disparue"), texteDisparue(fichier_, secours_),
                          Icone::Critique);
    }
    return false;
}

void BaseDeDonnees::ecrireCopieDeSecours() const {
    // Folders are tried in order, the configured ones first, then Documents, home and the
    // temporary folder; the first one the copy succeeds in is kept in secours_.
    QStringList dossiers = dossiersSecours_;
    dossiers << QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) << QDir::homePath()
             << QDir::tempPath();
    // The time down to the second in the name gives copies made at different seconds different
    // names.
    const QString nom = QFileInfo(fichier_).completeBaseName() + QStringLiteral("-secours-") +
                        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                        QStringLiteral(".db");
    for (const QString& dossier : dossiers) {
        QString erreur;
        if (!dossier.isEmpty() && QDir(dossier).exists() &&
            CopierBase(*this, QDir(dossier).filePath(nom), &erreur)) {
            secours_ = QDir(dossier).filePath(nom);
            // If every folder fails, secours_ is left as it was, and texteDisparue reports no copy
            // when it is empty.
            return;
        }
    }
}

}  // namespace bolidor
