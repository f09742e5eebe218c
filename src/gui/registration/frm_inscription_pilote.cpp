/*
 * Non-modal dialog for one pilot's registration. The construire methods lay the widgets out on
 * grid rows; remplir fills them from what the InscriptionPilote model's ouvrir returns, and
 * lireFiche reads them back into a FichePilote for the model's calculerAge and enregistrer.
 * relierChamps reports each user edit to the model field by field, so the model knows what the
 * user changed, and it keeps OK enabled only while name, first name and pseudo are not blank.
 * Every way of ending the dialog, done or an accepted close, goes through signalerFermeture, which
 * emits fermee once and schedules the dialog's deletion.
 */
#include "gui/registration/frm_inscription_pilote.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "core/shell/contexte.h"
#include "gui/platform/bordure_fixe.h"
#include "gui/platform/champs_obligatoires.h"
#include "gui/platform/filtre_apostrophes.h"

namespace bolidor {

namespace {

// A longueurMax of 0 or less leaves the box without a length limit.
QLineEdit* Texte(QWidget* parent, const QString& nom, int longueurMax = 0) {
    auto* t = new QLineEdit(parent);
    t->setObjectName(nom);
    if (longueurMax > 0) {
        t->setMaxLength(longueurMax);
    }
    return t;
}

// A drop-down list that shows only its button, at the right end of its text box.
QComboBox* Bouton(QWidget* parent, const QString& nom) {
    auto* c = new QComboBox(parent);
    c->setObjectName(nom);
    // The fixed 22-pixel width leaves room for the arrow only; the popup is widened separately, so
    // the entries can be read.
    c->setFixedWidth(22);
    c->view()->setMinimumWidth(200);
    // Tab skips the button and goes from box to box.
    c->setFocusPolicy(Qt::NoFocus);
    return c;
}

// The wrapper is parented like the text box, and with zero margins and spacing the button sits
// against the box, which takes all the extra width.
QWidget* AvecBouton(QLineEdit* texte, QComboBox* bouton) {
    auto* w = new QWidget(texte->parentWidget());
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(texte, 1);
    l->addWidget(bouton);
    return w;
}

// A box shown for reading only: Tab goes past it, a click still selects its text.
void LectureSeule(QLineEdit* texte) {
    texte->setReadOnly(true);
    texte->setFocusPolicy(Qt::ClickFocus);
}

// Opens the drop-down list behind a text box from the keyboard: Alt+Down, F4 or Down (Up too on the
// list itself).
class OuvertureListe : public QObject {
  public:
    // Parented to the watched widget, so the filter is destroyed along with it.
    OuvertureListe(QWidget* source, QComboBox* liste) : QObject(source), liste_(liste) {}

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        // While the list is hidden or empty, every key passes through unchanged.
        if (evenement->type() == QEvent::KeyPress && liste_->isVisible() && liste_->count() > 0) {
            const auto* touche = static_cast<QKeyEvent*>(evenement);
            const bool fleche =
                touche->key() == Qt::Key_Down || (touche->key() == Qt::Key_Up && objet == liste_);
            if (touche->key() == Qt::Key_F4 || fleche) {
                liste_->showPopup();
                // The key is consumed, so the combo box does not also move its current item.
                return true;
            }
        }
        return QObject::eventFilter(objet, evenement);
    }

  private:
    QComboBox* liste_;
};

void OuvrirAuClavier(QWidget* source, QComboBox* liste) {
    source->installEventFilter(new OuvertureListe(source, liste));
}

}  // namespace

