#pragma once

#include <QWidget>

class QLabel;
class QTreeWidget;

namespace bolidor {

struct Contexte;

// "Inscription à une écurie": the numbered pilots of the tournament without a team, and the teams
// that still miss pilots for the tournament's team size. Read-only; built when the window opens.
class FrmEcurie : public QWidget {
    Q_OBJECT
  public:
    explicit FrmEcurie(Contexte& contexte, QWidget* parent = nullptr);

    void MiseAJour();

  private:
    Contexte& contexte_;
    QLabel* LblNbPilote_ = nullptr;
    QLabel* LblNbEcurie_ = nullptr;
    QTreeWidget* LvwSansEcurie_ = nullptr;
    QTreeWidget* LvwEcurie_ = nullptr;
};

}  // namespace bolidor
