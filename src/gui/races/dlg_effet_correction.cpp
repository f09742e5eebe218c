#include "gui/races/dlg_effet_correction.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/platform/invites.h"
#include "core/races/feuille_course.h"
#include "core/shell/contexte.h"
#include "gui/platform/sablier.h"

namespace bolidor {

namespace {

QString TexteRaison(const RaisonCorrection& raison) {
    QStringList raisons;
    if (raison.courseSuivante) {
        raisons << QStringLiteral("Une course suivante a déjà des feuilles enregistrées.");
    }
    if (raison.imprimeDepuis) {
        raisons << QStringLiteral(
            "Le classement final a été imprimé depuis le dernier enregistrement de cette table.");
    }
    return raisons.join(u'\n');
}

QTreeWidgetItem* LigneChangement(const ChangementClassement& c) {
    auto* ligne =
        new QTreeWidgetItem(QStringList{c.ecurie ? QStringLiteral("Écuries") : QStringLiteral("Final"), c.nom,
                                        TextePlaces(c), TextePoints(c)});
    ligne->setTextAlignment(2, Qt::AlignCenter);
    ligne->setTextAlignment(3, Qt::AlignCenter);
    return ligne;
}

}  // namespace

DlgEffetCorrection::DlgEffetCorrection(const EffetCorrection& effet, int table, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("DlgEffetCorrection"));
    setWindowTitle(QStringLiteral("Correction de la table %1").arg(table));
    auto* colonne = new QVBoxLayout(this);
    LblRaison_ = new QLabel(
        TexteRaison(effet.raison) + QStringLiteral("\n\nCet enregistrement change les classements ainsi :"),
        this);
    LblRaison_->setObjectName(QStringLiteral("LblRaison"));
    LblRaison_->setWordWrap(true);
    LstChangements_ = new QTreeWidget(this);
    LstChangements_->setObjectName(QStringLiteral("LstChangements"));
    LstChangements_->setHeaderLabels({QStringLiteral("Classement"), QStringLiteral("Pilote ou écurie"),
                                      QStringLiteral("Place avant → après"),
                                      QStringLiteral("Points avant → après")});
    LstChangements_->setRootIsDecorated(false);
    LstChangements_->setSelectionMode(QAbstractItemView::NoSelection);
    LstChangements_->setFocusPolicy(Qt::NoFocus);
    for (const ChangementClassement& c : effet.changements) {
        LstChangements_->addTopLevelItem(LigneChangement(c));
    }
    LstChangements_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    LblQuestion_ = new QLabel(QStringLiteral("Enregistrer quand même la table %1 ?").arg(table), this);
    LblQuestion_->setObjectName(QStringLiteral("LblQuestion"));
    CmdOui_ = new QPushButton(QStringLiteral("&Oui"), this);
    CmdOui_->setObjectName(QStringLiteral("CmdOui"));
    CmdOui_->setAutoDefault(false);
    CmdNon_ = new QPushButton(QStringLiteral("&Non"), this);
    CmdNon_->setObjectName(QStringLiteral("CmdNon"));
    CmdNon_->setDefault(true);
    CmdNon_->setFocus();
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(CmdOui_);
    boutons->addWidget(CmdNon_);
    colonne->addWidget(LblRaison_);
    colonne->addWidget(LstChangements_, 1);
    colonne->addWidget(LblQuestion_);
    colonne->addLayout(boutons);
    resize(640, 360);
    connect(CmdOui_, &QPushButton::clicked, this, &QDialog::accept);
    connect(CmdNon_, &QPushButton::clicked, this, &QDialog::reject);
}

bool ConfirmerEffetCorrection(Contexte& contexte, const SaisieTable& saisie, QWidget* parent) {
    EffetCorrection effet;
    {
        const Sablier sablier(contexte);
        effet = ApercuCorrection(contexte, saisie);
    }
    if (!effet.raison.aDemander()) {
        return true;
    }
    if (!effet.calcule) {
        // A failed statement has been reported: the user still decides.
        return contexte.invites->demanderOuiNon(
            QStringLiteral("Correction de la table %1").arg(saisie.table),
            TexteRaison(effet.raison) +
                QStringLiteral("\n\nCe que cet enregistrement change dans les classements n'a pas pu être "
                               "calculé.\n\nEnregistrer quand même la table %1 ?")
                    .arg(saisie.table),
            Icone::Exclamation, true);
    }
    // Nothing any ranking shows moves: nothing to confirm.
    if (effet.changements.empty()) {
        return true;
    }
    DlgEffetCorrection dialogue(effet, saisie.table, parent);
    return dialogue.exec() == QDialog::Accepted;
}

}  // namespace bolidor
