#pragma once

#include "core/races/feuille_course.h"

namespace bolidor {

class LigneSiege;

// After a save refused because another desk saved the table since: marks each box of the seat line
// whose entry differs from what is stored now, in yellow, the stored value in its tooltip. The entries
// themselves stay as typed. Returns the number of boxes marked.
int MarquerValeursEnregistrees(LigneSiege& ligne, const LigneTable& enregistree);

// Takes the marks off the line.
void EffacerValeursEnregistrees(LigneSiege& ligne);

}  // namespace bolidor
