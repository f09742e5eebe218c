/*
 * Helpers shared by the trial lists. CellulesResultat turns a result into the seven cells of a
 * row. LignePilote wraps those cells in an item keyed by the pilot's number, with the number
 * columns aligned right. AjusterColonnes fits each column to what it holds.
 */
#include "gui/trials/colonnes.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "core/trials/resultat_essai.h"

namespace bolidor {

QStringList CellulesResultat(const QString& premiere, const ResultatEssai& r) {
    return {premiere,
            r.Pseudo,
            TexteTotalEssai(r.Total),
            TexteTemps(r),
            QString::number(r.Coups),
            QString::number(r.Penalites),
            QString::number(r.Erreurs)};
}

QTreeWidgetItem* LignePilote(const QStringList& cellules, long long numero, int premiereColonneNom,
                             int derniereColonneNom) {
    auto* l = new QTreeWidgetItem(cellules);
    l->setData(0, Qt::UserRole, QStringLiteral("P%1").arg(numero));
    for (int i = 0; i < cellules.size(); ++i) {
        if (i < premiereColonneNom || i > derniereColonneNom) {
            l->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    return l;
}

void AjusterColonnes(QTreeWidget* liste) {
    liste->header()->setStretchLastSection(false);
    for (int i = 0; i < liste->columnCount(); ++i) {
        const int avant = liste->columnWidth(i);
        liste->resizeColumnToContents(i);
        // resizeColumnToContents can shrink a column below the width it was created with, so the
        // earlier width is put back in that case.
        if (liste->columnWidth(i) < avant) {
            liste->setColumnWidth(i, avant);
        }
    }
}

}  // namespace bolidor
