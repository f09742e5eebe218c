#pragma once

#include <QDialog>
#include <functional>

#include "core/rankings/effet_correction.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QWidget;

namespace bolidor {

struct Contexte;
struct SaisieTable;

// What the correction dialog says around its list.
struct TextesCorrection {
    QString titre;
    QString raison;    // why it is a correction, above the list
    QString sujet;     // "cet enregistrement", "cette suppression"
    QString question;  // under the list
};

// "Correction": before a change of results that later ones rest on (a table saved again, a trial
// result of a seated race), what it moves in the final and team rankings, each pilot or team with its
// place and points before → after, and the question; Non is the default button, and Échap answers Non
// too.
class DlgEffetCorrection : public QDialog {
    Q_OBJECT
  public:
    DlgEffetCorrection(const EffetCorrection& effet, int table, QWidget* parent = nullptr);
    DlgEffetCorrection(const EffetCorrection& effet, const TextesCorrection& textes,
                       QWidget* parent = nullptr);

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

// The same before a trial result of the circuit's seated race is saved (suppression false) or deleted;
// apercu works out what it moves. True when it may go on.
bool ConfirmerCorrectionEssais(Contexte& contexte, const QString& nomCourse, bool suppression,
                               const std::function<EffetCorrection()>& apercu, QWidget* parent);

}  // namespace bolidor
