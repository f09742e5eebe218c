#include "gui/shell/frm_gene.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>

#include "core/platform/invites.h"
#include "core/platform/sauvegarde.h"
#include "core/shell/contexte.h"
#include "core/shell/demarrage.h"
#include "core/shell/emplacement_base.h"
#include "core/shell/menus.h"
#include "core/shell/sauvegardes.h"
#include "gui/platform/sous_fenetre.h"
#include "gui/races/frm_course.h"
#include "gui/races/frm_nb_tables.h"
#include "gui/rankings/frm_classement.h"
#include "gui/registration/frm_ecurie.h"
#include "gui/registration/frm_inscription.h"
#include "gui/registration/frm_inscription_pilote.h"
#include "gui/registration/importation.h"
#include "gui/shell/a_propos.h"
#include "gui/shell/frm_chemin.h"
#include "gui/shell/frm_copie_serveur.h"
#include "gui/shell/frm_ouverture.h"
#include "gui/shell/frm_postes_connectes.h"
#include "gui/shell/frm_sauvegardes.h"
#include "gui/shell/menu_fenetres.h"
#include "gui/statistics/frm_stat.h"
#include "gui/trials/frm_essais.h"
#include "gui/web/frm_resultats_reseau.h"

namespace bolidor {

FrmGene::FrmGene(Contexte& contexte, QWidget* parent) : QMainWindow(parent), contexte_(contexte) {
    setObjectName(QStringLiteral("frmGene"));
    setWindowTitle(QStringLiteral("Tournoi de Bolidor"));
    zone_ = new QMdiArea(this);
    zone_->setObjectName(QStringLiteral("ZoneFenetres"));
    setCentralWidget(zone_);
    // Ready from the start, so that the first line it shows does not shift the windows.
    statusBar()->setObjectName(QStringLiteral("BarreEtat"));
    resize(1100, 750);
    creerMenus();
    creerBarreEtat();
    definirCommande(MenuTournoi::Essais, [this](int index) { ouvrirSeance(index); });
    definirCommande(MenuTournoi::Courses, [this](int index) { ouvrirCourse(index); });
    definirCommande(MenuTournoi::Classements, [this](int index) { ouvrirClassement(index); });
    contexte_.base.quandDisparue([this] { proposerCopieDeSecoursPlusTard(); });
}

FrmGene::~FrmGene() {
    contexte_.base.quandDisparue({});
}

QAction* FrmGene::action(QMenu* menu, const QString& nom, const QString& libelle) {
    QAction* a = menu->addAction(libelle);
    a->setObjectName(nom);
    return a;
}

void FrmGene::creerMenus() {
    QMenu* fichier = menuBar()->addMenu(QStringLiteral("&Fichier"));
    fichier->setObjectName(QStringLiteral("MnuFichier"));
    connect(action(fichier, QStringLiteral("MnuNouvelleCompetition"), QStringLiteral("Nouvelle Compétition")),
            &QAction::triggered, this, &FrmGene::ouvrirCompetition);
    connect(action(fichier, QStringLiteral("MnuOuvrirCompetition"),
                   QStringLiteral("Ouvrir une Compétition Existante")),
            &QAction::triggered, this, &FrmGene::ouvrirCompetition);
    fichier->addSeparator()->setObjectName(QStringLiteral("MnuTiret0"));
    // Present as they always were; printing is done from each task window.
    action(fichier, QStringLiteral("MnuImprimer"), QStringLiteral("Imprimer"));
    action(fichier, QStringLiteral("MnuConfigImpression"),
           QStringLiteral("Configuration de l'impression..."));
    fichier->addSeparator()->setObjectName(QStringLiteral("MnuTiret1"));
    QAction* quitter = action(fichier, QStringLiteral("MnuQuitter"), QStringLiteral("&Quitter"));
    quitter->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quitter, &QAction::triggered, this, &FrmGene::quitter);
    // After the entries the menus always had, so that none of them moves.
    fichier->addSeparator()->setObjectName(QStringLiteral("MnuTiretSauvegarde"));
    connect(action(fichier, QStringLiteral("MnuRestaurer"), QStringLiteral("&Restaurer une sauvegarde…")),
            &QAction::triggered, this, &FrmGene::restaurerSauvegarde);
    // Moving the base between this desk's file and a server: each in the mode it leaves.
    QAction* versServeur = action(fichier, QStringLiteral("MnuCopieVersServeur"),
                                  QStringLiteral("Copier la base vers un serveur…"));
    QAction* versFichier = action(fichier, QStringLiteral("MnuCopieVersFichier"),
                                  QStringLiteral("Copier la base du serveur dans un fichier…"));
    connect(versServeur, &QAction::triggered, this, [this] { CopierVersServeurDepuisMenu(contexte_, this); });
    connect(versFichier, &QAction::triggered, this, [this] { CopierDansFichierDepuisMenu(contexte_, this); });
    connect(fichier, &QMenu::aboutToShow, this, [this, versServeur, versFichier] {
        versServeur->setEnabled(contexte_.base.estOuverte() && !contexte_.base.estServeur());
        versFichier->setEnabled(contexte_.base.estServeur());
    });

