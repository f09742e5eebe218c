/*
 * Trials tab of the tournament dialog: five framed groups of radio options with their text boxes,
 * laid out in a two-column grid. lire copies each group's checked id into a ChoixTournoi, cast to
 * the matching choice enum, along with each box's text. afficher does the reverse through
 * ChoisirOption. typeChange keeps the session count consistent with the trial type, and controle
 * gives the dialog the widget to focus when a saved choice is refused.
 */
#include "gui/config/onglet_essais.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "gui/config/controles_config.h"

namespace bolidor {

namespace {

// Width, in digits, of the step, prorata and bid boxes.
constexpr int kLargeurNombre = 4;

// An option followed on its line by a text box (and possibly a caption after it).
QHBoxLayout* ligneAvecZone(QWidget* option, QLineEdit* zone, QWidget* apres = nullptr) {
    auto* h = new QHBoxLayout;
    h->addWidget(option);
    h->addWidget(zone);
    if (apres != nullptr) {
        h->addWidget(apres);
    }
    // The trailing stretch keeps the option and its box packed on the left.
    h->addStretch(1);
    return h;
}

}  // namespace

OngletEssais::OngletEssais(QWidget* parent) : QWidget(parent) {
    QGroupBox* cadreType = CreerCadre(QStringLiteral("FraTypeEssais"), QStringLiteral("Type d'essais"));
    auto* vType = new QVBoxLayout(cadreType);
    type_ = new QButtonGroup(this);
    // Id 0 is timed and id 1 untimed; lire sets EssaisChronometres only for id 0.
    vType->addWidget(AjouterOption(type_, QStringLiteral("OptTypeEssais"), 0, QStringLiteral("Chronométré")));
    vType->addWidget(
        AjouterOption(type_, QStringLiteral("OptTypeEssais"), 1, QStringLiteral("Non Chronométré")));
    vType->addStretch(1);
    // Timed starts checked, which is why the session option "0" starts disabled below.
    type_->button(0)->setChecked(true);
    // idClicked fires only on clicks, not on setChecked, so afficher calls typeChange itself after
    // setting the options.
    connect(type_, &QButtonGroup::idClicked, this, &OngletEssais::typeChange);

    QGroupBox* cadreNb = CreerCadre(QStringLiteral("FraNbEssais"), QStringLiteral("Nb de séance d'essais"));
    auto* vNb = new QVBoxLayout(cadreNb);
    seances_ = new QButtonGroup(this);
    const QString nomNb = QStringLiteral("OptNbEssais");
    // Session ids 0 to 3 are cast to SeancesChoix, with 3 meaning the count typed in the Autre
    // box.
    vNb->addWidget(AjouterOption(seances_, nomNb, 0, QStringLiteral("0")));
    vNb->addWidget(AjouterOption(seances_, nomNb, 1, QStringLiteral("1")));
    vNb->addWidget(AjouterOption(seances_, nomNb, 2, QStringLiteral("2")));
    // One digit: the number of sessions is read back as one character.
    seancesAutre_ = CreerZone(QStringLiteral("TxtNbEssaisAutre"), 1, 2);
    // The validator accepts a single digit from 0 to 9; an empty box still passes as intermediate
    // input.
    seancesAutre_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]")), this));
    vNb->addLayout(
        ligneAvecZone(AjouterOption(seances_, nomNb, 3, QStringLiteral("Autre : ")), seancesAutre_));
    // Two sessions is the starting choice, and 0 stays disabled while the type is timed.
    seances_->button(2)->setChecked(true);
    seances_->button(0)->setEnabled(false);

    QGroupBox* cadrePoints =
        CreerCadre(QStringLiteral("FraPointEssais"), QStringLiteral("Points pour les essais"));
    auto* vPoints = new QVBoxLayout(cadrePoints);
    points_ = new QButtonGroup(this);
    const QString nomPoints = QStringLiteral("OptPointsEssais");
    vPoints->addWidget(AjouterOption(points_, nomPoints, 0, QStringLiteral("Aucun")));
    vPoints->addWidget(
        AjouterOption(points_, nomPoints, 1, QStringLiteral("Dégradé suivant le nb de pilotes")));
    // The step box has no length limit, only a fixed width; its text is stored as typed.
    pas_ = CreerZone(QStringLiteral("TxtPasPointEssais"), 0, kLargeurNombre);
    auto* lignePas = new QHBoxLayout;
    lignePas->addWidget(AjouterOption(points_, nomPoints, 2, QStringLiteral("Personnalisé : ")));
    lignePas->addWidget(CreerEtiquette(QStringLiteral("LblPtsEssaisPerso"), QStringLiteral("Pas ")));
    lignePas->addWidget(pas_);
    lignePas->addStretch(1);
    vPoints->addLayout(lignePas);
    bonus_ = CreerCase(QStringLiteral("ChkPointsEssais"), QStringLiteral("Bonus du cumul des essais"));
    vPoints->addWidget(bonus_);
    // No trial points by default.
    points_->button(0)->setChecked(true);

