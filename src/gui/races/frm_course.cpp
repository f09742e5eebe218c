/*
 * Race entry window for the current circuit. It shows one table at a time, each seat a
 * `LigneSiege` row in a scrolling grid, with the circuit's date and weather and buttons to save,
 * print and view the history. `ouvrir` must run first: it seats the pilots, fills the table list
 * and loads table 1. The methods share `tableAffichee_`, `NbPilotesTable_` (the rows in use, while
 * `lignes_` may hold more hidden rows), `modifie_`, `versionChargee_` (compared with the stored
 * version to spot another station's save) and `lectureEchouee_`. An event filter on the input
 * boxes and on two buttons handles Enter and the Alt shortcuts, and keeps most boxes to ASCII
 * digits.
 */
#include "gui/races/frm_course.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/platform/invites.h"
#include "core/races/impression_course.h"
#include "core/races/placement.h"
#include "core/races/version_table.h"
#include "core/shell/contexte.h"
#include "core/shell/menus.h"
#include "gui/platform/sablier.h"
#include "gui/platform/sous_fenetre.h"
#include "gui/races/dlg_effet_correction.h"
#include "gui/races/ligne_siege.h"
#include "gui/races/valeurs_autre_poste.h"

namespace bolidor {

FrmCourse::FrmCourse(Contexte& contexte, QWidget* parent) : QWidget(parent), contexte_(contexte) {
    setObjectName(QStringLiteral("FrmCourse"));
    const CircuitMenu* courant = CircuitCourant(contexte_);
    const QString circuit = courant != nullptr ? courant->Nom : QString();
    setWindowTitle(circuit.isEmpty() ? QStringLiteral("Course") : QStringLiteral("Course : ") + circuit);
    construire();
    connect(&contexte_.avis, &AvisServeur::changement, this, &FrmCourse::avisAutrePoste);
}

QWidget* FrmCourse::construireHaut() {
    auto* haut = new QWidget(this);
    auto* ligne = new QHBoxLayout(haut);
    ligne->setContentsMargins(0, 0, 0, 0);
    auto* lblTable = new QLabel(QStringLiteral("Table"), haut);
    lblTable->setObjectName(QStringLiteral("LblTable"));
    CboTable_ = new QComboBox(haut);
    CboTable_->setObjectName(QStringLiteral("CboTable"));
    CboTable_->setMinimumWidth(70);
    auto* lblMeteo = new QLabel(QStringLiteral("Météo : "), haut);
    lblMeteo->setObjectName(QStringLiteral("LblmETEO"));
    CboMeteo_ = new QComboBox(haut);
    CboMeteo_->setObjectName(QStringLiteral("CboMeteo"));
    CboMeteo_->addItems({QStringLiteral("Soleil"), QStringLiteral("Variable sec"),
                         QStringLiteral("Variable mouillé"), QStringLiteral("Pluie")});
    // Index -1 leaves no weather chosen until one is loaded or picked.
    CboMeteo_->setCurrentIndex(-1);
    LblDate_ = new QLabel(QStringLiteral("Date"), haut);
    LblDate_->setObjectName(QStringLiteral("LblDate"));
    TxtDate_ = new QLineEdit(haut);
    TxtDate_->setObjectName(QStringLiteral("TxtDate"));
    TxtDate_->setMaxLength(10);
    TxtDate_->setFixedWidth(100);
    TxtDate_->setPlaceholderText(QStringLiteral("jj/mm/aaaa"));
    // The validator allows only digits and slashes, up to ten characters; it does not check that
    // the text is a real date.
    TxtDate_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9/]{0,10}")), TxtDate_));
    lblTable->setBuddy(CboTable_);
    lblMeteo->setBuddy(CboMeteo_);
    LblDate_->setBuddy(TxtDate_);
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblTable, CboTable_, lblMeteo, CboMeteo_, LblDate_, TxtDate_}) {
        ligne->addWidget(w);
        if (w == CboTable_ || w == CboMeteo_) {
            // A gap after each combo separates the three label and field pairs.
            ligne->addSpacing(24);
        }
    }
    ligne->addStretch();
    // The date box shows once a table with pilots has been loaded, like the headings.
    LblDate_->hide();
    TxtDate_->hide();
    return haut;
}