// modele_ is given a raw pointer taken from invitesFenetre_, so invitesFenetre_ has to stay alive
// as long as modele_.
FrmInscriptionPilote::FrmInscriptionPilote(Contexte& contexte, QWidget* parent)
    : QDialog(parent), contexte_(contexte), invitesFenetre_(contexte.invites->pourFenetre(this)) {
    // Its messages are its own: shown over it, the focus comes back to it when they close.
    modele_ = std::make_unique<InscriptionPilote>(contexte, invitesFenetre_.get());
    setObjectName(QStringLiteral("FrmInscriptionPilote"));
    setWindowTitle(QStringLiteral("Inscription d'un pilote"));
    setModal(false);
    // Runs before remplir, which writes into the widgets that construire creates.
    construire();
    InstallerFiltreApostrophes(this);
    // The model opens the record with today's date, and the form shows what it returns.
    remplir(modele_->ouvrir(QDate::currentDate()));
    BordureFixe(this);
    // The size is taken from the filled widgets before the window is centred, so the centring uses
    // the final size.
    adjustSize();
    if (const QScreen* ecran = screen()) {
        // Subtracting the window's own centre from the screen's centre gives the top-left corner
        // that centres it.
        move(ecran->availableGeometry().center() - rect().center());
    }
}

FrmInscriptionPilote::~FrmInscriptionPilote() = default;

// The grid uses six columns: label, field and required mark on the left, then the same three on
// the right. The row counter is passed through each section so the sections stack in order.
void FrmInscriptionPilote::construire() {
    auto* grille = new QGridLayout;
    int ligne = 0;
    construireIdentite(grille, &ligne);
    construireEcurieEtPoints(grille, &ligne);
    construireAnnexes(grille, &ligne);
    construireReglement(grille, &ligne);
    construireCoordonnees(grille, &ligne);
    grille->setColumnStretch(1, 1);
    grille->setColumnStretch(4, 1);
    grille->setColumnMinimumWidth(1, 180);
    grille->setColumnMinimumWidth(4, 180);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(grille);
    principal->addStretch();
    principal->addLayout(construireBoutons());
    // Runs last, once every box and list it connects exists.
    relierChamps();
}

QLabel* FrmInscriptionPilote::etiquette(const QString& texte) {
    return new QLabel(texte, this);
}

void FrmInscriptionPilote::construireIdentite(QGridLayout* grille, int* ligne) {
    TxtNom_ = Texte(this, QStringLiteral("TxtNom"));
    TxtPrenom_ = Texte(this, QStringLiteral("TxtPrenom"));
    // Index 0 of LblChampImportant_ is the note by the buttons; indices 1 to 3 mark Nom, Prénom
    // and Pseudo, matching verifRemplissage's i + 1.
    LblChampImportant_[1] = MarqueObligatoire(this, 1);
    LblChampImportant_[2] = MarqueObligatoire(this, 2);
    grille->addWidget(etiquette(QStringLiteral("Nom : ")), *ligne, 0);
    grille->addWidget(TxtNom_, *ligne, 1);
    grille->addWidget(LblChampImportant_[1], *ligne, 2);
    grille->addWidget(etiquette(QStringLiteral("Prénom : ")), *ligne, 3);
    grille->addWidget(TxtPrenom_, *ligne, 4);
    grille->addWidget(LblChampImportant_[2], *ligne, 5);
    ++*ligne;

    TxtPseudo_ = Texte(this, QStringLiteral("TxtPseudo"));
    CboPseudo_ = Bouton(this, QStringLiteral("CboPseudo"));
    LblChampImportant_[3] = MarqueObligatoire(this, 3);
    TxtNumero_ = Texte(this, QStringLiteral("TxtNumero"), 10);
    LectureSeule(TxtNumero_);
    grille->addWidget(etiquette(QStringLiteral("Pseudo : ")), *ligne, 0);
    grille->addWidget(AvecBouton(TxtPseudo_, CboPseudo_), *ligne, 1);
    grille->addWidget(LblChampImportant_[3], *ligne, 2);
    grille->addWidget(etiquette(QStringLiteral("N° : ")), *ligne, 3);
    grille->addWidget(TxtNumero_, *ligne, 4);
    ++*ligne;
}

