/*
 * Small builders shared by the registration windows: a flat sortable list, its column widths, a
 * red count label, and a column that stacks a title, its count and a list. `CreerListe` sets the
 * headings before the widths, because the width floor reads each heading's size hint.
 */
#include "gui/registration/listes.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "gui/platform/liste.h"

namespace bolidor {

QTreeWidget* CreerListe(QWidget* parent, const QString& nom, const QStringList& colonnes,
                        const QList<int>& twips) {
    auto* l = new QTreeWidget(parent);
    l->setObjectName(nom);
    l->setRootIsDecorated(false);
    l->setUniformRowHeights(true);
    l->setAllColumnsShowFocus(true);
    if (!colonnes.isEmpty()) {
        l->setHeaderLabels(colonnes);
    }
    LargeursEnTwips(l, twips);
    ActiverTriColonnes(l);
    return l;
}

void LargeursEnTwips(QTreeWidget* liste, const QList<int>& twips) {
    for (int i = 0; i < twips.size(); ++i) {
        // Twips become pixels at 15 per pixel. For example, 1500 twips gives 100 pixels, but a
        // heading whose hint is 120 keeps 120.
        liste->setColumnWidth(i, std::max(twips.at(i) / 15, liste->header()->sectionSizeHint(i)));
    }
}

QLabel* CreerCompte(QWidget* parent, const QString& nom) {
    auto* l = new QLabel(parent);
    l->setObjectName(nom);
    l->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    return l;
}

QVBoxLayout* ColonneAvecCompte(QLabel* titre, QLabel* compte, QTreeWidget* liste) {
    auto* colonne = new QVBoxLayout;
    auto* ligneTitre = new QHBoxLayout;
    ligneTitre->addWidget(titre);
    ligneTitre->addWidget(compte);
    ligneTitre->addStretch();
    colonne->addLayout(ligneTitre);
    colonne->addWidget(liste);
    return colonne;
}

}  // namespace bolidor