void FrmCourse::construire() {
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(construireHaut());
    colonne->addWidget(construireAutrePoste());

    feuille_ = new QWidget;
    feuille_->setObjectName(QStringLiteral("FeuilleCourse"));
    grille_ = new QGridLayout(feuille_);
    grille_->setHorizontalSpacing(6);
    grille_->setVerticalSpacing(3);
    entetes_ = CreerEntetes(grille_, feuille_);
    for (QWidget* e : entetes_) {
        e->hide();
    }
    // Stretch on a far column and a far row takes up the spare space, so the seat lines stay
    // packed at the top left.
    grille_->setColumnStretch(20, 1);
    grille_->setRowStretch(1000, 1);
    defilement_ = new QScrollArea(this);
    defilement_->setWidgetResizable(true);
    defilement_->setWidget(feuille_);
    defilement_->setFrameShape(QFrame::NoFrame);
    colonne->addWidget(defilement_, 1);

    CmdEnregistrer_ = new QPushButton(QStringLiteral("&Enregistrer"), this);
    CmdEnregistrer_->setObjectName(QStringLiteral("CmdEnregistrer"));
    CmdEnregistrer_->setDefault(true);
    CmdImpression_ = new QPushButton(QStringLiteral("&Impression"), this);
    CmdImpression_->setObjectName(QStringLiteral("CmdImpression"));
    CmdHistorique_ = new QPushButton(QStringLiteral("&Historique"), this);
    CmdHistorique_->setObjectName(QStringLiteral("CmdHistorique"));
    CmdHistorique_->setAutoDefault(false);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(CmdEnregistrer_);
    boutons->addWidget(CmdImpression_);
    boutons->addWidget(CmdHistorique_);
    construireValidation(colonne, boutons);
    colonne->addLayout(boutons);

    connect(CmdEnregistrer_, &QPushButton::clicked, this, &FrmCourse::enregistrer);
    connect(CmdImpression_, &QPushButton::clicked, this, &FrmCourse::imprimer);
    connect(CmdHistorique_, &QPushButton::clicked, this, &FrmCourse::afficherHistorique);
    // `activated` comes only from a user's choice, and index 0 is table 1. When the switch is
    // refused (Annuler or a failed save), the combo goes back to the table still shown.
    connect(CboTable_, &QComboBox::activated, this, [this](int index) {
        if (!choisirTable(index + 1)) {
            CboTable_->setCurrentIndex(tableAffichee_ - 1);
        }
    });
    connect(CboMeteo_, &QComboBox::activated, this, [this] {
        // A user's change to the weather or date marks it to be written by the next save, and
        // marks the table as modified.
        DateMeteoModifiee_ = true;
        marquerModifie();
    });
    connect(TxtDate_, &QLineEdit::textEdited, this, [this] {
        DateMeteoModifiee_ = true;
        marquerModifie();
    });
    for (QWidget* w :
         std::initializer_list<QWidget*>{CboTable_, CboMeteo_, TxtDate_, CmdEnregistrer_, CmdImpression_}) {
        // Historique is not filtered, so Enter and the Alt shortcuts reach it through Qt's usual
        // handling.
        w->installEventFilter(this);
    }
}

LigneSiege* FrmCourse::ligne(int index) {
    // Rows are 1-based, built on demand and then kept. For example, `ligne(5)` with three rows
    // builds rows 4 and 5, numbered from `lignes_.size() + 1`.
    while (static_cast<int>(lignes_.size()) < index) {
        auto* l = new LigneSiege(grille_, static_cast<int>(lignes_.size()) + 1, feuille_);
        connect(l, &LigneSiege::modifiee, this, &FrmCourse::marquerModifie);
        for (QWidget* w : l->saisies()) {
            w->installEventFilter(this);
        }
        lignes_.push_back(l);
        // The tab order is rebuilt after each new row, so that it keeps running from the date
        // through every seat to the buttons.
        ordonnerTabulation();
    }
    return lignes_[static_cast<size_t>(index - 1)];
}