void FrmInscriptionPilote::construireEcurieEtPoints(QGridLayout* grille, int* ligne) {
    TxtEcurie_ = Texte(this, QStringLiteral("TxtEcurie"));
    CboEcurie_ = Bouton(this, QStringLiteral("CboEcurie"));
    // A team-mate's team is chosen here: Tab reaches the list right after the team box.
    CboEcurie_->setFocusPolicy(Qt::StrongFocus);
    // Overrides the 22-pixel width that Bouton set, since this list can take the focus.
    CboEcurie_->setFixedWidth(28);
    TxtPP_ = Texte(this, QStringLiteral("TxtPP"), 6);
    TxtPP_->setToolTip(QStringLiteral("Point pilote"));
    TxtPE_ = Texte(this, QStringLiteral("TxtPE"), 6);
    TxtPE_->setToolTip(QStringLiteral("Point Ecurie"));
    grille->addWidget(etiquette(QStringLiteral("Ecurie : ")), *ligne, 0);
    grille->addWidget(AvecBouton(TxtEcurie_, CboEcurie_), *ligne, 1);
    auto* points = new QHBoxLayout;
    points->addWidget(TxtPP_);
    points->addWidget(etiquette(QStringLiteral("P. Ecurie : ")));
    points->addWidget(TxtPE_);
    grille->addWidget(etiquette(QStringLiteral("P. Pilote : ")), *ligne, 3);
    grille->addLayout(points, *ligne, 4);
    ++*ligne;
}

void FrmInscriptionPilote::construireAnnexes(QGridLayout* grille, int* ligne) {
    auto* annexes = new QGroupBox(QStringLiteral("Classements annexes"), this);
    annexes->setObjectName(QStringLiteral("FraClassementAnnexe"));
    auto* lAnnexes = new QHBoxLayout(annexes);
    const QString noms[] = {QStringLiteral("Féminin"), QStringLiteral("Jeune"), QStringLiteral("Autre")};
    for (int i = 0; i < 3; ++i) {
        auto* c = new QCheckBox(noms[i], annexes);
        c->setObjectName(QStringLiteral("ChkClassementAnnexe(%1)").arg(i));
        // Index 1, "Jeune", is the box that ecrireAge sets from the age result.
        ChkClassementAnnexe_[static_cast<std::size_t>(i)] = c;
        lAnnexes->addWidget(c);
    }
    lAnnexes->addSpacing(20);
    lAnnexes->addWidget(new QLabel(QStringLiteral("Tête de série"), annexes));
    CboTeteSerie_ = new QComboBox(annexes);
    CboTeteSerie_->setObjectName(QStringLiteral("CboTeteSerie"));
    // The blank first entry stands for "no seed", so the index and the seed number match: index 7
    // is seed 7, and index 0 is none.
    CboTeteSerie_->addItem(QString());
    for (int i = 1; i <= 20; ++i) {
        CboTeteSerie_->addItem(QString::number(i));
    }
    lAnnexes->addWidget(CboTeteSerie_);
    lAnnexes->addStretch();
    // The group spans all six grid columns.
    grille->addWidget(annexes, *ligne, 0, 1, 6);
    ++*ligne;
}

void FrmInscriptionPilote::construireReglement(QGridLayout* grille, int* ligne) {
    TxtSomme_ = Texte(this, QStringLiteral("TxtSomme"), 6);
    CboSomme_ = Bouton(this, QStringLiteral("CboSomme"));
    CboReglement_ = new QComboBox(this);
    CboReglement_->setObjectName(QStringLiteral("CboReglement"));
    // The index of this list is what FichePilote::Reglement holds: 0 cash, 1 cheque, 2 exempt.
    CboReglement_->addItems({QStringLiteral("Liquide"), QStringLiteral("Chèque"), QStringLiteral("Exonéré")});
    ChkReglement_ = new QCheckBox(QStringLiteral("réglée"), this);
    ChkReglement_->setObjectName(QStringLiteral("ChkReglement"));
    grille->addWidget(etiquette(QStringLiteral("Inscription : ")), *ligne, 0);
    grille->addWidget(AvecBouton(TxtSomme_, CboSomme_), *ligne, 1);
    auto* reglement = new QHBoxLayout;
    reglement->addWidget(etiquette(QStringLiteral("en")));
    reglement->addWidget(CboReglement_, 1);
    reglement->addWidget(ChkReglement_);
    grille->addLayout(reglement, *ligne, 3, 1, 2);
    ++*ligne;

    TxtDateNaissance_ = Texte(this, QStringLiteral("TxtDateNaissance"), 10);
    TxtDateNaissance_->setPlaceholderText(QStringLiteral("jj/mm/aaaa"));
    LblAge_ = new QLabel(QStringLiteral("Age : "), this);
    LblAge_->setObjectName(QStringLiteral("LblDateNaissance(1)"));
    grille->addWidget(etiquette(QStringLiteral("Naissance : ")), *ligne, 0);
    grille->addWidget(TxtDateNaissance_, *ligne, 1);
    grille->addWidget(LblAge_, *ligne, 3, 1, 2);
    ++*ligne;

    TxtChampionnat_ = Texte(this, QStringLiteral("TxtChampionnat"));
    LectureSeule(TxtChampionnat_);
    grille->addWidget(etiquette(QStringLiteral("Championnat : ")), *ligne, 0);
    grille->addWidget(TxtChampionnat_, *ligne, 1);
    ++*ligne;
}

