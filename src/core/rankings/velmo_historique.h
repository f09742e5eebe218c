#pragma once

#include <xlsxwriter.h>

#include <QStringList>
#include <vector>

#include "core/rankings/export_velmo.h"

namespace bolidor {

class BaseDeDonnees;

// The "Historique" sheet of the Velmo workbook: every recorded change of the tournament, oldest
// first, one row each, so that a club can show a pilot how his result was corrected.
QStringList EntetesHistoriqueVelmo();
std::vector<LigneVelmo> LignesHistoriqueVelmo(const BaseDeDonnees& base, long long idTournoi);

// Adds the sheet, its headings and rows to the workbook being written.
lxw_error EcrireFeuilleHistorique(lxw_workbook* classeur, const std::vector<LigneVelmo>& lignes);

}  // namespace bolidor
