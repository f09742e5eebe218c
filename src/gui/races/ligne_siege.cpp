/*
 * Builds and runs one seat's line of the race sheet in a shared QGridLayout: each line puts its
 * labels and entry boxes in row index, in the columns set by Colonne, under a header row 0 made by
 * CreerEntetes. remplir copies a stored LigneTable into the widgets, and saisie reads them back as
 * a SaisieSiege. Edits made by the user emit modifiee. Edits to the seven wear boxes also
 * recompute the total. Choosing a cause of retirement clears and disables the finishing position.
 */
#include "gui/races/ligne_siege.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "core/platform/texte.h"

namespace bolidor {

namespace {

// Column order of the grid. kPactole, kPPStock and kPEStock have no header: 17 headers over 20
// columns.
enum Colonne {
    kOrdre,
    kPilote,
    kEcurie,
    kType,
    kPneus,
    kFrein,
    kConso,
    kCarro,
    kMoteur,
    kTdR,
    kStand,
    kTotal,
    kPactole,
    kClassement,
    kCasse,
    kTours,
    kPP,
    kPPStock,
    kPE,
    kPEStock
};

// Object names of the form name(index), for example Nom("TxtPneus", 3) gives "TxtPneus(3)"; the
// first three headers use the same form with index 0.
QString Nom(const char* controle, int index) {
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(controle)).arg(index);
}

QLabel* Etiquette(const QString& nom, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(nom);
    return l;
}

}  // namespace

// Makes the bold header labels of row 0 and returns them. Texts and tooltips are read as UTF-8 for
// the accented ones. Pilot, team and order columns (kEcurie and before) are left-aligned, the rest
// centred.
std::vector<QWidget*> CreerEntetes(QGridLayout* grille, QWidget* parent) {
    struct Entete {
        int colonne;
        const char* texte;
        const char* bulle;
        const char* nom;
    };
    const Entete entetes[] = {
        {kOrdre, "Grille", "", "LblOrdre(0)"},
        {kPilote, "Pilote", "", "LblPilote(0)"},
        {kEcurie, "Ecurie", "", "LblEcurie(0)"},
        {kType, "Type", "Type de Pneu", "LblType"},
        {kPneus, "Pn", "Pneu", "LblPneus"},
        {kFrein, "Fr", "Frein", "LblFrein"},
        {kConso, "Co", "Conso", "LblConso"},
        {kCarro, "Ca", "Carrosserie", "LblCarro"},
        {kMoteur, "Mo", "Moteur", "LblMoteur"},
        {kTdR, "TdR", "Tenue de route", "LblTdR"},
        {kStand, "St", "Stand", "LblStand"},
        {kTotal, "Total", "Total des points utlisés pour cette course", "LblTotal"},
        {kClassement, "Arr.", "Arrivée", "LblClassement"},
        {kCasse, "Abandon", "", "LblCasse"},
        {kTours, "Nb Tr", "Nombre de tour en tête", "LblTourEnTete"},
        {kPP, "PP", "Point Pilote", "LblPointPilote"},
        {kPE, "PE", "Point Ecurie", "LblPointEcurie"},
    };
    std::vector<QWidget*> widgets;
    for (const Entete& e : entetes) {
        QLabel* l = Etiquette(QString::fromLatin1(e.nom), parent);
        l->setText(QString::fromUtf8(e.texte));
        l->setToolTip(QString::fromUtf8(e.bulle));
        QFont gras = l->font();
        gras.setBold(true);
        l->setFont(gras);
        grille->addWidget(l, 0, e.colonne, e.colonne <= kEcurie ? Qt::AlignLeft : Qt::AlignHCenter);
        widgets.push_back(l);
    }
    return widgets;
}

// A digits-only box. A positive longueur caps its length; with 0, only the validator's four digits
// limit it. Boxes of one character are 28 pixels wide, all others 38.
QLineEdit* LigneSiege::caseNombre(const QString& nom, int longueur, QWidget* parent) {
    auto* c = new QLineEdit(parent);
    c->setObjectName(nom);
    if (longueur > 0) {
        c->setMaxLength(longueur);
    }
    // Digits only, typed or pasted.
    c->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), c));
    c->setAlignment(Qt::AlignCenter);
    c->setFixedWidth(longueur == 1 ? 28 : 38);
    // textEdited fires only on user typing, not on setText, so filling the line from remplir does
    // not mark the sheet as modified.
    connect(c, &QLineEdit::textEdited, this, &LigneSiege::modifiee);
    return c;
}