void FrmInscriptionPilote::construireCoordonnees(QGridLayout* grille, int* ligne) {
    TxtAdresse1_ = Texte(this, QStringLiteral("TxtAdresse1"));
    TxtAdresse2_ = Texte(this, QStringLiteral("TxtAdresse2"));
    grille->addWidget(etiquette(QStringLiteral("Adresse : ")), *ligne, 0);
    // Both address lines span columns 1 to 4, and the second has no label of its own.
    grille->addWidget(TxtAdresse1_, *ligne, 1, 1, 4);
    ++*ligne;
    grille->addWidget(TxtAdresse2_, *ligne, 1, 1, 4);
    ++*ligne;

    TxtCP_ = Texte(this, QStringLiteral("TxtCP"), 6);
    TxtVille_ = Texte(this, QStringLiteral("TxtVille"));
    grille->addWidget(etiquette(QStringLiteral("C P : ")), *ligne, 0);
    grille->addWidget(TxtCP_, *ligne, 1);
    grille->addWidget(etiquette(QStringLiteral("Ville : ")), *ligne, 3);
    grille->addWidget(TxtVille_, *ligne, 4);
    ++*ligne;

    ChkResponsable_ = new QCheckBox(QStringLiteral("Responsable"), this);
    ChkResponsable_->setObjectName(QStringLiteral("ChkResponsable"));
    TxtEMail_ = Texte(this, QStringLiteral("TxtEMail"));
    grille->addWidget(ChkResponsable_, *ligne, 1);
    grille->addWidget(etiquette(QStringLiteral("e-mail : ")), *ligne, 3);
    grille->addWidget(TxtEMail_, *ligne, 4);
    ++*ligne;
}

QHBoxLayout* FrmInscriptionPilote::construireBoutons() {
    LblChampImportant_[0] = NoteObligatoire(this);
    CmdOk_ = new QPushButton(QStringLiteral("OK"), this);
    CmdOk_->setObjectName(QStringLiteral("CmdOk"));
    // OK is the default button, so Enter in any text box presses it; calculAge relies on this for
    // the date box.
    CmdOk_->setDefault(true);
    CmdSupprimer_ = new QPushButton(QStringLiteral("Supprimer"), this);
    CmdSupprimer_->setObjectName(QStringLiteral("CmdSupprimer"));
    // Without auto-default, giving these buttons the focus does not make Enter press them instead
    // of OK.
    CmdSupprimer_->setAutoDefault(false);
    CmdAnnuler_ = new QPushButton(QStringLiteral("Annuler"), this);
    CmdAnnuler_->setObjectName(QStringLiteral("CmdAnnuler"));
    CmdAnnuler_->setAutoDefault(false);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(LblChampImportant_[0]);
    boutons->addStretch();
    boutons->addWidget(CmdOk_);
    boutons->addWidget(CmdSupprimer_);
    boutons->addWidget(CmdAnnuler_);
    return boutons;
}