    QMenu* inscription = menuBar()->addMenu(QStringLiteral("&Inscriptions"));
    inscription->setObjectName(QStringLiteral("MnuInscription"));
    QAction* preinscription =
        action(inscription, QStringLiteral("MnuPreinscription"), QStringLiteral("Préinscriptions"));
    QAction* validation = action(inscription, QStringLiteral("MnuValidation"), QStringLiteral("Validation"));
    QAction* ecurie =
        action(inscription, QStringLiteral("MnuEcurie"), QStringLiteral("Vérification d'écurie"));
    inscription->addSeparator()->setObjectName(QStringLiteral("MnuTiret3"));
    QAction* import = action(inscription, QStringLiteral("MnuImport"), QStringLiteral("Importation d'Excel"));
    connect(preinscription, &QAction::triggered, this, [this] { ouvrirInscriptions(false); });
    connect(validation, &QAction::triggered, this, [this] { ouvrirInscriptions(true); });
    connect(ecurie, &QAction::triggered, this, [this] {
        FermerFenetres();
        direBaseEndommagee(QString());
        ouvrirFenetre(new FrmEcurie(contexte_));
    });
    connect(import, &QAction::triggered, this, &FrmGene::importer);

    mnuEssais_ = menuBar()->addMenu(QStringLiteral("&Essais"));
    mnuEssais_->setObjectName(QStringLiteral("MnuEssais(0)"));
    action(mnuEssais_, QStringLiteral("MnuEssai(0)"), QString())->setVisible(false);
    mnuCourses_ = menuBar()->addMenu(QStringLiteral("&Courses"));
    mnuCourses_->setObjectName(QStringLiteral("MnuCourses(0)"));
    action(mnuCourses_, QStringLiteral("MnuCourse(0)"), QString())->setVisible(false);
    mnuClassements_ = menuBar()->addMenu(QStringLiteral("Classemen&t"));
    mnuClassements_->setObjectName(QStringLiteral("MnuClassements(0)"));
    action(mnuClassements_, QStringLiteral("MnuClassement(0)"), QString())->setVisible(false);
    griserMenusVides();

    QMenu* documents = menuBar()->addMenu(QStringLiteral("&Documents"));
    documents->setObjectName(QStringLiteral("MnuDocument(0)"));
    action(documents, QStringLiteral("MnuDoc(0)"), QString());
    documents->addSeparator()->setObjectName(QStringLiteral("MnuTiret2"));
    documents->menuAction()->setVisible(false);

    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("MnuOptions"));
    connect(action(options, QStringLiteral("MnuChemin"), QStringLiteral("Chemins")), &QAction::triggered,
            this, [this] {
                FrmChemin chemins(contexte_, this);
                chemins.exec();
            });
    connect(action(options, QStringLiteral("MnuStat"), QStringLiteral("Statistique")), &QAction::triggered,
            this, [this] {
                FermerFenetres();
                direBaseEndommagee(QString());
                ouvrirFenetre(new FrmStat(contexte_));
            });
    connect(action(options, QStringLiteral("MnuResultatsReseau"), QStringLiteral("Résultats sur le réseau…")),
            &QAction::triggered, this, [this] {
                // One window for the whole run: the pages keep running once it is closed.
                if (reseau_ == nullptr) {
                    reseau_ = new FrmResultatsReseau(contexte_, this);
                }
                reseau_->show();
                reseau_->raise();
                reseau_->activateWindow();
            });
    connect(action(options, QStringLiteral("MnuPostesConnectes"), QStringLiteral("Postes connectés")),
            &QAction::triggered, this, [this] {
                FrmPostesConnectes postes(contexte_, this);
                postes.exec();
            });

    QAction* info = menuBar()->addAction(QStringLiteral("&?"));
    info->setObjectName(QStringLiteral("MnuInfo"));
    connect(info, &QAction::triggered, this, [this] {
        APropos aPropos(contexte_, this);
        aPropos.exec();
    });
    // Last, after "&?": the menus before it keep their places.
    AjouterMenuFenetres(menuBar(), zone_);
}

