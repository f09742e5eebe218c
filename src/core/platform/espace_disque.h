#pragma once

#include <QString>

namespace bolidor {

// What the user is told to do when the disk is full.
QString ConseilDisquePlein();

// True when a failure with this SQLite result code (primary or extended) comes from a full disk:
// SQLITE_FULL, or an I/O error whose system error says the disk or the quota is full, or an I/O error
// on a disk with almost no room left in dossier. A disk with a few kilobytes free fails in the middle
// of a page and SQLite then reports an I/O error rather than a full disk.
bool ErreurDeDisquePlein(int code, int erreurSysteme, const QString& dossier);

}  // namespace bolidor
