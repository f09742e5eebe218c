/*
 * Builds the tournament tab. The left column holds the name and kind, teammates, players per table
 * and the pot; the right column holds the circuit picker and list, side rankings and fees.
 * Circuits come from a catalogue shown in an editable combo. Choosing an entry adds a row keyed
 * "C" plus its catalogue number; typing a name and pressing Enter adds a row with an empty key.
 * Each row shows a running order number. One event filter sizes the list columns, places the
 * minimum-players box inside a radio caption, and handles the wheel, keys and focus of the circuit
 * and fee combos. lire and afficher move values between the controls and a ChoixTournoi.
 * genreChoisi reports a new kind, and saisieCombo reports focus entering or leaving either combo.
 */
#include "gui/config/onglet_tournoi.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/platform/invites.h"
#include "gui/config/controles_config.h"
#include "gui/platform/liste.h"

namespace bolidor {

namespace {

// Twips of the old layout turned into pixels: room left beside the "Circuit" column.
constexpr int kMargeCircuit = 650 / 15;
// Used once more than four circuits are listed: 900 / 15 gives 60 pixels, against 43 for
// kMargeCircuit.
constexpr int kMargeCircuitDefilement = 900 / 15;
constexpr int kColonneOrdre = 0;
constexpr int kColonneCircuit = 1;

// The run of spaces is the blank where minJoueurs_ is drawn; eventFilter measures "entre " and the
// text without its last three characters (" et") to find it.
const QString kTexteEntre = QStringLiteral("entre            et");

// Reads the key stored on the order column: "C" plus a catalogue number, or empty for a typed
// name.
QString cleLigne(const QTreeWidgetItem* ligne) {
    return ligne->data(kColonneOrdre, Qt::UserRole).toString();
}

}  // namespace

OngletTournoi::OngletTournoi(Invites& invites, QWidget* parent) : QWidget(parent), invites_(invites) {
    auto* grille = new QGridLayout(this);
    auto* gauche = new QVBoxLayout;
    gauche->addWidget(creerCadreTournoi());
    gauche->addWidget(creerCadreCoequipier());
    gauche->addWidget(creerCadreTable());
    gauche->addWidget(creerCadrePactole());
    gauche->addStretch(1);
    auto* droite = new QVBoxLayout;
    droite->addWidget(creerCadreCircuits(), 1);
    droite->addWidget(creerCadreAnnexes());
    droite->addWidget(creerCadrePrix());
    grille->addLayout(gauche, 0, 0);
    grille->addLayout(droite, 0, 1);
    // The left column keeps its natural width, and the right column, with the circuit list, takes
    // any extra width.
    grille->setColumnStretch(0, 0);
    grille->setColumnStretch(1, 1);
}

QWidget* OngletTournoi::creerCadreTournoi() {
    QGroupBox* cadre = CreerCadre(QStringLiteral("FraTournoi"), QStringLiteral("Tournoi"));
    auto* g = new QGridLayout(cadre);
    nom_ = CreerZone(QStringLiteral("TxtNomOpen"), 50);
    // Room for the 50 characters the name may hold, in ordinary words (the average character of a
    // font is narrower than those of a name).
    nom_->setMinimumWidth(nom_->fontMetrics().horizontalAdvance(QString(50, u'n')) + 16);
    g->addWidget(CreerEtiquette(QStringLiteral("LblNomOpen"), QStringLiteral("Nom du tournoi : ")), 0, 0);
    g->addWidget(nom_, 0, 1, 1, 3);

    genre_ = new QButtonGroup(this);
    typeChampionnat_ = new QButtonGroup(this);
    g->addWidget(CreerEtiquette(QStringLiteral("LblTypeTournoi"), QStringLiteral("Type du Tournoi : ")), 1,
                 0);
    // Kind ids 0 (Open), 1 (Championnat) and 2 (Autre) are cast to GenreTournoi in lire and in the
    // signal below.
    g->addWidget(AjouterOption(genre_, QStringLiteral("OptTypeTournoi"), 0, QStringLiteral("Open")), 1, 1);
    g->addWidget(AjouterOption(genre_, QStringLiteral("OptTypeTournoi"), 1, QStringLiteral("Championnat")), 2,
                 1);
    g->addWidget(
        AjouterOption(typeChampionnat_, QStringLiteral("OptTypeChampionnat"), 0, QStringLiteral("Type A")), 2,
        2);
    g->addWidget(
        AjouterOption(typeChampionnat_, QStringLiteral("OptTypeChampionnat"), 1, QStringLiteral("Type B")), 2,
        3);
    // Type A by default; lire stores only whether id 1 (Type B) is checked.
    typeChampionnat_->button(0)->setChecked(true);
    g->addWidget(AjouterOption(genre_, QStringLiteral("OptTypeTournoi"), 2, QStringLiteral("Autre : ")), 3,
                 1);
    typeAutre_ = CreerZone(QStringLiteral("TxtTypeTournoiAutre"), 50);
    g->addWidget(typeAutre_, 3, 2, 1, 2);
    // Only a change of kind brings its defaults: clicking the chosen kind again keeps the user's changes.
    connect(genre_, &QButtonGroup::idClicked, this, [this](int id) {
        // afficher also sets genreAffiche_, so clicking the kind that was loaded does not emit
        // genreChoisi.
        if (id != genreAffiche_) {
            genreAffiche_ = id;
            emit genreChoisi(static_cast<GenreTournoi>(id));
        }
    });

    annee_ = CreerZone(QStringLiteral("TxtAnnee"), 4, 5);
    g->addWidget(CreerEtiquette(QStringLiteral("LblAnnee"), QStringLiteral("Année du Tournoi : ")), 4, 0);
    g->addWidget(annee_, 4, 1);
    g->setColumnStretch(3, 1);
    return cadre;
}

QWidget* OngletTournoi::creerCadreCoequipier() {
    QGroupBox* cadre =
        CreerCadre(QStringLiteral("FraCoequipier"), QStringLiteral("Nombre de coéquipier par écurie"));
    auto* h = new QHBoxLayout(cadre);
    coequipier_ = new QButtonGroup(this);
    const QString nom = QStringLiteral("OptCoequipier");
    h->addWidget(AjouterOption(coequipier_, nom, 0, QStringLiteral("2")));
    h->addWidget(AjouterOption(coequipier_, nom, 1, QStringLiteral("3")));
    h->addWidget(AjouterOption(coequipier_, nom, 2, QStringLiteral("Variable")));
    h->addWidget(AjouterOption(coequipier_, nom, 3, QStringLiteral("Autre :")));
    coequipierAutre_ = CreerZone(QStringLiteral("TxtCoequipier"), 2, 3);
    h->addWidget(coequipierAutre_);
    h->addStretch(1);
    // Defaults to "2". The "Variable" and "Autre" options and their box start disabled and are
    // never enabled in this file.
    coequipier_->button(0)->setChecked(true);
    coequipier_->button(2)->setEnabled(false);
    coequipier_->button(3)->setEnabled(false);
    coequipierAutre_->setEnabled(false);
    return cadre;
}

QWidget* OngletTournoi::creerCadreTable() {
    QGroupBox* cadre = CreerCadre(QStringLiteral("FraTable"), QStringLiteral("Nombre de pilotes par table"));
    auto* v = new QVBoxLayout(cadre);
    auto* nombres = new QHBoxLayout;
    joueursTable_ = new QButtonGroup(this);
    const QString nom = QStringLiteral("OptNbJoueursTable");
    // The ids are the player counts themselves, so checkedId gives JoueursParTable directly.
    for (int n : {12, 11, 10, 9}) {
        nombres->addWidget(AjouterOption(joueursTable_, nom, n, QString::number(n)));
    }
    nombres->addStretch(1);
    v->addLayout(nombres);

    // The minimum sits in the blank of the caption, as the caption reads "entre <min> et <max>".
    auto* entre = AjouterOption(joueursTable_, nom, 13, kTexteEntre);
    minJoueurs_ = CreerZone(QStringLiteral("TxtMinJoueurs"), 0, 2);
    // Made a child of the radio button rather than put in a layout. eventFilter places it over the
    // caption whenever the button is resized or shown.
    minJoueurs_->setParent(entre);
    minJoueurs_->setText(QStringLiteral("6"));
    entre->installEventFilter(this);
    maxJoueurs_ = CreerZone(QStringLiteral("TxtMaxJoueurs"), 0, 2);
    maxJoueurs_->setText(QStringLiteral("12"));
    auto* ligneEntre = new QHBoxLayout;
    ligneEntre->addWidget(entre);
    ligneEntre->addWidget(maxJoueurs_);
    ligneEntre->addStretch(1);
    v->addLayout(ligneEntre);
    entre->setEnabled(false);
    maxJoueurs_->setEnabled(false);
    // Default is 10 players, and the range choice with its maximum box starts disabled.
    joueursTable_->button(10)->setChecked(true);

    chkCoequipier_[0] = CreerCase(NomIndice(QStringLiteral("ChkCoequipier"), 0),
                                  QStringLiteral("Pas de Coéquipier à la même table"));
    chkCoequipier_[1] = CreerCase(NomIndice(QStringLiteral("ChkCoequipier"), 1),
                                  QStringLiteral("Coéquipier à la même table"));
    chkCoequipier_[1]->setEnabled(false);
    // Checking either box unchecks the other, but both may stay unchecked, which a radio group
    // would not allow.
    for (int i = 0; i < 2; ++i) {
        v->addWidget(chkCoequipier_[i]);
        QCheckBox* autre = chkCoequipier_[1 - i];
        connect(chkCoequipier_[i], &QCheckBox::toggled, this, [autre](bool coche) {
            if (coche) {
                autre->setChecked(false);
            }
        });
    }
    return cadre;
}

QWidget* OngletTournoi::creerCadrePactole() {
    QGroupBox* cadre = CreerCadre(QStringLiteral("FraPactole"), QStringLiteral("Pactole"));
    auto* h = new QHBoxLayout(cadre);
    chkPactole_ = CreerCase(QStringLiteral("ChkPactole"), QStringLiteral("Pactole : Nb Course * 22 ="));
    pactole_ = CreerZone(QStringLiteral("TxtPactole"), 5, 6);
    h->addWidget(chkPactole_);
    h->addWidget(pactole_);
    h->addStretch(1);
    // Runs on every user click, checking or unchecking, and overwrites the amount: 5 listed
    // circuits give 110.
    connect(chkPactole_, &QCheckBox::clicked, this,
            [this] { pactole_->setText(QString::number(lvwCircuit_->topLevelItemCount() * 22)); });
    return cadre;
}

QWidget* OngletTournoi::creerCadreCircuits() {
    QGroupBox* cadre = CreerCadre(QStringLiteral("FraCircuits"), QStringLiteral("Circuits"));
    auto* v = new QVBoxLayout(cadre);
    circuits_ = new QComboBox;
    circuits_->setObjectName(QStringLiteral("CboCircuits"));
    circuits_->setEditable(true);
    // NoInsert keeps Enter from adding typed text to the combo's own list; toucheCircuits adds it
    // to the circuit list instead.
    circuits_->setInsertPolicy(QComboBox::NoInsert);
    // Typed names stay as typed: Enter adds exactly what the user wrote.
    circuits_->setCompleter(nullptr);
    // The filter catches Enter, the arrow keys, the wheel and focus changes on this combo.
    circuits_->installEventFilter(this);
    connect(circuits_, &QComboBox::activated, this, &OngletTournoi::circuitChoisi);
    v->addWidget(circuits_);

    lvwCircuit_ = new QTreeWidget;
    lvwCircuit_->setObjectName(QStringLiteral("LvwCircuit"));
    lvwCircuit_->setRootIsDecorated(false);
    lvwCircuit_->setUniformRowHeights(true);
    lvwCircuit_->setHeaderLabels({QStringLiteral("Ordre"), QStringLiteral("Circuit")});
    lvwCircuit_->header()->setStretchLastSection(false);
    lvwCircuit_->setContextMenuPolicy(Qt::CustomContextMenu);
    lvwCircuit_->setMinimumHeight(120);
    lvwCircuit_->installEventFilter(this);
    // Pressing Enter on the combo does not create rows; only circuitChoisi and ajouterCircuitSaisi
    // do.
    ActiverTriColonnes(lvwCircuit_);
    v->addWidget(lvwCircuit_, 1);

    menuClassement_ = new QMenu(QStringLiteral("Classement des circuits"), this);
    menuClassement_->setObjectName(QStringLiteral("MnuClassement"));
    const std::pair<const char*, const char*> commandes[] = {
        {"MunClassementNum", "Classement par ordre numérique"},
        {"MnuClassementNumInv", "Classement par ordre numérique inversé"},
        {"MnuClassementAlpha", "Classement alphabétique"},
        {"MnuClassementAlphaInv", "Classement alphabétique inversé"},
    };
    const OrdreCatalogue ordres[] = {OrdreCatalogue::Numerique, OrdreCatalogue::NumeriqueInverse,
                                     OrdreCatalogue::Alphabetique, OrdreCatalogue::AlphabetiqueInverse};
    for (int i = 0; i < 4; ++i) {
        QAction* action = menuClassement_->addAction(QString::fromUtf8(commandes[i].second));
        action->setObjectName(QString::fromUtf8(commandes[i].first));
        const OrdreCatalogue ordre = ordres[i];
        // The four commands reorder only the entries offered in the combo, through
        // ordonnerCatalogue. The rows already in the list keep their order.
        connect(action, &QAction::triggered, this, [this, ordre] { ordonnerCatalogue(ordre); });
    }
    connect(lvwCircuit_, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { menuClassement_->popup(lvwCircuit_->viewport()->mapToGlobal(pos)); });
    ajusterColonnes();
    return cadre;
}

QWidget* OngletTournoi::creerCadreAnnexes() {
    QGroupBox* cadre =
        CreerCadre(QStringLiteral("FraClassementAnnexe"), QStringLiteral("Classements annexes"));
    auto* h = new QHBoxLayout(cadre);
    const char* textes[] = {"Féminin", "Jeune", "Autre :"};
    for (int i = 0; i < 3; ++i) {
        annexe_[i] =
            CreerCase(NomIndice(QStringLiteral("ChkClassementAnnexe"), i), QString::fromUtf8(textes[i]));
        h->addWidget(annexe_[i]);
    }
    annexeAutre_ = CreerZone(QStringLiteral("TxtClasementAutre"), 47);
    // At least about 20 average characters wide; the stretch factor gives it the rest of the row.
    annexeAutre_->setMinimumWidth(annexeAutre_->fontMetrics().averageCharWidth() * 20);
    h->addWidget(annexeAutre_, 1);
    return cadre;
}

QWidget* OngletTournoi::creerCadrePrix() {
    QGroupBox* cadre = CreerCadre(QStringLiteral("FraPrix"), QStringLiteral("Tarifs"));
    auto* h = new QHBoxLayout(cadre);
    prix_ = new QComboBox;
    prix_->setObjectName(QStringLiteral("CboPrix"));
    prix_->setEditable(true);
    prix_->setInsertPolicy(QComboBox::NoInsert);
    prix_->setCompleter(nullptr);
    // Digits only, pasted text included.
    prix_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), prix_));
    // The filter handles Enter and rejects non-digit keys through toucheTarif, and reports focus
    // changes.
    prix_->installEventFilter(this);
    // A chosen amount is selected, so that typing the new amount replaces it.
    connect(prix_, &QComboBox::activated, this, [this] { prix_->lineEdit()->selectAll(); });
    prix_->setMinimumWidth(120);
    h->addWidget(prix_);
    h->addStretch(1);
    return cadre;
}

