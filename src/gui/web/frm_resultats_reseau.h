#pragma once

#include <QDialog>

#include <memory>
#include "core/web/serveur_resultats.h"

#include "core/platform/invites.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace bolidor {

struct Contexte;

// Starts and stops the results pages for the phones of the room, and shows where to find them: the
// addresses, a QR code of the first one, the port (kept in the settings file) and the interface.
// The window stays alive while the pages run; closing it does not stop them.
class FrmResultatsReseau : public QDialog {
    Q_OBJECT
  public:
    explicit FrmResultatsReseau(Contexte& contexte, QWidget* parent = nullptr);

    // Another tournament was opened: the pages show it from now on.
    void suivreTournoi();

  private:
    // The address the QR code gives, the printed sheets and the live display carry
    // (Contexte::AdresseResultats): the first one of the room's network (or the chosen interface's);
    // "" while stopped.
    QString adresse() const;
    void basculer();
    void afficherEtat();

    Contexte& contexte_;
    // The window's own prompts when the program's can make them, so that a message sits over it.
    std::unique_ptr<Invites> invitesFenetre_;
    ServeurResultats serveur_;
    QComboBox* interface_ = nullptr;
    QSpinBox* port_ = nullptr;
    QLabel* etat_ = nullptr;
    QLabel* adresses_ = nullptr;
    QLabel* qr_ = nullptr;
    QPushButton* bouton_ = nullptr;
};

// The QR code of an address, drawn at the given module size with its quiet zone; null for "" (the pages
// are stopped).
QPixmap ImageCodeQr(const QString& adresse, int taille);

}  // namespace bolidor