    QGroupBox* cadreChrono =
        CreerCadre(QStringLiteral("FraClassementEssai"), QStringLiteral("Essais chronométré"));
    auto* vChrono = new QVBoxLayout(cadreChrono);
    ordreChrono_ = new QButtonGroup(this);
    const QString nomChrono = QStringLiteral("OptClassementEssai");
    vChrono->addWidget(AjouterOption(ordreChrono_, nomChrono, 0, QStringLiteral("Nb de Coups puis temps")));
    vChrono->addWidget(AjouterOption(ordreChrono_, nomChrono, 1, QStringLiteral("Nb de Coups et secondes")));
    prorata_ = CreerZone(QStringLiteral("TxtProrata"), 0, kLargeurNombre);
    vChrono->addLayout(
        ligneAvecZone(AjouterOption(ordreChrono_, nomChrono, 2, QStringLiteral("Prorata : 1 Coups = ")),
                      prorata_, CreerEtiquette(QStringLiteral("LblProrata"), QStringLiteral("secondes"))));
    ordreChrono_->button(0)->setChecked(true);

    QGroupBox* cadreNonChrono =
        CreerCadre(QStringLiteral("FraEssaiNonChrono"), QStringLiteral("Essais non chronométré"));
    auto* vNonChrono = new QVBoxLayout(cadreNonChrono);
    ordreNonChrono_ = new QButtonGroup(this);
    const QString nomNonChrono = QStringLiteral("OptEssaiNonChrono");
    // Ids 0 to 3 follow this array's order; id 4 is the bid option added after the loop.
    const char* ordres[] = {"Aléatoire informatique", "Manuel", "Ordre du championnat",
                            "Ordre Inverse du championnat"};
    for (int i = 0; i < 4; ++i) {
        vNonChrono->addWidget(AjouterOption(ordreNonChrono_, nomNonChrono, i, QString::fromUtf8(ordres[i])));
    }
    enchere_ = CreerZone(QStringLiteral("TxtEnchere"), 0, kLargeurNombre);
    vNonChrono->addLayout(
        ligneAvecZone(AjouterOption(ordreNonChrono_, nomNonChrono, 4, QStringLiteral("Enchère")), enchere_,
                      CreerEtiquette(QStringLiteral("LblEnchere"), QStringLiteral("Pts par Course"))));
    vNonChrono->addStretch(1);

    // Left column: type, count and points; right column: timed order on row 0 and untimed order
    // spanning rows 1 and 2; the empty row 3 takes the spare height.
    auto* grille = new QGridLayout(this);
    grille->addWidget(cadreType, 0, 0);
    grille->addWidget(cadreNb, 1, 0);
    grille->addWidget(cadrePoints, 2, 0);
    grille->addWidget(cadreChrono, 0, 1);
    grille->addWidget(cadreNonChrono, 1, 1, 2, 1);
    grille->setRowStretch(3, 1);
}

void OngletEssais::typeChange() {
    // chrono holds only when id 0 is checked; with no type checked (-1), option 0 is enabled as
    // for untimed trials.
    const bool chrono = type_->checkedId() == 0;
    seances_->button(0)->setEnabled(!chrono);
    // Timed trials need at least one session: a "0" left over from untimed trials goes back to 2.
    if (chrono && seances_->checkedId() == 0) {
        seances_->button(2)->setChecked(true);
    }
}

QWidget* OngletEssais::controle(ChampConfig champ) const {
    if (champ == ChampConfig::OrdreEssais) {
        // A refused trial order focuses the first untimed-order option.
        return ordreNonChrono_->button(0);
    }
    // For the session count, the Autre box when option 3 is checked, otherwise the "2" option
    // whatever else is checked.
    return seances_->checkedId() == 3 ? static_cast<QWidget*>(seancesAutre_) : seances_->button(2);
}

void OngletEssais::lire(ChoixTournoi* choix) const {
    choix->EssaisChronometres = type_->checkedId() == 0;
    // checkedId is -1 when no option is checked, for example after afficher was given an id with
    // no button, and that -1 is cast as it is.
    choix->Seances = static_cast<SeancesChoix>(seances_->checkedId());
    choix->SeancesAutre = seancesAutre_->text();
    choix->PointsEssais = static_cast<PointsEssaisChoix>(points_->checkedId());
    choix->PasPointsEssais = pas_->text();
    choix->BonusCumulEssais = bonus_->isChecked();
    choix->OrdreChrono = static_cast<OrdreChronoChoix>(ordreChrono_->checkedId());
    choix->Prorata = prorata_->text();
    choix->OrdreNonChrono = static_cast<OrdreNonChronoChoix>(ordreNonChrono_->checkedId());
    choix->Enchere = enchere_->text();
}

void OngletEssais::afficher(const ChoixTournoi& choix) {
    // Each ChoisirOption unchecks its whole group when the choice's id has no option.
    ChoisirOption(type_, choix.EssaisChronometres ? 0 : 1);
    ChoisirOption(seances_, static_cast<int>(choix.Seances));
    // typeChange runs after both the type and the count are set, so a saved timed tournament with
    // 0 sessions is shown with 2 and with option 0 disabled.
    typeChange();
    seancesAutre_->setText(choix.SeancesAutre);
    ChoisirOption(points_, static_cast<int>(choix.PointsEssais));
    pas_->setText(choix.PasPointsEssais);
    bonus_->setChecked(choix.BonusCumulEssais);
    ChoisirOption(ordreChrono_, static_cast<int>(choix.OrdreChrono));
    prorata_->setText(choix.Prorata);
    ChoisirOption(ordreNonChrono_, static_cast<int>(choix.OrdreNonChrono));
    enchere_->setText(choix.Enchere);
}

}  // namespace bolidor
