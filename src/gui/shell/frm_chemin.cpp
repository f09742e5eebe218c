/*
 * Builds the Chemins dialog in two frames. `CadreServeur` says where the base lives, and a
 * "Logiciel" grid holds three read-only folders with browse buttons, the Word version and the PDF
 * option. Word and PDF choices are written to the settings file as soon as they change. The server
 * choice is written on each `modifie` and again on closing, but only when its fingerprint differs
 * from `reglagesLus_`, the last one read or written. `done` keeps the dialog open while a chosen
 * server lacks a required field, except when quitting at start-up. After a close from the Options
 * menu, `proposerRedemarrage` offers a restart if the base choice changed.
 */
#include "gui/shell/frm_chemin.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/documents/conversion_pdf.h"
#include "core/platform/ini_file.h"
#include "core/platform/invites.h"
#include "core/shell/chemins.h"
#include "core/shell/contexte.h"
#include "core/shell/emplacement_base.h"
#include "core/shell/reglages_serveur.h"
#include "gui/shell/cadre_serveur.h"
#include "gui/shell/redemarrage.h"

namespace bolidor {

namespace {

// Every saved setting of the base's choice in one text, to see whether anything changed.
QString empreinte(const ReglagesServeur& r) {
    // The poste is trimmed so that a saved value with stray spaces matches the trimmed one
    // `reglages` returns. The password takes no part in the fingerprint.
    const ParametresServeur& p = r.parametres;
    return QStringList{r.actif ? QStringLiteral("1") : QStringLiteral("0"),
                       p.hote,
                       QString::number(p.port),
                       p.base,
                       p.utilisateur,
                       p.tlsExigee ? QStringLiteral("1") : QStringLiteral("0"),
                       p.poste.trimmed()}
        .join(u'\n');
}

}  // namespace

FrmChemin::FrmChemin(Contexte& contexte, QWidget* parent, Usage usage)
    : QDialog(parent), contexte_(contexte), usage_(usage) {
    setObjectName(QStringLiteral("FrmChemin"));
    setWindowTitle(QStringLiteral("Chemins"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The dialog gets its own prompts; `invites()` falls back to the context's ones while this is
    // null.
    invitesPropres_ = contexte_.invites->pourFenetre(this);
    const IniFile ini(contexte_.CheminIni);
    const ReglagesServeur lus = LireReglagesServeur(contexte_.CheminIni);
    reglagesLus_ = empreinte(lus);
    cadreServeur_ = new CadreServeur(lus, invites(), this);
    // The password is passed on only when the open base is already a server, so a test against
    // that same server does not ask for it again.
    if (contexte_.base.estServeur()) {
        cadreServeur_->retenirMotDePasse(contexte_.base.serveur());
    }
    // The result is ignored here; on failure `enregistrerServeur` has already told the user.
    connect(cadreServeur_, &CadreServeur::modifie, this, [this] { enregistrerServeur(); });

    auto* cadre = new QGroupBox(QStringLiteral("Logiciel"), this);
    cadre->setObjectName(QStringLiteral("FraLogiciel"));
    auto* grille = new QGridLayout(cadre);

    const struct {
        const char* label;
        const char* nomLabel;
        const char* nomTexte;
        const char* cle;
    } lignes[3] = {{"Chemin de la base : ", "LblBase", "TxtBase", "Base"},
                   {"Dossier des maquettes : ", "LblMaquette", "TxtMaquette", "Maquette"},
                   {"Dossier des documents : ", "LblDocument", "TxtDocument", "Document"}};
    // The base path takes row 0 and the two folders rows 2 and 3. That leaves row 1 for the Word
    // choice and row 4 for the PDF box.
    const int rangees[3] = {0, 2, 3};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QString::fromUtf8(lignes[i].label), cadre);
        label->setObjectName(QString::fromLatin1(lignes[i].nomLabel));
        // Folders change only through the browse buttons; the boxes show them in full.
        dossiers_[i] = new QLineEdit(ini.lire(kSectionChemin, QString::fromLatin1(lignes[i].cle)), cadre);
        dossiers_[i]->setObjectName(QString::fromLatin1(lignes[i].nomTexte));
        dossiers_[i]->setReadOnly(true);
        dossiers_[i]->setMinimumWidth(360);
        label->setBuddy(dossiers_[i]);
        auto* bouton = new QPushButton(QStringLiteral("Parcourir ..."), cadre);
        bouton->setObjectName(QStringLiteral("CmdParcourir(%1)").arg(i));
        bouton->setAutoDefault(false);
        // The captured index tells `parcourir` which box is browsed: 0 for the base, 1 for the
        // templates, 2 for the documents.
        connect(bouton, &QPushButton::clicked, this, [this, i] { parcourir(i); });
        if (i == 0) {
            parcourirBase_ = bouton;
        }
        grille->addWidget(label, rangees[i], 0);
        grille->addWidget(dossiers_[i], rangees[i], 1);
        grille->addWidget(bouton, rangees[i], 2);
    }

    auto* lblWord = new QLabel(QStringLiteral("Word utilisé : "), cadre);
    lblWord->setObjectName(QStringLiteral("LblWord"));
    auto* options = new QHBoxLayout;
    const QString versions[3] = {QStringLiteral("Word97"), QStringLiteral("Word2000"),
                                 QStringLiteral("Word XP")};
    for (int i = 0; i < 3; ++i) {
        optWord_[i] = new QRadioButton(versions[i], cadre);
        optWord_[i]->setObjectName(QStringLiteral("OptWord(%1)").arg(i));
        options->addWidget(optWord_[i]);
    }
    options->addStretch();
    grille->addWidget(lblWord, 1, 0);
    grille->addLayout(options, 1, 1, 1, 2);
    grille->addWidget(creerCasePdf(cadre), 4, 1, 1, 2);
    grille->setColumnStretch(1, 1);

    // Word97 is checked before the handlers are connected, so this default writes nothing.
    optWord_[0]->setChecked(true);
    for (int i = 0; i < 3; ++i) {
        connect(optWord_[i], &QRadioButton::toggled, this, [this, i](bool coche) {
            if (coche) {
                IniFile(contexte_.CheminIni).ecrire(kSectionOption, QStringLiteral("Word"), CodeWord(i));
            }
        });
    }
    // The saved version is checked after the connection, so it goes through the handler and is
    // written back. An index of 0 or below leaves Word97 shown and writes nothing.
    const int actuel = IndexWord(contexte_.VersionWord);
    if (actuel > 0) {
        optWord_[actuel]->setChecked(true);
    }

    // The file's folder matters only while the base is the file.
    const auto suivreMoteur = [this](bool serveur) {
        dossiers_[0]->setEnabled(!serveur);
        parcourirBase_->setEnabled(!serveur);
    };
    // The state is applied once for the current choice, then again on each `moteurChoisi`.
    suivreMoteur(cadreServeur_->serveurChoisi());
    connect(cadreServeur_, &CadreServeur::moteurChoisi, this, suivreMoteur);

    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(cadreServeur_);
    disposition->addWidget(cadre);
    creerBoutons(disposition);
    // A fixed border, as a settings dialog has: its size follows its content (the server's settings
    // shown or not), the user cannot change it.
    disposition->setSizeConstraint(QLayout::SetFixedSize);
}

FrmChemin::~FrmChemin() = default;

void FrmChemin::creerBoutons(QVBoxLayout* disposition) {
    // At start-up the close button reads "Continuer" and a "Quitter" button rejects the dialog.
    // From the Options menu there is only "Fermer".
    const bool demarrage = usage_ == Usage::AuDemarrage;
    auto* fermer = new QPushButton(demarrage ? QStringLiteral("Continuer") : QStringLiteral("Fermer"), this);
    fermer->setObjectName(QStringLiteral("CmdFermer"));
    fermer->setDefault(true);
    connect(fermer, &QPushButton::clicked, this, &QDialog::accept);
    auto* bas = new QHBoxLayout;
    bas->addStretch();
    if (demarrage) {
        auto* quitter = new QPushButton(QStringLiteral("Quitter"), this);
        quitter->setObjectName(QStringLiteral("CmdQuitter"));
        quitter->setAutoDefault(false);
        connect(quitter, &QPushButton::clicked, this, &QDialog::reject);
        bas->addWidget(quitter);
    }
    bas->addWidget(fermer);
    disposition->addLayout(bas);
}

Invites& FrmChemin::invites() const {
    return invitesPropres_ ? *invitesPropres_ : *contexte_.invites;
}

bool FrmChemin::enregistrerServeur() {
    const ReglagesServeur r = cadreServeur_->reglages();
    // Nothing is written when the settings are unchanged. After a successful write the fingerprint
    // moves to the new settings, so the save made when the dialog closes does not repeat it.
    if (empreinte(r) == reglagesLus_) {
        return true;
    }
    if (EcrireReglagesServeur(contexte_.CheminIni, r)) {
        reglagesLus_ = empreinte(r);
        return true;
    }
    // The critical message stays on the dialog's own prompts. The false return keeps `done` from
    // closing the dialog.
    invites().informer(
        QStringLiteral("Chemins"),
        QStringLiteral("Le fichier de paramètres %1 n'a pas pu être écrit : le choix de la base "
                       "n'est pas enregistré. Vérifiez les droits de son dossier.")
            .arg(QDir::toNativeSeparators(contexte_.CheminIni)),
        Icone::Critique);
    return false;
}

void FrmChemin::done(int resultat) {
    // Quitting at start-up saves nothing; otherwise a server chosen must be named before leaving.
    const bool quitter = usage_ == Usage::AuDemarrage && resultat == QDialog::Rejected;
    if (!quitter && cadreServeur_->serveurChoisi()) {
        if (QLineEdit* vide = cadreServeur_->premiereCaseVide()) {
            invites().informer(QStringLiteral("Chemins"),
                               QStringLiteral("Indiquez l'hôte, la base et l'utilisateur du serveur, ou "
                                              "choisissez « Fichier sur cet ordinateur »."),
                               Icone::Exclamation);
            vide->setFocus();
            return;
        }
    }
    // When saving fails, the dialog stays open with the settings on screen.
    if (!quitter && !enregistrerServeur()) {
        return;
    }
    // The dialog is closed first, so the restart question appears with the dialog already gone.
    QDialog::done(resultat);
    if (usage_ == Usage::Options) {
        proposerRedemarrage();
    }
}

void FrmChemin::proposerRedemarrage() {
    // The open base stays the one in use until the next start: said, with a restart offered.
    const ReglagesServeur r = cadreServeur_->reglages();
    // The question is asked only when `ChoixBaseChange` finds the settings differ from the open
    // base; a "no" leaves the program running on the current base.
    if (!ChoixBaseChange(r, contexte_.base) ||
        !contexte_.invites->demanderOuiNon(QStringLiteral("Chemins"), QuestionRedemarrage(r, contexte_.base),
                                           Icone::Question, true)) {
        return;
    }
    DemanderRedemarrage();
    // The main window closes as after "Quitter", once this dialog is gone.
    if (QWidget* principale = parentWidget() != nullptr ? parentWidget()->window() : nullptr) {
        QTimer::singleShot(0, principale, &QWidget::close);
    }
}

QCheckBox* FrmChemin::creerCasePdf(QWidget* cadre) {
    auto* pdf = new QCheckBox(QStringLiteral("Produire aussi un PDF"), cadre);
    pdf->setObjectName(QStringLiteral("ChkPdf"));
    pdf->setChecked(PdfDemande(contexte_.CheminIni));
    // Offered only where LibreOffice can make it; a setting already on can still be turned off.
    if (ProgrammeConversionPdf().isEmpty()) {
        pdf->setEnabled(pdf->isChecked());
        pdf->setToolTip(QStringLiteral("LibreOffice n'est pas installé."));
    } else {
        pdf->setToolTip(QStringLiteral("Chaque document ouvert est aussi enregistré en PDF à côté de lui."));
    }
    connect(pdf, &QCheckBox::toggled, this, [this, pdf](bool coche) {
        // When the setting cannot be written, the box is put back. Signals are blocked meanwhile
        // so that putting it back does not run this handler and try another write.
        if (!EcrirePdfDemande(contexte_.CheminIni, coche)) {
            const QSignalBlocker bloque(pdf);
            pdf->setChecked(!coche);
        }
    });
    return pdf;
}

void FrmChemin::parcourir(int index) {
    QString dossier;
    // An empty box starts browsing from the current directory.
    const QString depart =
        dossiers_[index]->text().isEmpty() ? QDir::currentPath() : dossiers_[index]->text();
    // The box changes only when `Parcourir` returns true; a cancelled choice leaves it as it was.
    if (Parcourir(*contexte_.invites, IniFile(contexte_.CheminIni), index, depart, &dossier)) {
        dossiers_[index]->setText(dossier);
    }
}

}  // namespace bolidor
