#pragma once

class QWidget;

namespace bolidor {

struct Contexte;

// "Importation d'Excel": asks for the spreadsheet's tab-separated text export, imports it into the
// current tournament in a window that lists each line as it goes, then says it is done.
void LancerImportation(Contexte& contexte, QWidget* parent);

}  // namespace bolidor
