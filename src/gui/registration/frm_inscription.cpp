/*
 * Shows every pilot of the database beside the registrations of the current tournament, and both
 * lists, the counts and the fee totals are rebuilt from one ChargerListeInscription call in
 * MiseAJour. MiseAJour runs at construction, on each AvisServeur::changement, when the window or
 * its MDI subwindow is activated, after a presence reset and when the registration dialog emits
 * fermee. A double-click or Enter on a row, or the new pilot button, goes through ouvrirDialogue.
 * That method writes the chosen pilot into the shared Contexte before it creates
 * FrmInscriptionPilote, which reads those fields as it is built. At most one dialog is open at a
 * time, held in a QPointer that becomes null when the dialog deletes itself.
 */
#include "gui/registration/frm_inscription.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/platform/invites.h"
#include "core/registration/liste_inscription.h"
#include "core/shell/contexte.h"
#include "gui/platform/filtre_apostrophes.h"
#include "gui/platform/liste.h"
#include "gui/registration/frm_inscription_pilote.h"
#include "gui/registration/listes.h"

namespace bolidor {

namespace {

// Data role under which each row keeps its key, "P" followed by the pilot id; ouvrirDialogue
// strips the first character to get the id back.
constexpr int kCle = Qt::UserRole;

// With no row the result is an empty string, which Retrouver treats as "nothing to reselect".
QString Cle(const QTreeWidgetItem* ligne) {
    return ligne != nullptr ? ligne->data(0, kCle).toString() : QString();
}

// The key of the current row and the scroll position, kept across a refill.
struct Position {
    QString cle;
    int defilement = 0;
};

// Must run before clear(), while the old current item still exists.
Position Garder(const QTreeWidget* liste) {
    return {Cle(liste->currentItem()), liste->verticalScrollBar()->value()};
}

// The row is found again by key rather than by index, so it is still found when rows were added or
// removed above it.
void Retrouver(QTreeWidget* liste, const Position& p) {
    ReappliquerTri(liste);
    // When no row was current before the refill, none is made current.
    if (!p.cle.isEmpty()) {
        for (int i = 0; i < liste->topLevelItemCount(); ++i) {
            if (Cle(liste->topLevelItem(i)) == p.cle) {
                liste->setCurrentItem(liste->topLevelItem(i));
                break;
            }
        }
    }
    // Restored after setCurrentItem, so the saved position wins over any scrolling that selecting
    // the row caused.
    liste->verticalScrollBar()->setValue(p.defilement);
}

}  // namespace

// Builds the widgets and layouts, connects the signals, then fills the lists once.
FrmInscription::FrmInscription(Contexte& contexte, QWidget* parent) : QWidget(parent), contexte_(contexte) {
    setObjectName(QStringLiteral("FrmInscription"));
    setWindowTitle(QStringLiteral("Inscription au tournoi"));

    auto* lblPilote = new QLabel(QStringLiteral("Pilotes dans la base : "), this);
    lblPilote->setObjectName(QStringLiteral("LblPilote"));
    LblNbBase_ = CreerCompte(this, QStringLiteral("LblNbBase"));
    LblInscrit_ = new QLabel(this);
    LblInscrit_->setObjectName(QStringLiteral("LblInscrit"));
    LblNbInscrit_ = CreerCompte(this, QStringLiteral("LblNbInscrit"));
    // Headers and widths pair by position: four columns here, five for the registration list.
    LvwPiloteBase_ = CreerListe(this, QStringLiteral("LvwPiloteBase"),
                                {QStringLiteral("Pseudo"), QStringLiteral("Nom"), QStringLiteral("Prénom"),
                                 QStringLiteral("Championnat")},
                                {1860, 1560, 1560, 1560});
    LvwInscrit_ = CreerListe(this, QStringLiteral("LvwInscrit"),
                             {QStringLiteral("Numero"), QStringLiteral("Pseudo"), QStringLiteral("Nom"),
                              QStringLiteral("Prénom"), QStringLiteral("Ecurie")},
                             {420, 1850, 1550, 1550, 1550});
    CmdNouveau_ = new QPushButton(QStringLiteral("&Nouveau pilote"), this);
    CmdNouveau_->setObjectName(QStringLiteral("CmdNouveau"));
    LblLiquide_ = new QLabel(this);
    LblLiquide_->setObjectName(QStringLiteral("LblLiquide"));
    LblCheque_ = new QLabel(this);
    LblCheque_->setObjectName(QStringLiteral("LblCheque"));
    LblTotal_ = new QLabel(this);
    LblTotal_->setObjectName(QStringLiteral("LblTotal"));
    LblTotal_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    CmdRAZ_ = new QPushButton(QStringLiteral("Vérif Présence"), this);
    CmdRAZ_->setObjectName(QStringLiteral("CmdRAZ"));
    CmdRAZ_->setDefault(true);

    // The colours of the registrations, explained once under their list.
    auto* legende = new QLabel(QStringLiteral("<span style=\"color: red;\">En rouge : inscription non "
                                              "réglée</span> ; <span style=\"color: blue;\">en bleu : "
                                              "pilote présent</span>"),
                               this);
    legende->setObjectName(QStringLiteral("LblLegende"));
    legende->setTextFormat(Qt::RichText);

    auto* listes = new QHBoxLayout;
    // Stretch factors 4 and 5 give the database column 4/9 of the width and the registration
    // column 5/9.
    listes->addLayout(ColonneAvecCompte(lblPilote, LblNbBase_, LvwPiloteBase_), 4);
    QVBoxLayout* colonneInscrits = ColonneAvecCompte(LblInscrit_, LblNbInscrit_, LvwInscrit_);
    colonneInscrits->addWidget(legende);
    listes->addLayout(colonneInscrits, 5);
    auto* bas = new QHBoxLayout;
    bas->addWidget(CmdNouveau_);
    bas->addStretch();
    bas->addWidget(LblLiquide_);
    bas->addSpacing(24);
    bas->addWidget(LblCheque_);
    bas->addSpacing(24);
    bas->addWidget(LblTotal_);
    bas->addStretch();
    bas->addWidget(CmdRAZ_);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(listes, 1);
    principal->addLayout(bas);

    // Rows of the database list open with dejaInscrit false, so PiloteDejaInscrit is left as it
    // is.
    connect(LvwPiloteBase_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* ligne) { ouvrirDialogue(ligne, false); });
    connect(LvwInscrit_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* ligne) { ouvrirDialogue(ligne, true); });
    // Routes Enter on either list to eventFilter.
    LvwPiloteBase_->installEventFilter(this);
    LvwInscrit_->installEventFilter(this);
    connect(CmdNouveau_, &QPushButton::clicked, this, &FrmInscription::nouveauPilote);
    connect(CmdRAZ_, &QPushButton::clicked, this, &FrmInscription::verifPresence);
    InstallerFiltreApostrophes(this);
    // The first fill runs before the server notice is connected, so the window is filled even if
    // no change is ever notified.
    MiseAJour();
    // What another desk registers shows up here without anyone pressing anything.
    connect(&contexte_.avis, &AvisServeur::changement, this, &FrmInscription::MiseAJour);
}

