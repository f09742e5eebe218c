#pragma once

#include <QWidget>

class QComboBox;
class QPushButton;
class QTreeWidget;

namespace bolidor {

struct Contexte;

// "Vérification des essais par tables": the session's results at one trial table, and the printed
// sheets of the ten tables.
class FrmVerifEssais : public QWidget {
    Q_OBJECT
  public:
    explicit FrmVerifEssais(Contexte& contexte, QWidget* parent = nullptr);

    // The results of the table chosen in the combo, read again from the database.
    void listerTable();

  private:
    void imprimer();
    void quitter();

    Contexte& contexte_;
    QComboBox* CboTable_ = nullptr;
    QTreeWidget* LvwResultats_ = nullptr;
    QPushButton* CmdImpression_ = nullptr;
    QPushButton* CmdQuitter_ = nullptr;
};

}  // namespace bolidor
