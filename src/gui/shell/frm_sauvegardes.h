#pragma once

#include <QDialog>
#include <vector>

#include "core/shell/sauvegardes.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace bolidor {

struct Contexte;

// The backups of the database, newest first, with the tournament, registrations and race sheets each
// holds; "Restaurer" puts the chosen one back after a confirmation.
class FrmSauvegardes : public QDialog {
    Q_OBJECT
  public:
    explicit FrmSauvegardes(Contexte& contexte, QWidget* parent = nullptr);

    // Whether a backup was restored (the caller reloads the tournament).
    bool restauree() const { return restauree_; }

  private:
    void remplir();
    void restaurer();

    Contexte& contexte_;
    QTreeWidget* liste_ = nullptr;
    QLabel* LblAucune_ = nullptr;
    QPushButton* CmdRestaurer_ = nullptr;
    std::vector<ResumeSauvegarde> sauvegardes_;
    bool restauree_ = false;
};

}  // namespace bolidor