void FrmCourse::ordonnerTabulation() {
    // Lines are built after the buttons: Tab goes from the date through every seat line to the buttons.
    QWidget* precedent = TxtDate_;
    for (const LigneSiege* l : lignes_) {
        for (QWidget* w : l->saisies()) {
            setTabOrder(precedent, w);
            precedent = w;
        }
    }
    // The chain ends with Enregistrer and then Impression; Historique keeps the place Qt gives it.
    setTabOrder(precedent, CmdEnregistrer_);
    setTabOrder(CmdEnregistrer_, CmdImpression_);
}

bool FrmCourse::ouvrir() {
    ResultatPlacement placement;
    {
        Sablier sablier(contexte_);
        // Seating runs under the hourglass, and the scope closes before anything else is shown.
        placement = PlacerPilotes(contexte_);
    }
    if (placement.echec) {
        // Nothing of the seating was saved (the user has been told): there are no tables to show.
        FermerCadre(this);
        return false;
    }
    NbTablesIncompletes_ = placement.nbTablesIncompletes;
    CboTable_->clear();
    // One entry per table, "1" to `NbTables`, so the combo index is always the table number minus
    // 1. With zero tables, no table is loaded.
    for (int t = 1; t <= contexte_.TournoiCourant.NbTables; ++t) {
        CboTable_->addItem(QString::number(t));
    }
    if (CboTable_->count() > 0) {
        CboTable_->setCurrentIndex(0);
        chargerTable(1);
    }
    // Date and weather belong to the circuit, not to a table, so they are loaded once, apart from
    // the tables.
    chargerDateMeteo();
    return true;
}

void FrmCourse::chargerDateMeteo() {
    const DateMeteo d = ChargerDateMeteo(contexte_.base, contexte_.IDCircuitCourant.toLongLong());
    TxtDate_->setText(d.date);
    // The stored code is matched upper-case against `kCodesMeteo`. An unknown code gives
    // `indexOf`'s -1, which leaves the weather unchosen.
    const int meteo = d.meteo.isEmpty() ? -1 : static_cast<int>(kCodesMeteo.indexOf(d.meteo.toUpper()));
    CboMeteo_->setCurrentIndex(meteo);
    // A stored weather counts as chosen: the next save writes it again.
    DateMeteoModifiee_ = meteo >= 0;
}

void FrmCourse::chargerTable(int table) {
    bool lue = true;
    const std::vector<LigneTable> lignes = ChargerTable(contexte_, table, &lue);
    // Every row is hidden first, so rows beyond the new table's pilot count stay hidden.
    for (LigneSiege* l : lignes_) {
        l->montrer(false);
    }
    if (!lue) {
        montrerLectureEchouee(table);
        return;
    }
    lectureEchouee_ = false;
    CmdImpression_->setEnabled(true);
    const bool avecPactole = contexte_.TournoiCourant.Pactole != 0;
    for (size_t i = 0; i < lignes.size(); ++i) {
        LigneSiege* l = ligne(static_cast<int>(i) + 1);
        l->remplir(lignes[i], avecPactole);
        l->montrer(true);
    }
    NbPilotesTable_ = static_cast<int>(lignes.size());
    tableAffichee_ = table;
    // Loading clears `modifie_` and records the stored version. `montrerAutrePoste` later compares
    // that version with the base to detect a save from another station.
    modifie_ = false;
    versionChargee_ = VersionTable(contexte_.base, contexte_.IDCircuitCourant.toLongLong(), table).version;
    AutrePoste_->hide();
    for (LigneSiege* l : lignes_) {
        // The yellow marks from an earlier conflict are cleared together with the banner.
        EffacerValeursEnregistrees(*l);
    }
    if (!lignes.empty()) {
        for (QWidget* e : entetes_) {
            e->show();
        }
        LblDate_->show();
        TxtDate_->show();
    }
    appliquerValidation();
    CboTable_->setFocus();
}

