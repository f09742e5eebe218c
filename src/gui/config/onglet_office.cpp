/*
 * Builds the tab that shows the database, template and document folders and the Word version
 * stored in the settings file. The constructor lays out three read-only path boxes, each with a
 * browse button that hands its index to parcourir, plus one radio group for the version. charger
 * fills these controls from the settings file. It must run after construction, since the controls
 * start empty. Clicking a version writes it at once through choisirWord.
 */
#include "gui/config/onglet_office.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/platform/ini_file.h"
#include "core/shell/chemins.h"
#include "core/shell/contexte.h"
#include "gui/config/controles_config.h"

namespace bolidor {

namespace {

// Object names of the three path boxes. The order is database, templates, documents, and it
// matches both the indices of chemins_ and the indices given to the browse buttons.
const char* const kZones[] = {"TxtBase", "TxtMaquette", "TxtDocument"};

}  // namespace

OngletOffice::OngletOffice(Contexte& contexte, QWidget* parent) : QWidget(parent), contexte_(contexte) {
    // The paths are only changed through the browse buttons, which write them; a box that could be
    // typed in would suggest a change that is never kept.
    auto zoneChemin = [this](int i) {
        chemins_[i] = CreerZone(QString::fromUtf8(kZones[i]));
        chemins_[i]->setReadOnly(true);
        // Wide enough for about 50 average characters, so most of a folder path shows without
        // scrolling.
        chemins_[i]->setMinimumWidth(chemins_[i]->fontMetrics().averageCharWidth() * 50);
        return chemins_[i];
    };
    auto bouton = [this](int i) {
        auto* b = new QPushButton(QStringLiteral("Parcourir ..."));
        b->setObjectName(NomIndice(QStringLiteral("CmdParcourir"), i));
        // Each button captures its own index, so one handler serves all three rows.
        connect(b, &QPushButton::clicked, this, [this, i] { parcourir(i); });
        return b;
    };

    QGroupBox* cadreBase = CreerCadre(QStringLiteral("FraBase"), QStringLiteral("Base de donnée"));
    auto* gBase = new QGridLayout(cadreBase);
    gBase->addWidget(CreerEtiquette(QStringLiteral("LblBase"), QStringLiteral("Chemin de la base : ")), 0, 0);
    gBase->addWidget(zoneChemin(0), 0, 1);
    gBase->addWidget(bouton(0), 0, 2);
    gBase->setColumnStretch(1, 1);

    QGroupBox* cadreWord = CreerCadre(QStringLiteral("FraWord"), QStringLiteral("Document Word"));
    auto* gWord = new QGridLayout(cadreWord);
    word_ = new QButtonGroup(this);
    auto* versions = new QHBoxLayout;
    const char* textes[] = {"Word97", "Word2000", "Word XP"};
    for (int i = 0; i < 3; ++i) {
        versions->addWidget(AjouterOption(word_, QStringLiteral("OptWord"), i, QString::fromUtf8(textes[i])));
    }
    versions->addStretch(1);
    // The clicked button id is the index from 0 to 2 that choisirWord turns into the stored code
    // through CodeWord.
    connect(word_, &QButtonGroup::idClicked, this, &OngletOffice::choisirWord);
    gWord->addLayout(versions, 0, 0, 1, 3);
    gWord->addWidget(
        CreerEtiquette(QStringLiteral("LblMaquette"), QStringLiteral("Dossier des maquettes : ")), 1, 0);
    gWord->addWidget(zoneChemin(1), 1, 1);
    gWord->addWidget(bouton(1), 1, 2);
    gWord->addWidget(
        CreerEtiquette(QStringLiteral("LblDocument"), QStringLiteral("Dossier des documents : ")), 2, 0);
    gWord->addWidget(zoneChemin(2), 2, 1);
    gWord->addWidget(bouton(2), 2, 2);
    gWord->setColumnStretch(1, 1);

    auto* v = new QVBoxLayout(this);
    v->addWidget(cadreBase);
    v->addWidget(cadreWord);
    v->addStretch(1);
}

void OngletOffice::charger() {
    const IniFile ini(contexte_.CheminIni);
    for (int i = 0; i < 3; ++i) {
        // Each box reads the key that ChoixDuBouton gives for the same index, so the order of
        // kZones must match it.
        chemins_[i]->setText(ini.lire(kSectionChemin, ChoixDuBouton(i).cle));
        // Puts the cursor back at the start, so a long path shows its beginning rather than its
        // end.
        chemins_[i]->setCursorPosition(0);
    }
    const int index = IndexWord(contexte_.VersionWord);
    // A version that IndexWord cannot place (a negative index) leaves every option unchecked and
    // writes nothing. setChecked emits no idClicked, so choisirWord is called directly to write
    // the version back.
    if (index >= 0) {
        word_->button(index)->setChecked(true);
        choisirWord(index);
    }
}

void OngletOffice::choisirWord(int index) {
    // Read at the next start: the version in use does not change now.
    IniFile(contexte_.CheminIni).ecrire(kSectionOption, QStringLiteral("Word"), CodeWord(index));
}

void OngletOffice::parcourir(int index) {
    QString dossier;
    // The box changes only when Parcourir returns true; otherwise it keeps its text.
    if (Parcourir(*contexte_.invites, IniFile(contexte_.CheminIni), index, chemins_[index]->text(),
                  &dossier)) {
        chemins_[index]->setText(dossier);
        chemins_[index]->setCursorPosition(0);
    }
}

}  // namespace bolidor