void OngletTournoi::chargerCatalogue(std::vector<CircuitCatalogue> catalogue) {
    catalogue_ = std::move(catalogue);
    // A new catalogue is always shown first in numeric order.
    ordonnerCatalogue(OrdreCatalogue::Numerique);
}

void OngletTournoi::ordonnerCatalogue(OrdreCatalogue ordre) {
    circuits_->clear();
    // RangeesCatalogue gives indices into catalogue_ in the chosen order. Each entry shows Nom and
    // carries Num as item data, which circuitChoisi reads back.
    for (int i : RangeesCatalogue(catalogue_, ordre)) {
        const CircuitCatalogue& c = catalogue_[static_cast<size_t>(i)];
        circuits_->addItem(c.Nom, c.Num);
    }
    // Leaves no entry current, so the edit box is blank after every reorder.
    circuits_->setCurrentIndex(-1);
}

void OngletTournoi::circuitChoisi(int index) {
    // sortieCircuits_ is true only for the event-loop turn after focus leaves the combo. An
    // activation in that window is dropped, so leaving the combo adds nothing.
    if (sortieCircuits_ || index < 0) {
        return;
    }
    const QString nom = circuits_->itemText(index);
    if (nom.isEmpty()) {
        return;
    }
    // A catalogue number of 7 gives the key "C7"; lire strips the "C" to get 7 back.
    const QString cle = u'C' + QString::number(circuits_->itemData(index).toInt());
    // Cleared so that a following Enter does not add the same name again as a typed circuit.
    circuits_->setCurrentIndex(-1);
    // Only catalogue circuits are compared, by key. A duplicate brings a warning and adds nothing.
    for (int i = 0; i < lvwCircuit_->topLevelItemCount(); ++i) {
        if (cleLigne(lvwCircuit_->topLevelItem(i)) == cle) {
            invites_.informer(QString(), QStringLiteral("Circuit déjà sélectionné"), Icone::Exclamation);
            return;
        }
    }
    ajouterLigneCircuit(cle, nom);
}

