/*
 * Runs the opening dialog, where the user picks a new tournament, a new year of a listed
 * tournament, or a listed tournament to open. OK either accepts at once with the highlighted
 * tournament made current, or hands over to the configuration dialog. The constructor lays out the
 * widgets and then calls charger, which fills the list. valider, configurer, reject and closeEvent
 * all read or write the shared Contexte's IDTournoiCourant. tournoiOuvert_ keeps the value it had
 * at construction, so a cancelled configuration can put it back. While no tournament is current,
 * Annuler does nothing and the close button is ignored.
 */
#include "gui/shell/frm_ouverture.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/shell/contexte.h"
#include "core/shell/ouverture.h"
#include "gui/config/frm_config.h"

namespace bolidor {

// tournoiOuvert_ is taken here, before valider can overwrite IDTournoiCourant, so configurer can
// restore it.
FrmOuverture::FrmOuverture(Contexte& contexte, QWidget* parent)
    : QDialog(parent), contexte_(contexte), tournoiOuvert_(contexte.IDTournoiCourant) {
    setObjectName(QStringLiteral("FrmOuverture"));
    setWindowTitle(QStringLiteral("Gestion de Tournoi Bolidor"));
    // Only a title and a close button: no minimise or maximise, and the close button goes through
    // closeEvent, which may refuse it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* cadre = new QGroupBox(QStringLiteral("Gestion de tournoi "), this);
    cadre->setObjectName(QStringLiteral("FraNouveau"));
    const QString libelles[3] = {QStringLiteral("Nou&velle gestion de tournoi"),
                                 QStringLiteral("Nouvelle &année "),
                                 QStringLiteral("&Ouvrir un fichier existant")};
    auto* dispositionCadre = new QVBoxLayout(cadre);
    for (int i = 0; i < 3; ++i) {
        optOuverture_[i] = new QRadioButton(libelles[i], cadre);
        optOuverture_[i]->setObjectName(QStringLiteral("OptOuveture(%1)").arg(i));
        dispositionCadre->addWidget(optOuverture_[i]);
    }
    // Opening an existing file is the default; charger switches to the first choice when there is
    // nothing to open.
    optOuverture_[2]->setChecked(true);
    lstNouvelleAnnee_ = new QListWidget(cadre);
    lstNouvelleAnnee_->setObjectName(QStringLiteral("LstNouvelleAnnee"));
    lstNouvelleAnnee_->setMinimumSize(320, 180);
    dispositionCadre->addWidget(lstNouvelleAnnee_);

    auto* boutons = new QDialogButtonBox(this);
    cmdOk_ = boutons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    cmdOk_->setObjectName(QStringLiteral("CmdOK"));
    // Enter anywhere in the dialog runs valider.
    cmdOk_->setDefault(true);
    cmdAnnuler_ = boutons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    cmdAnnuler_->setObjectName(QStringLiteral("CmdAnnuler"));

    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(cadre);
    disposition->addWidget(boutons);
    // The dialog keeps its layout's size and cannot be resized.
    disposition->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOk_, &QPushButton::clicked, this, &FrmOuverture::valider);
    connect(cmdAnnuler_, &QPushButton::clicked, this, &FrmOuverture::reject);
    // A double-click acts as OK with whichever choice is checked.
    connect(lstNouvelleAnnee_, &QListWidget::itemDoubleClicked, this, &FrmOuverture::valider);
    // charger needs cmdAnnuler_, optOuverture_ and the list, so it runs last.
    charger();
}

void FrmOuverture::charger() {
    contexte_.CodeApostrophe = 0x00B4;
    // With no tournament current there is nothing to go back to, so Annuler is disabled.
    cmdAnnuler_->setEnabled(contexte_.IDTournoiCourant != 0);
    const std::vector<TournoiListe> tournois = ListeTournois(contexte_.base);
    for (const TournoiListe& t : tournois) {
        auto* element = new QListWidgetItem(t.texte, lstNouvelleAnnee_);
        // valider copies this id into IDTournoiCourant.
        element->setData(Qt::UserRole, t.idTournoi);
    }
    if (lstNouvelleAnnee_->count() > 0) {
        lstNouvelleAnnee_->setCurrentRow(0);
    } else {
        optOuverture_[1]->setEnabled(false);
        optOuverture_[2]->setEnabled(false);
        optOuverture_[0]->setChecked(true);
    }
}

void FrmOuverture::valider() {
    // Only a highlighted tournament counts: a click on the empty part of the list clears the
    // highlight but leaves the list's current row behind.
    const QList<QListWidgetItem*> surlignes = lstNouvelleAnnee_->selectedItems();
    QListWidgetItem* choisi = surlignes.isEmpty() ? nullptr : surlignes.front();
    // A new tournament needs no list entry, so this choice is tested before the null check.
    if (optOuverture_[0]->isChecked()) {
        configurer();
        return;
    }
    if (choisi == nullptr) {
        return;
    }
    // Stored before the new-year branch, so the configuration dialog opens with the source
    // tournament current in the shared context.
    contexte_.IDTournoiCourant = choisi->data(Qt::UserRole).toLongLong();
    if (optOuverture_[1]->isChecked()) {
        configurer();
        return;
    }
    done(Accepted);
}

// The configuration dialog takes over: this dialog goes away and the new tournament becomes current.
// Cancelled, it goes back to the tournament that was open; with none open the program cannot go on.
void FrmOuverture::configurer() {
    // Hidden first, so that only the configuration dialog is on screen.
    hide();
    // Parented to this dialog's parent, since this dialog is hidden.
    FrmConfig config(contexte_, parentWidget());
    // Accepted alone is not enough: a tournament must also be current.
    if (config.exec() == QDialog::Accepted && contexte_.IDTournoiCourant != 0) {
        done(Accepted);
        return;
    }
    // Example: opened on tournament 5, new year of 7 chosen, configuration cancelled gives id 5
    // and Rejected; opened on 0 gives Quitter.
    contexte_.IDTournoiCourant = tournoiOuvert_;
    done(tournoiOuvert_ != 0 ? Rejected : Quitter);
}

void FrmOuverture::showEvent(QShowEvent* evenement) {
    QDialog::showEvent(evenement);
    // At start-up the main window is not shown yet: centre on the screen.
    if ((parentWidget() == nullptr || !parentWidget()->isVisible()) && screen() != nullptr) {
        QRect cadre = frameGeometry();
        // Centres the frame, title bar included, on the screen's free area.
        cadre.moveCenter(screen()->availableGeometry().center());
        move(cadre.topLeft());
    }
}

void FrmOuverture::reject() {
    if (contexte_.IDTournoiCourant == 0) {
        return;
    }
    QDialog::reject();
}

void FrmOuverture::closeEvent(QCloseEvent* evenement) {
    // Quitter and Accepted are set through done before closing, so these are the only ways out
    // while no tournament is current.
    if (contexte_.IDTournoiCourant == 0 && result() != Accepted && result() != Quitter) {
        evenement->ignore();
        return;
    }
    QDialog::closeEvent(evenement);
}

}  // namespace bolidor