// textEdited and activated fire only on user action and not on setText, so filling the form in
// remplir marks nothing as changed.
void FrmInscriptionPilote::relierChamps() {
    // Player fields and their change flags.
    const std::pair<QLineEdit*, ChampJoueur> champs[] = {{TxtNom_, ChampJoueur::Nom},
                                                         {TxtPrenom_, ChampJoueur::Prenom},
                                                         {TxtAdresse1_, ChampJoueur::Adresse1},
                                                         {TxtAdresse2_, ChampJoueur::Adresse2},
                                                         {TxtCP_, ChampJoueur::CP},
                                                         {TxtVille_, ChampJoueur::Ville},
                                                         {TxtEMail_, ChampJoueur::EMail},
                                                         {TxtDateNaissance_, ChampJoueur::DateNaissance}};
    for (const auto& [texte, champ] : champs) {
        // Copied for the lambda capture, since the captures of a structured binding are not
        // portable before C++20.
        const ChampJoueur c = champ;
        connect(texte, &QLineEdit::textEdited, this, [this, c] {
            modele_->modifierChamp(c);
            verifRemplissage();
        });
    }
    connect(ChkResponsable_, &QCheckBox::clicked, this,
            [this] { modele_->modifierChamp(ChampJoueur::Responsable); });
    connect(TxtPseudo_, &QLineEdit::textEdited, this, [this] {
        modele_->modifierPseudo();
        verifRemplissage();
    });
    // Choosing from the list calls choisirPseudo with the entry's id and not modifierPseudo, since
    // setText does not emit textEdited.
    connect(CboPseudo_, &QComboBox::activated, this, [this](int index) {
        TxtPseudo_->setText(CboPseudo_->itemText(index));
        modele_->choisirPseudo(CboPseudo_->itemData(index).toLongLong());
        verifRemplissage();
    });
    // The team is not a required field, so the OK state is not checked again here.
    connect(TxtEcurie_, &QLineEdit::textEdited, this, [this] { modele_->modifierEcurie(); });
    connect(CboEcurie_, &QComboBox::activated, this, [this](int index) {
        TxtEcurie_->setText(CboEcurie_->itemText(index));
        modele_->choisirEcurie(CboEcurie_->itemData(index).toLongLong(), CboEcurie_->itemText(index));
    });
    // A tariff choice only fills the amount box; the model is not told.
    connect(CboSomme_, &QComboBox::activated, this,
            [this](int index) { TxtSomme_->setText(CboSomme_->itemText(index)); });
    // The lists behind the boxes open from the keyboard too (Alt+Down, F4 or Down).
    OuvrirAuClavier(TxtPseudo_, CboPseudo_);
    OuvrirAuClavier(TxtEcurie_, CboEcurie_);
    // On the list itself, an arrow opens it rather than putting each team it passes into the box.
    OuvrirAuClavier(CboEcurie_, CboEcurie_);
    OuvrirAuClavier(TxtSomme_, CboSomme_);
    // editingFinished fires on Enter or when the box loses focus, so the age is checked before OK
    // handles the same Enter.
    connect(TxtDateNaissance_, &QLineEdit::editingFinished, this, &FrmInscriptionPilote::calculAge);
    connect(CmdOk_, &QPushButton::clicked, this, &FrmInscriptionPilote::enregistrer);
    connect(CmdSupprimer_, &QPushButton::clicked, this, &FrmInscriptionPilote::supprimer);
    // Annuler rejects, which goes through done and so still emits fermee.
    connect(CmdAnnuler_, &QPushButton::clicked, this, &FrmInscriptionPilote::reject);
}

