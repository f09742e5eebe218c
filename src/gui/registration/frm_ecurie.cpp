/*
 * Fills the two lists of the team registration window from a single load. MiseAJour reads the
 * pilots without a team and the incomplete teams through ChargerVerifEcurie. It rebuilds each list
 * from scratch, tags every row with a key in column 0, applies ReappliquerTri, and writes the row
 * count into the label above the list. The team list has one Pilote column per member slot given
 * by colonnesMembres. ligneEcurie builds each team row and highlights teams with too many pilots.
 */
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
#include "gui/registration/listes.h"

namespace bolidor {

namespace {

// Minimum column width shared by both lists: 1560 / 15 = 104 pixels.
constexpr int kLargeur = 1560 / 15;

// A team of the right list; one with more pilots than the team size stands out in red, its count
// saying how many are too many.
QTreeWidgetItem* ligneEcurie(const EcurieIncomplete& e, int colonnesMembres) {
    // manquants is negative for a team in surplus, so -2 shows as "2 de trop". Otherwise the plain
    // count is shown, e.g. "1".
    QStringList cellules{e.Nom, e.enSurnombre() ? QStringLiteral("%1 de trop").arg(-e.manquants)
                                                : QString::number(e.manquants)};
    for (int i = 0; i < colonnesMembres; ++i) {
        // A team with fewer members than columns gets empty cells; members beyond colonnesMembres
        // are not shown.
        cellules.append(i < e.membres.size() ? e.membres.at(i) : QString());
    }
    auto* l = new QTreeWidgetItem(cellules);
    // The prefix E, against P in the pilot list, keeps the two kinds of keys apart.
    l->setData(0, Qt::UserRole, QStringLiteral("E%1").arg(e.IDEcurie));
    if (e.enSurnombre()) {
        QFont gras = l->font(0);
        gras.setBold(true);
        // Every cell gets the colour, bold font and tooltip, so the warning shows whichever column
        // is hovered.
        for (int c = 0; c < cellules.size(); ++c) {
            l->setForeground(c, QColor(Qt::red));
            l->setFont(c, gras);
            l->setToolTip(c, QStringLiteral("Ecurie en surnombre : %1 pilotes inscrits, %2 de trop.")
                                 .arg(e.membres.size())
                                 .arg(-e.manquants));
        }
    }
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
    LblNbPilote_ = CreerCompte(this, QStringLiteral("LblNbPilote"));
    LblNbEcurie_ = CreerCompte(this, QStringLiteral("LblNbEcurie"));
    LvwSansEcurie_ = CreerListe(this, QStringLiteral("LvwSansEcurie"));
    LvwEcurie_ = CreerListe(this, QStringLiteral("LvwEcurie"));

    auto* principal = new QHBoxLayout(this);
    principal->addLayout(ColonneAvecCompte(lblPilote, LblNbPilote_, LvwSansEcurie_), 2);
    principal->addLayout(ColonneAvecCompte(lblEcurie, LblNbEcurie_, LvwEcurie_), 3);
    // The lists are filled at construction; MiseAJour can be called again to reload them.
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
    // Set first because setHeaderLabels only grows the column count; a reload with fewer member
    // slots would otherwise keep the old extra columns.
    LvwEcurie_->setColumnCount(static_cast<int>(colonnes.size()));
    LvwEcurie_->setHeaderLabels(colonnes);
    for (int i = 0; i < colonnes.size(); ++i) {
        // A column is never narrower than kLargeur, but widens to fit a longer heading such as "Nb
        // de Pilote Manquant".
        LvwEcurie_->setColumnWidth(i, std::max(kLargeur, LvwEcurie_->header()->sectionSizeHint(i)));
    }
    lignes.clear();
    for (const EcurieIncomplete& e : d.incompletes) {
        lignes.append(ligneEcurie(e, d.colonnesMembres));
    }
    LvwEcurie_->addTopLevelItems(lignes);
    ReappliquerTri(LvwEcurie_);
    LblNbEcurie_->setText(QString::number(d.incompletes.size()));
}

}  // namespace bolidor
