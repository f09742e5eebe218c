/*
 * Builds the Points tab: a scoring-scale frame across the top, and below it a pilot frame and a
 * team frame side by side, both made by one builder. lire copies the state of the controls into a
 * ChoixTournoi, and afficher does the reverse. The checked ids of the radio groups are cast
 * straight to BaremeChoix and PointsChoix, so each button id must equal its enum value. The two
 * frames share championnat_: the pilot frame fills slots 0 to 4 and the team frame fills slots 5
 * to 9.
 */
#include "gui/config/onglet_points.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/config/controles_config.h"

namespace bolidor {

namespace {

// Every points box on this tab is created with this same CreerZone argument.
constexpr int kLargeurPoints = 4;

}  // namespace

OngletPoints::OngletPoints(QWidget* parent) : QWidget(parent) {
    auto* grille = new QGridLayout(this);
    grille->addWidget(creerCadreNotation(), 0, 0, 1, 2);
    grille->addWidget(creerCadrePoints(false), 1, 0);
    grille->addWidget(creerCadrePoints(true), 1, 1);
    grille->setRowStretch(2, 1);
}

QWidget* OngletPoints::creerCadreNotation() {
    QGroupBox* cadre = CreerCadre(QStringLiteral("FraNotation"), QStringLiteral("Système de Notation"));
    auto* v = new QVBoxLayout(cadre);
    bareme_ = new QButtonGroup(this);
    const QString nom = QStringLiteral("OptPoints");
    // The ids do not follow the screen order: the custom option is shown last but has id 2, and
    // the two eight-place scales have ids 3 and 4. lire casts the id, not the position, to
    // BaremeChoix.
    v->addWidget(AjouterOption(bareme_, nom, 0, QStringLiteral("10, 6, 4, 3, 2, 1")));
    v->addWidget(AjouterOption(bareme_, nom, 1, QStringLiteral("10, 6, 4, 3, 2, 1 * Nb Tables * 10")));
    v->addWidget(AjouterOption(bareme_, nom, 3, QStringLiteral("10, 8, 6, 5, 4, 3, 2, 1")));
    v->addWidget(AjouterOption(bareme_, nom, 4, QStringLiteral("10,8,6 5,4,3,2,1 * Nb Tables*10")));
    v->addWidget(AjouterOption(bareme_, nom, 2, QStringLiteral("Personnalisé :")));
    // Default scale: id 1, the six-place scale multiplied by the number of tables.
    bareme_->button(1)->setChecked(true);

    const char* etiquettes[] = {"1er : ",  "2ème : ", "3ème : ", "4ème : ", "5ème : ",  "6ème : ",
                                " 7ème: ", " 8ème: ", " 9ème: ", "10ème: ", "11ème : ", "12ème : "};
    auto* places = new QGridLayout;
    // The 24-pixel left margin indents the custom places under the options.
    places->setContentsMargins(24, 0, 0, 0);
    for (int i = 0; i < 12; ++i) {
        personnalises_[static_cast<size_t>(i)] =
            CreerZone(NomIndice(QStringLiteral("TxtPointsPersonalise"), i), 0, kLargeurPoints);
        // Two rows of six places, each place taking a label column and a box column. For example,
        // i = 7 ("8ème") gives row 1, label in column 2 and box in column 3.
        const int ligne = i / 6;
        const int colonne = (i % 6) * 2;
        places->addWidget(CreerEtiquette(NomIndice(QStringLiteral("LblPointsPersonalise"), i),
                                         QString::fromUtf8(etiquettes[i])),
                          ligne, colonne, Qt::AlignRight);
        places->addWidget(personnalises_[static_cast<size_t>(i)], ligne, colonne + 1);
    }
    // Columns 0 to 11 are in use, so stretching column 12 keeps them packed to the left.
    places->setColumnStretch(12, 1);
    v->addLayout(places);

    pole_ = CreerCase(QStringLiteral("ChkPointPole"), QStringLiteral("1pts pour la pôle"));
    toursEnTete_ =
        CreerCase(QStringLiteral("ChkTourTete"), QStringLiteral("1pts pour le + Nb de tours en tête"));
    auto* bonus = new QHBoxLayout;
    bonus->addWidget(pole_);
    bonus->addWidget(toursEnTete_);
    bonus->addStretch(1);
    v->addLayout(bonus);
    return cadre;
}

QWidget* OngletPoints::creerCadrePoints(bool ecurie) {
    // One builder serves both frames. ecurie picks the object names, the captions, the range in
    // championnat_ and the members that receive the group and the "Autre" box.
    QGroupBox* cadre = ecurie ? CreerCadre(QStringLiteral("FraEcurie"), QStringLiteral("Points Ecurie"))
                              : CreerCadre(QStringLiteral("FraPointPilote"), QStringLiteral("Points Pilote"));
    auto* g = new QGridLayout(cadre);
    auto* groupe = new QButtonGroup(this);
    const QString nom = ecurie ? QStringLiteral("OptPointEcurie") : QStringLiteral("OptPointPilote");
    g->addWidget(AjouterOption(groupe, nom, 0, QStringLiteral("0")), 0, 0);
    g->addWidget(AjouterOption(groupe, nom, 1, QStringLiteral("1")), 1, 0);
    g->addWidget(AjouterOption(groupe, nom, 2, QStringLiteral("Autre : ")), 2, 0);
    QLineEdit* autre =
        CreerZone(ecurie ? QStringLiteral("TxtPointEcurieAutre") : QStringLiteral("TxtPointPiloteAutre"), 0,
                  kLargeurPoints);
    g->addWidget(autre, 2, 1);
    g->addWidget(AjouterOption(groupe, nom, 3, QStringLiteral("Championnat :")), 3, 0);
    // Default is id 0 ("0").
    groupe->button(0)->setChecked(true);

    const char* etiquettesPilote[] = {"1er :", "2ème : ", "3ème : ", "Pole Position :", "+ de Tr en tête:"};
    const char* etiquettesEcurie[] = {"1er :", "2ème : ", "3ème : ", "Première ligne :", "+ de Tr en tête:"};
    // Pilot boxes fill championnat_[0..4] and team boxes fill [5..9]; the object names carry the
    // same indices.
    const int premier = ecurie ? 5 : 0;
    for (int i = 0; i < 5; ++i) {
        const int indice = premier + i;
        auto* zone = CreerZone(NomIndice(QStringLiteral("TxtPointChampionnat"), indice), 0, kLargeurPoints);
        championnat_[static_cast<size_t>(indice)] = zone;
        auto* etiquette = new QLabel(QString::fromUtf8(ecurie ? etiquettesEcurie[i] : etiquettesPilote[i]));
        etiquette->setBuddy(zone);
        g->addWidget(etiquette, 4 + i, 1, Qt::AlignRight);
        g->addWidget(zone, 4 + i, 2);
    }
    // Championship rows take rows 4 to 8. The team frame puts its extra checkbox in row 9, so the
    // stretch row is 9 for pilots and 10 for teams, which keeps the rows at the top.
    int ligne = 9;
    if (ecurie) {
        pePerso_ = CreerCase(QStringLiteral("ChkPEPerso"), QStringLiteral("Points personnel"));
        g->addWidget(pePerso_, ligne++, 0, 1, 3);
        pointEcurie_ = groupe;
        pointEcurieAutre_ = autre;
    } else {
        pointPilote_ = groupe;
        pointPiloteAutre_ = autre;
    }
    g->setColumnStretch(3, 1);
    g->setRowStretch(ligne, 1);
    return cadre;
}

void OngletPoints::lire(ChoixTournoi* choix) const {
    // Each checked id is cast straight to its enum, so the ids set in the builders decide the
    // stored value.
    choix->Bareme = static_cast<BaremeChoix>(bareme_->checkedId());
    for (size_t i = 0; i < personnalises_.size(); ++i) {
        choix->PointsPersonnalises[i] = personnalises_[i]->text();
    }
    choix->BonusPole = pole_->isChecked();
    choix->BonusToursEnTete = toursEnTete_->isChecked();
    choix->PointPilote = static_cast<PointsChoix>(pointPilote_->checkedId());
    choix->PointPiloteAutre = pointPiloteAutre_->text();
    choix->PointEcurie = static_cast<PointsChoix>(pointEcurie_->checkedId());
    choix->PointEcurieAutre = pointEcurieAutre_->text();
    // Pilot values come from slots 0 to 4 and team values from slots 5 to 9, at the same place
    // index.
    for (size_t i = 0; i < 5; ++i) {
        choix->PointPiloteChampionnat[i] = championnat_[i]->text();
        choix->PointEcurieChampionnat[i] = championnat_[i + 5]->text();
    }
    choix->PointsEcuriePersonnels = pePerso_->isChecked();
}

void OngletPoints::afficher(const ChoixTournoi& choix) {
    // Selects options by the enum value, the reverse of the cast in lire.
    ChoisirOption(bareme_, static_cast<int>(choix.Bareme));
    for (size_t i = 0; i < personnalises_.size(); ++i) {
        personnalises_[i]->setText(choix.PointsPersonnalises[i]);
    }
    pole_->setChecked(choix.BonusPole);
    toursEnTete_->setChecked(choix.BonusToursEnTete);
    ChoisirOption(pointPilote_, static_cast<int>(choix.PointPilote));
    pointPiloteAutre_->setText(choix.PointPiloteAutre);
    ChoisirOption(pointEcurie_, static_cast<int>(choix.PointEcurie));
    pointEcurieAutre_->setText(choix.PointEcurieAutre);
    for (size_t i = 0; i < 5; ++i) {
        championnat_[i]->setText(choix.PointPiloteChampionnat[i]);
        championnat_[i + 5]->setText(choix.PointEcurieChampionnat[i]);
    }
    pePerso_->setChecked(choix.PointsEcuriePersonnels);
}

}  // namespace bolidor
