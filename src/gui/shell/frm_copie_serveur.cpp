/*
 * Provides the dialog that asks for a PostgreSQL server, a progress bar for whole-base copies, and
 * the two menu commands that use them. CopierVersServeurDepuisMenu shows FrmCopieServeur, reads
 * its parametres(), then runs CopierVersServeur with a BarreCopie callback. When the server wants
 * a password, it loops back to a fresh dialog carrying the last entries and a remark.
 * CopierDansFichierDepuisMenu asks for a file path and runs CopierServeurDansFichier with the same
 * kind of bar. The progress window is created inside the callback and is owned by the BarreCopie.
 */
#include "gui/shell/frm_copie_serveur.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "core/platform/base_de_donnees.h"
#include "core/shell/contexte.h"
#include "core/shell/copie_serveur.h"
#include "core/shell/reglages_serveur.h"
#include "gui/platform/bordure_fixe.h"

namespace bolidor {

BarreCopie::BarreCopie(const QString& titre, QWidget* parent) : titre_(titre), parent_(parent) {}

BarreCopie::~BarreCopie() = default;

// The callback captures this, so the BarreCopie must outlive every call to it.
ProgressionCopie BarreCopie::progression() {
    return [this](qint64 fait, qint64 total) {
        // Made at the first rows only: a progress dialog shows itself once made, and would hide the
        // question or the message that may come before them.
        if (!fenetre_) {
            // The range starts at 0..0; the real maximum is set on each drawn call below.
            fenetre_ = std::make_unique<QProgressDialog>(QString(), QString(), 0, 0, parent_);
            fenetre_->setObjectName(QStringLiteral("FrmProgressionCopie"));
            fenetre_->setWindowTitle(titre_);
            fenetre_->setCancelButton(nullptr);
            fenetre_->setWindowModality(Qt::WindowModal);
            fenetre_->setMinimumDuration(0);
            // With auto-close and auto-reset off, reaching the maximum neither hides nor rewinds
            // the bar; only setVisible below hides it.
            fenetre_->setAutoClose(false);
            fenetre_->setAutoReset(false);
            fenetre_->setMinimumWidth(420);
        }
        // Drawn ten times a second at most: drawing each group of rows would slow the copy down.
        if (fait > 0 && fait < total && depuisDessin_.isValid() && depuisDessin_.elapsed() < 100) {
            return;
        }
        depuisDessin_.start();
        // With total 0 and fait 0, the maximum becomes 1 and the value 0, rather than a 0..0
        // range, which Qt shows as a busy indicator.
        fenetre_->setMaximum(static_cast<int>(std::max<qint64>(total, 1)));
        fenetre_->setLabelText(
            QStringLiteral("Copie de la base en cours… %1 lignes sur %2").arg(fait).arg(total));
        // If fait overshoots total, the value is capped at the maximum.
        fenetre_->setValue(static_cast<int>(std::min(fait, total)));
        // Every row is written: the message that follows is not hidden behind the bar.
        fenetre_->setVisible(fait < total);
        // Lets pending paint events run so the bar is drawn, without delivering clicks or keys to
        // any window.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

FrmCopieServeur::FrmCopieServeur(const ParametresServeur& propose, const QString& remarque, QWidget* parent)
    : QDialog(parent), propose_(propose) {
    setObjectName(QStringLiteral("FrmCopieServeur"));
    setWindowTitle(kTitreCopieVersServeur);
    auto* explication =
        new QLabel(QStringLiteral("La base ouverte sera copiée, avec tous ses tournois, dans une "
                                  "base vide du serveur PostgreSQL."),
                   this);
    explication->setWordWrap(true);
    TxtHote_ = new QLineEdit(propose.hote, this);
    TxtHote_->setObjectName(QStringLiteral("TxtHote"));
    TxtPort_ = new QSpinBox(this);
    TxtPort_->setObjectName(QStringLiteral("TxtPort"));
    TxtPort_->setRange(1, 65535);
    TxtPort_->setValue(propose.port);
    TxtBase_ = new QLineEdit(propose.base, this);
    TxtBase_->setObjectName(QStringLiteral("TxtBase"));
    TxtUtilisateur_ = new QLineEdit(propose.utilisateur, this);
    TxtUtilisateur_->setObjectName(QStringLiteral("TxtUtilisateur"));
    TxtMotDePasse_ = new QLineEdit(propose.motDePasse, this);
    TxtMotDePasse_->setObjectName(QStringLiteral("TxtMotDePasse"));
    TxtMotDePasse_->setEchoMode(QLineEdit::Password);
    TxtMotDePasse_->setPlaceholderText(QStringLiteral("vide : ~/.pgpass ou PGPASSWORD"));
    auto* champs = new QFormLayout;
    champs->addRow(QStringLiteral("&Hôte :"), TxtHote_);
    champs->addRow(QStringLiteral("&Port :"), TxtPort_);
    champs->addRow(QStringLiteral("&Base :"), TxtBase_);
    champs->addRow(QStringLiteral("&Utilisateur :"), TxtUtilisateur_);
    champs->addRow(QStringLiteral("&Mot de passe :"), TxtMotDePasse_);
    LblRemarque_ = new QLabel(remarque, this);
    LblRemarque_->setObjectName(QStringLiteral("LblRemarque"));
    LblRemarque_->setWordWrap(true);
    // On the first showing the remark is empty and its label takes no room.
    LblRemarque_->setVisible(!remarque.isEmpty());
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    boutons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Copier"));
    boutons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("CmdCopier"));
    boutons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Annuler"));
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(explication);
    principal->addLayout(champs);
    principal->addWidget(LblRemarque_);
    principal->addWidget(boutons);
    BordureFixe(this, QSize(460, 0));
    connect(boutons, &QDialogButtonBox::accepted, this, &FrmCopieServeur::accepter);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The box to fill first: the password when the server asked for one.
    (!remarque.isEmpty() ? TxtMotDePasse_ : TxtHote_->text().isEmpty() ? TxtHote_ : TxtBase_)->setFocus();
}

ParametresServeur FrmCopieServeur::parametres() const {
    // Host, base and user are trimmed. The password is taken exactly as typed, surrounding spaces
    // included.
    ParametresServeur p = propose_;
    p.hote = TxtHote_->text().trimmed();
    p.port = TxtPort_->value();
    p.base = TxtBase_->text().trimmed();
    p.utilisateur = TxtUtilisateur_->text().trimmed();
    p.motDePasse = TxtMotDePasse_->text();
    return p;
}

void FrmCopieServeur::accepter() {
    // The fields are checked in the order host, base, user. The first empty one gets the focus and
    // the dialog stays open. The port needs no check because the spin box keeps it within
    // 1..65535, and the password may be empty.
    for (QLineEdit* c : {TxtHote_, TxtBase_, TxtUtilisateur_}) {
        if (c->text().trimmed().isEmpty()) {
            LblRemarque_->setText(QStringLiteral("Indiquez l'hôte, la base et l'utilisateur du serveur."));
            LblRemarque_->setVisible(true);
            c->setFocus();
            return;
        }
    }
    accept();
}

void CopierVersServeurDepuisMenu(Contexte& contexte, QWidget* parent) {
    ParametresServeur serveur = LireReglagesServeur(contexte.CheminIni).parametres;
    QString remarque;
    // Each pass builds a new dialog from the last entered settings, so a retry after a password
    // refusal keeps the host, base and user.
    for (;;) {
        FrmCopieServeur dialogue(serveur, remarque, parent);
        if (dialogue.exec() != QDialog::Accepted) {
            return;
        }
        serveur = dialogue.parametres();
        ResultatCopie resultat = ResultatCopie::Refusee;
        {
            BarreCopie barre(kTitreCopieVersServeur, parent);
            resultat = CopierVersServeur(contexte, serveur, barre.progression());
        }
        // Any result other than MotDePasse ends the command here.
        if (resultat != ResultatCopie::MotDePasse) {
            return;
        }
        // An empty password means the server asked for one; a non-empty one means it was refused.
        remarque = serveur.motDePasse.isEmpty()
                       ? QStringLiteral("Le serveur demande un mot de passe pour l'utilisateur « %1 ».")
                             .arg(serveur.utilisateur)
                       : QStringLiteral("Le serveur a refusé ce mot de passe : vérifiez-le.");
    }
}

void CopierDansFichierDepuisMenu(Contexte& contexte, QWidget* parent) {
    // The save dialog starts in the base's folder, or the home folder when no base path is known.
    const QString dossier = contexte.CheminBase.isEmpty() ? QDir::homePath() : contexte.CheminBase;
    QString chemin = QFileDialog::getSaveFileName(
        parent, kTitreCopieVersFichier, QDir(dossier).filePath(BaseDeDonnees::nomFichier()),
        QStringLiteral("Base bdTournoiBolidor (*.db)"), nullptr, QFileDialog::DontConfirmOverwrite);
    if (chemin.isEmpty()) {
        return;
    }
    // A name like "tournoi" becomes "tournoi.db"; "tournoi.sav" is left as it is.
    if (QFileInfo(chemin).suffix().isEmpty()) {
        chemin += QStringLiteral(".db");
    }
    BarreCopie barre(kTitreCopieVersFichier, parent);
    CopierServeurDansFichier(contexte, chemin, barre.progression());
}

}  // namespace bolidor
