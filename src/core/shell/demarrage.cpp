#include "core/shell/demarrage.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <optional>

#include "core/platform/ini_file.h"
#include "core/platform/invites.h"
#include "core/platform/sauvegarde.h"
#include "core/platform/texte.h"
#include "core/shell/chemins.h"
#include "core/shell/cles_recherche.h"
#include "core/shell/connexion_serveur.h"
#include "core/shell/contexte.h"
#include "core/shell/copie_serveur.h"
#include "core/shell/historique_base.h"
#include "core/shell/mise_a_niveau.h"
#include "core/shell/reglages_serveur.h"
#include "core/shell/roles_serveur.h"
#include "core/shell/sauvegardes.h"
#include "core/shell/schema.h"
#include "core/shell/unicite_base.h"
#include "core/shell/validation_base.h"
#include "core/shell/verrou_mise_a_niveau.h"
#include "core/shell/versions_base.h"

namespace bolidor {

QString CheminIniParDefaut(const QString& dossierProgramme) {
    const QString portable = QDir(dossierProgramme).filePath(QStringLiteral("TournoiBolidor.ini"));
    if (QFileInfo::exists(portable)) {
        return portable;
    }
    const QString dossier = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(dossier);
    return QDir(dossier).filePath(QStringLiteral("TournoiBolidor.ini"));
}

QString CheminIniDeLaLigneDeCommande(const QStringList& arguments) {
    const qsizetype option = arguments.indexOf(QStringLiteral("--ini"));
    if (option >= 0 && option + 1 < arguments.size()) {
        return arguments.at(option + 1);
    }
    const QString ligne = arguments.join(u' ');
    const QStringList pieces = ligne.split(u' ');
    // The switch is a piece of its own, in lower case: "/INI", or "/ini" inside a path, is no switch.
    const qsizetype interrupteur = pieces.indexOf(QStringLiteral("/ini"));
    // Without the two pieces that follow it ("=" and the path) the default file stays.
    if (interrupteur < 0 || interrupteur + 2 >= pieces.size()) {
        return {};
    }
    return pieces.at(interrupteur + 2).trimmed();
}

QString LireVersionWord(const QString& cheminIni) {
    const QString v = IniFile(cheminIni).lire(kSectionOption, QStringLiteral("Word"));
    return v.isEmpty() ? QStringLiteral("w9.0") : v;
}

namespace {

// Regler: the server could not serve; the paths dialog comes next.
enum class Echec { Aucun, Localiser, Fatal, Fin, Regler };

struct Tentative {
    Echec echec = Echec::Aucun;
    QString description;
    QString numero;
    // A fatal message that says all in its sentence, without the error number and the folders.
    bool phraseSeule = false;
};

// The database file of a folder; its name matches without regard to case, as it did on the
// systems the program came from.
QString fichierBase(const QString& dossier) {
    const QDir d(dossier);
    if (!d.exists(BaseDeDonnees::nomFichier())) {
        const QStringList tous = d.entryList(QDir::Files);
        for (const QString& nom : tous) {
            if (nom.compare(BaseDeDonnees::nomFichier(), Qt::CaseInsensitive) == 0) {
                return d.filePath(nom);
            }
        }
    }
    return d.filePath(BaseDeDonnees::nomFichier());
}

// Another running copy of the program holds the lock beside the file. The lock is named after the
// file's real path, so that a copy reaching the same file through a link finds it taken.
std::unique_ptr<QLockFile> verrouDe(const QString& fichier) {
    const QFileInfo info(fichier);
    const QString reel =
        info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
    auto verrou = std::make_unique<QLockFile>(reel + QStringLiteral(".verrou"));
    verrou->setStaleLockTime(0);
    return verrou;
}

Tentative verrouNonPris(const QLockFile& verrou) {
    if (verrou.error() != QLockFile::LockFailedError) {
        return {
            Echec::Fatal,
            QStringLiteral("Le dossier de la base de données n'est pas accessible en écriture : le programme "
                           "ne pourrait enregistrer aucun résultat. Vérifiez les droits du dossier."),
            QStringLiteral("8")};
    }
    return {Echec::Fatal,
            QStringLiteral("La base de données est déjà ouverte par une autre copie de Tournoi de Bolidor : "
                           "fermez-la avant de relancer le programme."),
            QStringLiteral("5"), true};
}

// A damaged file is never opened for work: its newest sound backup may take its place, if the user
// wants it. A copy already put in its place during this start-up is not offered again, so that the
// question never comes back in a loop.
Tentative baseEndommagee(Contexte& c, const QString& fichier, const QString& detail, QStringList* essayees,
                         bool* reessayer) {
    *reessayer = false;
    const std::optional<FichierSauvegarde> copie = DerniereSauvegardeSaine(fichier, *essayees);
    QString texte = TexteBaseEndommagee(fichier, detail, copie, false);
    if (!copie) {
        c.invites->informer(QStringLiteral("Base de données endommagée"), texte, Icone::Critique);
        return {Echec::Fin, {}, {}};
    }
    texte += QStringLiteral(
        "\n\nRestaurer maintenant cette dernière sauvegarde ? La base endommagée est gardée "
        "dans le dossier des sauvegardes.");
    if (!c.invites->demanderOuiNon(QStringLiteral("Base de données endommagée"), texte, Icone::Critique)) {
        return {Echec::Fin, {}, {}};
    }
    QString erreur;
    if (!RemplacerBaseEndommagee(fichier, copie->chemin, &erreur)) {
        return {Echec::Fatal, erreur, QStringLiteral("11")};
    }
    essayees->append(copie->chemin);
    *reessayer = true;
    return {};
}

// Opens the file, or says why it cannot be; a damaged file may be replaced by its backup first.
Tentative ouvrirFichier(Contexte& c, const QString& fichier) {
    QString erreur;
    QStringList essayees;
    for (bool reessayer = true; reessayer;) {
        reessayer = false;
        switch (c.base.ouvrir(fichier, &erreur)) {
            case BaseDeDonnees::Ouverture::Ok:
                break;
            case BaseDeDonnees::Ouverture::Verrouille:
                return {
                    Echec::Fatal,
                    QStringLiteral("La base de données est verrouillée : un autre programme l'utilise (une "
                                   "autre copie de Tournoi de Bolidor est peut-être ouverte). ") +
                        erreur,
                    QStringLiteral("5")};
            case BaseDeDonnees::Ouverture::LectureSeule:
                return {Echec::Fatal,
                        QStringLiteral("La base de données est en lecture seule : le programme ne pourrait "
                                       "enregistrer aucun résultat. Vérifiez les droits du fichier et de son "
                                       "dossier. ") +
                            erreur,
                        QStringLiteral("8")};
            case BaseDeDonnees::Ouverture::Endommagee: {
                const Tentative e = baseEndommagee(c, fichier, erreur, &essayees, &reessayer);
                if (!reessayer) {
                    return e;
                }
                break;
            }
            case BaseDeDonnees::Ouverture::PasUneBase:
                // An empty or foreign file is said to be so, and left as it is.
                c.invites->informer(QStringLiteral("Base de données"), erreur, Icone::Exclamation);
                return {Echec::Localiser, erreur, QStringLiteral("-2147467259")};
            case BaseDeDonnees::Ouverture::Absent:
            case BaseDeDonnees::Ouverture::Erreur:
            case BaseDeDonnees::Ouverture::MotDePasse:
                return {Echec::Localiser, erreur, QStringLiteral("-2147467259")};
        }
    }
    return {};
}

// The schema version of the open base, upgraded when older.
Tentative verifierVersion(Contexte& c, const std::function<void(bool)>& sablier) {
    Tentative t;
    // Another desk upgrading the same base is waited for; the check then finds the base upgraded.
    if (sablier) {
        sablier(true);
    }
    const VerrouMiseANiveau verrou(c.base);
    if (sablier) {
        sablier(false);
    }
    if (!verrou.obtenu()) {
        c.base.fermer();
        return {Echec::Fatal, VerrouMiseANiveau::texteAttenteTropLongue(), QStringLiteral("0")};
    }
    bool ok = false;
    const double version = LireVersionBase(c.base, &ok, &t.description, &t.numero);
    if (!ok) {
        c.base.fermer();
        c.verrouBase.reset();
        t.echec = Echec::Fatal;
        if (t.numero != QLatin1String("3021")) {
            t.description =
                QStringLiteral("La version de la base n'a pas pu être lue (") + t.description + u')';
        }
        return t;
    }
    c.VersionBase = version;
    // A base without the look-up keys, the rows' versions or the history (made before them, or
    // written by an older copy) is upgraded too.
    const bool cles = ClesARemplir(c.base) || VersionsAAjouter(c.base) || HistoriqueAAjouter(c.base) ||
                      ValidationAAjouter(c.base) || UniciteAAjouter(c.base);
    if (cles || static_cast<float>(version) != static_cast<float>(kVersionBaseCourante)) {
        // A desk's role reads and writes rows only: the tables are changed by their owner.
        if (!EstProprietaire(c.base)) {
            return {Echec::Fatal,
                    TexteProprietaireRequis(c.base, QStringLiteral("La mise à niveau de la base")),
                    QStringLiteral("0")};
        }
        if (cles || static_cast<float>(version) < static_cast<float>(kVersionBaseCourante)) {
            QString pourquoi;
            // A base on the server is kept as a copy in a file of the backup folder.
            const QString copie = c.base.estServeur()
                                      ? EcrireSauvegardeServeur(c.base, FichierSauvegardes(c), 0, &pourquoi)
                                      : SauvegarderBase(c.base, &pourquoi);
            if (copie.isEmpty()) {
                c.base.fermer();
                return {Echec::Fatal,
                        QStringLiteral(
                            "La base doit être mise à niveau mais sa copie de sauvegarde a échoué ; elle "
                            "n'a pas été modifiée. ") +
                            pourquoi,
                        QStringLiteral("0")};
            }
        }
        if (sablier) {
            sablier(true);
        }
        c.VersionBase = MiseANiveauBase(c.base, *c.invites, version);
        if (sablier) {
            sablier(false);
        }
    }
    // Duplicates an older base let in are named at each start until they are mended.
    SignalerDoublons(c.base, *c.invites);
    return t;
}

// A stop in the middle of a replacement of the damaged base left no base: the replacement is
// finished, or, when its copy was not whole, the newest sound backup is offered.
Tentative reprendreRemplacement(Contexte& c, const QString& fichier) {
    const QString titre = QStringLiteral("Base de données endommagée");
    switch (ReprendreRemplacement(fichier)) {
        case RepriseRemplacement::Aucune:
            return {};
        case RepriseRemplacement::Terminee:
            c.invites->informer(
                titre,
                QStringLiteral("Le remplacement de la base endommagée %1 par sa sauvegarde avait "
                               "été interrompu : il vient d'être terminé.")
                    .arg(QDir::toNativeSeparators(fichier)),
                Icone::Information);
            return {};
        case RepriseRemplacement::Perdue:
            break;
    }
    const std::optional<FichierSauvegarde> copie = DerniereSauvegardeSaine(fichier);
    if (!copie) {
        c.invites->informer(titre,
                            QStringLiteral("Le remplacement de la base endommagée %1 par sa sauvegarde a été "
                                           "interrompu, et aucune sauvegarde saine n'existe dans %2.")
                                .arg(QDir::toNativeSeparators(fichier),
                                     QDir::toNativeSeparators(DossierSauvegardes(fichier))),
                            Icone::Critique);
        return {};
    }
    const QString question =
        QStringLiteral(
            "Le remplacement de la base endommagée %1 par sa sauvegarde a été interrompu, et la base "
            "manque.\n\nRestaurer maintenant la dernière sauvegarde, %2 (du %3) ?")
            .arg(QDir::toNativeSeparators(fichier), QDir::toNativeSeparators(copie->chemin),
                 MomentLisible(copie->moment));
    if (!c.invites->demanderOuiNon(titre, question, Icone::Question)) {
        return {};
    }
    QString erreur;
    if (!RemplacerBaseEndommagee(fichier, copie->chemin, &erreur)) {
        return {Echec::Fatal, erreur, QStringLiteral("11")};
    }
    return {};
}

Tentative essayerOuverture(Contexte& c, const std::function<void(bool)>& sablier) {
    const QString fichier = fichierBase(c.CheminBase);
    auto verrou = verrouDe(fichier);
    const bool present = QFileInfo::exists(fichier) || QFileInfo::exists(FichierRemplacement(fichier));
    if (present && !verrou->tryLock(200)) {
        return verrouNonPris(*verrou);
    }
    // The lock held, what a stop left beside the base is no other copy's work in progress.
    if (present) {
        RetirerCopiesPartielles(fichier);
        const Tentative reprise = reprendreRemplacement(c, fichier);
        if (reprise.echec != Echec::Aucun) {
            return reprise;
        }
    }
    const Tentative ouverture = ouvrirFichier(c, fichier);
    if (ouverture.echec != Echec::Aucun) {
        return ouverture;
    }
    c.verrouBase = std::move(verrou);
    return verifierVersion(c, sablier);
}

// The base on a server: connected (the password asked when the server wants one), refused when it
// is of a newer version, then checked and upgraded as a file is. No lock file: several desks working
// on one base are the point.
Tentative essayerServeur(Contexte& c, ParametresServeur& p, const std::function<void(bool)>& sablier) {
    if (!p.estComplet()) {
        return {
            Echec::Regler,
            QStringLiteral("Le serveur de la base n'est pas entièrement indiqué : donnez son adresse (hôte), "
                           "la base et l'utilisateur dans la fenêtre « Chemins »."),
            {}};
    }
    const ConnexionServeur connexion = ConnecterServeur(c.base, p, *c.invites);
    if (connexion.etat != EtatServeur::Ok) {
        // A cancelled password goes straight to the settings: the user knows why.
        return {Echec::Regler, connexion.etat == EtatServeur::Annule ? QString() : connexion.message, {}};
    }
    Tentative t = verifierVersion(c, sablier);
    if (t.echec == Echec::Fatal) {
        c.base.fermer();
        t.echec = Echec::Regler;
        t.description = QStringLiteral("La base du serveur %1 ne peut pas servir : %2")
                            .arg(QStringLiteral("« %1 »").arg(p.description()), t.description);
    }
    return t;
}

// Start-up on the server named in the settings file. A failure is explained, then the paths dialog
// lets the user mend the settings (or come back to the file): nothing then, to read them again.
std::optional<ResultatDemarrage> demarrerServeur(Contexte& c, ParametresServeur& p,
                                                 const std::function<void(bool)>& sablier,
                                                 const std::function<bool()>& regler) {
    const Tentative t = essayerServeur(c, p, sablier);
    if (t.echec == Echec::Aucun) {
        c.IDTournoiCourant = 0;
        return ResultatDemarrage::Ok;
    }
    if (!t.description.isEmpty()) {
        c.invites->informer(QStringLiteral("Connexion au serveur"), t.description, Icone::Critique);
    }
    if (regler && regler()) {
        return std::nullopt;
    }
    return ResultatDemarrage::Fin;
}

ResultatDemarrage demarrerFichier(Contexte& c, const std::function<void(bool)>& sablier) {
    const QString baseLue = IniFile(c.CheminIni).lire(kSectionChemin, QStringLiteral("Base"));
    c.CheminBase = baseLue.isEmpty() ? QDir::currentPath() : baseLue;
    // Where a copy of the base goes if its folder disappears during the day.
    c.base.secoursDans({IniFile(c.CheminIni).lire(kSectionChemin, QStringLiteral("Document")),
                        QFileInfo(c.CheminIni).absolutePath()});
    for (;;) {
        const Tentative t = essayerOuverture(c, sablier);
        if (t.echec == Echec::Aucun) {
            c.IDTournoiCourant = 0;
            return ResultatDemarrage::Ok;
        }
        if (t.echec == Echec::Fin) {
            return ResultatDemarrage::Fin;
        }
        if (t.echec == Echec::Fatal) {
            bool estNombre = false;
            const double numero = t.numero.toDouble(&estNombre);
            c.invites->informer(QStringLiteral("Erreur fatale"),
                                t.phraseSeule ? t.description
                                              : t.description + QStringLiteral(" - ") +
                                                    NombreEnTexte(estNombre ? numero : 0) +
                                                    QStringLiteral("\r\nRepertoire : ") + c.CheminBase +
                                                    QStringLiteral("\r\nRetour : ") + baseLue,
                                Icone::Exclamation);
            return ResultatDemarrage::Fin;
        }
        const QString choisi = c.invites->choisirFichier(
            QStringLiteral("Impossible de localiser la Base de Données"), QDir::currentPath(),
            QStringLiteral("Base bdTournoiBolidor (*.db)"), QString());
        if (choisi.isEmpty()) {
            c.invites->informer(QStringLiteral("Erreur de chargement"),
                                QStringLiteral("Base de Données bdTournoiBolidor non définie, démarrage de "
                                               "l'application impossible !"),
                                Icone::Critique);
            return ResultatDemarrage::Fin;
        }
        if (choisi.endsWith(BaseDeDonnees::nomFichier(), Qt::CaseInsensitive)) {
            c.CheminBase = DossierDuFichier(choisi);
        }
        // Any other file: the same attempt fails again and the question comes back.
    }
}

}  // namespace

ResultatDemarrage Demarrage(Contexte& c, const std::function<void(bool)>& sablier,
                            const std::function<bool()>& regler) {
    QString motDePasse;
    QString serveurDuMotDePasse;
    for (;;) {
        ReglagesServeur reglages = LireReglagesServeur(c.CheminIni);
        c.base.nommerPoste(reglages.parametres.posteEffectif());
        if (!reglages.actif) {
            return demarrerFichier(c, sablier);
        }
        ParametresServeur& p = reglages.parametres;
        // A password typed for this server is not asked again after the settings were looked at.
        if (p.description() == serveurDuMotDePasse) {
            p.motDePasse = motDePasse;
        }
        const QString baseLue = IniFile(c.CheminIni).lire(kSectionChemin, QStringLiteral("Base"));
        c.CheminBase = baseLue.isEmpty() ? QDir::currentPath() : baseLue;
        if (const std::optional<ResultatDemarrage> r = demarrerServeur(c, p, sablier, regler)) {
            return *r;
        }
        if (!p.motDePasse.isEmpty()) {
            serveurDuMotDePasse = p.description();
            motDePasse = p.motDePasse;
        }
    }
}

}  // namespace bolidor
