/*
 * Shows the entry dialog for one pilot's trial result, new or changed. Construction builds the
 * controls, lays them out and wires them, and only then does charger fill the tyres, the pilots
 * and, when changing a result, the stored values with their version. Each edit of a required box
 * or choice of tyre runs VerifRemplissage, which shows the missing-field markers, enables Valider
 * and recomputes the total. Valider and Supprimer first confirm the race correction, then write
 * through the core functions. When another desk has stored the result meanwhile, the stored values
 * are shown with Recharger to take them. An event filter on the boxes and combos drops non-digit
 * keys and selects a box's text when it gets the focus.
 */
#include "gui/trials/frm_essais_pilote.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/platform/invites.h"
#include "core/shell/contexte.h"
#include "core/shell/sauvegardes.h"
#include "core/trials/version_essai.h"
#include "gui/platform/champs_obligatoires.h"
#include "gui/races/dlg_effet_correction.h"

namespace bolidor {

namespace {

// A printable character other than a digit: the dialog takes numbers only.
bool CaractereRefuse(const QKeyEvent* touche) {
    const QString texte = touche->text();
    // Keys without text, such as arrows, pass through, and so do non-printable ones such as
    // backspace.
    if (texte.isEmpty()) {
        return false;
    }
    for (const QChar c : texte) {
        if (c.isPrint() && !c.isDigit()) {
            return true;
        }
        // A Unicode digit outside ASCII, such as an Arabic-Indic one, passes isDigit and is
        // refused here.
        if (c.isDigit() && (c < u'0' || c > u'9')) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The session key is copied once here, so every read and write of this dialog uses the session
// that was current when it opened.
FrmEssaisPilote::FrmEssaisPilote(Contexte& contexte, long long numero, bool modification, int indexMeteo,
                                 QWidget* parent)
    : QDialog(parent),
      contexte_(contexte),
      cle_(CleSeance::DuContexte(contexte)),
      numero_(numero),
      modification_(modification) {
    setObjectName(QStringLiteral("FrmEssaisPilote"));
    setWindowTitle(QStringLiteral("Enregistrement Essais"));
    setModal(true);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    // Built before charger runs, since charger fills these controls.
    construire();
    charger(indexMeteo);
    // Sized first so that rect() has its final size when the dialog is centred on the screen.
    adjustSize();
    if (const QScreen* ecran = screen()) {
        move(ecran->availableGeometry().center() - rect().center());
    }
}

// Each box has the rule and the filter that every numeric field shares. Its width is one zero's
// advance times two more than the length, plus 12. For example, with an 8-pixel zero a 3-character
// box is 8 × 5 + 12 = 52 pixels.
QLineEdit* FrmEssaisPilote::boite(const QString& nom, int longueur) {
    auto* t = new QLineEdit(this);
    t->setObjectName(nom);
    t->setMaxLength(longueur);
    // Pasted text goes through the same rule as typed keys: digits only.
    t->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), t));
    t->setFixedWidth(t->fontMetrics().horizontalAdvance(u'0') * (longueur + 2) + 12);
    t->installEventFilter(this);
    return t;
}

void FrmEssaisPilote::construire() {
    creerControles();
    disposer();
    relier();
}

void FrmEssaisPilote::creerControles() {
    TxtNumero_ = boite(QStringLiteral("TxtNumero"), 3);
    CboPilote_ = new QComboBox(this);
    CboPilote_->setObjectName(QStringLiteral("CboPilote"));
    CboPilote_->setMinimumWidth(180);
    CboPilote_->installEventFilter(this);
    TxtTable_ = boite(QStringLiteral("TxtTable"), 2);
    // Table and order are not typed: only remplir fills them, from a stored result.
    TxtTable_->setEnabled(false);
    TxtOrdre_ = boite(QStringLiteral("TxtOrdre"), 2);
    TxtOrdre_->setEnabled(false);
    // Index 0 holds the minutes, 1 the seconds and 2 the tenths.
    for (int i = 0; i < 3; ++i) {
        TxtChrono_[static_cast<std::size_t>(i)] = boite(QStringLiteral("TxtChrono(%1)").arg(i), 2);
    }
    TxtCoups_ = boite(QStringLiteral("TxtCoups"), 2);
    CboPneu_ = new QComboBox(this);
    CboPneu_->setObjectName(QStringLiteral("CboPneu"));
    CboPneu_->installEventFilter(this);
    TxtPenalite_ = boite(QStringLiteral("TxtPenalite"), 2);
    TxtPenalite_->setText(QStringLiteral("0"));
    LblFacteurPenalite_ = new QLabel(QStringLiteral("* 1"), this);
    LblFacteurPenalite_->setObjectName(QStringLiteral("LblFacteurPenalite"));
    TxtErreur_ = boite(QStringLiteral("TxtErreur"), 2);
    TxtErreur_->setText(QStringLiteral("0"));
    // One more character than a typed total needs: a computed total above 999 is shown whole.
    TxtTotal_ = boite(QStringLiteral("TxtTotal"), 4);
    // Markers 1 to 7 follow the order of the seven required boxes in VerifRemplissage. Marker 0 is
    // the note under the grid.
    for (int i = 1; i <= 7; ++i) {
        LblChampImportant_[static_cast<std::size_t>(i)] = MarqueObligatoire(this, i);
    }
    LblChampImportant_[0] = NoteObligatoire(this);

    CmdValider_ = new QPushButton(QStringLiteral("&Valider"), this);
    CmdValider_->setObjectName(QStringLiteral("CmdValider"));
    CmdValider_->setDefault(true);
    // Stays disabled until VerifRemplissage finds all seven required boxes filled.
    CmdValider_->setEnabled(false);
    CmdSupprimer_ = new QPushButton(QStringLiteral("Supprimer"), this);
    CmdSupprimer_->setObjectName(QStringLiteral("CmdSupprimer"));
    CmdSupprimer_->setEnabled(modification_);
    // Only Valider reacts to Enter; the other buttons have autoDefault turned off.
    CmdSupprimer_->setAutoDefault(false);
    CmdHistorique_ = new QPushButton(QStringLiteral("&Historique"), this);
    CmdHistorique_->setObjectName(QStringLiteral("CmdHistorique"));
    CmdHistorique_->setEnabled(modification_);
    CmdHistorique_->setAutoDefault(false);
    CmdQuitter_ = new QPushButton(QStringLiteral("&Quitter"), this);
    CmdQuitter_->setObjectName(QStringLiteral("CmdQuitter"));
    CmdQuitter_->setAutoDefault(false);
    LblAutrePoste_ = new QLabel(this);
    LblAutrePoste_->setObjectName(QStringLiteral("LblAutrePoste"));
    LblAutrePoste_->setWordWrap(true);
    LblAutrePoste_->setStyleSheet(QStringLiteral("background-color: #ffe680; padding: 4px;"));
    // Hidden until montrerAutrePoste reports a result that another desk has stored.
    LblAutrePoste_->hide();
    CmdRecharger_ = new QPushButton(QStringLiteral("Recharger"), this);
    CmdRecharger_->setObjectName(QStringLiteral("CmdRecharger"));
    CmdRecharger_->setAutoDefault(false);
    CmdRecharger_->hide();
}

void FrmEssaisPilote::disposer() {
    auto* grille = new QGridLayout;
    int ligne = 0;
    // Each call fills one grid row and moves the shared counter on. The buddy lets the label's
    // mnemonic focus the field.
    const auto rangee = [&](const QString& libelle, QWidget* champ, QLabel* marque = nullptr,
                            QWidget* suite = nullptr) {
        auto* etiquette = new QLabel(libelle, this);
        etiquette->setBuddy(champ);
        grille->addWidget(etiquette, ligne, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(champ);
        if (marque != nullptr) {
            h->addWidget(marque);
        }
        if (suite != nullptr) {
            h->addWidget(suite);
        }
        h->addStretch();
        grille->addLayout(h, ligne, 1);
        ++ligne;
    };
    rangee(QStringLiteral("N° Pilote : "), TxtNumero_, LblChampImportant_[1]);
    rangee(QStringLiteral("Pilote : "), CboPilote_);
    rangee(QStringLiteral("Table : "), TxtTable_);
    rangee(QStringLiteral("Ordre : "), TxtOrdre_);

    auto* chrono = new QGridLayout;
    const QString titres[] = {QStringLiteral("min"), QStringLiteral("sec"), QStringLiteral("dixième")};
    // The labels sit on row 0 and the boxes on row 1 at even columns. The marker i+2 sits to the
    // right of each box.
    for (int i = 0; i < 3; ++i) {
        chrono->addWidget(new QLabel(titres[i], this), 0, 2 * i);
        chrono->addWidget(TxtChrono_[static_cast<std::size_t>(i)], 1, 2 * i);
        chrono->addWidget(LblChampImportant_[static_cast<std::size_t>(i + 2)], 1, 2 * i + 1);
    }
    auto* etiquetteChrono = new QLabel(QStringLiteral("Chrono : "), this);
    etiquetteChrono->setBuddy(TxtChrono_[0]);
    grille->addWidget(etiquetteChrono, ligne, 0, Qt::AlignBottom);
    auto* hChrono = new QHBoxLayout;
    hChrono->addLayout(chrono);
    hChrono->addStretch();
    grille->addLayout(hChrono, ligne, 1);
    ++ligne;

    rangee(QStringLiteral("Coups : "), TxtCoups_, LblChampImportant_[5]);
    rangee(QStringLiteral("Pneus : "), CboPneu_);
    rangee(QStringLiteral("Sorties : "), TxtPenalite_, LblChampImportant_[6], LblFacteurPenalite_);
    rangee(QStringLiteral("Erreurs : "), TxtErreur_, LblChampImportant_[7],
           new QLabel(QStringLiteral("* 10"), this));
    rangee(QStringLiteral("Total : "), TxtTotal_);

    auto* boutons = new QHBoxLayout;
    boutons->addWidget(CmdValider_);
    boutons->addWidget(CmdSupprimer_);
    boutons->addWidget(CmdHistorique_);
    boutons->addWidget(CmdQuitter_);
    boutons->addWidget(CmdRecharger_);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(grille);
    principal->addWidget(LblChampImportant_[0]);
    principal->addWidget(LblAutrePoste_);
    principal->addLayout(boutons);
    // The dialog resizes to its contents as markers and the other-desk notice appear or vanish.
    principal->setSizeConstraint(QLayout::SetFixedSize);
}

void FrmEssaisPilote::relier() {
    // Table, order and total are not connected: VerifRemplissage writes the total itself, and a
    // link on it would trigger it again.
    for (QLineEdit* t :
         {TxtNumero_, TxtChrono_[0], TxtChrono_[1], TxtChrono_[2], TxtCoups_, TxtPenalite_, TxtErreur_}) {
        connect(t, &QLineEdit::textChanged, this, &FrmEssaisPilote::VerifRemplissage);
    }
    // activated fires only on a user's choice. Code that sets the index calls choisirPneu itself.
    connect(CboPneu_, &QComboBox::activated, this, &FrmEssaisPilote::choisirPneu);
    connect(CmdValider_, &QPushButton::clicked, this, &FrmEssaisPilote::valider);
    connect(CmdSupprimer_, &QPushButton::clicked, this, &FrmEssaisPilote::supprimer);
    connect(CmdHistorique_, &QPushButton::clicked, this, &FrmEssaisPilote::afficherHistorique);
    connect(CmdQuitter_, &QPushButton::clicked, this, &QDialog::reject);
    connect(CmdRecharger_, &QPushButton::clicked, this, &FrmEssaisPilote::recharger);
}

void FrmEssaisPilote::charger(int indexMeteo) {
    CboPneu_->addItems(EntreesPneus());
    // No tyre is chosen unless the session's weather proposes one.
    CboPneu_->setCurrentIndex(-1);
    const int propose = PneuPropose(indexMeteo);
    if (propose >= 0) {
        CboPneu_->setCurrentIndex(propose);
        choisirPneu(propose);
    }
    // This text change already runs VerifRemplissage through its link.
    TxtNumero_->setText(QString::number(numero_));
    for (const PiloteNumerote& p : PilotesNumerotes(contexte_.base, cle_.IDTournoi)) {
        CboPilote_->addItem(p.Pseudo, p.Numero);
        // The pilot whose number this dialog was opened for becomes the combo's current entry.
        if (p.Numero == numero_) {
            CboPilote_->setCurrentIndex(CboPilote_->count() - 1);
        }
    }
    SaisieEssai s;
    // For a new result, or a stored one that cannot be read, version_ stays empty.
    if (modification_ && LireSaisieEssai(contexte_.base, cle_, numero_, &s)) {
        remplir(s);
    }
    // Run once more after every box is filled, so the markers and the total match the loaded
    // values.
    VerifRemplissage();
    TxtChrono_[0]->setFocus();
}

void FrmEssaisPilote::remplir(const SaisieEssai& s) {
    // Kept for supprimer, which compares it with the stored version to tell whether another desk
    // saved in between.
    version_ = s.Version;
    TxtTable_->setText(s.Table);
    TxtOrdre_->setText(s.Ordre);
    TxtChrono_[0]->setText(s.Minutes);
    TxtChrono_[1]->setText(s.Secondes);
    TxtChrono_[2]->setText(s.Dixiemes);
    TxtCoups_->setText(s.Coups);
    TxtPenalite_->setText(s.Sorties);
    TxtErreur_->setText(s.Erreurs);
    // A stored result without a tyre leaves the tyre proposed from the weather.
    if (s.Pneu >= 0) {
        CboPneu_->setCurrentIndex(s.Pneu);
        choisirPneu(s.Pneu);
    }
}

void FrmEssaisPilote::montrerAutrePoste() {
    SaisieEssai stockee;
    // If nothing is stored any more, no notice appears.
    if (!LireSaisieEssai(contexte_.base, cle_, numero_, &stockee)) {
        return;
    }
    const VersionLigne v = VersionResultatEssai(contexte_.base, cle_, numero_);
    const QString poste = v.poste.isEmpty() ? QStringLiteral("un autre poste")
                                            : QStringLiteral("le poste « ") + v.poste + QStringLiteral(" »");
    LblAutrePoste_->setText(QStringLiteral("Vos saisies sont gardées. Enregistré par %1 : %2.\n« Recharger » "
                                           "reprend ces valeurs.")
                                .arg(poste, ResumeSaisieEssai(stockee)));
    // The typed values stay in their boxes; only the notice and Recharger appear.
    LblAutrePoste_->show();
    CmdRecharger_->show();
}

void FrmEssaisPilote::recharger() {
    SaisieEssai stockee;
    // remplir also takes the stored version, so the next save is checked against it.
    if (LireSaisieEssai(contexte_.base, cle_, numero_, &stockee)) {
        remplir(stockee);
    }
    LblAutrePoste_->hide();
    CmdRecharger_->hide();
    VerifRemplissage();
}

void FrmEssaisPilote::choisirPneu(int index) {
    // The factor used for the total is kept as returned, even where the label shows at least 1.
    FacteurSorties_ = FacteurSortiesDuPneu(index);
    // No tyre chosen yet shows the plain factor.
    LblFacteurPenalite_->setText(QStringLiteral("* %1").arg(std::max(FacteurSorties_, 1)));
    VerifRemplissage();
}

void FrmEssaisPilote::VerifRemplissage() {
    const QLineEdit* obligatoires[] = {TxtNumero_, TxtChrono_[0], TxtChrono_[1], TxtChrono_[2],
                                       TxtCoups_,  TxtPenalite_,  TxtErreur_};
    bool complet = true;
    for (int i = 0; i < 7; ++i) {
        // A box holding only spaces counts as empty.
        const bool vide = obligatoires[i]->text().trimmed().isEmpty();
        LblChampImportant_[static_cast<std::size_t>(i + 1)]->setVisible(vide);
        complet = complet && !vide;
    }
    CmdValider_->setEnabled(complet);
    // The total is computed from the minutes, hits, exits, errors and the tyre's factor.
    TxtTotal_->setText(TexteTotalSaisi(TotalEssai(TxtChrono_[0]->text(), TxtCoups_->text(),
                                                  TxtPenalite_->text(), TxtErreur_->text(), FacteurSorties_))
                           .trimmed());
}

SaisieEssai FrmEssaisPilote::lireSaisie() const {
    SaisieEssai s;
    s.Minutes = TxtChrono_[0]->text();
    s.Secondes = TxtChrono_[1]->text();
    s.Dixiemes = TxtChrono_[2]->text();
    s.Coups = TxtCoups_->text();
    s.Pneu = CboPneu_->currentIndex();
    s.Sorties = TxtPenalite_->text();
    s.Erreurs = TxtErreur_->text();
    // The total saved is the computed text shown, not typed input.
    s.Total = TxtTotal_->text();
    s.Table = TxtTable_->text();
    s.Ordre = TxtOrdre_->text();
    s.Version = version_;
    return s;
}

void FrmEssaisPilote::valider() {
    // Only a complete entry is saved, whatever triggers this.
    if (!CmdValider_->isEnabled()) {
        return;
    }
    // Index −1 means no tyre has been chosen, and the message asks for the weather.
    if (CboPneu_->currentIndex() < 0) {
        contexte_.invites->informer(QString(), QStringLiteral("vous avez oublié de choisir la météo !"),
                                    Icone::Information);
        CboPneu_->setFocus();
        return;
    }
    const SaisieEssai saisie = lireSaisie();
    // A result of a seated race's circuit corrects the race: what it moves is shown first.
    if (!ConfirmerCorrectionEssais(
            contexte_, NomCircuit(contexte_.base, cle_.IDCircuit, cle_.IDTournoi), false,
            [&] {
                return ApercuEnregistrementEssai(contexte_.base, *contexte_.invites, cle_, numero_, saisie);
            },
            this)) {
        return;
    }
    const EnregistrementEssai resultat =
        EnregistrerSaisieEssai(contexte_.base, *contexte_.invites, cle_, numero_, saisie, modification_);
    // Any result other than these two keeps the dialog open as it is.
    if (resultat == EnregistrementEssai::Enregistre) {
        SauvegarderApresFeuille(contexte_);
        accept();
    } else if (resultat == EnregistrementEssai::AutrePoste) {
        montrerAutrePoste();
    }
}

void FrmEssaisPilote::supprimer() {
    // The correction preview is shown only if the deletion was confirmed first.
    if (!ConfirmerSuppressionEssai(contexte_.base, *contexte_.invites, cle_, numero_) ||
        !ConfirmerCorrectionEssais(
            contexte_, NomCircuit(contexte_.base, cle_.IDCircuit, cle_.IDTournoi), true,
            [&] { return ApercuSuppressionEssai(contexte_.base, *contexte_.invites, cle_, numero_); },
            this)) {
        return;
    }
    if (SupprimerSaisieEssai(contexte_.base, *contexte_.invites, cle_, numero_,
                             contexte_.TournoiCourant.Pactole > 0, version_)) {
        accept();
        return;
    }
    // With no version read, a failed deletion shows nothing. A changed version means another desk
    // saved in between.
    if (version_ && VersionResultatEssai(contexte_.base, cle_, numero_).version != *version_) {
        montrerAutrePoste();
    }
}

bool FrmEssaisPilote::eventFilter(QObject* objet, QEvent* evenement) {
    // Returning true swallows the key. The filter also sits on both combos, so letters never reach
    // them either.
    if (evenement->type() == QEvent::KeyPress && CaractereRefuse(static_cast<QKeyEvent*>(evenement))) {
        return true;
    }
    if (evenement->type() == QEvent::FocusIn) {
        // The pilot's number and the total keep the cursor where the click put it.
        if (auto* t = qobject_cast<QLineEdit*>(objet); t != nullptr && t != TxtNumero_ && t != TxtTotal_) {
            // After the focus event, or the click that gave the focus would place the cursor again.
            QTimer::singleShot(0, t, &QLineEdit::selectAll);
        }
    }
    return QDialog::eventFilter(objet, evenement);
}

}  // namespace bolidor