void FrmCourse::montrerLectureEchouee(int table) {
    // Nothing of an unread table is shown as if it were its content: no seats, no saving from here.
    lectureEchouee_ = true;
    // The failed table stays the shown one, so `recharger` and the combo refer to it.
    tableAffichee_ = table;
    NbPilotesTable_ = 0;
    modifie_ = false;
    for (QWidget* e : entetes_) {
        e->hide();
    }
    LblDate_->hide();
    TxtDate_->hide();
    CmdEnregistrer_->setEnabled(false);
    // Impression comes back only when `chargerTable` reads a table successfully.
    CmdImpression_->setEnabled(false);
    LblAutrePoste_->setText(
        QStringLiteral("La table %1 n'a pas pu être lue : la base ne répond pas. Rien n'en "
                       "est affiché ; elle sera relue dès que la connexion reviendra.")
            .arg(table));
    CmdRecharger_->show();
    AutrePoste_->show();
}

bool FrmCourse::choisirTable(int table) {
    // Choosing the table already shown does nothing and counts as a success.
    if (table == tableAffichee_) {
        return true;
    }
    // Unsaved entries are offered for saving with Annuler available; answering Non drops them.
    if (!proposerEnregistrement(true, true)) {
        return false;
    }
    // The combo is set here as well, for callers other than its own signal.
    CboTable_->setCurrentIndex(table - 1);
    chargerTable(table);
    return true;
}

void FrmCourse::marquerModifie() {
    modifie_ = true;
}

bool FrmCourse::proposerEnregistrement(bool abandonnerSiNon, bool avecAnnuler) {
    if (!modifie_) {
        return true;
    }
    const QString titre = QStringLiteral("Course");
    const QString texte =
        QStringLiteral("Les saisies de la table %1 ne sont pas enregistrées.\nVoulez-vous les enregistrer ?")
            .arg(tableAffichee_);
    // Without Annuler, the two-button prompt can only give Oui or Non.
    Reponse reponse = Reponse::Non;
    if (avecAnnuler) {
        reponse = contexte_.invites->demanderOuiNonAnnuler(titre, texte, Icone::Question);
    } else if (contexte_.invites->demanderOuiNon(titre, texte, Icone::Question)) {
        reponse = Reponse::Oui;
    }
    if (reponse == Reponse::Annuler) {
        return false;  // the entries stay on screen, still to be saved
    }
    if (reponse == Reponse::Non) {
        // Printing leaves the entries on screen, still to be saved; leaving the table drops them.
        modifie_ = modifie_ && !abandonnerSiNon;
        return true;
    }
    // On Oui the result is the save's own result, so a refused or failed save keeps the caller
    // from leaving the table.
    return enregistrer();
}

SaisieTable FrmCourse::saisie() const {
    SaisieTable s;
    s.table = tableAffichee_;
    // Only the first `NbPilotesTable_` rows are taken; any hidden rows left from a larger table
    // are ignored.
    for (int i = 0; i < NbPilotesTable_; ++i) {
        s.sieges.push_back(lignes_[static_cast<size_t>(i)]->saisie());
    }
    s.dateMeteoModifiee = DateMeteoModifiee_;
    s.date = TxtDate_->text();
    // The index is -1 when no weather is chosen.
    s.meteo = CboMeteo_->currentIndex();
    s.versionChargee = versionChargee_;
    return s;
}

