/*
 * On POSIX systems stat gives the device and inode that a path names now. When stat fails, or on
 * other platforms, the identity comes back unknown with zeros.
 */
#include "core/platform/identite_fichier.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace bolidor {

#ifdef Q_OS_UNIX

IdentiteFichier IdentiteDe(const QString& chemin) {
    struct stat etat {};
    if (::stat(QFile::encodeName(chemin).constData(), &etat) != 0) {
        return {};
    }
    return {true, static_cast<quint64>(etat.st_dev), static_cast<quint64>(etat.st_ino)};
}

#else

IdentiteFichier IdentiteDe(const QString&) {
    return {};
}

#endif

}  // namespace bolidor