void FrmInscriptionPilote::remplir(const OuvertureInscription& o) {
    const FichePilote& f = o.fiche;
    CboSomme_->clear();
    CboSomme_->addItems(o.tarifs);
    // The tariff button appears only when there are two tariffs or more.
    CboSomme_->setVisible(o.tarifs.size() >= 2);
    CboEcurie_->clear();
    for (const EntreeListe& e : o.ecuries) {
        CboEcurie_->addItem(e.texte, e.id);
    }
    // No team is preselected, so the first choice from the list is also reported through
    // activated.
    CboEcurie_->setCurrentIndex(-1);
    CboEcurie_->setVisible(!o.ecuries.empty());
    CboPseudo_->clear();
    for (const EntreeListe& e : o.pseudos) {
        CboPseudo_->addItem(e.texte, e.id);
    }
    // The list's current entry is the one the model chose; with fewer than two pseudos the button
    // is hidden.
    CboPseudo_->setCurrentIndex(o.pseudoChoisi);
    CboPseudo_->setVisible(o.pseudos.size() >= 2);

    // These setText calls do not emit textEdited, so the model is not told about any field here.
    TxtNom_->setText(f.Nom);
    TxtPrenom_->setText(f.Prenom);
    TxtPseudo_->setText(f.Pseudo);
    TxtNumero_->setText(f.Numero);
    TxtEcurie_->setText(f.Ecurie);
    TxtPP_->setText(f.PP);
    TxtPE_->setText(f.PE);
    for (std::size_t i = 0; i < 3; ++i) {
        ChkClassementAnnexe_[i]->setChecked(f.ClassementAnnexe[i]);
    }
    // The seed number is used directly as the list index; 0 selects the blank entry.
    CboTeteSerie_->setCurrentIndex(f.TeteSerie);
    TxtSomme_->setText(f.Somme);
    CboReglement_->setCurrentIndex(f.Reglement);
    ChkReglement_->setChecked(f.Regle);
    TxtDateNaissance_->setText(f.DateNaissance);
    TxtChampionnat_->setText(f.Championnat);
    TxtAdresse1_->setText(f.Adresse1);
    TxtAdresse2_->setText(f.Adresse2);
    TxtCP_->setText(f.CP);
    TxtVille_->setText(f.Ville);
    ChkResponsable_->setChecked(f.Responsable);
    TxtEMail_->setText(f.EMail);
    // With no age text, the label keeps what it already showed.
    if (!o.texteAge.isEmpty()) {
        LblAge_->setText(o.texteAge);
    }
    CmdSupprimer_->setEnabled(o.supprimerPermis);
    // The OK button and the required marks follow the values just loaded.
    verifRemplissage();
}

// Reads every box back, the read-only number and championship included, so the fiche holds
// everything remplir put in.
FichePilote FrmInscriptionPilote::lireFiche() const {
    FichePilote f;
    f.Nom = TxtNom_->text();
    f.Prenom = TxtPrenom_->text();
    f.Pseudo = TxtPseudo_->text();
    f.Numero = TxtNumero_->text();
    f.Ecurie = TxtEcurie_->text();
    f.PP = TxtPP_->text();
    f.PE = TxtPE_->text();
    for (std::size_t i = 0; i < 3; ++i) {
        f.ClassementAnnexe[i] = ChkClassementAnnexe_[i]->isChecked();
    }
    f.TeteSerie = CboTeteSerie_->currentIndex();
    f.Somme = TxtSomme_->text();
    f.Reglement = CboReglement_->currentIndex();
    f.Regle = ChkReglement_->isChecked();
    f.DateNaissance = TxtDateNaissance_->text();
    f.Championnat = TxtChampionnat_->text();
    f.Adresse1 = TxtAdresse1_->text();
    f.Adresse2 = TxtAdresse2_->text();
    f.CP = TxtCP_->text();
    f.Ville = TxtVille_->text();
    f.Responsable = ChkResponsable_->isChecked();
    f.EMail = TxtEMail_->text();
    return f;
}

void FrmInscriptionPilote::verifRemplissage() {
    // OK is disabled while the check runs and enabled again only if all three boxes are filled.
    CmdOk_->setEnabled(false);
    const QLineEdit* obligatoires[] = {TxtNom_, TxtPrenom_, TxtPseudo_};
    bool complet = true;
    for (std::size_t i = 0; i < 3; ++i) {
        // A box holding only spaces counts as empty, e.g. "  " keeps its mark shown and OK
        // disabled.
        const bool vide = obligatoires[i]->text().trimmed().isEmpty();
        LblChampImportant_[i + 1]->setVisible(vide);
        complet = complet && !vide;
    }
    CmdOk_->setEnabled(complet);
}

// Only a Correcte result reaches the form; any other state leaves it as it is.
void FrmInscriptionPilote::ecrireAge(const ResultatAge& age, const FichePilote& fiche) {
    if (age.etat != ResultatAge::Etat::Correcte) {
        return;
    }
    // The date and the "Jeune" box are written back from the fiche, so any change the model made
    // to them reaches the form.
    TxtDateNaissance_->setText(fiche.DateNaissance);
    LblAge_->setText(age.texteAge);
    ChkClassementAnnexe_[1]->setChecked(fiche.ClassementAnnexe[1]);
}

