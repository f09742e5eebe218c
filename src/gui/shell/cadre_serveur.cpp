/*
 * Builds the group box that chooses between the local file and a server. Two radio buttons sit
 * above a panel of server fields, and the panel is visible only while the server is chosen. The
 * fields start from the saved `ReglagesServeur`. Each finished edit, the TLS box and the radio
 * choice emit `modifie`, and the radio also emits `moteurChoisi`, so the owning dialog can save
 * and react. `reglages` reads the screen back with trimmed text and a port kept in range. The
 * connection test reuses a password only when the server's description matches the one it was kept
 * for.
 */
#include "gui/shell/cadre_serveur.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/platform/invites.h"
#include "core/shell/connexion_serveur.h"

namespace bolidor {

CadreServeur::CadreServeur(const ReglagesServeur& reglages, Invites& invites, QWidget* parent)
    : QGroupBox(QStringLiteral("Base de données"), parent), invites_(invites) {
    setObjectName(QStringLiteral("FraBaseDeDonnees"));
    optFichier_ = new QRadioButton(QStringLiteral("Fichier sur cet ordinateur"), this);
    optFichier_->setObjectName(QStringLiteral("OptFichier"));
    optServeur_ = new QRadioButton(QStringLiteral("Serveur (plusieurs postes)"), this);
    optServeur_->setObjectName(QStringLiteral("OptServeur"));
    auto* options = new QHBoxLayout;
    options->addWidget(optFichier_);
    options->addWidget(optServeur_);
    options->addStretch();

    // `creerChamps` must run before the fields are filled below, because it creates every line
    // edit. It also sets `champs_` itself, which `ajouterCase` needs as the parent.
    champs_ = creerChamps();
    const ParametresServeur& p = reglages.parametres;
    txtHote_->setText(p.hote);
    txtPort_->setText(QString::number(p.port));
    txtNomBase_->setText(p.base);
    txtUtilisateur_->setText(p.utilisateur);
    chkTls_->setChecked(p.tlsExigee);
    txtPoste_->setText(p.posteEffectif());

    auto* disposition = new QVBoxLayout(this);
    disposition->addLayout(options);
    disposition->addWidget(champs_);

    (reglages.actif ? optServeur_ : optFichier_)->setChecked(true);
    champs_->setVisible(reglages.actif);
    connect(optServeur_, &QRadioButton::toggled, this, [this](bool serveur) {
        champs_->setVisible(serveur);
        emit moteurChoisi(serveur);
        emit modifie();
    });
}

QLineEdit* CadreServeur::ajouterCase(QGridLayout* grille, int rangee, const QString& libelle,
                                     const QString& nom, const QString& valeur) {
    // Label and box are children of `champs_`, so they hide with it. The buddy lets the label's &
    // shortcut focus the box.
    auto* label = new QLabel(libelle, champs_);
    auto* texte = new QLineEdit(valeur, champs_);
    texte->setObjectName(nom);
    label->setBuddy(texte);
    grille->addWidget(label, rangee, 0);
    grille->addWidget(texte, rangee, 1);
    // `editingFinished` fires on Enter or on loss of focus, not on each keystroke, so the settings
    // are saved once per edit.
    connect(texte, &QLineEdit::editingFinished, this, &CadreServeur::modifie);
    return texte;
}

QWidget* CadreServeur::creerChamps() {
    champs_ = new QWidget(this);
    champs_->setObjectName(QStringLiteral("FraServeur"));
    auto* grille = new QGridLayout(champs_);
    // The 20-pixel left margin sets the server fields in from the radio buttons above them.
    grille->setContentsMargins(20, 0, 0, 0);
    txtHote_ = ajouterCase(grille, 0, QStringLiteral("&Hôte : "), QStringLiteral("TxtHote"), {});
    txtHote_->setPlaceholderText(QStringLiteral("192.168.1.10 ou nom de l'ordinateur"));
    txtHote_->setMinimumWidth(360);
    txtPort_ = ajouterCase(grille, 1, QStringLiteral("P&ort : "), QStringLiteral("TxtPort"), {});
    // The validator accepts 1 to 65535 and the length is capped at 5 digits. An empty or
    // incomplete value can still be left in the box, which `reglages` handles.
    txtPort_->setValidator(new QIntValidator(1, 65535, txtPort_));
    txtPort_->setMaxLength(5);
    // The placeholder shows the port that `reglages` falls back to.
    txtPort_->setPlaceholderText(QStringLiteral("5432"));
    txtNomBase_ = ajouterCase(grille, 2, QStringLiteral("Ba&se : "), QStringLiteral("TxtNomBase"), {});
    txtUtilisateur_ =
        ajouterCase(grille, 3, QStringLiteral("&Utilisateur : "), QStringLiteral("TxtUtilisateur"), {});
    chkTls_ = new QCheckBox(QStringLiteral("&TLS obligatoire"), champs_);
    chkTls_->setObjectName(QStringLiteral("ChkTls"));
    chkTls_->setToolTip(QStringLiteral(
        "Non coché, la connexion est chiffrée quand le serveur le propose. Coché, un serveur sans TLS est "
        "refusé."));
    connect(chkTls_, &QCheckBox::toggled, this, &CadreServeur::modifie);
    grille->addWidget(chkTls_, 4, 1);
    txtPoste_ = ajouterCase(grille, 5, QStringLiteral("&Nom du poste : "), QStringLiteral("TxtPoste"), {});
    txtPoste_->setToolTip(
        QStringLiteral("Le nom sous lequel les autres postes voient celui-ci (« Accueil »)."));

    auto* tester = new QPushButton(QStringLiteral("Tester la &connexion"), champs_);
    tester->setObjectName(QStringLiteral("CmdTester"));
    // The button is not auto-default, so pressing Enter in a field does not start a connection
    // test.
    tester->setAutoDefault(false);
    connect(tester, &QPushButton::clicked, this, &CadreServeur::testerConnexion);
    auto* ligne = new QHBoxLayout;
    ligne->addWidget(tester);
    ligne->addStretch();
    grille->addLayout(ligne, 6, 1);
    lblResultat_ = new QLabel(champs_);
    lblResultat_->setObjectName(QStringLiteral("LblResultatTest"));
    lblResultat_->setWordWrap(true);
    // The text is selectable so that an error message can be copied.
    lblResultat_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Shown with the first test's answer.
    lblResultat_->hide();
    grille->addWidget(lblResultat_, 7, 0, 1, 2);
    grille->setColumnStretch(1, 1);
    return champs_;
}

ReglagesServeur CadreServeur::reglages() const {
    ReglagesServeur r;
    r.actif = optServeur_->isChecked();
    ParametresServeur& p = r.parametres;
    p.hote = txtHote_->text().trimmed();
    bool ok = false;
    const int port = txtPort_->text().toInt(&ok);
    // An empty box fails `toInt` and gives 5432; "5433" is kept as it is.
    p.port = ok && port > 0 && port < 65536 ? port : 5432;
    p.base = txtNomBase_->text().trimmed();
    p.utilisateur = txtUtilisateur_->text().trimmed();
    p.tlsExigee = chkTls_->isChecked();
    // The computer's own name is left to follow it.
    const QString poste = txtPoste_->text().trimmed();
    p.poste = poste == NomPosteParDefaut() ? QString() : poste;
    return r;
}

bool CadreServeur::serveurChoisi() const {
    return optServeur_->isChecked();
}

QLineEdit* CadreServeur::premiereCaseVide() const {
    // The boxes are checked in screen order, so the focus goes to the highest empty one. The port
    // is not checked because it has a fallback.
    for (QLineEdit* c : {txtHote_, txtNomBase_, txtUtilisateur_}) {
        if (c->text().trimmed().isEmpty()) {
            return c;
        }
    }
    return nullptr;
}

void CadreServeur::retenirMotDePasse(const ParametresServeur& serveur) {
    // An empty password leaves the earlier one in place. The pair is keyed by `description()`, so
    // changing the host or the base stops its reuse.
    if (!serveur.motDePasse.isEmpty()) {
        motDePasse_ = serveur.motDePasse;
        serveurDuMotDePasse_ = serveur.description();
    }
}

void CadreServeur::testerConnexion() {
    if (QLineEdit* vide = premiereCaseVide()) {
        lblResultat_->show();
        lblResultat_->setStyleSheet(QStringLiteral("color: #a00000;"));
        lblResultat_->setText(QStringLiteral("Indiquez l'hôte, la base et l'utilisateur avant de tester."));
        vide->setFocus();
        return;
    }
    ParametresServeur p = reglages().parametres;
    // The remembered password is handed over only for the same server description. Otherwise
    // `TesterServeur` gets no password and may ask for one through `invites_`.
    if (p.description() == serveurDuMotDePasse_) {
        p.motDePasse = motDePasse_;
    }
    lblResultat_->setStyleSheet({});
    lblResultat_->setText(QStringLiteral("Connexion à « %1 »…").arg(p.description()));
    lblResultat_->show();
    // `repaint` draws the "Connexion…" line now, since the test below runs synchronously before
    // returning its result.
    lblResultat_->repaint();
    // No hourglass: the password may be asked in the middle; the line above says what goes on.
    const ConnexionServeur r = TesterServeur(p, invites_);
    // Only a password that worked is kept, paired with its server, so the next test against the
    // same description does not ask again.
    if (r.etat == EtatServeur::Ok && !p.motDePasse.isEmpty()) {
        motDePasse_ = p.motDePasse;
        serveurDuMotDePasse_ = p.description();
    }
    const bool ok = r.etat == EtatServeur::Ok;
    // The line turns green on success and dark red otherwise. A cancelled password prompt replaces
    // the server's message with a fixed one.
    lblResultat_->setStyleSheet(ok ? QStringLiteral("color: #006000;") : QStringLiteral("color: #a00000;"));
    lblResultat_->setText(r.etat == EtatServeur::Annule
                              ? QStringLiteral("Test annulé : aucun mot de passe donné.")
                              : r.message);
}

}  // namespace bolidor