void FrmGene::creerBarreEtat() {
    // The link to the shared server, always in sight: lost, trying again, back.
    auto* lien = new QLabel(statusBar());
    lien->setObjectName(QStringLiteral("LblLienServeur"));
    statusBar()->addPermanentWidget(lien);
    lien->hide();
    connect(&contexte_.lien, &LienServeur::etatChange, lien, [lien](const QString& texte) {
        lien->setText(texte);
        lien->setVisible(!texte.isEmpty());
    });
}

bool FrmGene::demarrer(const QStringList& arguments, const QString& dossierProgramme) {
    contexte_.CheminBase.clear();
    const QString nomme = CheminIniDeLaLigneDeCommande(arguments);
    contexte_.CheminIni = nomme.isEmpty() ? CheminIniParDefaut(dossierProgramme) : nomme;
    contexte_.VersionWord = LireVersionWord(contexte_.CheminIni);
    const auto sablier = [](bool actif) {
        if (actif) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        } else {
            QGuiApplication::restoreOverrideCursor();
        }
    };
    // A server that cannot serve: its settings are shown, to mend them or come back to the file.
    const auto regler = [this] {
        FrmChemin chemins(contexte_, this, FrmChemin::Usage::AuDemarrage);
        return chemins.exec() == QDialog::Accepted;
    };
    if (Demarrage(contexte_, sablier, regler) == ResultatDemarrage::Fin) {
        return false;
    }
    FrmOuverture ouverture(contexte_, this);
    if (ouverture.exec() != QDialog::Accepted || contexte_.IDTournoiCourant == 0) {
        return false;
    }
    reconstruire();
    return true;
}

void FrmGene::viderMenusDynamiques() {
    // Deleting an action takes it out of its menu.
    for (QAction* a : entreesDynamiques_) {
        delete a;
    }
    entreesDynamiques_.clear();
    griserMenusVides();
}

void FrmGene::definirCommande(MenuTournoi menu, CommandeEntree commande) {
    commandes_[static_cast<std::size_t>(menu)] = std::move(commande);
}

void FrmGene::ajouterEntrees(MenuTournoi quel, QMenu* menu, const QString& prefixe,
                             const std::vector<EntreeMenu>& entrees) {
    const CommandeEntree& commande = commandes_[static_cast<std::size_t>(quel)];
    for (const EntreeMenu& e : entrees) {
        QAction* a = e.separateur ? menu->addSeparator() : menu->addAction(e.libelle);
        a->setObjectName(QStringLiteral("%1(%2)").arg(prefixe).arg(e.index));
        a->setVisible(e.visible);
        entreesDynamiques_.push_back(a);
        if (e.separateur) {
            continue;
        }
        // An entry whose window is not part of this version shows the circuit but stays unavailable.
        a->setEnabled(static_cast<bool>(commande));
        if (commande) {
            const int index = e.index;
            connect(a, &QAction::triggered, this, [commande, index] { commande(index); });
        }
    }
}

void FrmGene::reconstruire() {
    // On a server, the windows hear the other desks' commits from now on (again after a base reopened).
    contexte_.avis.ecouter();
    contexte_.lien.demarrer();
    montrerBase();
    viderMenusDynamiques();
    if (!ChargerTournoiCourant(contexte_)) {
        setWindowTitle(QStringLiteral("Tournoi de Bolidor"));
        return;
    }
    ajouterEntrees(MenuTournoi::Essais, mnuEssais_, QStringLiteral("MnuEssai"), EntreesEssais(contexte_));
    ajouterEntrees(MenuTournoi::Courses, mnuCourses_, QStringLiteral("MnuCourse"), EntreesCourses(contexte_));
    ajouterEntrees(MenuTournoi::Classements, mnuClassements_, QStringLiteral("MnuClassement"),
                   EntreesClassements(contexte_));
    griserMenusVides();
    setWindowTitle(LegendeTournoi(contexte_.TournoiCourant));
    if (reseau_ != nullptr) {
        reseau_->suivreTournoi();
    }
}

