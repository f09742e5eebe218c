#pragma once

#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;

namespace bolidor {

struct ResultatEssai;

// The cells of a trial result in the lists, after the first one (a rank or the pilot's number): pilot,
// total, time, moves, penalties, errors.
QStringList CellulesResultat(const QString& premiere, const ResultatEssai& r);

// A list item keyed "P" + the pilot's number; the columns other than the names (premiereColonneNom to
// derniereColonneNom) hold numbers and are aligned right.
QTreeWidgetItem* LignePilote(const QStringList& cellules, long long numero, int premiereColonneNom,
                             int derniereColonneNom);

// Columns at least as wide as what they hold (times such as 12'59''09 included), never narrower than
// they were set; the last column does not stretch, so that numbers stay beside their heading.
void AjusterColonnes(QTreeWidget* liste);

}  // namespace bolidor
