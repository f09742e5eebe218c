/*
 * Lists the database's backups and restores the one chosen. remplir reads the summaries with
 * ResumerSauvegardes into sauvegardes_, writes one row per summary holding its vector index, and
 * proposes the newest readable copy. restaurer finds the current row's summary through that index
 * and passes it to RestaurerSauvegarde along with a progress bar. On success it sets restauree_
 * and accepts. On refusal or failure it refills the list and selects the same file again by its
 * path.
 */
#include "gui/shell/frm_sauvegardes.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/platform/sauvegarde.h"
#include "core/shell/contexte.h"
#include "gui/platform/bordure_fixe.h"
#include "gui/platform/liste.h"
#include "gui/registration/listes.h"
#include "gui/shell/frm_copie_serveur.h"

namespace bolidor {

namespace {

// Row data holding the summary's position in sauvegardes_.
constexpr int kRoleIndex = Qt::UserRole;

QString nombre(long long n) {
    // A negative count shows as "?" instead of a number.
    return n < 0 ? QStringLiteral("?") : QString::number(n);
}

}  // namespace

FrmSauvegardes::FrmSauvegardes(Contexte& contexte, QWidget* parent) : QDialog(parent), contexte_(contexte) {
    setObjectName(QStringLiteral("FrmSauvegardes"));
    setWindowTitle(QStringLiteral("Restaurer une sauvegarde"));
    auto* explication =
        new QLabel(QStringLiteral("Sauvegardes de la base, la plus récente en premier (dossier %1).\n"
                                  "La base actuelle est sauvegardée avant toute restauration.")
                       .arg(QDir::toNativeSeparators(DossierSauvegardes(FichierSauvegardes(contexte_)))),
                   this);
    explication->setWordWrap(true);
    liste_ = CreerListe(this, QStringLiteral("LvwSauvegardes"),
                        {QStringLiteral("Date"), QStringLiteral("Heure"), QStringLiteral("Tournoi"),
                         QStringLiteral("Inscriptions"), QStringLiteral("Feuilles de course")});
    // The tournament's name takes the room the window gives; the numbers stay beside it.
    liste_->header()->setStretchLastSection(false);
    // The stretch of the last column is turned off so that only the tournament column takes the
    // spare width.
    liste_->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    LblAucune_ = new QLabel(QStringLiteral("Aucune sauvegarde n'a encore été faite de cette base."), this);
    LblAucune_->setObjectName(QStringLiteral("LblAucune"));
    CmdRestaurer_ = new QPushButton(QStringLiteral("&Restaurer"), this);
    CmdRestaurer_->setObjectName(QStringLiteral("CmdRestaurer"));
    CmdRestaurer_->setDefault(true);
    auto* fermer = new QPushButton(QStringLiteral("&Fermer"), this);
    fermer->setObjectName(QStringLiteral("CmdFermer"));
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(LblAucune_, 1);
    boutons->addStretch();
    boutons->addWidget(CmdRestaurer_);
    boutons->addWidget(fermer);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(explication);
    principal->addWidget(liste_, 1);
    principal->addLayout(boutons);
    BordureFixe(this, QSize(760, 420));
    connect(CmdRestaurer_, &QPushButton::clicked, this, &FrmSauvegardes::restaurer);
    connect(fermer, &QPushButton::clicked, this, &QDialog::reject);
    // Activating a row, by double-click or Enter, restores it straight away.
    connect(liste_, &QTreeWidget::itemActivated, this, &FrmSauvegardes::restaurer);
    connect(liste_, &QTreeWidget::currentItemChanged, this,
            [this] { CmdRestaurer_->setEnabled(liste_->currentItem() != nullptr); });
    remplir();
}

void FrmSauvegardes::remplir() {
    liste_->clear();
    // Replaces the vector that the rows index into; rows are rebuilt right after, so their indexes
    // never point into an older vector.
    sauvegardes_ = ResumerSauvegardes(FichierSauvegardes(contexte_));
    for (size_t i = 0; i < sauvegardes_.size(); ++i) {
        const ResumeSauvegarde& s = sauvegardes_[i];
        // Tournament cell: the read error if there is one, otherwise a placeholder when no
        // tournament was open, otherwise the name.
        const QString tournoi = !s.erreur.isEmpty()   ? QStringLiteral("illisible : ") + s.erreur
                                : s.tournoi.isEmpty() ? QStringLiteral("(aucun tournoi ouvert)")
                                                      : s.tournoi;
        auto* ligne = new QTreeWidgetItem(liste_, {s.moment.toString(QStringLiteral("dd/MM/yyyy")),
                                                   s.moment.toString(QStringLiteral("HH:mm:ss")), tournoi,
                                                   nombre(s.inscriptions), nombre(s.feuillesCourse)});
        // Selection and restore go through this index rather than the row's position.
        ligne->setData(0, kRoleIndex, static_cast<int>(i));
        ligne->setToolTip(2, QDir::toNativeSeparators(s.chemin));
        ligne->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        ligne->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Fitted after every row exists, so the widest value counts.
    for (int c = 0; c < liste_->columnCount(); ++c) {
        liste_->resizeColumnToContents(c);
    }
    const bool vide = sauvegardes_.empty();
    LblAucune_->setVisible(vide);
    CmdRestaurer_->setEnabled(!vide);
    if (!vide) {
        // The newest copy that can be restored: a damaged one is listed, never proposed.
        QTreeWidgetItem* proposee = liste_->topLevelItem(0);
        for (int i = liste_->topLevelItemCount() - 1; i >= 0; --i) {
            QTreeWidgetItem* l = liste_->topLevelItem(i);
            if (sauvegardes_.at(static_cast<size_t>(l->data(0, kRoleIndex).toInt())).erreur.isEmpty()) {
                proposee = l;
            }
        }
        liste_->setCurrentItem(proposee);
    }
    liste_->setFocus();
}

void FrmSauvegardes::restaurer() {
    const QTreeWidgetItem* ligne = liste_->currentItem();
    if (ligne == nullptr) {
        return;
    }
    // s refers into sauvegardes_, which remplir replaces.
    const ResumeSauvegarde& s = sauvegardes_.at(static_cast<size_t>(ligne->data(0, kRoleIndex).toInt()));
    // A copy put back into a server goes row by row: its progress is shown.
    BarreCopie barre(windowTitle(), this);
    // The progress bar lives only for the length of this call.
    if (RestaurerSauvegarde(contexte_, s, barre.progression())) {
        restauree_ = true;
        accept();
        return;
    }
    // Refused or failed: the list stays, with the current copy now among the backups.
    const QString choisie = s.chemin;
    remplir();
    for (int i = 0; i < liste_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* l = liste_->topLevelItem(i);
        // Matched by path, since the refill may have added a row and shifted the indexes.
        if (sauvegardes_.at(static_cast<size_t>(l->data(0, kRoleIndex).toInt())).chemin == choisie) {
            liste_->setCurrentItem(l);
        }
    }
}

}  // namespace bolidor
