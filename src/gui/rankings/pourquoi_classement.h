#pragma once

#include <vector>

#include "core/rankings/classement.h"

class QPushButton;
class QTreeWidget;
class QWidget;

namespace bolidor {

struct Contexte;

// "Pourquoi ?" under a ranking list: the list lets the user choose two lines (Ctrl + clic), and the
// button tells which rule puts one ahead of the other. lignes: the ranking listed, kept by the window.
QPushButton* BoutonPourquoi(QWidget* fenetre, QTreeWidget* liste, Contexte& contexte,
                            const std::vector<LigneClassement>& lignes);

}  // namespace bolidor
