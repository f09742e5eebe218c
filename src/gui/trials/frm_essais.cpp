/*
 * Window for a trial session: a weather choice, the pilots still to pass, and the session's
 * ranking. The constructor builds the widgets, opens the session and fills both lists through
 * MiseAJour, which rebuilds them from the base on every call. A double-click or Enter on a row
 * opens a modal result entry; ModificationEssai and NumeroPiloteCourant are set for it first, and
 * the lists are refilled once it closes. A change notice from the server refills the lists while
 * keeping each list's row. The verification and visualisation windows are created once each, then
 * reused.
 */
#include "gui/trials/frm_essais.h"

#include <algorithm>

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/shell/contexte.h"
#include "core/trials/seance_essais.h"
#include "gui/platform/liste.h"
#include "gui/platform/position_liste.h"
#include "gui/platform/sablier.h"
#include "gui/platform/sous_fenetre.h"
#include "gui/registration/listes.h"
#include "gui/trials/colonnes.h"
#include "gui/trials/frm_essais_pilote.h"
#include "gui/trials/frm_verif_essais.h"
#include "gui/trials/frm_visualisation.h"

namespace bolidor {

namespace {

// The number of the pilot of a list item: its key without the "P".
QString NumeroDeLaLigne(const QTreeWidgetItem* ligne) {
    // A key "P12" gives "12": mid(1) drops the leading "P" that LignePilote put there, and trimmed
    // removes surrounding spaces.
    return ligne->data(0, Qt::UserRole).toString().mid(1).trimmed();
}

}  // namespace

FrmEssais::FrmEssais(Contexte& contexte, QWidget* parent) : QWidget(parent), contexte_(contexte) {
    setObjectName(QStringLiteral("FrmEssais"));
    setWindowTitle(QStringLiteral("Séance d'essais"));
    construire();
    // The weather stored for the session picks the combo entry. If it picks none, the index stays
    // negative and the focus goes to the combo below.
    const OuvertureSeance o = OuvrirSeance(contexte_);
    CboMeteo_->setCurrentIndex(IndexMeteo(o.Meteo));
    setWindowTitle(LegendeSeance(contexte_));
    MiseAJour();
    // The weather first, then the pilots in their order.
    if (CboMeteo_->currentIndex() < 0) {
        CboMeteo_->setFocus();
    } else {
        // The lists were filled by MiseAJour just above. On an empty list topLevelItem(0) is null,
        // so no row becomes current.
        LvwResteEssais_->setCurrentItem(LvwResteEssais_->topLevelItem(0));
        LvwResteEssais_->setFocus();
    }
    // Connected only after the first fill, so a notice cannot refresh lists that do not exist yet.
    connect(&contexte_.avis, &AvisServeur::changement, this, &FrmEssais::actualiser);
}

FrmVerifEssais* FrmEssais::verification() const {
    return verif_.data();
}

FrmVisualisation* FrmEssais::visualisation() const {
    return visualisation_.data();
}

void FrmEssais::construire() {
    CboMeteo_ = new QComboBox(this);
    CboMeteo_->setObjectName(QStringLiteral("CboMeteo"));
    CboMeteo_->addItems(EntreesMeteo());
    // No weather is shown until one is loaded or chosen.
    CboMeteo_->setCurrentIndex(-1);
    CboMeteo_->setMinimumContentsLength(16);
    auto* lblMeteo = new QLabel(QStringLiteral("Météo : "), this);
    lblMeteo->setBuddy(CboMeteo_);

    auto* lblReste = new QLabel(QStringLiteral("Pilote restants à passer : "), this);
    lblReste->setObjectName(QStringLiteral("LblResteEssais"));
    LblNbPiloteReste_ = CreerCompte(this, QStringLiteral("LblNbPiloteReste"));
    LvwResteEssais_ = CreerListe(
        this, QStringLiteral("LvwResteEssais"),
        {QStringLiteral("Numero"), QStringLiteral("Pilote"), QStringLiteral("Nom"), QStringLiteral("Prénom")},
        {420, 1500, 1500, 1500});
    auto* lblFait = new QLabel(QStringLiteral("Classement de la séance"), this);
    lblFait->setObjectName(QStringLiteral("LblEssaisFait"));
    LvwEssaisFait_ = CreerListe(this, QStringLiteral("LvwEssaisFait"),
                                {QStringLiteral("Classement"), QStringLiteral("Pilote"),
                                 QStringLiteral("Total"), QStringLiteral("Temps"), QStringLiteral("Coups"),
                                 QStringLiteral("Pénalité"), QStringLiteral("Erreur")},
                                {420, 1500, 600, 750, 650, 750, 650});

    CmdVerif_ = new QPushButton(QStringLiteral("&Vérification par table"), this);
    CmdVerif_->setObjectName(QStringLiteral("CmdVerif"));
    CmdVisualisation_ = new QPushButton(QStringLiteral("&Visualisation"), this);
    CmdVisualisation_->setObjectName(QStringLiteral("CmdVisualisation"));
    CmdImpression_ = new QPushButton(QStringLiteral("&Impression"), this);
    CmdImpression_->setObjectName(QStringLiteral("CmdImpression"));

    auto* haut = new QHBoxLayout;
    haut->addWidget(lblMeteo);
    haut->addWidget(CboMeteo_);
    haut->addStretch();
    haut->addWidget(CmdVerif_);
    haut->addWidget(CmdVisualisation_);
    haut->addWidget(CmdImpression_);

    auto* listes = new QHBoxLayout;
    listes->addLayout(ColonneAvecCompte(lblReste, LblNbPiloteReste_, LvwResteEssais_), 4);
    auto* droite = new QVBoxLayout;
    droite->addWidget(lblFait);
    droite->addWidget(LvwEssaisFait_);
    listes->addLayout(droite, 5);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(haut);
    principal->addLayout(listes, 1);

    // activated fires only on a user's choice, so setting the index in the constructor does not
    // write the weather back to the base.
    connect(CboMeteo_, &QComboBox::activated, this, &FrmEssais::choisirMeteo);
    for (QTreeWidget* l : {LvwResteEssais_, LvwEssaisFait_}) {
        // The lambda captures the list so that ouvrirSaisie knows which list the row came from,
        // which decides between a new result and a modification.
        connect(l, &QTreeWidget::itemDoubleClicked, this,
                [this, l](QTreeWidgetItem* ligne) { ouvrirSaisie(l, ligne); });
        // Lets eventFilter turn Enter on either list into opening the current row.
        l->installEventFilter(this);
    }
    connect(CmdVerif_, &QPushButton::clicked, this, &FrmEssais::ouvrirVerification);
    connect(CmdVisualisation_, &QPushButton::clicked, this, &FrmEssais::ouvrirVisualisation);
    connect(CmdImpression_, &QPushButton::clicked, this, &FrmEssais::imprimer);
}

void FrmEssais::MiseAJour() {
    // Reset on every refill. actualiser restores the value it had before the refill.
    ModificationEssai = false;
    const CleSeance cle = CleSeance::DuContexte(contexte_);

    LvwResteEssais_->clear();
    QList<QTreeWidgetItem*> lignes;
    for (const PiloteRestant& p : PilotesRestants(contexte_.base, cle)) {
        // Columns 1 to 3 hold names and stay left-aligned; the number in column 0 is aligned
        // right.
        lignes.append(LignePilote({QString::number(p.Numero), p.Pseudo, p.Nom, p.Prenom}, p.Numero, 1, 3));
    }
    LvwResteEssais_->addTopLevelItems(lignes);
    ReappliquerTri(LvwResteEssais_);
    AjusterColonnes(LvwResteEssais_);
    LblNbPiloteReste_->setText(QString::number(lignes.size()));

    LvwEssaisFait_->clear();
    lignes.clear();
    // Ranks follow the order LireResultatsSeance returns: the first result gets "1", the second
    // "2". Re-sorting afterwards reorders the rows but keeps these texts.
    int position = 1;
    for (const ResultatEssai& r : LireResultatsSeance(contexte_.base, cle)) {
        // In the ranking only column 1, the pilot, is text. The key uses IDPilote, which
        // NumeroDeLaLigne reads back.
        lignes.append(LignePilote(CellulesResultat(QString::number(position++), r), r.IDPilote, 1, 1));
    }
    LvwEssaisFait_->addTopLevelItems(lignes);
    ReappliquerTri(LvwEssaisFait_);
    AjusterColonnes(LvwEssaisFait_);
}

void FrmEssais::actualiser() {
    // Another desk saved a result: both lists follow, the user stays on his row, and a result entry
    // open meanwhile keeps what it was opened for.
    const bool modification = ModificationEssai;
    // Taken before MiseAJour clears the lists, since the items they point to are deleted by the
    // refill.
    const PositionListe reste = GarderPosition(LvwResteEssais_);
    const PositionListe fait = GarderPosition(LvwEssaisFait_);
    MiseAJour();
    RetrouverPosition(LvwResteEssais_, reste);
    RetrouverPosition(LvwEssaisFait_, fait);
    ModificationEssai = modification;
}

void FrmEssais::choisirMeteo(int index) {
    if (index < 0) {
        return;
    }
    EnregistrerMeteo(contexte_.base, *contexte_.invites, CleSeance::DuContexte(contexte_), index);
}

void FrmEssais::ouvrirSaisie(QTreeWidget* liste, QTreeWidgetItem* ligne) {
    if (ligne == nullptr) {
        return;
    }
    // A row of the ranking already has a result and is opened for modification; a row of the
    // remaining pilots is opened for a first entry.
    ModificationEssai = liste == LvwEssaisFait_;
    NumeroPiloteCourant = NumeroDeLaLigne(ligne);
    // The row index is read now, because MiseAJour deletes the item.
    const int rang = liste->indexOfTopLevelItem(ligne);
    {
        // The entry lives in its own block, so it is destroyed before the lists are refilled.
        FrmEssaisPilote saisie(contexte_, NumeroPiloteCourant.toLongLong(), ModificationEssai,
                               CboMeteo_->currentIndex(), this);
        saisie.exec();
    }
    MiseAJour();
    // Back on the list, on the row that now holds the place of the one opened: the next pilot to pass.
    if (liste->topLevelItemCount() > 0) {
        // With rang 2 in a list of 5 remaining pilots, the saved pilot leaves the list, and row 2
        // of the 4 left is the next pilot. If rang was 4, min(4, 3) falls back to the last row.
        liste->setCurrentItem(liste->topLevelItem(std::min(rang, liste->topLevelItemCount() - 1)));
    }
    liste->setFocus();
}

void FrmEssais::montrerAPart(QWidget* fenetre, bool agrandie) {
    // When this window sits in an MDI area, the new window becomes a sibling sub-window there.
    auto* cadre = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (cadre != nullptr && cadre->mdiArea() != nullptr) {
        QMdiSubWindow* sous = AjouterSousFenetre(cadre->mdiArea(), fenetre);
        if (agrandie) {
            sous->showMaximized();
        } else {
            // A non-maximized sub-window is at least 760 by 520, or larger if its size hint asks
            // for more.
            sous->resize(sous->sizeHint().expandedTo(QSize(760, 520)));
            sous->show();
        }
        cadre->mdiArea()->setActiveSubWindow(sous);
        return;
    }
    // Outside an MDI area the window stands alone as a top-level window and is deleted when
    // closed.
    fenetre->setAttribute(Qt::WA_DeleteOnClose);
    fenetre->setParent(nullptr, Qt::Window);
    fenetre->show();
}

void FrmEssais::ouvrirVerification() {
    // Only one verification window exists at a time: an open one is brought forward instead of
    // creating another.
    if (verif_ != nullptr) {
        if (auto* sous = qobject_cast<QMdiSubWindow*>(verif_->parentWidget())) {
            sous->mdiArea()->setActiveSubWindow(sous);
        }
        verif_->activateWindow();
        return;
    }
    verif_ = new FrmVerifEssais(contexte_);
    montrerAPart(verif_, false);
}

void FrmEssais::ouvrirVisualisation() {
    if (visualisation_ != nullptr) {
        // An open visualisation is shown again through its own montrer rather than being created
        // twice.
        visualisation_->montrer();
        return;
    }
    visualisation_ = new FrmVisualisation(contexte_);
    montrerAPart(visualisation_, true);
}

void FrmEssais::imprimer() {
    // sablier stays alive for the whole of ImprimerSeance and is destroyed when the method
    // returns.
    const Sablier sablier(contexte_);
    ImprimerSeance(contexte_);
}

bool FrmEssais::eventFilter(QObject* objet, QEvent* evenement) {
    // Enter on a row opens it, as a double-click does.
    if (evenement->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(evenement)->key();
        auto* liste = qobject_cast<QTreeWidget*>(objet);
        if ((touche == Qt::Key_Return || touche == Qt::Key_Enter) && liste != nullptr &&
            liste->currentItem() != nullptr) {
            ouvrirSaisie(liste, liste->currentItem());
            // Returning true consumes the key, so the tree does not also act on Enter.
            return true;
        }
    }
    // Any other key or event goes on to the default handling.
    return QWidget::eventFilter(objet, evenement);
}

}  // namespace bolidor