void OngletTournoi::ajouterCircuitSaisi() {
    // Typed names get an empty key, so they are never checked against existing rows; blank or
    // all-space input is discarded.
    const QString nom = circuits_->currentText().trimmed();
    circuits_->setCurrentIndex(-1);
    circuits_->clearEditText();
    if (!nom.isEmpty()) {
        ajouterLigneCircuit(QString(), nom);
    }
}

void OngletTournoi::ajouterLigneCircuit(const QString& cle, const QString& nom) {
    auto* ligne = new QTreeWidgetItem(lvwCircuit_);
    // The order number is the counter plus one, so the third row added shows "3". The counter only
    // grows in this file.
    ligne->setText(kColonneOrdre, QString::number(compteurCircuits_ + 1));
    ligne->setText(kColonneCircuit, nom);
    ligne->setData(kColonneOrdre, Qt::UserRole, cle);
    ++compteurCircuits_;
    // The margin depends on the new count, so the widths are redone after each row.
    ajusterColonnes();
}

void OngletTournoi::ajusterColonnes() {
    // The order column fits the "Ordre" header plus 24 pixels.
    const int ordre = lvwCircuit_->header()->fontMetrics().horizontalAdvance(QStringLiteral("Ordre")) + 24;
    const int marge = compteurCircuits_ > 4 ? kMargeCircuitDefilement : kMargeCircuit;
    lvwCircuit_->setColumnWidth(kColonneOrdre, ordre);
    // The circuit column takes what is left, at least 60 pixels. For example, a 300-pixel list
    // with a 60-pixel order column and 3 circuits gives 300 - 60 - 43 = 197; with 5 circuits it
    // gives 180.
    lvwCircuit_->setColumnWidth(kColonneCircuit, std::max(60, lvwCircuit_->width() - ordre - marge));
}

