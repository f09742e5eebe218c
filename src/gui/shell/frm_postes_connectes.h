#pragma once

#include <QDialog>

class QLabel;
class QTreeWidget;

namespace bolidor {

struct Contexte;

// The desks connected to the same base on the server: their names, addresses and since when, read
// again with "Actualiser".
class FrmPostesConnectes : public QDialog {
    Q_OBJECT
  public:
    explicit FrmPostesConnectes(Contexte& contexte, QWidget* parent = nullptr);

    void actualiser();

  private:
    Contexte& contexte_;
    QTreeWidget* liste_ = nullptr;
    QLabel* etat_ = nullptr;
};

}  // namespace bolidor
