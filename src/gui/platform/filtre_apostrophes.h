#pragma once

#include <QObject>

class QWidget;

namespace bolidor {

// Every apostrophe, double quote or right single quote typed in the window becomes the acute
// accent (´), before any of its controls sees the key.
class FiltreApostrophes : public QObject {
    Q_OBJECT
  public:
    explicit FiltreApostrophes(QWidget* fenetre);

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    QWidget* fenetre_;
};

// Installs the filter for the window and all its controls.
void InstallerFiltreApostrophes(QWidget* fenetre);

}  // namespace bolidor