bool OngletTournoi::eventFilter(QObject* objet, QEvent* evenement) {
    const QEvent::Type type = evenement->type();
    if (objet == lvwCircuit_ && type == QEvent::Resize) {
        // minJoueurs_ has the range radio button as parent, so this branch handles that button.
        ajusterColonnes();
    } else if (objet == minJoueurs_->parent() && (type == QEvent::Resize || type == QEvent::Show)) {
        // Over the blank of "entre            et".
        auto* entre = static_cast<QWidget*>(objet);
        const QStyle* s = entre->style();
        // debut is where the caption text starts: the width of the radio indicator plus the gap
        // before the label.
        const int debut = s->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, entre) +
                          s->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, entre);
        const QFontMetrics fm = entre->fontMetrics();
        const int x0 = debut + fm.horizontalAdvance(QStringLiteral("entre "));
        const int x1 = debut + fm.horizontalAdvance(kTexteEntre.left(kTexteEntre.size() - 3));
        // The box covers the blank from just after "entre " to just before " et", at least 20
        // pixels wide and as tall as the button.
        minJoueurs_->setGeometry(x0, 0, std::max(x1 - x0, 20), entre->height());
    } else if (objet == circuits_ && type == QEvent::Wheel) {
        // The wheel would add each circuit it passes over.
        return true;
    } else if (objet == circuits_ || objet == prix_) {
        // Focus events are only observed; the result of the key handlers decides whether a key
        // press is consumed.
        if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
            focusCombo(objet, evenement);
        } else if (type == QEvent::KeyPress) {
            auto* touche = static_cast<QKeyEvent*>(evenement);
            return objet == circuits_ ? toucheCircuits(touche) : toucheTarif(touche);
        }
    }
    return QWidget::eventFilter(objet, evenement);
}