LigneSiege::LigneSiege(QGridLayout* grille, int index, QWidget* parent) : QObject(parent), index_(index) {
    LblOrdre = Etiquette(Nom("LblOrdre", index), parent);
    LblOrdre->setText(QString::number(index));
    LblOrdre->setAlignment(Qt::AlignCenter);
    LblPilote = Etiquette(Nom("LblPilote", index), parent);
    LblPilote->setMinimumWidth(140);
    LblEcurie = Etiquette(Nom("LblEcurie", index), parent);
    LblEcurie->setMinimumWidth(140);
    CboType = new QComboBox(parent);
    CboType->setObjectName(Nom("CboType", index));
    // Three tyre types and a blank item at the end.
    CboType->addItems({QStringLiteral("Tendre"), QStringLiteral("Dur"), QStringLiteral("Pluie"), QString()});
    TxtPneus = caseNombre(Nom("TxtPneus", index), 2, parent);
    TxtFrein = caseNombre(Nom("TxtFrein", index), 2, parent);
    TxtConso = caseNombre(Nom("TxtConso", index), 2, parent);
    TxtCarro = caseNombre(Nom("TxtCarro", index), 2, parent);
    TxtMoteur = caseNombre(Nom("TxtMoteur", index), 2, parent);
    TxtTdR = caseNombre(Nom("TxtTdR", index), 2, parent);
    TxtStand = caseNombre(Nom("TxtStand", index), 1, parent);
    // Three digits: the seven wear boxes can add up past 99.
    TxtTotal = caseNombre(Nom("TxtTotal", index), 3, parent);
    LbPactole = Etiquette(Nom("LbPactole", index), parent);
    TxtClassement = caseNombre(Nom("TxtClassement", index), 2, parent);
    CboCasse = new QComboBox(parent);
    CboCasse->setObjectName(Nom("CboCasse", index));
    // Seven causes of retirement and a blank item at the end.
    CboCasse->addItems({QStringLiteral("Pneu/Frein"), QStringLiteral("Sortie"), QStringLiteral("Carro"),
                        QStringLiteral("Moteur"), QStringLiteral("TdR"), QStringLiteral("Surplace"),
                        QStringLiteral("Abandon"), QString()});
    TxtTourEnTete = caseNombre(Nom("TxtTourEnTete", index), 2, parent);
    // Length 0: points used are capped only by the four-digit validator.
    TxtPointPilote = caseNombre(Nom("TxtPointPilote", index), 0, parent);
    LbPPStock = Etiquette(Nom("LbPPStock", index), parent);
    TxtPointEcurie = caseNombre(Nom("TxtPointEcurie", index), 0, parent);
    LbPEStock = Etiquette(Nom("LbPEStock", index), parent);

    const std::pair<QWidget*, int> places[] = {
        {LblOrdre, kOrdre},      {LblPilote, kPilote},         {LblEcurie, kEcurie},
        {CboType, kType},        {TxtPneus, kPneus},           {TxtFrein, kFrein},
        {TxtConso, kConso},      {TxtCarro, kCarro},           {TxtMoteur, kMoteur},
        {TxtTdR, kTdR},          {TxtStand, kStand},           {TxtTotal, kTotal},
        {LbPactole, kPactole},   {TxtClassement, kClassement}, {CboCasse, kCasse},
        {TxtTourEnTete, kTours}, {TxtPointPilote, kPP},        {LbPPStock, kPPStock},
        {TxtPointEcurie, kPE},   {LbPEStock, kPEStock}};
    for (const auto& [w, colonne] : places) {
        grille->addWidget(w, index, colonne);
    }

    // Connected after modifiee inside caseNombre, so a wear edit first marks the change, then
    // refreshes the total.
    for (QLineEdit* c : casesUsure()) {
        connect(c, &QLineEdit::textEdited, this, &LigneSiege::CalculTotal);
    }
    // currentIndexChanged fires for programmatic changes as well, keeping the finishing box in
    // step. activated fires only on a user choice, so only that marks the line modified.
    connect(CboCasse, &QComboBox::currentIndexChanged, this, &LigneSiege::RegleArrivee);
    connect(CboCasse, &QComboBox::activated, this, &LigneSiege::modifiee);
    connect(CboType, &QComboBox::activated, this, &LigneSiege::modifiee);
}

// The boxes summed into the total, TxtStand included.
std::vector<QLineEdit*> LigneSiege::casesUsure() const {
    return {TxtPneus, TxtFrein, TxtConso, TxtCarro, TxtMoteur, TxtTdR, TxtStand};
}

// The fourteen widgets the user can change. montrer uses them here, and the race window uses them
// to make a validated race read-only.
std::vector<QWidget*> LigneSiege::saisies() const {
    return {CboType,  TxtPneus, TxtFrein,      TxtConso, TxtCarro,      TxtMoteur,      TxtTdR,
            TxtStand, TxtTotal, TxtClassement, CboCasse, TxtTourEnTete, TxtPointPilote, TxtPointEcurie};
}

