#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QTreeWidget;
class QVBoxLayout;
class QWidget;

namespace bolidor {

// A report-view list of the registration windows: whole rows selected, column sort; column widths in
// twips, never narrower than their heading.
QTreeWidget* CreerListe(QWidget* parent, const QString& nom, const QStringList& colonnes = {},
                        const QList<int>& twips = {});

// Column widths in twips, never narrower than their heading, so that every heading can be read.
void LargeursEnTwips(QTreeWidget* liste, const QList<int>& twips);

// The red count shown beside a list's title.
QLabel* CreerCompte(QWidget* parent, const QString& nom);

// A list under its title and count.
QVBoxLayout* ColonneAvecCompte(QLabel* titre, QLabel* compte, QTreeWidget* liste);

}  // namespace bolidor