void OngletTournoi::focusCombo(QObject* combo, QEvent* evenement) {
    // Opening the drop-down list takes the focus for a moment: nothing changes then.
    if (static_cast<QFocusEvent*>(evenement)->reason() == Qt::PopupFocusReason) {
        return;
    }
    const bool entree = evenement->type() == QEvent::FocusIn;
    if (combo == circuits_ && !entree) {
        sortieCircuits_ = true;
        // The zero-delay timer clears the flag once the events already queued for this focus loss
        // have been processed.
        QTimer::singleShot(0, this, [this] { sortieCircuits_ = false; });
    }
    // Sent for both combos: true when focus enters, false when it leaves.
    emit saisieCombo(entree);
}

bool OngletTournoi::toucheCircuits(QKeyEvent* touche) {
    const int cle = touche->key();
    if (cle == Qt::Key_Return || cle == Qt::Key_Enter) {
        // Consumed, so the combo never handles Enter itself.
        ajouterCircuitSaisi();
        return true;
    }
    // The arrows and page keys open the list rather than add each circuit they pass over.
    const bool defile =
        cle == Qt::Key_Down || cle == Qt::Key_Up || cle == Qt::Key_PageDown || cle == Qt::Key_PageUp;
    // With Alt held, the keys go on to the combo's own handling; keys that are not handled here
    // are left to it.
    if (defile && !(touche->modifiers() & Qt::AltModifier)) {
        circuits_->showPopup();
        return true;
    }
    return false;
}

