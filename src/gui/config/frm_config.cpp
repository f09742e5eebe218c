/*
 * Dialog that creates a tournament from four tabs. The tournament, points and trials tabs each
 * read into and display from one shared ChoixTournoi, while the office tab loads on its own. The
 * constructor builds the tabs and calls charger, which fills them from defaults or from the
 * current tournament and then clears IDTournoiCourant. OK runs EnregistrerTournoi, which may take
 * a backup and then saves through the core function. On success it records the new id and accepts;
 * on failure it brings forward the field the save pointed at.
 */
#include "gui/config/frm_config.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/platform/invites.h"
#include "core/shell/contexte.h"
#include "core/shell/sauvegardes.h"
#include "gui/config/onglet_essais.h"
#include "gui/config/onglet_office.h"
#include "gui/config/onglet_points.h"
#include "gui/config/onglet_tournoi.h"
#include "gui/platform/bordure_fixe.h"
#include "gui/platform/filtre_apostrophes.h"

namespace bolidor {

FrmConfig::FrmConfig(Contexte& contexte, QWidget* parent) : QDialog(parent), contexte_(contexte) {
    setObjectName(QStringLiteral("FrmConfig"));
    setWindowTitle(QStringLiteral("Configartion du tournoi"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);

    onglets_ = new QTabWidget;
    onglets_->setObjectName(QStringLiteral("STbConfig"));
    tournoi_ = new OngletTournoi(*contexte_.invites);
    points_ = new OngletPoints;
    essais_ = new OngletEssais;
    office_ = new OngletOffice(contexte_);
    onglets_->addTab(tournoi_, QStringLiteral("Tournoi"));
    onglets_->addTab(points_, QStringLiteral("Points"));
    onglets_->addTab(essais_, QStringLiteral("Essais"));
    onglets_->addTab(office_, QStringLiteral("MS Office"));

    ok_ = new QPushButton(QStringLiteral("OK"));
    ok_->setObjectName(QStringLiteral("CmdOk"));
    auto* annuler = new QPushButton(QStringLiteral("Annuler"));
    annuler->setObjectName(QStringLiteral("CmdAnnuler"));
    auto* appliquer = new QPushButton(QStringLiteral("&Appliquer"));
    appliquer->setObjectName(QStringLiteral("CmdAppliquer"));
    appliquer->setEnabled(false);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    boutons->addWidget(ok_);
    boutons->addWidget(annuler);
    boutons->addWidget(appliquer);

    auto* v = new QVBoxLayout(this);
    v->addWidget(onglets_, 1);
    v->addLayout(boutons);

    // OK is the default button, so Enter in the form saves, except while a combo's entry mode
    // turns that off below.
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &FrmConfig::valider);
    connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
    // Choosing a genre reapplies that genre's defaults over what the tabs currently show.
    connect(tournoi_, &OngletTournoi::genreChoisi, this, &FrmConfig::choisirGenre);
    // Enter in the circuit and fee combos adds an entry: OK must not be the default meanwhile.
    connect(tournoi_, &OngletTournoi::saisieCombo, ok_, [ok = ok_](bool active) { ok->setDefault(!active); });

    InstallerFiltreApostrophes(this);
    BordureFixe(this);
    // charger runs once every tab exists and before the focus is set, since it fills all the tabs
    // and resets IDTournoiCourant.
    charger();
    // The name is typed first: the focus starts in its box rather than on the tab bar.
    onglets_->setCurrentWidget(tournoi_);
    tournoi_->zoneNom()->setFocus(Qt::OtherFocusReason);
}

void FrmConfig::charger() {
    ChoixTournoi initial;
    // The defaults, with the current year, are shown first; they stay on screen when no tournament
    // is current or when its row cannot be restored.
    initial.Annee = QString::number(QDate::currentDate().year());
    afficherChoix(initial);
    tournoi_->chargerCatalogue(LireCatalogueCircuits(contexte_.base));

    if (contexte_.IDTournoiCourant != 0) {
        LigneTournoi ligne;
        ChoixTournoi repris = initial;
        // Reading the row and decoding it must both succeed; repris starts as a copy of initial.
        if (LireLigneTournoi(contexte_.base, contexte_.IDTournoiCourant, &ligne) &&
            RestaurerChoix(ligne, &repris)) {
            afficherChoix(repris);
        } else {
            contexte_.invites->informer(
                QStringLiteral("Base corrompue"),
                QStringLiteral("Impossible de chargé les données car elles sont erronées."), Icone::Aucune);
        }
    }
    // Even after a row that could not be shown, the dialog goes on as an empty form: with a tournament
    // still current, OK would close it without creating anything.
    office_->charger();
    contexte_.IDTournoiCourant = 0;
}

ChoixTournoi FrmConfig::choix() const {
    // Each of the three tabs writes its own fields into one ChoixTournoi; the office tab takes no
    // part in it.
    ChoixTournoi c;
    tournoi_->lire(&c);
    points_->lire(&c);
    essais_->lire(&c);
    return c;
}

void FrmConfig::afficherChoix(const ChoixTournoi& choix) {
    tournoi_->afficher(choix);
    points_->afficher(choix);
    essais_->afficher(choix);
}

void FrmConfig::choisirGenre(GenreTournoi genre) {
    // The current controls are read first, so the genre's defaults land on top of what is already
    // entered, and then every tab is shown again.
    ChoixTournoi c = choix();
    AppliquerDefautsGenre(&c, genre);
    afficherChoix(c);
}

bool FrmConfig::EnregistrerTournoi() {
    // The choices are read once and used for the check, the backup decision and the save.
    const ChoixTournoi c = choix();
    // Already saved: a second OK writes nothing more.
    if (contexte_.IDTournoiCourant != 0 && !c.Nom.trimmed().isEmpty()) {
        return true;
    }
    // A change of the tournaments is one the club may want to undo: a backup first.
    if (VerifierChoix(c).message.isEmpty() &&
        !SauvegarderAvant(contexte_, QStringLiteral("la création du tournoi"))) {
        return false;
    }
    // The qualified name calls the core function of the same name, not this method.
    const ResultatCreation resultat = bolidor::EnregistrerTournoi(contexte_.base, *contexte_.invites, c);
    if (!resultat.enregistre) {
        // resultat.champ names the control to bring forward; Aucun leaves the focus where it is.
        montrer(resultat.champ);
        return false;
    }
    // The new id makes the tournament current, which also makes a second OK return true without
    // writing.
    contexte_.IDTournoiCourant = resultat.IDTournoi;
    return true;
}

void FrmConfig::montrer(ChampConfig champ) {
    QWidget* controle = nullptr;
    switch (champ) {
        case ChampConfig::Aucun:
            return;
        case ChampConfig::Nom:
            controle = tournoi_->zoneNom();
            break;
        case ChampConfig::Genre:
            controle = tournoi_->controleGenre();
            break;
        case ChampConfig::Pactole:
            controle = tournoi_->zonePactole();
            break;
        case ChampConfig::Seances:
        case ChampConfig::OrdreEssais:
            controle = essais_->controle(champ);
            break;
    }
    // The trial-session and trial-order fields are on the trials tab and every other field is on
    // the tournament tab, so that tab is shown before the control takes the focus.
    onglets_->setCurrentWidget(champ == ChampConfig::Seances || champ == ChampConfig::OrdreEssais
                                   ? static_cast<QWidget*>(essais_)
                                   : static_cast<QWidget*>(tournoi_));
    controle->setFocus(Qt::OtherFocusReason);
}

void FrmConfig::valider() {
    if (EnregistrerTournoi()) {
        accept();
    }
}

void FrmConfig::showEvent(QShowEvent* evenement) {
    QDialog::showEvent(evenement);
    // Over a parent still hidden (the main window at start-up) the dialog would sit in a corner.
    if (!centree_ && (parentWidget() == nullptr || !parentWidget()->isVisible())) {
        centree_ = true;
        // The dialog's own screen is preferred and the primary screen is the fallback; with
        // neither, the dialog stays where it is.
        if (const QScreen* ecran = screen() != nullptr ? screen() : QGuiApplication::primaryScreen()) {
            QRect cadre = frameGeometry();
            // Moving the frame geometry centres the whole window, title bar included, within the
            // screen's available area.
            cadre.moveCenter(ecran->availableGeometry().center());
            move(cadre.topLeft());
        }
    }
}

}  // namespace bolidor