// Hides or shows the whole line: the six labels and every entry widget.
void LigneSiege::montrer(bool visible) {
    const std::vector<QWidget*> autres = {LblOrdre, LblPilote, LblEcurie, LbPactole, LbPPStock, LbPEStock};
    for (QWidget* w : autres) {
        w->setVisible(visible);
    }
    for (QWidget* w : saisies()) {
        w->setVisible(visible);
    }
}

void LigneSiege::remplir(const LigneTable& l, bool avecPactole) {
    idPilote_ = l.idPilote;
    ordre_ = l.ordre;
    LblOrdre->setText(QString::number(l.ordre));
    // A seed above 0 is appended after the pseudo: seed 3 shows "pseudo 3".
    LblPilote->setText(l.teteDeSerie > 0 ? l.pseudo + u' ' + QString::number(l.teteDeSerie) : l.pseudo);
    LblEcurie->setText(l.ecurie);
    // A code missing from kCodesPneu gives index -1, which leaves the combo with nothing selected.
    CboType->setCurrentIndex(static_cast<int>(kCodesPneu.indexOf(l.typePneu.toUpper())));
    const std::pair<QLineEdit*, const QString*> cases[] = {{TxtPneus, &l.pneu},
                                                           {TxtFrein, &l.frein},
                                                           {TxtConso, &l.conso},
                                                           {TxtCarro, &l.carro},
                                                           {TxtMoteur, &l.moteur},
                                                           {TxtTdR, &l.tdr},
                                                           {TxtStand, &l.stand},
                                                           {TxtTotal, &l.total},
                                                           {TxtTourEnTete, &l.toursEnTete},
                                                           {TxtPointPilote, &l.ppUtilise},
                                                           {TxtPointEcurie, &l.peUtilise}};
    for (const auto& [c, texte] : cases) {
        c->setText(*texte);
    }
    // A finishing position of 0 or less is shown as an empty box.
    TxtClassement->setText(l.classement > 0 ? QString::number(l.classement) : QString());
    CboCasse->setCurrentIndex(static_cast<int>(kCodesAbandon.indexOf(l.abandon.toUpper())));
    // Called directly because setCurrentIndex to the index already shown emits no
    // currentIndexChanged. It runs after the finishing position is set, so a retirement still
    // clears that position.
    RegleArrivee();
    // Without avecPactole the prize label stays empty.
    LbPactole->setText(avecPactole ? QString::number(l.pactole) : QString());
    LbPPStock->setText(QString::number(l.pp));
    LbPEStock->setText(QString::number(l.pe));
}

SaisieSiege LigneSiege::saisie() const {
    SaisieSiege s;
    s.idPilote = idPilote_;
    s.ordre = ordre_;
    const int casse = CboCasse->currentIndex();
    // An index outside kCodesAbandon is sent as -1, and so is -1 when nothing is selected. Tyre
    // type follows the same rule.
    s.abandon = casse >= 0 && casse < kCodesAbandon.size() ? casse : -1;
    const int type = CboType->currentIndex();
    s.typePneu = type >= 0 && type < kCodesPneu.size() ? type : -1;
    s.pneu = TxtPneus->text();
    s.frein = TxtFrein->text();
    s.conso = TxtConso->text();
    s.carro = TxtCarro->text();
    s.moteur = TxtMoteur->text();
    s.tdr = TxtTdR->text();
    s.stand = TxtStand->text();
    s.total = TxtTotal->text();
    s.classement = TxtClassement->text();
    s.toursEnTete = TxtTourEnTete->text();
    s.ppUtilise = TxtPointPilote->text();
    s.peUtilise = TxtPointEcurie->text();
    return s;
}

// Recomputes the total from the wear boxes through ValeurNumerique. Wear values 5, 4, 3, 2, 6, 7
// and 1 give 28, written "28": the 'g' format with 15 digits writes whole sums without decimals or
// exponent. setText does not emit textEdited, so this does not call itself.
void LigneSiege::CalculTotal() {
    double somme = 0;
    for (QLineEdit* c : casesUsure()) {
        somme += ValeurNumerique(c->text());
    }
    TxtTotal->setText(QString::number(somme, 'g', 15));
}

// A cause inside kCodesAbandon means the driver did not finish: the position is emptied and
// locked. Any other index, such as -1, enables the box again.
void LigneSiege::RegleArrivee() {
    const int casse = CboCasse->currentIndex();
    const bool abandon = casse >= 0 && casse < kCodesAbandon.size();
    if (abandon) {
        TxtClassement->clear();
    }
    TxtClassement->setEnabled(!abandon);
}

}  // namespace bolidor
