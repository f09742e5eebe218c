#pragma once

#include <QDialog>

namespace bolidor {

struct Contexte;

// Title, version and purpose of the program, with the versions and paths in use on demand.
class APropos : public QDialog {
    Q_OBJECT
  public:
    explicit APropos(Contexte& contexte, QWidget* parent = nullptr);

    // The versions and paths shown by "Informations système...".
    static QString InformationsSysteme(const Contexte& contexte);

  private:
    Contexte& contexte_;
};

}  // namespace bolidor