FrmInscription::~FrmInscription() {
    // The QPointer is null once the dialog has deleted itself, so only a dialog that is still open
    // is closed here.
    if (dialogue_) {
        // No refresh of a list that is going away.
        disconnect(dialogue_, nullptr, this, nullptr);
        // Runs after the disconnect, because closing leads to fermee, which would otherwise call
        // MiseAJour on this window while it is being destroyed.
        dialogue_->close();
    }
}

void FrmInscription::MiseAJour() {
    const DonneesListeInscription d = ChargerListeInscription(contexte_.base, contexte_.IDTournoiCourant);

    const Position base = Garder(LvwPiloteBase_);
    // Repainting is suspended during the refill, so the list is not drawn again for each added
    // row.
    LvwPiloteBase_->setUpdatesEnabled(false);
    LvwPiloteBase_->clear();
    QList<QTreeWidgetItem*> lignes;
    lignes.reserve(static_cast<qsizetype>(d.pilotes.size()));
    for (const LignePiloteBase& p : d.pilotes) {
        auto* l = new QTreeWidgetItem({p.Pseudo, p.Nom, p.Prenom, p.Championnat});
        // Both lists use the same key format, so a pilot's row has the same key in either list.
        l->setData(0, kCle, QStringLiteral("P%1").arg(p.IDPseudo));
        lignes.append(l);
    }
    LvwPiloteBase_->addTopLevelItems(lignes);
    Retrouver(LvwPiloteBase_, base);
    LvwPiloteBase_->setUpdatesEnabled(true);
    LblNbBase_->setText(QString::number(d.pilotes.size()));

    const Position inscrits = Garder(LvwInscrit_);
    LvwInscrit_->setUpdatesEnabled(false);
    LvwInscrit_->clear();
    lignes.clear();
    for (const LigneInscrit& i : d.inscrits) {
        auto* l = new QTreeWidgetItem({i.Numero, i.Pseudo, i.Nom, i.Prenom, i.Ecurie});
        l->setData(0, kCle, QStringLiteral("P%1").arg(i.IDPseudo));
        // Normal rows keep the default colour; Rouge gives red, and any other colour gives blue,
        // across all five columns.
        if (i.couleur != CouleurInscrit::Normale) {
            const QColor couleur = i.couleur == CouleurInscrit::Rouge ? QColor(Qt::red) : QColor(Qt::blue);
            for (int c = 0; c < 5; ++c) {
                l->setForeground(c, couleur);
            }
        }
        lignes.append(l);
    }
    LvwInscrit_->addTopLevelItems(lignes);
    Retrouver(LvwInscrit_, inscrits);
    LvwInscrit_->setUpdatesEnabled(true);

    // The caption follows the mode, registered on the day or pre-registered.
    LblInscrit_->setText(contexte_.ModeValidation ? QStringLiteral("Pilotes inscrits :")
                                                  : QStringLiteral("Pilotes préinscrits :"));
    LblNbInscrit_->setText(QString::number(d.inscrits.size()));
    LblLiquide_->setText(QStringLiteral("Liquide : ") + TexteMontant(d.liquide));
    LblCheque_->setText(QStringLiteral("Chèque : ") + TexteMontant(d.cheque));
    LblTotal_->setText(QStringLiteral("Total : ") + TexteMontant(d.total()));
    // ouvrirDialogue only ever sets this flag to true, and this is where it goes back to false.
    contexte_.PiloteDejaInscrit = false;
}