bool OngletTournoi::toucheTarif(QKeyEvent* touche) {
    // Remembers the last amount that was the current entry, so Enter can replace it after the user
    // edits the text.
    if (prix_->currentIndex() >= 0) {
        indexTarif_ = prix_->currentIndex();
    }
    const int cle = touche->key();
    if (cle == Qt::Key_Backspace) {
        // Backspace goes to the combo before the printable-key check below.
        return false;
    }
    if (cle == Qt::Key_Return || cle == Qt::Key_Enter) {
        const QString texte = prix_->currentText().trimmed();
        // An empty amount is no fee.
        if (!texte.isEmpty()) {
            // Enter with no remembered entry appends the amount. Otherwise it replaces that entry:
            // after choosing "15" at index 0 and typing "20", Enter makes entry 0 read "20".
            if (indexTarif_ == -1) {
                prix_->addItem(texte);
            } else {
                prix_->setItemText(indexTarif_, texte);
            }
        }
        // Even an empty Enter resets the memory and blanks the box, so the next amount starts
        // fresh.
        indexTarif_ = -1;
        prix_->setCurrentIndex(-1);
        prix_->clearEditText();
        return true;
    }
    const QString texte = touche->text();
    // Printable keys other than digits are swallowed; digits, and keys that type nothing, such as
    // arrows or Delete, go on to the combo.
    if (!texte.isEmpty() && texte.at(0).isPrint() && !(texte.at(0) >= u'0' && texte.at(0) <= u'9')) {
        return true;
    }
    return false;
}

