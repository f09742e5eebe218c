#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

#include "core/platform/copie_base.h"

namespace bolidor {

struct Contexte;

// One backup as the restore list shows it.
struct ResumeSauvegarde {
    QString chemin;
    QDateTime moment;
    QString tournoi;                // caption of the tournament current when it was made, "" if none
    long long inscriptions = -1;    // registrations of that tournament (of all when none); -1 unreadable
    long long feuillesCourse = -1;  // race sheets (tables of a race) with a result saved
    QString erreur;                 // why the copy cannot be read, "" when it can
};

// The file the backups are named after: the open file; for a server base, a file named after the
// server's base in the settings' database folder (its backups are then kept apart from a file's).
QString FichierSauvegardes(const Contexte& contexte);

// The backups of the database, newest first, with what each holds.
std::vector<ResumeSauvegarde> ResumerSauvegardes(const QString& fichierBase);

// A backup made before an import or a change of the tournament's settings. When it cannot be made,
// the user is told why and asked whether to go on without it: false when he chooses not to.
bool SauvegarderAvant(Contexte& contexte, const QString& operation);

// To be called after each saved race or trial sheet: a backup when the last one is at least five
// minutes old. A failure is told (the sheet itself is saved) and tried again five minutes later.
// True when a backup was written.
bool SauvegarderApresFeuille(Contexte& contexte, const QDateTime& maintenant = QDateTime::currentDateTime());
inline constexpr int kIntervalleSauvegardeSecondes = 5 * 60;

// Restores a backup into the open database after the user's confirmation, the current content being
// backed up first. On a server every desk is told to reload. True when restored (the caller then
// reloads the current tournament). progression follows the rows put back into a server.
bool RestaurerSauvegarde(Contexte& contexte, const ResumeSauvegarde& sauvegarde,
                         const ProgressionCopie& progression = {});

// The base's file vanished from its folder and a rescue copy of it was written: the work goes on in
// that copy, checked, locked and opened as the base was, so that what is on screen can still be saved.
// False with a French message in erreur when it cannot (the base is then left as it was, unless the
// copy's opening itself failed).
bool ContinuerDansCopieDeSecours(Contexte& contexte, QString* erreur);

// The name the copy that replaces a damaged base is written under until it takes the base's place.
QString FichierRemplacement(const QString& fichierBase);

enum class RepriseRemplacement { Aucune, Terminee, Perdue };
// Start-up, the base's lock held, before it is opened. A replacement of a damaged base stopped
// between its two renames (the damaged base moved away, its sound replacement beside the empty
// place) is finished: Terminee. A replacement copy that is not sound is removed; Perdue when the base
// is missing too (its backups are then to be offered). Beside a base still in place, the copy of a
// replacement that never began is removed.
RepriseRemplacement ReprendreRemplacement(const QString& fichierBase);

// Start-up, the base's lock held: removes what interrupted copies left behind, the partial files of
// backups and of the copies made before an upgrade.
void RetirerCopiesPartielles(const QString& fichierBase);

// Start-up on a damaged file (not open): the damaged file and its journal are moved into the backup
// folder and the backup is copied in its place. erreur gets a French message when it fails.
bool RemplacerBaseEndommagee(const QString& fichierBase, const QString& copie, QString* erreur);

}  // namespace bolidor