bool FrmCourse::enregistrer() {
    // With no table loaded or a failed read, there is nothing to save.
    if (tableAffichee_ <= 0 || lectureEchouee_) {
        return false;
    }
    const SaisieTable s = saisie();
    const RefusSaisie refus = VerifierSaisie(s);
    // A correction of results that later ones rest on shows first what it moves in the rankings;
    // refused, the entries stay on screen and nothing is saved.
    if (!refus.refuse() && !ConfirmerEffetCorrection(contexte_, s, this)) {
        return false;
    }
    bool ok = false;
    // The correction prompt comes before the hourglass, and only the save itself runs under it.
    if (!refus.refuse()) {
        Sablier sablier(contexte_);
        ok = EnregistrerTable(contexte_, s);
    } else {
        contexte_.invites->informer(QStringLiteral("Saisie incorrecte"), refus.texte, Icone::Exclamation);
    }
    if (!ok) {
        // The focus goes to the refused seat's first box when `refus.siege` is in range: for
        // example, seat 2 at a four-pilot table is the third row. A refusal with no seat focuses
        // the date box. A failed save with no refusal moves no focus.
        QLineEdit* fautive = refus.siege >= 0 && refus.siege < NbPilotesTable_
                                 ? lignes_[static_cast<size_t>(refus.siege)]->premiereCase()
                                 : (refus.refuse() ? TxtDate_ : nullptr);
        if (fautive != nullptr) {
            fautive->setFocus();
        }
        // After any failed save, checks whether another station saved this table since it was
        // loaded.
        montrerAutrePoste();
        return false;
    }
    // Date and weather are written again only after the user changes them again.
    DateMeteoModifiee_ = false;
    // Said where it stays in view, only once the base has kept it.
    if (auto* principale = qobject_cast<QMainWindow*>(window())) {
        principale->statusBar()->showMessage(
            QStringLiteral("Table %1 enregistrée à %2")
                .arg(s.table)
                .arg(QTime::currentTime().toString(QStringLiteral("HH:mm"))));
    }
    // Loaded again, the seat labels show the stocks the save left.
    chargerTable(tableAffichee_);
    return true;
}

QWidget* FrmCourse::construireAutrePoste() {
    AutrePoste_ = new QWidget(this);
    AutrePoste_->setObjectName(QStringLiteral("AutrePoste"));
    auto* ligne = new QHBoxLayout(AutrePoste_);
    ligne->setContentsMargins(0, 4, 0, 4);
    LblAutrePoste_ = new QLabel(AutrePoste_);
    LblAutrePoste_->setObjectName(QStringLiteral("LblAutrePoste"));
    LblAutrePoste_->setWordWrap(true);
    LblAutrePoste_->setStyleSheet(QStringLiteral("background-color: #ffe680; padding: 4px;"));
    CmdRecharger_ = new QPushButton(QStringLiteral("Recharger la table"), AutrePoste_);
    CmdRecharger_->setObjectName(QStringLiteral("CmdRecharger"));
    CmdRecharger_->setAutoDefault(false);
    ligne->addWidget(LblAutrePoste_, 1);
    ligne->addWidget(CmdRecharger_);
    connect(CmdRecharger_, &QPushButton::clicked, this, &FrmCourse::recharger);
    AutrePoste_->hide();
    return AutrePoste_;
}

void FrmCourse::montrerAutrePoste() {
    const VersionLigne stockee =
        VersionTable(contexte_.base, contexte_.IDCircuitCourant.toLongLong(), tableAffichee_);
    // The same version as loaded means no other save came in, so no banner is shown.
    if (stockee.version == versionChargee_) {
        return;
    }
    const std::vector<LigneTable> enregistrees = ChargerTable(contexte_, tableAffichee_);
    int marquees = 0;
    for (int i = 0; i < NbPilotesTable_; ++i) {
        LigneSiege* l = lignes_[static_cast<size_t>(i)];
        // Rows are matched to stored lines by pilot id, not by position.
        // `MarquerValeursEnregistrees` returns a count that is added to `marquees`.
        const auto e = std::find_if(enregistrees.begin(), enregistrees.end(),
                                    [l](const LigneTable& t) { return t.idPilote == l->idPilote(); });
        if (e != enregistrees.end()) {
            marquees += MarquerValeursEnregistrees(*l, *e);
        }
    }
    // With no station name stored, the text uses a generic wording.
    const QString poste = stockee.poste.isEmpty()
                              ? QStringLiteral("un autre poste")
                              : QStringLiteral("le poste « ") + stockee.poste + QStringLiteral(" »");
    LblAutrePoste_->setText(
        marquees > 0
            ? QStringLiteral(
                  "Vos saisies sont gardées. Les cases en jaune diffèrent de ce qu'a enregistré %1 : "
                  "sa valeur est dans leur bulle d'aide. « Recharger la table » reprend ses valeurs.")
                  .arg(poste)
            : QStringLiteral("Vos saisies sont gardées ; elles sont les mêmes que ce qu'a enregistré %1. "
                             "« Recharger la table » reprend ses valeurs.")
                  .arg(poste));
    AutrePoste_->show();
}

