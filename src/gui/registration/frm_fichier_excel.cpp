/*
 * Runs the import of the given spreadsheet lines inside a modal dialog and shows its progress.
 * showEvent posts importer once, so the dialog is on screen before the loop starts. importer
 * drives ImportationExcel line by line and lists each line that is not ignored, in red with its
 * reason when refused. It lets the event loop run about every 30 ms. enCours_ blocks closing and
 * rejection for the whole loop. At the end the dialog closes itself, or enables Fermer so the user
 * can read the refused lines.
 */
#include "gui/registration/frm_fichier_excel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/platform/invites.h"
#include "core/registration/importation_excel.h"
#include "core/shell/contexte.h"
#include "gui/platform/bordure_fixe.h"

namespace bolidor {

namespace {

// The window is repainted this often while lines are imported.
constexpr int kRafraichissementMs = 30;

}  // namespace

FrmFichierExcel::FrmFichierExcel(Contexte& contexte, QStringList lignes, QWidget* parent)
    : QDialog(parent), contexte_(contexte), lignes_(std::move(lignes)) {
    setObjectName(QStringLiteral("FrmFichierExcel"));
    setWindowTitle(QStringLiteral("Import du fichier Excell"));
    setModal(true);
    LstExcel_ = new QListWidget(this);
    LstExcel_->setObjectName(QStringLiteral("LstExcel"));
    // The lines are shown in a fixed-width font, Courier New where present, otherwise the system's
    // fixed font.
    QFont fixe = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixe.setFamilies({QStringLiteral("Courier New"), fixe.family()});
    fixe.setPointSizeF(8.25);
    fixe.setStyleHint(QFont::Monospace);
    LstExcel_->setFont(fixe);
    // Uniform row heights spare the view from measuring each row as lines are added during the
    // loop.
    LstExcel_->setUniformItemSizes(true);
    BarreProgression_ = new QProgressBar(this);
    BarreProgression_->setObjectName(QStringLiteral("BarreProgression"));
    // The range runs from 0 to the line count; the format shows, e.g., "Ligne 3 sur 120".
    BarreProgression_->setRange(0, static_cast<int>(lignes_.size()));
    BarreProgression_->setValue(0);
    BarreProgression_->setFormat(QStringLiteral("Ligne %v sur %m"));
    LblBilan_ = new QLabel(this);
    LblBilan_->setObjectName(QStringLiteral("LblBilan"));
    CmdFermer_ = new QPushButton(QStringLiteral("Fermer"), this);
    CmdFermer_->setObjectName(QStringLiteral("CmdFermer"));
    // Fermer stays disabled until the import has ended, and then only when there is something to
    // read.
    CmdFermer_->setEnabled(false);
    auto* bas = new QHBoxLayout;
    bas->addWidget(LblBilan_, 1);
    bas->addWidget(CmdFermer_);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(LstExcel_, 1);
    principal->addWidget(BarreProgression_);
    principal->addLayout(bas);
    BordureFixe(this, QSize(720, 480));
    connect(CmdFermer_, &QPushButton::clicked, this, &FrmFichierExcel::accept);
}

void FrmFichierExcel::showEvent(QShowEvent* evenement) {
    QDialog::showEvent(evenement);
    if (!demarre_) {
        demarre_ = true;
        // The zero-delay timer runs importer from the event loop after the show completes.
        // demarre_ keeps a later show from starting a second import.
        QTimer::singleShot(0, this, &FrmFichierExcel::importer);
    }
}

void FrmFichierExcel::importer() {
    enCours_ = true;
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    ImportationExcel import(contexte_.base, *contexte_.invites, contexte_.IDTournoiCourant, lignes_);
    QElapsedTimer horloge;
    horloge.start();
    while (!import.fini()) {
        // The progress names the line being imported, also while one of its messages is open.
        BarreProgression_->setValue(import.position() + 1);
        const ResultatLigneImport r = import.suivante();
        if (r.etat != EtatLigneImport::Ignoree) {
            auto* ligne = new QListWidgetItem(r.affichage, LstExcel_);
            if (r.etat == EtatLigneImport::Refusee) {
                ligne->setForeground(Qt::red);
                ligne->setToolTip(r.raison);
            }
        }
        // The window is kept alive between lines: repainted, showing the newest line, progress shown.
        if (horloge.elapsed() >= kRafraichissementMs || import.fini()) {
            if (LstExcel_->count() > 0) {
                LstExcel_->setCurrentRow(LstExcel_->count() - 1);
            }
            QApplication::processEvents();
            horloge.restart();
        }
    }
    // terminer reports whether anything was written; its result decides both the message and
    // whether the dialog waits.
    const bool ecrit = import.terminer();
    QGuiApplication::restoreOverrideCursor();
    // Cleared before the messages below, so the dialog can be closed from here on.
    enCours_ = false;
    LblBilan_->setText(import.bilan());
    // When nothing could be saved the base has said so already.
    if (ecrit) {
        contexte_.invites->informer(QStringLiteral("Fin de traitement"),
                                    QStringLiteral("Incorporation du fichier Excel terminé"),
                                    Icone::Information);
    }
    // Refused lines stay on screen with their reason until the user has read them.
    if (import.refusees() > 0 || !ecrit) {
        CmdFermer_->setEnabled(true);
        CmdFermer_->setDefault(true);
        CmdFermer_->setFocus();
        return;
    }
    // With nothing refused and the import written, the dialog closes without waiting for the user.
    accept();
}

void FrmFichierExcel::closeEvent(QCloseEvent* evenement) {
    // A close that processEvents delivers while importer is still looping is refused.
    if (enCours_) {
        evenement->ignore();
        return;
    }
    QDialog::closeEvent(evenement);
}

void FrmFichierExcel::reject() {
    // Escape and other rejections are dropped during the import; afterwards they close the dialog
    // as usual.
    if (!enCours_) {
        QDialog::reject();
    }
}

}  // namespace bolidor