void FrmInscriptionPilote::calculAge() {
    // Each check starts with the flag cleared, so only a refusal from this check can block OK.
    dateJusteRefusee_ = false;
    FichePilote fiche = lireFiche();
    const ResultatAge age = modele_->calculerAge(fiche, QDate::currentDate());
    if (age.etat == ResultatAge::Etat::Incorrecte) {
        TxtDateNaissance_->setFocus();
        TxtDateNaissance_->selectAll();
        // Enter in the date box also presses "OK": the date was just refused, no second message.
        dateJusteRefusee_ = true;
        // The flag is cleared on the next event-loop pass, so it blocks only the OK click that
        // comes from the same Enter press.
        QTimer::singleShot(0, this, [this] { dateJusteRefusee_ = false; });
        return;
    }
    ecrireAge(age, fiche);
}

void FrmInscriptionPilote::enregistrer() {
    // Swallows the click that followed the refused date, and clears the flag so the next click
    // saves.
    if (dateJusteRefusee_) {
        dateJusteRefusee_ = false;
        return;
    }
    FichePilote fiche = lireFiche();
    // The model returns why the record was refused, or Aucun when it was saved.
    const RefusInscription refus = modele_->enregistrer(fiche, QDate::currentDate());
    // A refused box takes the focus back, its text selected to be typed over.
    const auto reprendre = [](QLineEdit* boite) {
        boite->setFocus();
        boite->selectAll();
    };
    switch (refus) {
        case RefusInscription::Aucun:
            // accept goes through done, which emits fermee and deletes the dialog.
            accept();
            return;
        case RefusInscription::DateIncorrecte:
            reprendre(TxtDateNaissance_);
            return;
        case RefusInscription::MontantIncorrect:
            reprendre(TxtSomme_);
            return;
        case RefusInscription::PointsPiloteIncorrects:
            reprendre(TxtPP_);
            return;
        case RefusInscription::PointsEcurieIncorrects:
            reprendre(TxtPE_);
            return;
        // The form is left as it is for these two results.
        case RefusInscription::NonEnregistree:
        case RefusInscription::EnregistreeAilleurs:
            return;
        case RefusInscription::PseudoUtilise:
            // The refused pseudo is cleared and no entry stays selected, and control goes on past
            // the switch.
            TxtPseudo_->clear();
            CboPseudo_->setCurrentIndex(-1);
            TxtPseudo_->setFocus();
            break;
        case RefusInscription::EcurieExistante:
        case RefusInscription::EcurieComplete:
            TxtEcurie_->clear();
            CboEcurie_->setCurrentIndex(-1);
            TxtEcurie_->setFocus();
            break;
    }
    // Reached only after a pseudo or team refusal. The age is worked out again from the fiche and
    // written back, and the OK state is checked again; an emptied pseudo leaves OK disabled.
    ecrireAge(CalculAge(fiche.DateNaissance, QDate::currentDate()), fiche);
    verifRemplissage();
}

void FrmInscriptionPilote::supprimer() {
    // The dialog closes only when the model reports that the record was deleted.
    if (modele_->supprimer()) {
        accept();
    }
}

void FrmInscriptionPilote::signalerFermeture() {
    // Both paths can run for one closing: the title bar's close button goes through closeEvent,
    // and QDialog's closeEvent rejects, which calls done. The flag makes fermee fire once.
    if (!fermetureSignalee_) {
        fermetureSignalee_ = true;
        emit fermee();
        // Each opening starts afresh from the database.
        deleteLater();
    }
}

void FrmInscriptionPilote::done(int resultat) {
    // The base class hides the dialog and sets its result before fermee is emitted.
    QDialog::done(resultat);
    signalerFermeture();
}

void FrmInscriptionPilote::closeEvent(QCloseEvent* evenement) {
    QDialog::closeEvent(evenement);
    // An ignored close keeps the dialog open and does not emit fermee.
    if (evenement->isAccepted()) {
        signalerFermeture();
    }
}

}  // namespace bolidor
