#pragma once

#include <QMessageBox>

#include "core/shell/premier_demarrage.h"

class QPushButton;

namespace bolidor {

// The welcome of a user who has neither settings nor a base yet: create a new tournament base in the
// places shown, look for an existing base, or leave.
class FrmPremierDemarrage : public QMessageBox {
    Q_OBJECT
  public:
    enum class Choix { Creer, Chercher, Quitter };

    explicit FrmPremierDemarrage(const LieuxPremierDemarrage& lieux, QWidget* parent = nullptr);

    // Shows the dialog and returns what the user chose; closing it is leaving.
    Choix demander();

  private:
    QPushButton* creer_;
    QPushButton* chercher_;
};

}  // namespace bolidor
