#pragma once

#include <QDialog>

#include "core/rankings/effet_correction.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QWidget;

namespace bolidor {

struct Contexte;
struct SaisieTable;

// "Correction": before a table is saved again while later results rest on it, what the save moves in
// the final and team rankings, each pilot or team with its place and points before → after, and the
// question; Non is the default button, and Échap answers Non too.
class DlgEffetCorrection : public QDialog {
    Q_OBJECT
  public:
    DlgEffetCorrection(const EffetCorrection& effet, int table, QWidget* parent = nullptr);

  private:
    QLabel* LblRaison_ = nullptr;
    QTreeWidget* LstChangements_ = nullptr;
    QLabel* LblQuestion_ = nullptr;
    QPushButton* CmdOui_ = nullptr;
    QPushButton* CmdNon_ = nullptr;
};

// Before the save of the entries: when it is a correction that moves a ranking, shows the dialog. True
// when the save may go on: not a correction, nothing moves, or the user said Oui.
bool ConfirmerEffetCorrection(Contexte& contexte, const SaisieTable& saisie, QWidget* parent);

}  // namespace bolidor