void FrmGene::montrerBase() {
    if (lblBase_ == nullptr) {
        lblBase_ = new QLabel(this);
        lblBase_->setObjectName(QStringLiteral("LblBase"));
        statusBar()->addPermanentWidget(lblBase_);
    }
    lblBase_->setText(TexteEmplacementBase(contexte_.base));
}

void FrmGene::griserMenusVides() {
    // A menu without any entry to show (no circuit, untimed trials) is greyed rather than opened:
    // opened empty, the toolkit leaves it a window of no size that never shows the entries added to it
    // later, when another competition is opened.
    for (QMenu* menu : {mnuEssais_, mnuCourses_, mnuClassements_}) {
        const QList<QAction*> actions = menu->actions();
        const bool entrees = std::any_of(actions.begin(), actions.end(), [](const QAction* a) {
            return a->isVisible() && !a->isSeparator();
        });
        menu->menuAction()->setEnabled(entrees);
    }
}

void FrmGene::ouvrirInscriptions(bool validation) {
    contexte_.ModeValidation = validation;
    FermerFenetres();
    direBaseEndommagee(QString());
    ouvrirFenetre(new FrmInscription(contexte_));
}

void FrmGene::ouvrirSeance(int index) {
    // Closed first: a window that saves its entries as it closes saves them with the current choices,
    // and one that keeps entries it could not save keeps its current choices too.
    if (!FermerFenetres()) {
        return;
    }
    ChoisirSeance(contexte_, index);
    direBaseEndommagee(QString());
    ouvrirFenetre(new FrmEssais(contexte_));
}

void FrmGene::ouvrirCourse(int index) {
    // Closed before the race changes, for the same reason as a session.
    if (!FermerFenetres()) {
        return;
    }
    // Seating writes the race: nothing of it could be kept, and the lists it reads may come out empty.
    if (direBaseEndommagee(QStringLiteral("La course ne peut pas être préparée : ses tables ne pourraient "
                                          "pas être enregistrées."))) {
        return;
    }
    // Nothing is written before "OK": the seating carries the trial points, and a trial result changed
    // since is carried as a correction of the race when it is saved.
    ChoisirCourse(contexte_, index);
    FrmNbTables nbTables(contexte_, this);
    if (!nbTables.preparer() || nbTables.exec() != QDialog::Accepted) {
        return;
    }
    auto* course = new FrmCourse(contexte_);
    ouvrirFenetre(course);
    course->ouvrir();
}

void FrmGene::ouvrirClassement(int index) {
    if (!FermerFenetres()) {
        return;
    }
    ChoisirClassement(contexte_, index);
    direBaseEndommagee(QString());
    ouvrirFenetre(new FrmClassement(contexte_));
}

void FrmGene::ouvrirCompetition() {
    // The windows close while their tournament is still the current one.
    if (!FermerFenetres()) {
        return;
    }
    FrmOuverture ouverture(contexte_, this);
    const int resultat = ouverture.exec();
    if (resultat == FrmOuverture::Quitter || contexte_.IDTournoiCourant == 0) {
        quitter();
        return;
    }
    reconstruire();
}

void FrmGene::restaurerSauvegarde() {
    // The open windows would show what the restore replaces.
    if (!FermerFenetres()) {
        return;
    }
    FrmSauvegardes sauvegardes(contexte_, this);
    sauvegardes.exec();
    // The keyboard goes back to the main window, whatever the message boxes over the list did.
    activateWindow();
    if (!sauvegardes.restauree()) {
        return;
    }
    if (contexte_.IDTournoiCourant == 0 || !ChargerTournoiCourant(contexte_)) {
        // The restored copy does not hold the tournament that was open: another one is chosen.
        contexte_.IDTournoiCourant = 0;
        ouvrirCompetition();
        return;
    }
    reconstruire();
}

void FrmGene::importer() {
    if (direBaseEndommagee(QStringLiteral("L'importation ne peut pas être faite : rien ne pourrait en être "
                                          "enregistré."))) {
        return;
    }
    LancerImportation(contexte_, this);
    // The import window is gone: this window takes the keyboard back, and an open registration list
    // shows the imported pilots at once.
    activateWindow();
    const QList<QMdiSubWindow*> sousFenetres = zone_->subWindowList();
    for (QMdiSubWindow* sous : sousFenetres) {
        if (auto* liste = qobject_cast<FrmInscription*>(sous->widget())) {
            liste->MiseAJour();
        }
    }
}

