/*
 * Shows the current tournament's ranking in a titled list, and prints or exports it. Classement
 * computes the lines with CalculerClassement under an hourglass and keeps them in lignes_. It
 * enables the three output buttons only when the computation succeeded, then either fills the list
 * or leaves it empty under an explanatory title. showEvent decides when Classement runs: on every
 * activation once the window is hooked to its MDI sub-window, otherwise once on the first show.
 * Printing, PDF and export all work from lignes_, which the "Pourquoi ?" button also holds by
 * reference.
 */
#include "gui/rankings/frm_classement.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/platform/invites.h"
#include "core/rankings/classement.h"
#include "core/rankings/documents_classement.h"
#include "core/rankings/effet_correction.h"
#include "core/rankings/export_velmo.h"
#include "core/shell/contexte.h"
#include "core/shell/impression.h"
#include "gui/platform/liste.h"
#include "gui/platform/sablier.h"
#include "gui/rankings/pourquoi_classement.h"
#include "gui/registration/listes.h"

namespace bolidor {

namespace {

// The caption of the ranking shown.
QString TitreClassement(const Contexte& c) {
    // A genre outside these four falls through to an empty caption.
    switch (GenreDuClassement(c)) {
        case GenreClassement::Course:
            return NomCircuitClassement(c);
        case GenreClassement::Final:
            return QStringLiteral("Classement final");
        case GenreClassement::Ecurie:
            return QStringLiteral("Classement écurie");
        case GenreClassement::Essais:
            return QStringLiteral("Classement essais");
    }
    return {};
}

}  // namespace

FrmClassement::FrmClassement(Contexte& contexte, QWidget* parent) : QWidget(parent), contexte_(contexte) {
    setObjectName(QStringLiteral("FrmClassement"));
    setWindowTitle(QStringLiteral("Classement"));
    // Every ranking shares the caption: the title says which one is shown.
    LblTitre_ = new QLabel(this);
    LblTitre_->setObjectName(QStringLiteral("LblTitre"));
    LblTitre_->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt;"));
    LvwClassement_ = CreerListe(this, QStringLiteral("LvwClassement"));
    CmdImpression_ = new QPushButton(QStringLiteral("&Word"), this);
    CmdImpression_->setObjectName(QStringLiteral("CmdImpression"));
    CmdPdf_ = new QPushButton(QStringLiteral("&PDF"), this);
    CmdPdf_->setObjectName(QStringLiteral("CmdPdf"));
    CmdPdf_->setToolTip(QStringLiteral("Le classement en PDF, ouvert dès qu'il est prêt."));
    CmdExcel_ = new QPushButton(QStringLiteral("Document &Velmo"), this);
    CmdExcel_->setObjectName(QStringLiteral("CmdExcel"));
    connect(CmdImpression_, &QPushButton::clicked, this, &FrmClassement::imprimer);
    connect(CmdPdf_, &QPushButton::clicked, this, &FrmClassement::imprimerPdf);
    connect(CmdExcel_, &QPushButton::clicked, this, &FrmClassement::exporter);

    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(CmdImpression_);
    boutons->addWidget(CmdPdf_);
    boutons->addWidget(CmdExcel_);
    // The button holds a reference to lignes_, so a click reads the lines of the latest
    // computation.
    boutons->addWidget(BoutonPourquoi(this, LvwClassement_, contexte_, lignes_));
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(LblTitre_);
    principal->addWidget(LvwClassement_, 1);
    principal->addLayout(boutons);
    // Focus given to the window goes to the list.
    setFocusProxy(LvwClassement_);
}

void FrmClassement::showEvent(QShowEvent* evenement) {
    QWidget::showEvent(evenement);
    // Inside the main window the ranking is computed each time this window comes to the front (its
    // activation follows this first show); alone, once when shown.
    if (!relieAuSousFenetre_) {
        // The parent is looked at on show, when the window sits in its sub-window. The flag keeps
        // this to one connection; a second one would compute twice per activation.
        if (auto* sous = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            relieAuSousFenetre_ = true;
            connect(sous, &QMdiSubWindow::aboutToActivate, this, &FrmClassement::Classement);
            // calcule_ stays false here, and the Classement run by the activation sets it.
            return;
        }
    }
    // A later show keeps the ranking already listed; in a sub-window only activations compute
    // again.
    if (!calcule_) {
        Classement();
    }
}

void FrmClassement::Classement() {
    // Set before computing, so a failed computation is not retried on the next show either.
    calcule_ = true;
    ClassementDuPoste classement;
    {
        const Sablier sablier(contexte_);
        classement = CalculerClassement(contexte_);
    }
    // lignes_ is replaced even on failure, so the Pourquoi button never compares lines from an
    // older ranking.
    lignes_ = std::move(classement.lignes);
    // A ranking that could not be computed (or kept) is neither listed nor printed.
    const bool calcule = classement.calcule;
    CmdImpression_->setEnabled(calcule);
    CmdPdf_->setEnabled(calcule);
    CmdExcel_->setEnabled(calcule);
    if (calcule) {
        remplirListe();
        return;
    }
    LblTitre_->setText(TitreClassement(contexte_) +
                       QStringLiteral(" : le classement n'a pas pu être calculé"));
    // Clears the list and leaves only the columns of the current mode, so no earlier ranking stays
    // on screen.
    preparerColonnes();
}

void FrmClassement::preparerColonnes() {
    const bool ecurie = contexte_.ModeClassementEcurie;
    LvwClassement_->clear();
    QStringList colonnes{QStringLiteral("Classement"), QStringLiteral("Points")};
    // Widths for the first three columns. By team: Classement 650, Points 1000, Ecurie 3000. By
    // pilot, the third column is Pilote and a fourth, Ecurie, also gets 3000.
    QList<int> twips{650, 1000, 3000};
    if (ecurie) {
        colonnes << QStringLiteral("Ecurie");
    } else {
        colonnes << QStringLiteral("Pilote") << QStringLiteral("Ecurie");
        twips << 3000;
    }
    LvwClassement_->setColumnCount(static_cast<int>(colonnes.size()));
    LvwClassement_->setHeaderLabels(colonnes);
    LargeursEnTwips(LvwClassement_, twips);
}

void FrmClassement::remplirListe() {
    const bool ecurie = contexte_.ModeClassementEcurie;
    LblTitre_->setText(TitreClassement(contexte_));
    preparerColonnes();
    QList<QTreeWidgetItem*> items;
    for (const LigneClassement& l : lignes_) {
        // The third column holds l.nom, headed Ecurie in team mode and Pilote otherwise; only the
        // pilot ranking adds the team as a fourth cell.
        QStringList cellules{QString::number(l.position), TexteTotal(l.points), l.nom};
        if (!ecurie) {
            cellules << l.ecurie;
        }
        auto* item = new QTreeWidgetItem(cellules);
        // The key in column 0 lets the Pourquoi button find the ranking line of a selected row,
        // whatever order the list is sorted in.
        item->setData(0, Qt::UserRole, l.cle(ecurie));
        item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        items.append(item);
    }
    LvwClassement_->addTopLevelItems(items);
    // Called after all rows are added, so ReappliquerTri works on the complete list.
    ReappliquerTri(LvwClassement_);
    // Gives the list a current row when it has rows and none is current yet.
    if (LvwClassement_->topLevelItemCount() > 0 && LvwClassement_->currentItem() == nullptr) {
        LvwClassement_->setCurrentItem(LvwClassement_->topLevelItem(0));
    }
}

void FrmClassement::imprimer() {
    const Sablier sablier(contexte_);
    ImprimerClassement(contexte_, lignes_);
}

void FrmClassement::imprimerPdf() {
    // The document is written here; its PDF is made in the background and opened when ready.
    const Sablier sablier(contexte_);
    // The ImpressionPdf object lives across the same ImprimerClassement call the Word button
    // makes; only this scope differs between the two buttons.
    const ImpressionPdf pdf;
    ImprimerClassement(contexte_, lignes_);
}

void FrmClassement::exporter() {
    const Sablier sablier(contexte_);
    // The workbook holds the final results: a later correction of them asks first.
    if (!ExporterVelmo(contexte_).isEmpty()) {
        NoterImpressionClassement(contexte_.base, *contexte_.invites, contexte_.IDTournoiCourant);
    }
}

}  // namespace bolidor
