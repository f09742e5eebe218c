/*
 * Manages backup copies of the SQLite tournament file, kept in a "sauvegardes" folder beside it
 * under names made of the base name, a moment to the millisecond and "-T" with the tournament id.
 * CopierBase writes through the SQLite backup API into a ".partiel" file, quick-checks it, and
 * renames it into place only when it is sound. EcrireSauvegarde picks a free name, copies, then
 * prunes. ListerSauvegardes parses the names newest first, an order that DerniereSauvegardeSaine,
 * ElaguerSauvegardes and the damaged-base message rely on. RestaurerDansBase writes a checked
 * copy's pages back into the open connection; CopierFichiersBruts copies raw bytes of the file and
 * its log.
 */
#include "core/platform/sauvegarde.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <algorithm>

#include "core/platform/base_de_donnees.h"
#include "core/platform/espace_disque.h"

namespace bolidor {

namespace {

const QString kFormatMoment = QStringLiteral("yyyyMMdd-HHmmss-zzz");
// Marks a copy being written; such a file is never listed.
const QString kPartiel = QStringLiteral(".partiel");

QRegularExpression motifNom(const QString& base) {
    // The base name is escaped so that dots or brackets in it match literally; group 1 is the
    // moment, group 2 the tournament id. A name ending in ".partiel" fails the final "\.db$".
    return QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(base) +
                              QStringLiteral("-(\\d{8}-\\d{6}-\\d{3})-T(\\d+)\\.db$"));
}

QString texteSqlite(sqlite3* h, int code) {
    // With a handle, its last message; without one, as when an open failed early, the generic text
    // for the code.
    return QStringLiteral("%1 %2").arg(code).arg(
        QString::fromUtf8(h != nullptr ? sqlite3_errmsg(h) : sqlite3_errstr(code)));
}

// Copies every page of one open connection into another, in one step.
int copierPages(sqlite3* destination, sqlite3* source) {
    sqlite3_backup* copie = sqlite3_backup_init(destination, "main", source, "main");
    if (copie == nullptr) {
        return sqlite3_errcode(destination);
    }
    // A step of -1 copies every page at once. finish's code replaces DONE so an error raised while
    // finishing is not lost, and DONE itself maps to OK.
    int rc = sqlite3_backup_step(copie, -1);
    const int fin = sqlite3_backup_finish(copie);
    if (rc == SQLITE_DONE) {
        rc = fin;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// PRAGMA quick_check on a native connection; detail gets the first problems found.
bool controleRapide(sqlite3* h, QString* detail) {
    sqlite3_stmt* q = nullptr;
    QStringList problemes;
    int rc = sqlite3_prepare_v2(h, "PRAGMA quick_check", -1, &q, nullptr);
    // Each row that is not "ok" is a problem. rc is reset after each row so the loop goes on; any
    // end other than DONE, from prepare or step, is added as a problem too. Only the first three
    // go to detail.
    while (rc == SQLITE_OK && (rc = sqlite3_step(q)) == SQLITE_ROW) {
        const auto* ligne = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        if (ligne == nullptr || qstrcmp(ligne, "ok") != 0) {
            problemes << QString::fromUtf8(ligne != nullptr ? ligne : "");
        }
        rc = SQLITE_OK;
    }
    sqlite3_finalize(q);
    if (rc != SQLITE_DONE) {
        problemes << texteSqlite(h, rc);
    }
    if (detail != nullptr) {
        *detail = problemes.mid(0, 3).join(u'\n');
    }
    return problemes.isEmpty();
}

// Every byte of a file SQLite has open, read through its descriptor, written into a new file.
bool copierOctets(sqlite3_file* source, const QString& destination) {
    sqlite3_int64 taille = 0;
    // Goes through the file's own VFS methods, so the bytes read are those SQLite sees. Copies 64
    // KiB at a time; a short read counts as success because SQLite fills the missing part of the
    // buffer with zeros.
    if (source == nullptr || source->pMethods == nullptr ||
        source->pMethods->xFileSize(source, &taille) != SQLITE_OK) {
        return false;
    }
    QFile sortie(destination);
    if (!sortie.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    QByteArray tampon(1 << 16, '\0');
    for (sqlite3_int64 position = 0; position < taille;) {
        const int n = static_cast<int>(std::min<sqlite3_int64>(tampon.size(), taille - position));
        const int rc = source->pMethods->xRead(source, tampon.data(), n, position);
        if ((rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ) || sortie.write(tampon.constData(), n) != n) {
            return false;
        }
        position += n;
    }
    return sortie.flush();
}

struct Connexion {
    sqlite3* h = nullptr;
    // sqlite3_open_v2 can hand back a handle even when it fails; the destructor closes it either
    // way, and closing null does nothing.
    ~Connexion() { sqlite3_close_v2(h); }
    int ouvrir(const QString& chemin, int options) {
        const int rc = sqlite3_open_v2(QFile::encodeName(chemin).constData(), &h, options, nullptr);
        if (rc == SQLITE_OK) {
            // Waits up to 5 s on a busy file instead of failing at once.
            sqlite3_busy_timeout(h, 5000);
        }
        return rc;
    }
};

}  // namespace

QString DossierSauvegardes(const QString& fichierBase) {
    return QFileInfo(fichierBase).absoluteDir().filePath(QStringLiteral("sauvegardes"));
}

std::vector<FichierSauvegarde> ListerSauvegardes(const QString& fichierBase) {
    std::vector<FichierSauvegarde> liste;
    const QDir dossier(DossierSauvegardes(fichierBase));
    const QRegularExpression motif = motifNom(QFileInfo(fichierBase).completeBaseName());
    const QStringList noms = dossier.entryList(QDir::Files);
    for (const QString& nom : noms) {
        const QRegularExpressionMatch m = motif.match(nom);
        if (!m.hasMatch()) {
            continue;
        }
        // Names whose moment does not parse are skipped. Sorting on the moment, newest first,
        // makes front() the latest copy.
        const QDateTime moment = QDateTime::fromString(m.captured(1), kFormatMoment);
        if (moment.isValid()) {
            liste.push_back({dossier.filePath(nom), moment, m.captured(2).toLongLong()});
        }
    }
    std::sort(liste.begin(), liste.end(),
              [](const FichierSauvegarde& a, const FichierSauvegarde& b) { return a.moment > b.moment; });
    return liste;
}

QString DerniereSauvegarde(const QString& fichierBase) {
    const auto liste = ListerSauvegardes(fichierBase);
    return liste.empty() ? QString() : liste.front().chemin;
}

bool VerifierCopie(const QString& chemin, QString* detail) {
    Connexion copie;
    const int rc = copie.ouvrir(chemin, SQLITE_OPEN_READONLY);
    if (rc != SQLITE_OK) {
        if (detail != nullptr) {
            *detail = texteSqlite(copie.h, rc);
        }
        return false;
    }
    return controleRapide(copie.h, detail);
}

std::optional<FichierSauvegarde> DerniereSauvegardeSaine(const QString& fichierBase,
                                                         const QStringList& exclues) {
    for (const FichierSauvegarde& f : ListerSauvegardes(fichierBase)) {
        // Copies in exclues are skipped; the others are opened and quick-checked newest first, so
        // the first sound one is returned.
        if (!exclues.contains(f.chemin) && VerifierCopie(f.chemin)) {
            return f;
        }
    }
    return std::nullopt;
}

bool CopierBase(const BaseDeDonnees& base, const QString& destination, QString* erreur, bool* endommagee) {
    if (endommagee != nullptr) {
        *endommagee = false;
    }
    sqlite3* h = base.poignee();
    if (h == nullptr) {
        *erreur = QStringLiteral("La base n'est pas ouverte.");
        return false;
    }
    const QString partiel = CheminPartiel(destination);
    QFile::remove(partiel);
    int rc = SQLITE_OK;
    QString detail;
    bool saine = true;
    bool plein = false;
    {
        Connexion lecture;
        sqlite3* source = h;
        // Inside an open transaction, a separate read-only connection on the file becomes the
        // source, which sees only what is committed.
        if (sqlite3_get_autocommit(h) == 0) {
            rc = lecture.ouvrir(base.fichier(), SQLITE_OPEN_READONLY);
            source = lecture.h;
        } else {
            // Pages are read again from the file, so that damage on the disk reaches the copy's check
            // instead of hiding behind the pages still in memory.
            sqlite3_db_release_memory(h);
        }
        Connexion copie;
        if (rc == SQLITE_OK) {
            rc = copie.ouvrir(partiel, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        }
        if (rc == SQLITE_OK) {
            rc = copierPages(copie.h, source);
        }
        // The copy is an ordinary file on its own, without a write-ahead log beside it.
        if (rc == SQLITE_OK) {
            rc = sqlite3_exec(copie.h, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        }
        if (rc == SQLITE_OK) {
            saine = controleRapide(copie.h, &detail);
        } else {
            // The low byte is the primary code, so extended corruption codes count too. Only
            // corruption or a non-database file marks the copy unsound; other errors are plain
            // failures. The copy's handle, once open, gives the message and the system errno.
            saine = (rc & 0xFF) != SQLITE_CORRUPT && (rc & 0xFF) != SQLITE_NOTADB;
            sqlite3* fautive = copie.h != nullptr ? copie.h : source;
            detail = texteSqlite(fautive, rc);
            plein =
                ErreurDeDisquePlein(rc, sqlite3_system_errno(fautive), QFileInfo(destination).absolutePath());
        }
    }
    // On failure the partial file and any rollback journal beside it are removed, so no half copy
    // remains.
    if (rc != SQLITE_OK || !saine) {
        QFile::remove(partiel);
        QFile::remove(partiel + QStringLiteral("-journal"));
        if (endommagee != nullptr) {
            *endommagee = !saine;
        }
        *erreur = saine ? QStringLiteral("La copie de la base dans %1 a échoué : %2")
                              .arg(QDir::toNativeSeparators(destination), detail)
                        : QStringLiteral("La copie de la base est endommagée : %1").arg(detail);
        if (plein) {
            *erreur += QStringLiteral("\n\n") + ConseilDisquePlein();
        }
        return false;
    }
    // The destination name was chosen free, and QFile::rename does not overwrite an existing file.
    if (!QFile::rename(partiel, destination)) {
        QFile::remove(partiel);
        *erreur = QStringLiteral("La copie %1 n'a pas pu être enregistrée.")
                      .arg(QDir::toNativeSeparators(destination));
        return false;
    }
    return true;
}

QString CheminPartiel(const QString& destination) {
    return destination + kPartiel;
}

QString CheminNouvelleSauvegarde(const QString& fichierBase, long long idTournoi, const QDateTime& moment,
                                 QString* erreur) {
    const QString dossier = DossierSauvegardes(fichierBase);
    if (!QDir().mkpath(dossier)) {
        *erreur = QStringLiteral("Le dossier des sauvegardes %1 ne peut pas être créé.")
                      .arg(QDir::toNativeSeparators(dossier));
        return {};
    }
    const QString prefixe = QFileInfo(fichierBase).completeBaseName() + u'-';
    QDateTime quand = moment;
    QString chemin;
    // Two copies in the same millisecond get distinct names.
    do {
        chemin = QDir(dossier).filePath(prefixe + quand.toString(kFormatMoment) + QStringLiteral("-T") +
                                        QString::number(idTournoi) + QStringLiteral(".db"));
        quand = quand.addMSecs(1);
    } while (QFileInfo::exists(chemin));
    return chemin;
}

QString EcrireSauvegarde(const BaseDeDonnees& base, long long idTournoi, QString* erreur,
                         const QDateTime& moment) {
    const QString fichierBase = base.fichier();
    // Checked before any name is chosen, so no folder is created beside a vanished file.
    if (!base.verifierEmplacement()) {
        *erreur = QStringLiteral(
                      "Le fichier de la base %1 a disparu de son dossier : aucune sauvegarde "
                      "ne peut y être ajoutée.")
                      .arg(QDir::toNativeSeparators(fichierBase));
        return {};
    }
    const QString chemin = CheminNouvelleSauvegarde(fichierBase, idTournoi, moment, erreur);
    if (chemin.isEmpty()) {
        return {};
    }
    bool endommagee = false;
    if (!CopierBase(base, chemin, erreur, &endommagee)) {
        // A damaged copy comes from a damaged base: said at once, and nothing more is written.
        if (endommagee) {
            base.constaterEndommagee(*erreur);
        }
        return {};
    }
    // Pruning follows only a successful copy.
    ElaguerSauvegardes(fichierBase);
    return chemin;
}

bool CopierFichiersBruts(const BaseDeDonnees& base, const QString& destination, QString* erreur) {
    sqlite3* h = base.poignee();
    sqlite3_file* principal = nullptr;
    sqlite3_file* journal = nullptr;
    // FILE_POINTER gives the main file's handle; JOURNAL_POINTER gives the journal or write-ahead
    // log handle, whose pMethods is null when it is not open. The log's bytes go to destination +
    // "-wal".
    if (h == nullptr || sqlite3_file_control(h, "main", SQLITE_FCNTL_FILE_POINTER, &principal) != SQLITE_OK) {
        *erreur = QStringLiteral("La base n'est pas ouverte.");
        return false;
    }
    sqlite3_file_control(h, "main", SQLITE_FCNTL_JOURNAL_POINTER, &journal);
    if (!copierOctets(principal, destination) ||
        (journal != nullptr && journal->pMethods != nullptr &&
         !copierOctets(journal, destination + QStringLiteral("-wal")))) {
        *erreur = QStringLiteral("La base n'a pas pu être copiée dans %1.")
                      .arg(QDir::toNativeSeparators(destination));
        return false;
    }
    return true;
}

void ElaguerSauvegardes(const QString& fichierBase, int gardees) {
    const auto liste = ListerSauvegardes(fichierBase);
    QSet<QDate> jours;
    // Walking newest first, the first gardees copies are kept, and beyond them the newest copy of
    // each calendar day. Example: gardees 3, five copies on one day and two on the day before: the
    // three newest stay, the other two of that day go, the earlier day's newest stays and its
    // other goes.
    for (size_t i = 0; i < liste.size(); ++i) {
        const QDate jour = liste[i].moment.date();
        const bool premiereDuJour = !jours.contains(jour);
        jours.insert(jour);
        if (static_cast<int>(i) >= gardees && !premiereDuJour) {
            QFile::remove(liste[i].chemin);
        }
    }
    // What an interrupted copy left behind.
    const QDir dossier(DossierSauvegardes(fichierBase));
    // Matches any file name holding ".partiel", the "-journal" leftovers included.
    const QStringList restes =
        dossier.entryList({QStringLiteral("*") + kPartiel + QStringLiteral("*")}, QDir::Files);
    for (const QString& nom : restes) {
        QFile::remove(dossier.filePath(nom));
    }
}

bool RestaurerDansBase(const BaseDeDonnees& base, const QString& copie, QString* erreur) {
    sqlite3* h = base.poignee();
    // Restoring while a transaction is open on the connection is refused.
    if (h == nullptr || sqlite3_get_autocommit(h) == 0) {
        *erreur = QStringLiteral("La base n'est pas disponible : une opération est en cours.");
        return false;
    }
    QString detail;
    // The copy is checked before any page of the base is touched.
    if (!VerifierCopie(copie, &detail)) {
        *erreur = QStringLiteral("La sauvegarde %1 est endommagée : elle n'a pas été restaurée.\n\n%2")
                      .arg(QDir::toNativeSeparators(copie), detail);
        return false;
    }
    Connexion source;
    int rc = source.ouvrir(copie, SQLITE_OPEN_READONLY);
    if (rc == SQLITE_OK) {
        // A damaged base was set to read only: the copy is what repairs it.
        sqlite3_exec(h, "PRAGMA query_only = OFF", nullptr, nullptr, nullptr);
        // With h as destination, every page of the open base is replaced in place by the copy's.
        rc = copierPages(h, source.h);
    }
    if (rc != SQLITE_OK) {
        *erreur = QStringLiteral("La sauvegarde %1 n'a pas pu être restaurée : %2")
                      .arg(QDir::toNativeSeparators(copie), texteSqlite(source.h, rc));
        return false;
    }
    return true;
}

QString MomentLisible(const QDateTime& moment) {
    return moment.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" à ") +
           moment.toString(QStringLiteral("HH:mm:ss"));
}

QString TexteBaseEndommagee(const QString& fichierBase, const QString& detail, bool avecMenu) {
    // This overload looks for the sound copy itself, opening and checking copies newest first.
    return TexteBaseEndommagee(fichierBase, detail, DerniereSauvegardeSaine(fichierBase), avecMenu);
}

QString TexteBaseEndommagee(const QString& fichierBase, const QString& detail,
                            const std::optional<FichierSauvegarde>& copieSaine, bool avecMenu) {
    QString texte = QStringLiteral(
                        "La base de données %1 est endommagée : ce qu'elle contient n'est plus sûr. "
                        "Pour ne pas l'abîmer davantage, le programme n'y écrit plus rien.")
                        .arg(QDir::toNativeSeparators(fichierBase));
    // With no sound copy found, the message names the backup folder instead of a copy.
    if (!copieSaine) {
        texte += QStringLiteral("\n\nAucune sauvegarde de cette base n'existe dans %1.")
                     .arg(QDir::toNativeSeparators(DossierSauvegardes(fichierBase)));
    } else {
        texte += QStringLiteral("\n\nDernière sauvegarde : %1 (du %2).")
                     .arg(QDir::toNativeSeparators(copieSaine->chemin), MomentLisible(copieSaine->moment));
        // The menu hint is added only when the caller says the menu is reachable.
        if (avecMenu) {
            texte += QStringLiteral(
                " Elle peut être restaurée par « Fichier » puis « Restaurer une sauvegarde… ».");
        }
    }
    if (!detail.isEmpty()) {
        texte += QStringLiteral("\n\nDétail (SQLite) : ") + detail;
    }
    return texte;
}

}  // namespace bolidor
