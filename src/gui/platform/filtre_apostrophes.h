#pragma once

#include <QObject>

class QLineEdit;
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

// A one-line box keeps one line: a line break or a tab typed or pasted becomes a blank, and a pasted
// quote becomes the acute accent as a typed one does.
void GarderSurUneLigne(QLineEdit* texte);

// Installs the filter for the window and all its controls, and keeps each of its one-line boxes
// (those it holds now) on one line.
void InstallerFiltreApostrophes(QWidget* fenetre);

}  // namespace bolidor