bool FrmGene::FermerFenetres() {
    zone_->closeAllSubWindows();
    const QList<QWidget*> fenetres = QApplication::topLevelWidgets();
    for (QWidget* w : fenetres) {
        if (w != this && w->isVisible() && w->objectName().startsWith(QLatin1String("Frm"))) {
            w->close();
        }
    }
    return zone_->subWindowList().isEmpty();
}

void FrmGene::ouvrirFenetre(QWidget* fenetre) {
    AjouterSousFenetre(zone_, fenetre)->showMaximized();
}

bool FrmGene::direBaseEndommagee(const QString& consequence) {
    if (!contexte_.base.estEndommagee()) {
        return false;
    }
    const QString phrase = !consequence.isEmpty()
                               ? consequence
                               : QStringLiteral(
                                     "Ce que montre cette fenêtre peut être vide ou incomplet, et "
                                     "rien n'y sera enregistré.");
    contexte_.invites->informer(
        QStringLiteral("Base de données endommagée"),
        phrase + QStringLiteral("\n\n") + TexteBaseEndommagee(contexte_.base.fichier(), QString()),
        Icone::Critique);
    return true;
}

void FrmGene::proposerCopieDeSecoursPlusTard() {
    // Not inside the operation that found the file gone, nor over one of its messages.
    QTimer::singleShot(200, this, [this] {
        if (contexte_.base.operationEnCours() || QApplication::activeModalWidget() != nullptr) {
            proposerCopieDeSecoursPlusTard();
            return;
        }
        if (!arretEnCours_ && contexte_.base.estDisparue()) {
            proposerCopieDeSecours();
        }
    });
}

bool FrmGene::proposerCopieDeSecours() {
    BaseDeDonnees& base = contexte_.base;
    if (!base.estOuverte() || base.estServeur() || (!base.estDisparue() && base.fichierEnPlace())) {
        return false;
    }
    // Found gone only now: the copy is written and the user told where.
    if (!base.estDisparue()) {
        base.verifierEmplacement();
    }
    const QString copie = base.copieDeSecours();
    if (copie.isEmpty()) {
        return false;
    }
    const QString titre = QStringLiteral("Base de données disparue");
    if (!contexte_.invites->demanderOuiNon(
            titre,
            QStringLiteral(
                "Le fichier de la base a disparu de son dossier ; tout ce qui était enregistré est "
                "dans la copie de secours :\n%1\n\nContinuer dans la copie de secours ? Ce qui est "
                "saisi à l'écran pourra y être enregistré. Sinon, ce qui n'est pas enregistré sera "
                "perdu en quittant.")
                .arg(QDir::toNativeSeparators(copie)),
            Icone::Question)) {
        return false;
    }
    QString erreur;
    if (!ContinuerDansCopieDeSecours(contexte_, &erreur)) {
        contexte_.invites->informer(titre, erreur, Icone::Critique);
        return false;
    }
    contexte_.invites->informer(
        titre,
        QStringLiteral(
            "Le programme travaille maintenant dans la copie de secours :\n%1\n\nEnregistrez ce qui "
            "est à l'écran. Une fois le programme fermé, remettez ce fichier à la place de la base, "
            "sous le nom %2.")
            .arg(QDir::toNativeSeparators(copie), BaseDeDonnees::nomFichier()),
        Icone::Information);
    return true;
}

void FrmGene::quitter() {
    // What is typed on screen can still be saved when the base's file has gone.
    if (proposerCopieDeSecours()) {
        return;
    }
    FermerFenetres();
    QApplication::exit(0);
    hide();
}

void FrmGene::arreter() {
    arretEnCours_ = true;
    // Over a message or a dialog, the window thread is inside an operation: every event loop ends,
    // the operation unwinds, and the checks of the end of the program follow.
    if (QApplication::activeModalWidget() == nullptr) {
        FermerFenetres();
    }
    QApplication::exit(0);
    hide();
}

void FrmGene::closeEvent(QCloseEvent* evenement) {
    if (!arretEnCours_ && proposerCopieDeSecours()) {
        evenement->ignore();
        return;
    }
    FermerFenetres();
    QApplication::exit(0);
    evenement->accept();
}

}  // namespace bolidor