void FrmInscription::ouvrirDialogue(QTreeWidgetItem* ligne, bool dejaInscrit) {
    // The open dialog is only brought to the front; the clicked row is ignored and Contexte is
    // left untouched.
    if (dialogue_ && dialogue_->isVisible()) {
        // One registration at a time: what is being typed there is not thrown away.
        dialogue_->raise();
        dialogue_->activateWindow();
        return;
    }
    if (ligne != nullptr) {
        if (dejaInscrit) {
            contexte_.PiloteDejaInscrit = true;
        }
        // Turns the row key back into the id, e.g. "P42" gives 42.
        contexte_.IDPseudoCourant = Cle(ligne).mid(1).toLongLong();
    } else {
        // Id 0 opens the dialog for a new pilot.
        contexte_.IDPseudoCourant = 0;
    }
    // Parented to this window and non-modal, so both lists stay usable while it is open.
    dialogue_ = new FrmInscriptionPilote(contexte_, this);
    // The lists are refilled when the dialog closes, whether it was accepted or cancelled.
    connect(dialogue_, &FrmInscriptionPilote::fermee, this, &FrmInscription::MiseAJour);
    dialogue_->show();
}

void FrmInscription::nouveauPilote() {
    ouvrirDialogue(nullptr, false);
}

void FrmInscription::verifPresence() {
    // "Vérif Présence" is the default button: Enter twice must not wipe the day's presence list.
    if (!contexte_.invites->demanderOuiNon(
            QStringLiteral("Vérification des joueurs"),
            QStringLiteral("Etes-vous sur de remettre à zéro la présence des joueurs ?"), Icone::Question,
            true)) {
        return;
    }
    // After the reset, the refill shows the new presence colours.
    RemettreAZeroPresence(contexte_.base, *contexte_.invites, contexte_.IDTournoiCourant);
    MiseAJour();
}

bool FrmInscription::event(QEvent* evenement) {
    // A window that is activated while hidden is not refilled.
    if (evenement->type() == QEvent::WindowActivate && isVisible()) {
        MiseAJour();
    }
    return QWidget::event(evenement);
}

bool FrmInscription::eventFilter(QObject* objet, QEvent* evenement) {
    // Enter on a row opens it, as a double-click does.
    if (evenement->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(evenement)->key();
        if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
            auto* liste = qobject_cast<QTreeWidget*>(objet);
            if (liste != nullptr && liste->currentItem() != nullptr) {
                // The list the key came from decides whether the pilot opens as already
                // registered.
                ouvrirDialogue(liste->currentItem(), liste == LvwInscrit_);
                // The key is consumed, so the tree view does not handle it as well.
                return true;
            }
        }
    }
    return QWidget::eventFilter(objet, evenement);
}

void FrmInscription::showEvent(QShowEvent* evenement) {
    QWidget::showEvent(evenement);
    // Inside the main window, the lists are rebuilt each time this window comes to the front.
    if (!relieAuSousFenetre_) {
        // The parent is a QMdiSubWindow only when this window sits in the main window's MDI area;
        // otherwise nothing is connected.
        if (auto* sous = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            relieAuSousFenetre_ = true;
            connect(sous, &QMdiSubWindow::aboutToActivate, this, &FrmInscription::MiseAJour);
        }
    }
}

}  // namespace bolidor
