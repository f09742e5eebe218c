#pragma once

#include <QWidget>

class QButtonGroup;
class QLineEdit;

namespace bolidor {

struct Contexte;

// The "MS Office" tab: the folders and the Word version kept in the settings file. Every change is
// written to the file at once; the database folder and the Word version take effect at the next start.
class OngletOffice : public QWidget {
    Q_OBJECT
  public:
    explicit OngletOffice(Contexte& contexte, QWidget* parent = nullptr);

    // Shows the folders of the settings file and selects the version in use (written back).
    void charger();

  private:
    void choisirWord(int index);
    void parcourir(int index);

    Contexte& contexte_;
    QLineEdit* chemins_[3] = {nullptr, nullptr, nullptr};  // database, templates, documents
    QButtonGroup* word_ = nullptr;
};

}  // namespace bolidor
