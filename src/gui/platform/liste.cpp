#include "gui/platform/liste.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace bolidor {

namespace {

constexpr const char* kColonne = "bolidorColonneTri";
constexpr const char* kOrdre = "bolidorOrdreTri";

void trier(QTreeWidget* liste, int colonne, Qt::SortOrder ordre) {
    liste->setProperty(kColonne, colonne);
    liste->setProperty(kOrdre, static_cast<int>(ordre));
    liste->sortItems(colonne, ordre);
    liste->header()->setSortIndicatorShown(true);
    liste->header()->setSortIndicator(colonne, ordre);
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