QWidget* OngletTournoi::controleGenre() const {
    // Gives the "Autre" text box when that kind is checked, and otherwise the first kind option.
    return genre_->checkedId() == static_cast<int>(GenreTournoi::Autre) ? static_cast<QWidget*>(typeAutre_)
                                                                        : genre_->button(0);
}

void OngletTournoi::lire(ChoixTournoi* choix) const {
    choix->Nom = nom_->text();
    choix->Genre = static_cast<GenreTournoi>(genre_->checkedId());
    choix->TypeAutre = typeAutre_->text();
    choix->ChampionnatTypeB = typeChampionnat_->checkedId() == 1;
    choix->Annee = annee_->text();
    choix->TailleEcurie = static_cast<TailleEcurieChoix>(coequipier_->checkedId());
    choix->TailleEcurieAutre = coequipierAutre_->text();
    choix->PasCoequipierMemeTable = chkCoequipier_[0]->isChecked();
    choix->CoequipierMemeTable = chkCoequipier_[1]->isChecked();
    choix->JoueursParTable = joueursTable_->checkedId();
    choix->MinJoueurs = minJoueurs_->text();
    choix->MaxJoueurs = maxJoueurs_->text();
    choix->Pactole = chkPactole_->isChecked();
    choix->PactoleTexte = pactole_->text();
    choix->ClassementFeminin = annexe_[0]->isChecked();
    choix->ClassementJeune = annexe_[1]->isChecked();
    choix->ClassementAutre = annexe_[2]->isChecked();
    choix->ClassementAutreNom = annexeAutre_->text();

    choix->Circuits.clear();
    // Rows are read in their current display order. A typed name has an empty key and is stored
    // with number 0.
    for (int i = 0; i < lvwCircuit_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* ligne = lvwCircuit_->topLevelItem(i);
        const QString cle = cleLigne(ligne);
        choix->Circuits.push_back({ligne->text(kColonneCircuit), cle.isEmpty() ? 0 : cle.mid(1).toInt()});
    }
    choix->Tarifs.clear();
    // Only entries confirmed with Enter are kept; text still being typed in the box is not
    // included.
    for (int i = 0; i < prix_->count(); ++i) {
        choix->Tarifs.append(prix_->itemText(i));
    }
}

void OngletTournoi::afficher(const ChoixTournoi& choix) {
    nom_->setText(choix.Nom);
    ChoisirOption(genre_, static_cast<int>(choix.Genre));
    // Keeps the kind-change check in step with what is loaded, so only a real change emits
    // genreChoisi.
    genreAffiche_ = static_cast<int>(choix.Genre);
    typeAutre_->setText(choix.TypeAutre);
    ChoisirOption(typeChampionnat_, choix.ChampionnatTypeB ? 1 : 0);
    annee_->setText(choix.Annee);
    ChoisirOption(coequipier_, static_cast<int>(choix.TailleEcurie));
    coequipierAutre_->setText(choix.TailleEcurieAutre);
    chkCoequipier_[0]->setChecked(choix.PasCoequipierMemeTable);
    chkCoequipier_[1]->setChecked(choix.CoequipierMemeTable);
    ChoisirOption(joueursTable_, choix.JoueursParTable);
    minJoueurs_->setText(choix.MinJoueurs);
    maxJoueurs_->setText(choix.MaxJoueurs);
    chkPactole_->setChecked(choix.Pactole);
    pactole_->setText(choix.PactoleTexte);
    annexe_[0]->setChecked(choix.ClassementFeminin);
    annexe_[1]->setChecked(choix.ClassementJeune);
    annexe_[2]->setChecked(choix.ClassementAutre);
    annexeAutre_->setText(choix.ClassementAutreNom);
}

}  // namespace bolidor
