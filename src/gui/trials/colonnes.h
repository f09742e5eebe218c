#pragma once

class QTreeWidget;

namespace bolidor {

// Columns at least as wide as what they hold (times such as 12'59''09 included), never narrower than
// they were set; the last column does not stretch, so that numbers stay beside their heading.
void AjusterColonnes(QTreeWidget* liste);

}  // namespace bolidor
