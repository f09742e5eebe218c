/*
 * Entry point of the desktop program and of its command-line tools. When the arguments name a
 * console command (--create-database, --fusion, --help, -h or --version), only a non-graphical
 * application object is built, commandeLigne serves the command, and the program exits with that
 * command's code before any window exists. Otherwise a graphical application is built and Qt's
 * French translation is loaded. A first-run welcome may then create a base, and the main window
 * runs on one shared Contexte. If a restart is requested when the loop ends, the base and its lock
 * are released before a detached copy starts with the same arguments.
 */
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QProcess>
#include <QTranslator>
#include <cstdio>
#include <memory>
#include <optional>

#include "core/documents/ligne_commande.h"
#include "core/platform/invites_console.h"
#include "core/shell/contexte.h"
#include "core/shell/copie_serveur.h"
#include "core/shell/demarrage.h"
#include "core/shell/premier_demarrage.h"
#include "core/shell/schema.h"
#include "gui/platform/invites_gui.h"
#include "gui/shell/execution.h"
#include "gui/shell/frm_gene.h"
#include "gui/shell/frm_premier_demarrage.h"
#include "gui/shell/redemarrage.h"

namespace {

// The newline is added before converting to the locale's 8-bit encoding, so accented text reaches
// the console as the locale expects.
void ecrire(FILE* flux, const QString& texte) {
    std::fputs((texte + u'\n').toLocal8Bit().constData(), flux);
}

const char* const kAide =
    "Tournoi de Bolidor — gestion des tournois de Bolidor.\n"
    "\n"
    "Utilisation :\n"
    "  tournoi-bolidor [--ini FICHIER | /ini = FICHIER]\n"
    "      démarre le programme avec ce fichier de paramètres (par défaut TournoiBolidor.ini\n"
    "      à côté du programme s'il existe, sinon dans le dossier de configuration de l'utilisateur)\n"
    "  tournoi-bolidor --create-database DOSSIER\n"
    "      crée une base vide bdTournoiBolidor.db dans DOSSIER (jamais par-dessus une base existante)\n"
    "  tournoi-bolidor --create-database postgresql://UTILISATEUR@HOTE:PORT/BASE\n"
    "      crée les tables du tournoi dans une base vide d'un serveur PostgreSQL et donne leurs droits\n"
    "      aux rôles UTILISATEUR_poste (les postes) et UTILISATEUR_lecture (un écran) ; le mot de passe\n"
    "      vient de ~/.pgpass, jamais de l'adresse (ps et l'historique du shell la gardent)\n"
    "  tournoi-bolidor --fusion MAQUETTE DOCUMENT [--maquettes DOSSIER] [--documents DOSSIER]\n"
    "      fusionne la maquette MAQUETTE avec MAQUETTE.txt et enregistre DOCUMENT.docx\n"
    "  tournoi-bolidor --version | --help\n";

bool estAdresseServeur(const QString& cible) {
    return cible.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           cible.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

// --create-database postgresql://…: the tables on an empty base of the server.
int creerBaseServeur(const QString& adresse) {
    QString message;
    const std::optional<bolidor::ParametresServeur> serveur =
        bolidor::ParametresServeur::depuisUrl(adresse, &message);
    // An address that cannot be parsed exits with 2, like a missing argument. A failure on the
    // server itself exits with 1.
    if (!serveur) {
        ecrire(stderr, message);
        return 2;
    }
    // A password in the address only raises a warning; creation still goes ahead with it.
    if (!serveur->motDePasse.isEmpty()) {
        ecrire(stderr,
               QStringLiteral("Attention : un mot de passe écrit dans l'adresse reste dans l'historique du "
                              "shell et se voit dans la liste des processus. Mettez-le plutôt dans "
                              "~/.pgpass (hôte:port:base:utilisateur:mot de passe, mode 600)."));
    }
    if (!bolidor::CreerBaseServeur(*serveur, &message)) {
        ecrire(stderr, message);
        return 1;
    }
    ecrire(stdout, message);
    return 0;
}

// Returns the exit code, and *traitee tells main whether a console command was recognised. When
// several flags appear, the order of the tests decides: help wins over version, version over
// database creation, and creation over merging.
int commandeLigne(const QStringList& arguments, bool* traitee) {
    *traitee = true;
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        ecrire(stdout, QString::fromUtf8(kAide));
        return 0;
    }
    if (arguments.contains(QStringLiteral("--version"))) {
        ecrire(stdout, QStringLiteral("tournoi-bolidor ") + QStringLiteral(BOLIDOR_VERSION));
        return 0;
    }
    const qsizetype creation = arguments.indexOf(QStringLiteral("--create-database"));
    if (creation >= 0) {
        // --create-database given as the last argument has no target, which exits with 2.
        if (creation + 1 >= arguments.size()) {
            ecrire(stderr,
                   QStringLiteral("Indiquez le dossier de la nouvelle base : --create-database DOSSIER"));
            return 2;
        }
        const QString cible = arguments.at(creation + 1);
        if (estAdresseServeur(cible)) {
            return creerBaseServeur(cible);
        }
        // A relative folder is resolved against the current directory before the base is created.
        const QString dossier = QDir(cible).absolutePath();
        QString erreur;
        if (!bolidor::CreerBase(dossier, &erreur)) {
            ecrire(stderr, erreur);
            return 1;
        }
        ecrire(stdout, QStringLiteral("Base créée : ") + QDir::toNativeSeparators(QDir(dossier).filePath(
                                                             bolidor::BaseDeDonnees::nomFichier())));
        return 0;
    }
    const qsizetype fusion = arguments.indexOf(QStringLiteral("--fusion"));
    if (fusion >= 0) {
        bolidor::InvitesConsole invites;
        // Every argument after --fusion goes to the merge command, and its questions go to the
        // console.
        return bolidor::ExecuterFusionLigneCommande(arguments.mid(fusion + 1), invites);
    }
    *traitee = false;
    return 0;
}

// Outcome of the first-run welcome: main exits with 0 on Quitter and with 1 on Echec.
enum class Accueil { Continuer, Quitter, Echec };

// A user with neither settings nor a base (a fresh install started from the menu) is offered a new
// base in his own folders, rather than a file dialog asking for a base he does not have. Anything
// already set up starts as it always did.
Accueil accueillirNouvelUtilisateur(const QStringList& arguments, bolidor::Invites& invites) {
    // An ini file named on the command line wins; otherwise the default path is derived from the
    // program's folder.
    const QString nomme = bolidor::CheminIniDeLaLigneDeCommande(arguments);
    const QString ini =
        nomme.isEmpty() ? bolidor::CheminIniParDefaut(QApplication::applicationDirPath()) : nomme;
    // The welcome dialog appears only when RienAuDemarrage finds neither settings nor a base. Any
    // existing setup continues straight to the usual start.
    if (!bolidor::RienAuDemarrage(ini, QDir::currentPath())) {
        return Accueil::Continuer;
    }
    const bolidor::LieuxPremierDemarrage lieux = bolidor::LieuxParDefaut();
    switch (bolidor::FrmPremierDemarrage(lieux).demander()) {
        case bolidor::FrmPremierDemarrage::Choix::Quitter:
            return Accueil::Quitter;
        case bolidor::FrmPremierDemarrage::Choix::Chercher:
            // Chercher falls through to the normal start, whose usual dialogs look for an existing
            // base.
            return Accueil::Continuer;
        case bolidor::FrmPremierDemarrage::Choix::Creer:
            break;
    }
    QString erreur;
    // If preparation fails, the user sees the error and main exits with 1; no window is opened.
    if (!bolidor::PreparerPremierDemarrage(
            ini, lieux, bolidor::DossierMaquettesLivrees(QApplication::applicationDirPath()), &erreur)) {
        invites.informer(
            QStringLiteral("Création de la base"),
            erreur + QStringLiteral("\n\nLa base n'a pas été créée ; le programme va se fermer."),
            bolidor::Icone::Critique);
        return Accueil::Echec;
    }
    return Accueil::Continuer;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Names are set before any application object exists, so the console path and the graphical
    // path share them.
    QCoreApplication::setApplicationName(QStringLiteral("tournoi-bolidor"));
    QCoreApplication::setApplicationVersion(QStringLiteral(BOLIDOR_VERSION));
    {
        QStringList arguments;
        // argv[0] is skipped; only real arguments are tested for console commands.
        for (int i = 1; i < argc; ++i) {
            arguments << QString::fromLocal8Bit(argv[i]);
        }
        bool traitee = false;
        // Declared inside this block, so the console application is destroyed when the block ends.
        // Qt allows only one application object at a time, and the QApplication below must come
        // after it.
        std::unique_ptr<QCoreApplication> console;
        if (arguments.contains(QStringLiteral("--create-database")) ||
            arguments.contains(QStringLiteral("--fusion")) || arguments.contains(QStringLiteral("--help")) ||
            arguments.contains(QStringLiteral("-h")) || arguments.contains(QStringLiteral("--version"))) {
            console = std::make_unique<QCoreApplication>(argc, argv);
            const int code = commandeLigne(arguments, &traitee);
            if (traitee) {
                return code;
            }
        }
    }

    QApplication application(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral("org.bolidor.TournoiBolidor"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("tournoi-bolidor")));
    // Declared in main's scope because the translator must stay alive for as long as it is
    // installed, through the whole event loop.
    QTranslator traductionQt;
    // Qt's own folder first; an installed copy also carries the file, for a system without it.
    for (const QString& dossier : {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                   QDir(QApplication::applicationDirPath())
                                       .filePath(QStringLiteral("../share/tournoi-bolidor/traductions"))}) {
        // The French qtbase catalogue is loaded from the first folder that holds it; if neither
        // does, Qt's texts stay untranslated.
        if (traductionQt.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                              dossier)) {
            QApplication::installTranslator(&traductionQt);
            break;
        }
    }

    bolidor::InvitesGui invites;
    // mid(1) drops the program path, both here and for demarrer.
    switch (accueillirNouvelUtilisateur(QApplication::arguments().mid(1), invites)) {
        case Accueil::Continuer:
            break;
        case Accueil::Quitter:
            return 0;
        case Accueil::Echec:
            return 1;
    }
    bolidor::Contexte contexte(invites);
    bolidor::FrmGene fenetre(contexte);
    invites.setParent(&fenetre);
    // When demarrer fails, main exits with 1 and the window is never shown.
    if (!fenetre.demarrer(QApplication::arguments().mid(1), QApplication::applicationDirPath())) {
        return 1;
    }
    fenetre.showMaximized();
    // The event loop's code is returned even when a restart is launched.
    const int code = bolidor::ExecuterProgramme(fenetre, contexte);
    if (bolidor::RedemarrageDemande()) {
        // The new copy opens the base this one lets go of first (the file's lock, the server's session).
        contexte.base.fermer();
        contexte.verrouBase.reset();
        // Started detached, so the new process survives this one's exit; it gets the same
        // arguments without the program path.
        QProcess::startDetached(QApplication::applicationFilePath(), QApplication::arguments().mid(1));
    }
    return code;
}
