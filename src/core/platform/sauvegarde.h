#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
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

// PRAGMA quick_check of a copy, through a read-only connection; false with what was found.
bool VerifierCopie(const QString& chemin, QString* detail = nullptr);
// The newest copy that passes its check, leaving out the paths of exclues.
std::optional<FichierSauvegarde> DerniereSauvegardeSaine(const QString& fichierBase,
                                                         const QStringList& exclues = {});

// Writes a copy of what is saved in the open base to destination, with SQLite's online backup from the
// program's own connection (the file is never opened a second time: closing that descriptor would
// drop SQLite's locks). While an operation is under way on that connection, what it wrote is not
// saved and must not be copied: a read-only connection of SQLite's reads the saved state instead.
// The copy is written under a temporary name, checked (PRAGMA quick_check) and renamed only when
// sound. False with a French message in erreur; endommagee tells that the copy failed its check, that
// is, the base itself is damaged.
bool CopierBase(const BaseDeDonnees& base, const QString& destination, QString* erreur,
                bool* endommagee = nullptr);

// A free name for a new copy of the base in its backup folder (created when missing); "" with a
// French message in erreur when the folder cannot be made.
QString CheminNouvelleSauvegarde(const QString& fichierBase, long long idTournoi, const QDateTime& moment,
                                 QString* erreur);
// The name a copy is written under until it is checked; such a file is never listed, and removed by
// ElaguerSauvegardes.
QString CheminPartiel(const QString& destination);

// A checked backup of the base into the backup folder (CopierBase), then the old copies beyond the
// ones kept are removed. The base's file must still be in its folder (verifierEmplacement). A copy
// that fails its check means the base is damaged: the base says so at once and stops writing. Returns
// the copy's path, or "" with a French message in erreur.
QString EcrireSauvegarde(const BaseDeDonnees& base, long long idTournoi, QString* erreur,
                         const QDateTime& moment = QDateTime::currentDateTime());

// The bytes of the open base and of its write-ahead log as they are, damage included, read through
// SQLite's own descriptors into destination (and destination-wal): how a damaged base is kept.
bool CopierFichiersBruts(const BaseDeDonnees& base, const QString& destination, QString* erreur);

// Keeps the newest `gardees` copies and the newest copy of each day; removes the others and what an
// interrupted copy left behind.
void ElaguerSauvegardes(const QString& fichierBase, int gardees = kSauvegardesGardees);

// Replaces the whole content of the open database by the copy's, in one step (SQLite's online
// backup into the program's connection). No operation may be under way; a copy that fails its check is
// refused. erreur gets a French
// message when it fails; the database is then unchanged.
bool RestaurerDansBase(const BaseDeDonnees& base, const QString& copie, QString* erreur);

// The message that says a database is damaged: the file, what was found, its newest sound backup (and,
// while the program runs, the menu entry that restores it).
QString TexteBaseEndommagee(const QString& fichierBase, const QString& detail, bool avecMenu = true);
// The same with the sound backup already found (none: std::nullopt).
QString TexteBaseEndommagee(const QString& fichierBase, const QString& detail,
                            const std::optional<FichierSauvegarde>& copieSaine, bool avecMenu);

// "13/12/2026 à 14:30:05"
QString MomentLisible(const QDateTime& moment);

}  // namespace bolidor
