#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace bolidor {

struct Contexte;

// "Nombre de tables": counts the pilots who drove the current circuit's trials, proposes the number of
// tables of the race and, on OK, fixes it and the seats per table in the tournament's record.
class FrmNbTables : public QDialog {
    Q_OBJECT
  public:
    explicit FrmNbTables(Contexte& contexte, QWidget* parent = nullptr);

    // Counts and proposes; false (after the message) when nobody drove: the dialog is not to be shown.
    bool preparer();

    int nbPilotesEssais() const { return NbPilotesEssais_; }

  private:
    void valider();
    void placerCase();

    Contexte& contexte_;
    int NbPilotesEssais_ = 0;
    QLabel* LblNbJoueurs_ = nullptr;
    QLabel* LblNbTables_ = nullptr;
    QLineEdit* TxtNbTables_ = nullptr;
    QPushButton* CmdOk_ = nullptr;
    QPushButton* CmdAnnuler_ = nullptr;
};

}  // namespace bolidor
