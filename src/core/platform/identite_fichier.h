#pragma once

#include <QString>
#include <QtGlobal>

namespace bolidor {

// What names a file on its disk (device and inode on POSIX systems), so that a path can be checked to
// still name the file a connection has open. Where the platform gives nothing, connue stays false and
// only SQLite's own check is made.
struct IdentiteFichier {
    bool connue = false;
    quint64 peripherique = 0;
    quint64 noeud = 0;

    bool operator==(const IdentiteFichier&) const = default;
};

// The identity of the file the path names now; connue false when it names nothing. Reads the
// directory entry only (stat): no descriptor of the file is opened.
IdentiteFichier IdentiteDe(const QString& chemin);

}  // namespace bolidor
