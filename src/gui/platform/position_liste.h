#pragma once

#include <QString>

class QTreeWidget;

namespace bolidor {

// Where the user is in a list view: the key of the current row (the Qt::UserRole data of its first
// column) and the scroll position. Kept across a refill, so that a list rebuilt because another desk
// saved something stays on the row the user was on.
struct PositionListe {
    QString cle;
    int defilement = 0;
};

PositionListe GarderPosition(const QTreeWidget* liste);
// The row with the same key becomes current again (none when it is gone), then the scroll position.
void RetrouverPosition(QTreeWidget* liste, const PositionListe& position);

}  // namespace bolidor
