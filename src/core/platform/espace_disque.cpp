/*
 * Decides whether a SQLite failure comes from a full disk. It checks the primary result code
 * first, then the system error number, then the free space in the base's folder.
 * BaseDeDonnees::disquePlein supplies the connection's last system error and the folder of its
 * file.
 */
#include "core/platform/espace_disque.h"

#include "core/platform/base_de_donnees.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <QStorageInfo>
#include <cerrno>

namespace bolidor {

namespace {

// Below this, a write error on the disk is taken for a full disk.
constexpr qint64 kPresquePlein = 1024 * 1024;

bool erreurSystemePlein(int erreur) {
#ifdef EDQUOT
    if (erreur == EDQUOT) {
        return true;
    }
#endif
    return erreur == ENOSPC;
}

}  // namespace

QString ConseilDisquePlein() {
    return QStringLiteral("Le disque est plein : libérez de la place, puis recommencez.");
}

bool ErreurDeDisquePlein(int code, int erreurSysteme, const QString& dossier) {
    // The low byte of an extended code is its primary code, so SQLITE_IOERR_WRITE reaches the
    // checks below just as plain SQLITE_IOERR does.
    const int primaire = code & 0xFF;
    if (primaire == SQLITE_FULL) {
        return true;
    }
    if (primaire != SQLITE_IOERR) {
        return false;
    }
    if (erreurSystemePlein(erreurSysteme)) {
        return true;
    }
    if (dossier.isEmpty()) {
        return false;
    }
    const QStorageInfo disque(dossier);
    // An invalid or negative reading of free space counts as not full.
    return disque.isValid() && disque.bytesAvailable() >= 0 && disque.bytesAvailable() < kPresquePlein;
}

bool BaseDeDonnees::disquePlein(int code) const {
    sqlite3* h = poignee();
    return ErreurDeDisquePlein(code, h != nullptr ? sqlite3_system_errno(h) : 0,
                               QFileInfo(fichier_).absolutePath());
}

}  // namespace bolidor
