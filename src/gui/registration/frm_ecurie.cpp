#include "gui/registration/frm_ecurie.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/registration/verif_ecurie.h"
#include "core/shell/contexte.h"
#include "gui/platform/liste.h"

namespace bolidor {

namespace {

constexpr int kLargeur = 1560 / 15;

QTreeWidget* Liste(QWidget* parent, const QString& nom) {
    auto* l = new QTreeWidget(parent);
    l->setObjectName(nom);
    l->setRootIsDecorated(false);
    l->setUniformRowHeights(true);
    l->setAllColumnsShowFocus(true);
    ActiverTriColonnes(l);
    return l;
}

QLabel* Compte(QWidget* parent, const QString& nom) {
    auto* l = new QLabel(parent);
    l->setObjectName(nom);
    l->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    return l;
}

}  // namespace

FrmEcurie::FrmEcurie(Contexte& contexte, QWidget* parent) : QWidget(parent), contexte_(contexte) {
    setObjectName(QStringLiteral("FrmEcurie"));
    setWindowTitle(QStringLiteral("Inscription à une écurie"));
    auto* lblPilote = new QLabel(QStringLiteral("Pilotes sans écurie : "), this);
    lblPilote->setObjectName(QStringLiteral("LblPilote"));
    auto* lblEcurie = new QLabel(QStringLiteral("Ecuries incomplètes : "), this);
    lblEcurie->setObjectName(QStringLiteral("LblEcurie"));
    LblNbPilote_ = Compte(this, QStringLiteral("LblNbPilote"));
    LblNbEcurie_ = Compte(this, QStringLiteral("LblNbEcurie"));
    LvwSansEcurie_ = Liste(this, QStringLiteral("LvwSansEcurie"));
    LvwEcurie_ = Liste(this, QStringLiteral("LvwEcurie"));

    auto* gauche = new QVBoxLayout;
    auto* titreGauche = new QHBoxLayout;
    titreGauche->addWidget(lblPilote);
    titreGauche->addWidget(LblNbPilote_);
    titreGauche->addStretch();
    gauche->addLayout(titreGauche);
    gauche->addWidget(LvwSansEcurie_);
    auto* droite = new QVBoxLayout;
    auto* titreDroite = new QHBoxLayout;
    titreDroite->addWidget(lblEcurie);
    titreDroite->addWidget(LblNbEcurie_);
    titreDroite->addStretch();
    droite->addLayout(titreDroite);
    droite->addWidget(LvwEcurie_);
    auto* principal = new QHBoxLayout(this);
    principal->addLayout(gauche, 2);
    principal->addLayout(droite, 3);
    MiseAJour();
}

void FrmEcurie::MiseAJour() {
    const DonneesVerifEcurie d =
        ChargerVerifEcurie(contexte_.base, contexte_.IDTournoiCourant, contexte_.TournoiCourant.Coequipier);

    LvwSansEcurie_->clear();
    LvwSansEcurie_->setHeaderLabels(
        {QStringLiteral("Pseudo"), QStringLiteral("Nom"), QStringLiteral("Prénom")});
    for (int i = 0; i < 3; ++i) {
        LvwSansEcurie_->setColumnWidth(i, kLargeur);
    }
    QList<QTreeWidgetItem*> lignes;
    for (const PiloteSansEcurie& p : d.sansEcurie) {
        auto* l = new QTreeWidgetItem({p.Pseudo, p.Nom, p.Prenom});
        l->setData(0, Qt::UserRole, QStringLiteral("P%1").arg(p.IDPseudo));
        lignes.append(l);
    }
    LvwSansEcurie_->addTopLevelItems(lignes);
    ReappliquerTri(LvwSansEcurie_);
    LblNbPilote_->setText(QString::number(d.sansEcurie.size()));

    LvwEcurie_->clear();
    QStringList colonnes{QStringLiteral("Nom"), QStringLiteral("Nb de Pilote Manquant")};
    for (int i = 1; i <= d.colonnesMembres; ++i) {
        colonnes.append(QStringLiteral("Pilote%1").arg(i));
    }
    LvwEcurie_->setColumnCount(static_cast<int>(colonnes.size()));
    LvwEcurie_->setHeaderLabels(colonnes);
    for (int i = 0; i < colonnes.size(); ++i) {
        LvwEcurie_->setColumnWidth(i, std::max(kLargeur, LvwEcurie_->header()->sectionSizeHint(i)));
    }
    lignes.clear();
    for (const EcurieIncomplete& e : d.incompletes) {
        QStringList cellules{e.Nom, QString::number(e.manquants)};
        for (int i = 0; i < d.colonnesMembres; ++i) {
            cellules.append(i < e.membres.size() ? e.membres.at(i) : QString());
        }
        auto* l = new QTreeWidgetItem(cellules);
        l->setData(0, Qt::UserRole, QStringLiteral("E%1").arg(e.IDEcurie));
        lignes.append(l);
    }
    LvwEcurie_->addTopLevelItems(lignes);
    ReappliquerTri(LvwEcurie_);
    LblNbEcurie_->setText(QString::number(d.incompletes.size()));
}

}  // namespace bolidor
