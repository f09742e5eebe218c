/*
 * Makes, lists and restores backups of the tournament base, and recovers a base that vanished, was
 * damaged or was being replaced. Every backup goes through ecrire, which picks the server or file
 * writer and stamps c.derniereSauvegarde, the moment SauvegarderApresFeuille measures its
 * five-minute interval from. ResumerSauvegardes opens each listed copy read-only to count what it
 * holds for the restore list. RestaurerSauvegarde keeps the current base, as a fresh backup or a
 * raw copy of a damaged file, before putting the chosen copy back. The start-up functions work on
 * file names alone and share the ".restauration" and "-endommagee-" names.
 */
#include "core/shell/sauvegardes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>

#include "core/config/config_tournoi.h"
#include "core/platform/base_de_donnees.h"
#include "core/platform/invites.h"
#include "core/platform/sauvegarde.h"
#include "core/shell/contexte.h"
#include "core/shell/copie_serveur.h"
#include "core/shell/menus.h"

namespace bolidor {

namespace {

const QString kTitreRestauration = QStringLiteral("Restaurer une sauvegarde");

// Fills the summary, or sets r.erreur and stops at the first problem: a damaged copy, one that
// cannot be opened, one without an Inscription table, or a count query that gives no value. In
// each of these cases the counts stay at -1.
void lireContenu(ResumeSauvegarde& r, long long idTournoi) {
    QString detail;
    if (!VerifierCopie(r.chemin, &detail)) {
        r.erreur = QStringLiteral("la copie est endommagée");
        return;
    }
    BaseDeDonnees copie(QStringLiteral("lecture-sauvegarde"));
    if (!copie.ouvrirLecture(r.chemin, &r.erreur)) {
        return;
    }
    if (!copie.tableExiste(QStringLiteral("Inscription"))) {
        r.erreur = QStringLiteral("ce n'est pas une base de Tournoi de Bolidor");
        return;
    }
    // The filter holds for one tournament, or for all when none was current.
    const QString filtre = idTournoi != 0 ? QStringLiteral(" = ?") : QStringLiteral(" <> ?");
    // The caption is set only when a tournament was current and its settings load; otherwise
    // r.tournoi stays empty and the restore question leaves that line out. With idTournoi 0 the
    // filter becomes "IDTournoi <> ?" bound to 0.
    ConfigTournoi config;
    if (idTournoi != 0 && ChargerConfigTournoi(copie, idTournoi, &config)) {
        r.tournoi = LegendeTournoi(config);
    }
    const QVariant inscriptions = copie.valeur(
        QStringLiteral("SELECT count(*) FROM Inscription WHERE IDTournoi") + filtre, {idTournoi});
    // A sheet is a distinct (IDCourse, TableCourse) pair whose row has a ranking above zero or a
    // non-empty Abandon; the u')' after the filter closes the subquery.
    const QVariant feuilles = copie.valeur(
        QStringLiteral("SELECT count(*) FROM (SELECT DISTINCT Course.IDCourse, Course.TableCourse "
                       "FROM Course, Circuit WHERE Course.IDCourse = Circuit.IDCircuit "
                       "AND (Course.Classement > 0 OR Course.Abandon <> '') AND Circuit.IDTournoi") +
            filtre + u')',
        {idTournoi});
    // An invalid QVariant means the query failed; both counts are then left at -1.
    if (!inscriptions.isValid() || !feuilles.isValid()) {
        r.erreur = QStringLiteral("la copie ne peut pas être lue");
        return;
    }
    r.inscriptions = inscriptions.toLongLong();
    r.feuillesCourse = feuilles.toLongLong();
}

// A backup of the current base, noted as made at that moment (the next ones after sheets wait for it).
bool ecrire(Contexte& c, QString* erreur, const QDateTime& moment = QDateTime::currentDateTime()) {
    // The writers return the path of the written copy, which is empty on failure.
    const QString chemin = c.base.estServeur() ? EcrireSauvegardeServeur(c.base, FichierSauvegardes(c),
                                                                         c.IDTournoiCourant, erreur)
                                               : EcrireSauvegarde(c.base, c.IDTournoiCourant, erreur);
    // The moment is stamped even when the write fails, so SauvegarderApresFeuille waits a full
    // interval before the next try.
    c.derniereSauvegarde = moment;
    return !chemin.isEmpty();
}

// Where a damaged base is kept, in the backup folder, so that nothing of it is lost.
QString cheminEndommagee(const QString& fichierBase) {
    // Example: base ".../tournoi.db" gives "tournoi-endommagee-<yyyyMMdd>-<HHmmss>.db" in the
    // backup folder. Two calls within the same second give the same name.
    return QDir(DossierSauvegardes(fichierBase))
        .filePath(QFileInfo(fichierBase).completeBaseName() + QStringLiteral("-endommagee-") +
                  QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                  QStringLiteral(".db"));
}

// The damaged base's bytes as they are, read through SQLite's descriptors (the file is open).
bool garderEndommagee(const BaseDeDonnees& base, QString* erreur) {
    // The folder is made first because it may not exist yet. The message left by
    // CopierFichiersBruts is replaced by one that names the folder.
    const QString cote = cheminEndommagee(base.fichier());
    QDir().mkpath(DossierSauvegardes(base.fichier()));
    if (!CopierFichiersBruts(base, cote, erreur)) {
        *erreur = QStringLiteral("La base endommagée n'a pas pu être copiée dans %1.")
                      .arg(QDir::toNativeSeparators(DossierSauvegardes(base.fichier())));
        return false;
    }
    return true;
}

// Moves a file out of the way; a missing one is nothing to move.
bool deplacer(const QString& de, const QString& vers) {
    // True when the source is missing; otherwise the rename's result. QFile::rename does not
    // overwrite an existing target.
    return !QFileInfo::exists(de) || QFile::rename(de, vers);
}

// A server base: confirmed by the user knowing that every desk reloads, the current content backed
// up first, then the copy put back into the server and the other desks told.
bool restaurerDansServeur(Contexte& c, const ResumeSauvegarde& s, const QString& question,
                          const ProgressionCopie& progression) {
    // The question names the server's location, so the user knows which base every desk will lose.
    // The steps run in order: confirm, back up, restore. A failed backup stops before the server
    // is touched.
    const QString texte = question + QStringLiteral(
                                         "\n\nTous les postes devront recharger : ce qu'ils montrent sera "
                                         "remplacé par le contenu de la sauvegarde, sur le serveur %1.")
                                         .arg(c.base.emplacement());
    if (!c.invites->demanderOuiNon(kTitreRestauration, texte, Icone::Question, true)) {
        return false;
    }
    QString erreur;
    if (!ecrire(c, &erreur)) {
        c.invites->informer(kTitreRestauration,
                            erreur + QStringLiteral("\n\nLa base actuelle n'a pas pu être sauvegardée : "
                                                    "la restauration n'a pas été faite."),
                            Icone::Critique);
        return false;
    }
    if (!RestaurerDansServeur(c.base, s.chemin, progression, &erreur)) {
        c.invites->informer(kTitreRestauration, erreur, Icone::Critique);
        return false;
    }
    c.invites->informer(kTitreRestauration,
                        QStringLiteral("La sauvegarde du %1 a été restaurée sur le serveur %2.")
                            .arg(MomentLisible(s.moment), c.base.emplacement()),
                        Icone::Information);
    return true;
}

// Only the characters every file system takes, for a file named after a server's base.
QString nomDeFichier(const QString& texte) {
    // Each character outside ASCII letters and digits, '-' and '_' becomes one '_'. Example: "Club
    // été 2" gives "Club__t__2".
    QString nom;
    for (const QChar ch : texte) {
        nom += (ch.isLetterOrNumber() && ch.unicode() < 128) || ch == u'-' || ch == u'_' ? ch : QChar(u'_');
    }
    return nom;
}

}  // namespace

// A file base is named after its own file. Example: for a server, with settings in /x, an empty
// CheminBase and server base "tournoi", the result is /x/bdTournoiBolidor-serveur-tournoi.db.
QString FichierSauvegardes(const Contexte& c) {
    if (!c.base.estServeur()) {
        return c.base.fichier();
    }
    const QString dossier = !c.CheminBase.isEmpty() ? c.CheminBase : QFileInfo(c.CheminIni).absolutePath();
    return QDir(dossier).filePath(QFileInfo(BaseDeDonnees::nomFichier()).completeBaseName() +
                                  QStringLiteral("-serveur-") + nomDeFichier(c.base.serveur().base) +
                                  QStringLiteral(".db"));
}

// Each listed file is checked, opened and counted, so the list costs one open per backup. A copy
// that cannot be read is still listed, with erreur set; the order is that of ListerSauvegardes.
std::vector<ResumeSauvegarde> ResumerSauvegardes(const QString& fichierBase) {
    std::vector<ResumeSauvegarde> liste;
    for (const FichierSauvegarde& f : ListerSauvegardes(fichierBase)) {
        ResumeSauvegarde r;
        r.chemin = f.chemin;
        r.moment = f.moment;
        lireContenu(r, f.IDTournoi);
        liste.push_back(r);
    }
    return liste;
}

// A backup that succeeds returns true without asking anything. Otherwise the user is asked, and
// "yes" continues without a backup.
bool SauvegarderAvant(Contexte& c, const QString& operation) {
    QString erreur;
    if (ecrire(c, &erreur)) {
        return true;
    }
    // A base gone from its folder or damaged was just told: nothing may be done in it.
    if (c.base.estDisparue() || c.base.estEndommagee()) {
        return false;
    }
    return c.invites->demanderOuiNon(QStringLiteral("Sauvegarde"),
                                     erreur +
                                         QStringLiteral("\n\nSans cette sauvegarde, il sera impossible "
                                                        "d'annuler ") +
                                         operation +
                                         QStringLiteral(" en restaurant la base. Continuer quand même ?"),
                                     Icone::Exclamation, true);
}

// Example: last backup at 10:00:00; at 10:04:59 the gap is 299 s, below 300, and nothing is
// written. At 10:05:00 a backup is made. An invalid derniereSauvegarde always triggers one. Both a
// skip and a failure return false.
bool SauvegarderApresFeuille(Contexte& c, const QDateTime& maintenant) {
    if (c.derniereSauvegarde.isValid() &&
        c.derniereSauvegarde.secsTo(maintenant) < kIntervalleSauvegardeSecondes) {
        return false;
    }
    QString erreur;
    const bool ok = ecrire(c, &erreur, maintenant);
    // For a base that is gone or damaged the failure is not reported here.
    if (!ok && !c.base.estDisparue() && !c.base.estEndommagee()) {
        c.invites->informer(QStringLiteral("Sauvegarde"),
                            QStringLiteral("La feuille est bien enregistrée, mais la sauvegarde de la base a "
                                           "échoué ; elle sera tentée de nouveau dans cinq minutes.\n\n") +
                                erreur,
                            Icone::Exclamation);
    }
    return ok;
}

bool RestaurerSauvegarde(Contexte& c, const ResumeSauvegarde& s, const ProgressionCopie& progression) {
    // The tournament line is added only when the summary has a caption.
    QString question = QStringLiteral("Restaurer la sauvegarde du %1 ?\n\n").arg(MomentLisible(s.moment));
    if (!s.tournoi.isEmpty()) {
        question += QStringLiteral("Tournoi : %1, %2 inscriptions, %3 feuilles de course.\n\n")
                        .arg(s.tournoi)
                        .arg(s.inscriptions)
                        .arg(s.feuillesCourse);
    }
    question += QStringLiteral(
        "Tout ce qui a été saisi depuis sera remplacé par le contenu de cette "
        "sauvegarde. La base actuelle est d'abord sauvegardée, pour pouvoir y revenir.");
    // A server base takes its own path, with its own confirmation and backup.
    if (c.base.estServeur()) {
        return restaurerDansServeur(c, s, question, progression);
    }
    if (!c.invites->demanderOuiNon(kTitreRestauration, question, Icone::Question, true)) {
        return false;
    }
    QString erreur;
    // The state is read before anything touches the base, because both the keeping step and the
    // later reopening depend on it.
    const bool etaitEndommagee = c.base.estEndommagee();
    // A damaged base cannot be read page by page: its file is kept as it is instead.
    const bool gardee = etaitEndommagee ? garderEndommagee(c.base, &erreur) : ecrire(c, &erreur);
    if (!gardee) {
        c.invites->informer(kTitreRestauration,
                            erreur + QStringLiteral("\n\nLa base actuelle n'a pas pu être sauvegardée : "
                                                    "la restauration n'a pas été faite."),
                            Icone::Critique);
        return false;
    }
    // When restoring into a damaged base fails, the user is sent to the start-up replacement of
    // that base by its last backup.
    if (!RestaurerDansBase(c.base, s.chemin, &erreur)) {
        if (etaitEndommagee) {
            erreur += QStringLiteral(
                "\n\nFermez le programme et relancez-le : il proposera de remplacer la base "
                "endommagée par sa dernière sauvegarde.");
        }
        c.invites->informer(kTitreRestauration, erreur, Icone::Critique);
        return false;
    }
    // The base is whole again: reopen it so that it is checked and writable.
    if (etaitEndommagee) {
        // The reopening uses the same file, so the rest of the program keeps its path.
        const QString fichier = c.base.fichier();
        QString detail;
        if (c.base.ouvrir(fichier, &detail) != BaseDeDonnees::Ouverture::Ok) {
            c.invites->informer(kTitreRestauration, detail, Icone::Critique);
            return false;
        }
    }
    c.invites->informer(kTitreRestauration,
                        QStringLiteral("La sauvegarde du %1 a été restaurée.").arg(MomentLisible(s.moment)),
                        Icone::Information);
    return true;
}

bool ContinuerDansCopieDeSecours(Contexte& c, QString* erreur) {
    // An empty path means no rescue copy was written.
    const QString copie = c.base.copieDeSecours();
    if (copie.isEmpty()) {
        *erreur = QStringLiteral("Aucune copie de secours n'a été écrite.");
        return false;
    }
    QString detail;
    if (!VerifierCopie(copie, &detail)) {
        *erreur = QStringLiteral("La copie de secours %1 ne peut pas servir : %2")
                      .arg(QDir::toNativeSeparators(copie), detail);
        return false;
    }
    // setStaleLockTime(0) turns off Qt's stale-lock detection, and tryLock waits up to 200 ms. The
    // lock moves into c.verrouBase only after the copy opens; on any earlier return the unique_ptr
    // releases it.
    auto verrou = std::make_unique<QLockFile>(copie + QStringLiteral(".verrou"));
    verrou->setStaleLockTime(0);
    if (!verrou->tryLock(200)) {
        *erreur = QStringLiteral("La copie de secours %1 est déjà ouverte par un autre programme.")
                      .arg(QDir::toNativeSeparators(copie));
        return false;
    }
    if (c.base.ouvrir(copie, &detail) != BaseDeDonnees::Ouverture::Ok) {
        *erreur = QStringLiteral("La copie de secours %1 n'a pas pu être ouverte : %2")
                      .arg(QDir::toNativeSeparators(copie), detail);
        return false;
    }
    c.verrouBase = std::move(verrou);
    // The base's folder becomes the copy's, so later paths built from CheminBase follow the copy.
    c.CheminBase = QFileInfo(copie).absolutePath();
    return true;
}

QString FichierRemplacement(const QString& fichierBase) {
    // Example: "tournoi.db" gives "tournoi.db.restauration".
    return fichierBase + QStringLiteral(".restauration");
}

RepriseRemplacement ReprendreRemplacement(const QString& fichierBase) {
    const QString provisoire = FichierRemplacement(fichierBase);
    if (!QFileInfo::exists(provisoire)) {
        return RepriseRemplacement::Aucune;
    }
    // The damaged base is moved away only once its replacement is whole: with the base still there,
    // the replacement had not begun.
    if (QFileInfo::exists(fichierBase)) {
        QFile::remove(provisoire);
        return RepriseRemplacement::Aucune;
    }
    // The base is missing here. A replacement copy that passes its check is renamed into place.
    // One that fails the check or cannot be renamed is removed with its journal, and the result is
    // Perdue.
    if (VerifierCopie(provisoire) && QFile::rename(provisoire, fichierBase)) {
        return RepriseRemplacement::Terminee;
    }
    QFile::remove(provisoire);
    QFile::remove(provisoire + QStringLiteral("-journal"));
    return RepriseRemplacement::Perdue;
}

void RetirerCopiesPartielles(const QString& fichierBase) {
    // Both parts are escaped so that dots match literally. Beside the base the pattern is
    // "<stem>-avant-mise-a-niveau-<digits and dashes>" followed by the partial suffix. In the
    // backup folder it is "<stem>-<digits and dashes>-T<digits>" followed by the partial suffix.
    // Names are anchored only at their start.
    const QString nom = QRegularExpression::escape(QFileInfo(fichierBase).completeBaseName());
    const QString partiel = QRegularExpression::escape(CheminPartiel(QStringLiteral(".db")));
    const auto retirer = [](const QString& dossier, const QRegularExpression& motif) {
        const QDir d(dossier);
        const QStringList noms = d.entryList(QDir::Files);
        for (const QString& n : noms) {
            if (motif.match(n).hasMatch()) {
                QFile::remove(d.filePath(n));
            }
        }
    };
    retirer(QFileInfo(fichierBase).absolutePath(),
            QRegularExpression(QStringLiteral("^") + nom + QStringLiteral("-avant-mise-a-niveau-[-\\d]+") +
                               partiel));
    retirer(DossierSauvegardes(fichierBase),
            QRegularExpression(QStringLiteral("^") + nom + QStringLiteral("-[-\\d]+-T\\d+") + partiel));
}

bool RemplacerBaseEndommagee(const QString& fichierBase, const QString& copie, QString* erreur) {
    // The backup is copied under the provisional name first. Then the damaged base's -wal, -shm
    // and main file are moved aside, and the copy is renamed into place. A stop between those last
    // two steps is what ReprendreRemplacement finishes at start-up.
    QDir().mkpath(DossierSauvegardes(fichierBase));
    const QString cote = cheminEndommagee(fichierBase);
    const QString provisoire = FichierRemplacement(fichierBase);
    // A leftover from an earlier try is removed first, because QFile::copy does not overwrite.
    QFile::remove(provisoire);
    if (!QFile::copy(copie, provisoire)) {
        *erreur =
            QStringLiteral("La sauvegarde %1 n'a pas pu être copiée.").arg(QDir::toNativeSeparators(copie));
        return false;
    }
    // The journal beside the damaged file belongs to it: it must not be applied to the copy.
    const bool range = deplacer(fichierBase + QStringLiteral("-wal"), cote + QStringLiteral("-wal")) &&
                       deplacer(fichierBase + QStringLiteral("-shm"), cote + QStringLiteral("-shm")) &&
                       deplacer(fichierBase, cote);
    // On failure only the provisional copy is removed; files already moved into the backup folder
    // stay there.
    if (!range || !QFile::rename(provisoire, fichierBase)) {
        QFile::remove(provisoire);
        *erreur = QStringLiteral(
                      "La base endommagée %1 n'a pas pu être remplacée ; elle est peut-être "
                      "ouverte par un autre programme.")
                      .arg(QDir::toNativeSeparators(fichierBase));
        return false;
    }
    return true;
}

}  // namespace bolidor
