/*
 * Moves a tournament base between a SQLite file and a PostgreSQL server. It copies a file base up
 * to an empty or freshly created server base, copies a server base down to a new file, writes and
 * restores backups of a server base, and creates a server base along with its roles' rights. Each
 * copy runs CopierContenuBase inside a Transaction, so a failure leaves the target as it was. A
 * backup is written under a partial name, verified and only then renamed. Messages reach the user
 * through the context's Invites, or return to the caller as text.
 */
#include "core/shell/copie_serveur.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "core/platform/base_de_donnees.h"
#include "core/platform/invites.h"
#include "core/platform/sauvegarde.h"
#include "core/shell/contexte.h"
#include "core/shell/roles_serveur.h"
#include "core/shell/schema.h"
#include "core/shell/unicite_base.h"

namespace bolidor {

namespace {

// What the other desks are told when the whole base was replaced under them.
const QString kSujetBaseRemplacee = QStringLiteral("base");

// A file and what SQLite may leave beside it.
const QStringList kSuffixesFichier = {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"),
                                      QStringLiteral("-journal")};

// "Course, Circuit, Essais…": enough names to recognise a base.
QString quelquesNoms(const QStringList& noms) {
    // Shows at most five names, with an ellipsis when there are more: seven tables give the first
    // five, then "…".
    constexpr int kMontres = 5;
    QString texte = noms.mid(0, kMontres).join(QStringLiteral(", "));
    if (noms.size() > kMontres) {
        texte += QStringLiteral("…");
    }
    return texte;
}

// A path counts as taken when the file itself or any of its -wal, -shm or -journal companions
// exists, so leftovers of an earlier copy also block it.
bool fichierOuRestes(const QString& chemin) {
    return std::any_of(kSuffixesFichier.begin(), kSuffixesFichier.end(),
                       [&chemin](const QString& suffixe) { return QFileInfo::exists(chemin + suffixe); });
}

// The results of the removals are ignored, so companions that do not exist do not matter.
void effacerFichier(const QString& chemin) {
    for (const QString& suffixe : kSuffixesFichier) {
        QFile::remove(chemin + suffixe);
    }
}

// The progression the caller wants, and the number of rows for the closing message.
ProgressionCopie suivre(const ProgressionCopie& progression, qint64* total) {
    // The returned callback captures progression by reference, so it must not outlive the caller's
    // object. Each call stores the latest total in *total before forwarding it.
    return [&progression, total](qint64 fait, qint64 tout) {
        *total = tout;
        if (progression) {
            progression(fait, tout);
        }
    };
}

// Singular only for exactly one row: 0 gives "0 lignes".
QString texteLignes(qint64 n) {
    return n == 1 ? QStringLiteral("1 ligne") : QStringLiteral("%1 lignes").arg(n);
}

}  // namespace

bool EcrireCopieFichier(const BaseDeDonnees& source, const QString& chemin,
                        const ProgressionCopie& progression, QString* erreur) {
    bool ok = false;
    QString detail;
    {
        // The inner block closes the file connection and ends its scope before a failed file is
        // deleted.
        BaseDeDonnees fichier(QStringLiteral("copie-fichier"));
        if (fichier.ouvrir(chemin, &detail, true) == BaseDeDonnees::Ouverture::Ok) {
            {
                Transaction transaction(fichier);
                // AjouterUniciteSansDoublons runs only once both the schema and the rows have been
                // written successfully, inside the same transaction.
                ok = AppliquerSchema(fichier, false, &detail, false) &&
                     CopierContenuBase(source, fichier, progression, &detail);
                if (ok) {
                    AjouterUniciteSansDoublons(fichier);
                }
                ok = ok && transaction.valider();
            }
            // FinirCopieFichier runs only after the commit, and only when every earlier step
            // succeeded.
            ok = ok && FinirCopieFichier(fichier);
        }
        fichier.fermer();
    }
    if (!ok) {
        // Any failure removes the file and its SQLite companions, and an empty detail is replaced
        // by a "nothing was copied" text.
        effacerFichier(chemin);
        *erreur = QStringLiteral("Le fichier %1 n'a pas pu être écrit : %2")
                      .arg(QDir::toNativeSeparators(chemin),
                           detail.isEmpty() ? QStringLiteral("rien n'a été copié.") : detail);
    }
    return ok;
}

ResultatCopie CopierVersServeur(Contexte& c, const ParametresServeur& serveur,
                                const ProgressionCopie& progression) {
    Invites& invites = *c.invites;
    // Only a file base is copied up; an open server base is refused at once.
    if (c.base.estServeur()) {
        invites.informer(
            kTitreCopieVersServeur,
            QStringLiteral("La base ouverte est déjà sur le serveur %1.").arg(c.base.emplacement()),
            Icone::Exclamation);
        return ResultatCopie::Refusee;
    }
    BaseDeDonnees cible(QStringLiteral("copie-vers-serveur"));
    QString detail;
    // A password refusal is returned as MotDePasse without telling the user anything; every other
    // failure is reported here.
    switch (cible.ouvrirServeur(serveur, &detail, true)) {
        case BaseDeDonnees::Ouverture::Ok:
            break;
        case BaseDeDonnees::Ouverture::MotDePasse:
            return ResultatCopie::MotDePasse;
        default:
            invites.informer(kTitreCopieVersServeur, detail + QStringLiteral("\n\nRien n'a été copié."),
                             Icone::Critique);
            return ResultatCopie::Refusee;
    }
    // A target counts as new when it has tables, Tournoi among them, and Tournoi holds no row.
    // Such a base keeps its schema and only receives rows, while a base with no tables gets the
    // schema first.
    const QStringList presentes = cible.tables(true);
    // A base made by --create-database holds the schema and no tournament yet: the copy fills it.
    const bool baseNeuve = !presentes.isEmpty() && cible.tableExiste(QStringLiteral("Tournoi")) &&
                           cible.valeur(QStringLiteral("SELECT count(*) FROM Tournoi")).toLongLong() == 0;
    if (!presentes.isEmpty() && !baseNeuve) {
        invites.informer(kTitreCopieVersServeur,
                         QStringLiteral("La base %1 contient déjà des tables (%2) : rien n'y a été copié.\n\n"
                                        "Choisissez une base vide du serveur, ou une base créée par "
                                        "--create-database qui ne tient encore aucun tournoi.")
                             .arg(cible.emplacement(), quelquesNoms(presentes)),
                         Icone::Exclamation);
        return ResultatCopie::Refusee;
    }
    // Ownership is checked only for a new base; an empty base is given its schema by this
    // connection.
    if (baseNeuve && !EstProprietaire(cible)) {
        invites.informer(
            kTitreCopieVersServeur,
            TexteProprietaireRequis(cible, QStringLiteral("La copie d'un tournoi vers le serveur")),
            Icone::Exclamation);
        return ResultatCopie::Refusee;
    }
    // lignes receives the last total that CopierContenuBase reports through suivre, and stays 0 if
    // it never reports.
    qint64 lignes = 0;
    bool ok = false;
    {
        // The schema and the rows in one transaction: a failed copy leaves the base empty, ready
        // for another try.
        Transaction transaction(cible);
        // For a new base the schema is not applied again, and AjouterUniciteSansDoublons is
        // skipped on it as well.
        ok = (baseNeuve || AppliquerSchema(cible, false, &detail, false)) &&
             CopierContenuBase(c.base, cible, suivre(progression, &lignes), &detail);
        if (ok && !baseNeuve) {
            AjouterUniciteSansDoublons(cible);
        }
        ok = ok && transaction.valider();
    }
    if (!ok) {
        invites.informer(
            kTitreCopieVersServeur,
            detail.isEmpty()
                ? QStringLiteral("La copie vers %1 a échoué : rien n'a été copié.").arg(cible.emplacement())
                : detail,
            Icone::Critique);
        return ResultatCopie::Refusee;
    }
    invites.informer(kTitreCopieVersServeur,
                     QStringLiteral("La base a été copiée vers le serveur %1 (%2).\n\n"
                                    "Pour y travailler, choisissez ce serveur dans « Options », « Chemins » "
                                    "sur chaque poste.")
                         .arg(cible.emplacement(), texteLignes(lignes)),
                     Icone::Information);
    return ResultatCopie::Faite;
}

bool CopierServeurDansFichier(Contexte& c, const QString& chemin, const ProgressionCopie& progression) {
    Invites& invites = *c.invites;
    if (!c.base.estServeur()) {
        invites.informer(kTitreCopieVersFichier, QStringLiteral("La base ouverte n'est pas sur un serveur."),
                         Icone::Exclamation);
        return false;
    }
    if (fichierOuRestes(chemin)) {
        invites.informer(kTitreCopieVersFichier,
                         QStringLiteral("Le fichier %1 existe déjà : il n'est pas remplacé.")
                             .arg(QDir::toNativeSeparators(chemin)),
                         Icone::Exclamation);
        return false;
    }
    qint64 lignes = 0;
    QString erreur;
    if (!EcrireCopieFichier(c.base, chemin, suivre(progression, &lignes), &erreur)) {
        invites.informer(kTitreCopieVersFichier, erreur, Icone::Critique);
        return false;
    }
    invites.informer(kTitreCopieVersFichier,
                     QStringLiteral("La base du serveur %1 a été copiée dans le fichier %2 (%3).")
                         .arg(c.base.emplacement(), QDir::toNativeSeparators(chemin), texteLignes(lignes)),
                     Icone::Information);
    return true;
}

QString EcrireSauvegardeServeur(const BaseDeDonnees& base, const QString& fichierReference,
                                long long idTournoi, QString* erreur, const QDateTime& moment) {
    // An empty path stops the backup; *erreur is left as CheminNouvelleSauvegarde set it.
    const QString chemin = CheminNouvelleSauvegarde(fichierReference, idTournoi, moment, erreur);
    if (chemin.isEmpty()) {
        return {};
    }
    const QString partiel = CheminPartiel(chemin);
    // Any leftovers under the partial name are removed first, so the copy starts without a file
    // there.
    effacerFichier(partiel);
    {
        // A separate connection reads the server, using the same parameters and desk name as base.
        BaseDeDonnees lecture(QStringLiteral("sauvegarde-serveur"));
        lecture.nommerPoste(base.poste());
        QString detail;
        if (lecture.ouvrirServeur(base.serveur(), &detail) != BaseDeDonnees::Ouverture::Ok) {
            *erreur = QStringLiteral("La sauvegarde n'a pas pu lire le serveur : ") + detail;
            return {};
        }
        if (!EcrireCopieFichier(lecture, partiel, {}, erreur)) {
            return {};
        }
    }
    QString detail;
    // The final name is given only to a copy that passes VerifierCopie. A damaged copy, or one
    // that cannot be renamed, is deleted.
    if (!VerifierCopie(partiel, &detail)) {
        effacerFichier(partiel);
        *erreur = QStringLiteral("La copie de la base est endommagée : %1").arg(detail);
        return {};
    }
    if (!QFile::rename(partiel, chemin)) {
        effacerFichier(partiel);
        *erreur =
            QStringLiteral("La copie %1 n'a pas pu être enregistrée.").arg(QDir::toNativeSeparators(chemin));
        return {};
    }
    // Older backups are pruned only after the new one is in place.
    ElaguerSauvegardes(fichierReference);
    return chemin;
}

bool RestaurerDansServeur(const BaseDeDonnees& base, const QString& copie,
                          const ProgressionCopie& progression, QString* erreur) {
    // Restoring requires the owner role. The backup is checked and opened read-only before the
    // server base is touched.
    if (!EstProprietaire(base)) {
        *erreur = TexteProprietaireRequis(base, QStringLiteral("La restauration d'une sauvegarde"));
        return false;
    }
    QString detail;
    if (!VerifierCopie(copie, &detail)) {
        *erreur = QStringLiteral("La sauvegarde %1 est endommagée : elle n'a pas été restaurée.\n\n%2")
                      .arg(QDir::toNativeSeparators(copie), detail);
        return false;
    }
    BaseDeDonnees source(QStringLiteral("restauration-serveur"));
    if (!source.ouvrirLecture(copie, &detail)) {
        *erreur = QStringLiteral("La sauvegarde %1 ne peut pas être lue : %2")
                      .arg(QDir::toNativeSeparators(copie), detail);
        return false;
    }
    // The rows are replaced (CibleCopie::Remplacee) inside one transaction, so a failure leaves
    // the server base unchanged. The announcement to the other desks is made inside that
    // transaction, before the commit.
    Transaction transaction(base);
    if (!CopierContenuBase(source, base, progression, erreur, CibleCopie::Remplacee)) {
        return false;
    }
    base.annoncer(kSujetBaseRemplacee);
    if (!transaction.valider()) {
        *erreur = QStringLiteral(
                      "La sauvegarde %1 n'a pas pu être restaurée : la base du serveur n'a pas "
                      "changé.")
                      .arg(QDir::toNativeSeparators(copie));
        return false;
    }
    return true;
}

namespace {

// The rights of the desks' and read-only roles, told after what was made.
QString droitsDesRoles(const BaseDeDonnees& base, QString message, bool* ok) {
    // The report of the rights granted is appended whether or not the granting succeeded. On
    // failure the error follows it, and the instructions for the desks are left out.
    QStringList compteRendu;
    QString erreur;
    *ok = DonnerDroitsAuxRoles(base, RolesDuProprietaire(base.serveur().utilisateur), &compteRendu, &erreur);
    message += QStringLiteral("\n\n") + compteRendu.join(u'\n');
    if (!*ok) {
        return message + QStringLiteral("\n") + erreur;
    }
    const RolesServeur roles = RolesDuProprietaire(base.serveur().utilisateur);
    return message +
           QStringLiteral(
               "\n\nSur chaque poste, dans « Options › Chemins », indiquez l'utilisateur « %1 » "
               "(« %2 » pour un écran qui ne fait que lire) ; gardez « %3 » pour créer, mettre à "
               "niveau, restaurer ou copier la base. Mettez le mot de passe dans ~/.pgpass "
               "(une ligne hôte:port:base:utilisateur:mot de passe, fichier en mode 600) ou tapez-le "
               "quand le programme le demande ; jamais dans l'adresse, que ps et l'historique du "
               "shell gardent.")
               .arg(roles.poste, roles.lecture, base.serveur().utilisateur);
}

}  // namespace

bool CreerBaseServeur(const ParametresServeur& serveur, QString* message) {
    BaseDeDonnees base(QStringLiteral("creation-serveur"));
    QString detail;
    // Here a password refusal adds advice on where to keep the password instead of asking for one.
    switch (base.ouvrirServeur(serveur, &detail, true)) {
        case BaseDeDonnees::Ouverture::Ok:
            break;
        case BaseDeDonnees::Ouverture::MotDePasse:
            *message = detail + QStringLiteral(
                                    "\nMettez le mot de passe dans le fichier ~/.pgpass (une ligne "
                                    "hôte:port:base:utilisateur:mot de passe, fichier en mode 600), jamais "
                                    "dans l'adresse : ps et l'historique du shell la gardent.");
            return false;
        default:
            *message = detail;
            return false;
    }
    const QStringList presentes = base.tables(true);
    bool ok = false;
    // Any existing table refuses the creation and leaves the base unchanged.
    if (!presentes.isEmpty()) {
        *message = QStringLiteral(
                       "La base %1 contient déjà des tables (%2) : elle n'a pas été modifiée. "
                       "Indiquez une base vide.")
                       .arg(base.emplacement(), quelquesNoms(presentes));
        return false;
    }
    if (!AppliquerSchema(base, true, &detail)) {
        *message = QStringLiteral("La base %1 n'a pas pu être créée : %2").arg(base.emplacement(), detail);
        return false;
    }
    *message = droitsDesRoles(
        base,
        QStringLiteral("Base créée sur le serveur : %1 (version %2, %3 tables, catalogue des circuits).")
            .arg(base.emplacement(), QString::number(kVersionBaseCourante))
            .arg(base.tables().size()),
        &ok);
    // The result depends on granting the roles' rights: a base whose schema was created but whose
    // rights failed returns false, with the report in *message.
    return ok;
}

}  // namespace bolidor
