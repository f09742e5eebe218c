#include "gui/platform/liste.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "core/platform/tri.h"

namespace bolidor {

namespace {

constexpr const char* kColonne = "bolidorColonneTri";
constexpr const char* kOrdre = "bolidorOrdreTri";

// The rows put in the order of the column's cells: French text, or values for a column of numbers.
void rangerLignes(QTreeWidget* liste, int colonne, Qt::SortOrder ordre) {
    QTreeWidgetItem* courant = liste->currentItem();
    const QList<QTreeWidgetItem*> choisis = liste->selectedItems();
    // All rows taken out at once: a thousand pilots are sorted without a thousand view updates.
    const QList<QTreeWidgetItem*> lignes = liste->invisibleRootItem()->takeChildren();
    QStringList cellules;
    cellules.reserve(lignes.size());
    for (const QTreeWidgetItem* l : lignes) {
        cellules.append(l->text(colonne));
    }
    QList<QTreeWidgetItem*> rangees;
    rangees.reserve(static_cast<qsizetype>(lignes.size()));
    for (const int i : OrdreDeTri(cellules, ordre == Qt::DescendingOrder)) {
        rangees.append(lignes.at(i));
    }
    liste->addTopLevelItems(rangees);
    if (courant != nullptr) {
        liste->setCurrentItem(courant, 0, QItemSelectionModel::NoUpdate);
    }
    for (QTreeWidgetItem* l : choisis) {
        l->setSelected(true);
    }
}

void trier(QTreeWidget* liste, int colonne, Qt::SortOrder ordre) {
    liste->setProperty(kColonne, colonne);
    liste->setProperty(kOrdre, static_cast<int>(ordre));
    const bool majAvant = liste->updatesEnabled();
    liste->setUpdatesEnabled(false);
    rangerLignes(liste, colonne, ordre);
    liste->setUpdatesEnabled(majAvant);
    QHeaderView* entete = liste->header();
    entete->setSortIndicatorShown(true);
    entete->setSortIndicator(colonne, ordre);
    // The arrow takes room in the heading: its caption stays whole.
    if (entete->sectionResizeMode(colonne) == QHeaderView::Interactive &&
        entete->sectionSize(colonne) < entete->sectionSizeHint(colonne)) {
        entete->resizeSection(colonne, entete->sectionSizeHint(colonne));
    }
}

}  // namespace

int ColonneTriee(const QTreeWidget* liste) {
    const QVariant c = liste->property(kColonne);
    return c.isValid() ? c.toInt() : -1;
}

void TrierColonne(QTreeWidget* liste, int colonne) {
    Qt::SortOrder ordre = Qt::AscendingOrder;
    if (ColonneTriee(liste) == colonne) {
        const auto actuel = static_cast<Qt::SortOrder>(liste->property(kOrdre).toInt());
        ordre = actuel == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
    trier(liste, colonne, ordre);
}

void ActiverTriColonnes(QTreeWidget* liste) {
    // The rows are ordered by TrierColonne, never by the view's own comparison of character codes.
    liste->setSortingEnabled(false);
    liste->header()->setSectionsClickable(true);
    QObject::connect(liste->header(), &QHeaderView::sectionClicked, liste,
                     [liste](int colonne) { TrierColonne(liste, colonne); });
}

void ReappliquerTri(QTreeWidget* liste) {
    const int colonne = ColonneTriee(liste);
    if (colonne >= 0) {
        trier(liste, colonne, static_cast<Qt::SortOrder>(liste->property(kOrdre).toInt()));
    }
}

}  // namespace bolidor
