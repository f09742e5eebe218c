#pragma once

#include <xlsxwriter.h>

#include <QStringList>
#include <initializer_list>
#include <vector>

#include "core/rankings/export_velmo.h"

namespace bolidor {

// The width of a run of columns, in characters.
struct LargeurColonnes {
    lxw_col_t premiere;
    lxw_col_t derniere;
    double largeur;
};

// Adds a sheet to the workbook being written: its widths, its headings, then the rows one after the
// other, as the library's constant-memory mode asks (a 20,000-row table stays small in memory).
// Numbers, days (dd/mm/yyyy) and texts are written; any other value leaves its cell empty.
lxw_error EcrireFeuilleVelmo(lxw_workbook* classeur, const char* nom,
                             std::initializer_list<LargeurColonnes> largeurs, const QStringList& entetes,
                             const std::vector<LigneVelmo>& lignes);

}  // namespace bolidor