void FrmCourse::recharger() {
    // Reloading replaces the entries on screen without offering to save them. Nothing happens
    // before a table is shown.
    if (tableAffichee_ > 0) {
        chargerTable(tableAffichee_);
    }
}

void FrmCourse::imprimer() {
    // `abandonnerSiNon` is false, so answering Non prints while the entries stay on screen, still
    // unsaved.
    if (!proposerEnregistrement(false, true)) {
        return;
    }
    Sablier sablier(contexte_);
    // The empty button text gives no cancel button. The range 0 to 1 stands until the callback
    // sets the real total, and the dialog appears only if printing takes longer than 300 ms.
    QProgressDialog progression(QStringLiteral("Impression des feuilles de course..."), QString(), 0, 1,
                                this);
    progression.setWindowTitle(QStringLiteral("Impression"));
    progression.setWindowModality(Qt::WindowModal);
    progression.setMinimumDuration(300);
    ImprimerFeuillesCourse(contexte_, [&progression](int fait, int total) {
        progression.setMaximum(total);
        progression.setValue(fait);
    });
}

QPushButton* FrmCourse::boutonDuRaccourci(const QKeyEvent* touche) const {
    // Alt+E and Alt+I also open the main window's Essais and Inscriptions menus: inside this window
    // they are its buttons'.
    if ((touche->modifiers() & Qt::AltModifier) == 0) {
        return nullptr;
    }
    if (touche->key() == Qt::Key_E) {
        return CmdEnregistrer_;
    }
    return touche->key() == Qt::Key_I ? CmdImpression_ : nullptr;
}

bool FrmCourse::filtrerTouche(QObject* objet, QKeyEvent* touche) {
    // Enter is always swallowed. On a button it clicks that button; anywhere else it clicks
    // Enregistrer.
    if (touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter) {
        // The default button answers Enter anywhere in the window but on the other button.
        auto* bouton = qobject_cast<QPushButton*>(objet);
        (bouton != nullptr ? bouton : CmdEnregistrer_)->click();
        return true;
    }
    if (QPushButton* bouton = boutonDuRaccourci(touche)) {
        bouton->click();
        return true;
    }
    // Keys on a button, and any key held with Control, Alt or Meta, pass through untouched.
    if (qobject_cast<QPushButton*>(objet) != nullptr ||
        (touche->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        return false;
    }
    const QString texte = touche->text();
    if (texte.isEmpty() || !texte.at(0).isPrint()) {
        return false;  // navigation and Backspace
    }
    // Only ASCII digits go through; digits from other scripts are swallowed below.
    if (texte.at(0).isDigit() && texte.at(0).unicode() < 128) {
        return false;
    }
    // Keys reach the box that has the focus: "/" typed into the date box is typed while it has it.
    return !(texte == QStringLiteral("/") && objet == TxtDate_);
}

bool FrmCourse::eventFilter(QObject* objet, QEvent* evenement) {
    switch (evenement->type()) {
        case QEvent::ShortcutOverride:
            if (boutonDuRaccourci(static_cast<QKeyEvent*>(evenement)) != nullptr) {
                evenement->accept();
                return true;
            }
            break;
        case QEvent::KeyPress:
            return filtrerTouche(objet, static_cast<QKeyEvent*>(evenement));
        case QEvent::FocusIn:
            // Only direct children of the sheet, which are the seat boxes, are scrolled into view.
            if (auto* w = qobject_cast<QWidget*>(objet); w != nullptr && w->parentWidget() == feuille_) {
                defilement_->ensureWidgetVisible(w);
            }
            if (auto* c = qobject_cast<QLineEdit*>(objet)) {
                // The selection is deferred until the focus change has finished; otherwise a mouse
                // click placing the cursor would undo an immediate `selectAll`.
                QTimer::singleShot(0, c, &QLineEdit::selectAll);
            }
            break;
        default:
            break;
    }
    return QWidget::eventFilter(objet, evenement);
}

void FrmCourse::closeEvent(QCloseEvent* evenement) {
    // Annuler, or a failed save, keeps the window open with its entries.
    if (!proposerEnregistrement()) {
        evenement->ignore();
        return;
    }
    evenement->accept();
}

}  // namespace bolidor
