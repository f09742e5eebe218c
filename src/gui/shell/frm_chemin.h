#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace bolidor {

struct Contexte;

// Shows and changes the folders and the Word version kept in the settings file; they take effect at
// the next start (database, Word) or the next document (templates, documents).
class FrmChemin : public QDialog {
    Q_OBJECT
  public:
    explicit FrmChemin(Contexte& contexte, QWidget* parent = nullptr);

  private:
    void parcourir(int index);
    QCheckBox* creerCasePdf(QWidget* cadre);

    Contexte& contexte_;
    std::array<QLineEdit*, 3> dossiers_{};
    std::array<QRadioButton*, 3> optWord_{};
};

}  // namespace bolidor
