#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "core/races/historique.h"

namespace bolidor {

// A recorded version as the history dialog shows it: one line per pilot, the boxes the change
// touched marked, with what they held before.
struct TableauVersion {
    QStringList entetes;             // "Pilote", then the boxes
    std::vector<QStringList> cases;  // one line per row of the version
    std::vector<QStringList> avant;  // what a changed box held before; "" for a box left as it was
    std::vector<std::vector<bool>> changees;
    bool suppression = false;  // the version holds no row: shown as it was before
};
TableauVersion TableauDeVersion(const VersionHistorique& version);

// "13/12/2026 10:02:11" for the recorded ISO moment.
QString TexteMoment(const QString& moment);

// True when the version holds a sheet or a result that can be saved again.
bool VersionRetablissable(const VersionHistorique& version);
// Why the version cannot be saved again, for the greyed button; empty when it can.
QString RaisonNonRetablissable(const VersionHistorique& version);

}  // namespace bolidor
