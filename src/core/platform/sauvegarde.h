#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

namespace bolidor {

class BaseDeDonnees;

// Copies of the database kept in the "sauvegardes" folder beside it, named after the database, the
// moment and the tournament that was current: bdTournoiBolidor-20261213-143005-120-T17.db.
struct FichierSauvegarde {
    QString chemin;
    QDateTime moment;
    long long IDTournoi = 0;
};

// How many of the latest copies are kept; older ones are kept only as the last copy of their day.
inline constexpr int kSauvegardesGardees = 20;

QString DossierSauvegardes(const QString& fichierBase);

// The copies of a database, newest first.
std::vector<FichierSauvegarde> ListerSauvegardes(const QString& fichierBase);
// The newest copy, "" when there is none.
QString DerniereSauvegarde(const QString& fichierBase);

// Writes a consistent copy of what is saved in the database file, with SQLite's online backup
// through a connection of its own (an operation under way on the program's connection is not in it).
// The copy is written under a temporary name and renamed once whole, so that an interrupted copy is
// never taken for a backup; then the old copies beyond the ones kept are removed. Returns the copy's
// path, or "" with a French message in erreur.
QString EcrireSauvegarde(const QString& fichierBase, long long idTournoi, QString* erreur,
                         const QDateTime& moment = QDateTime::currentDateTime());

// Keeps the newest `gardees` copies and the newest copy of each day; removes the others and what an
// interrupted copy left behind.
void ElaguerSauvegardes(const QString& fichierBase, int gardees = kSauvegardesGardees);

// Replaces the whole content of the open database by the copy's, in one step (SQLite's online
// backup into the program's connection). No operation may be under way. erreur gets a French
// message when it fails; the database is then unchanged.
bool RestaurerDansBase(const BaseDeDonnees& base, const QString& copie, QString* erreur);

// The message that says a database is damaged: the file, what was found, its last backup (and, while
// the program runs, the menu entry that restores it).
QString TexteBaseEndommagee(const QString& fichierBase, const QString& detail, bool avecMenu = true);

// "13/12/2026 à 14:30:05"
QString MomentLisible(const QDateTime& moment);

}  // namespace bolidor
