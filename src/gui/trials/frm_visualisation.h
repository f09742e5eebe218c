#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QMdiArea;
class QPushButton;
class QScreen;
class QTimer;
class QTreeWidget;

namespace bolidor {

struct Contexte;

// "Visualisation des résultats": the live display of the session for pilots and public, on a big
// screen: title, weather, the session ranking, the circuit ranking of each pilot's best result and
// the position each total reaches. It refreshes itself on the period of the 'CHRONO' parameter.
// F11 (or its context menu) shows it full screen, on the screen chosen; Escape brings it back.
class FrmVisualisation : public QWidget {
    Q_OBJECT
  public:
    explicit FrmVisualisation(Contexte& contexte, QWidget* parent = nullptr);

    // Title, weather, lists and period read again; false when the period cannot be read (the window
    // then closes).
    bool activer();
    // The three lists, rebuilt from the database.
    void MiseAJour();
    // Brings the display to the front, wherever it is shown.
    void montrer();

    // Full screen on a screen (outside the main window), or back inside it.
    void pleinEcran(QScreen* ecran);
    void quitterPleinEcran();
    // Full screen on the screen the display is on, or back.
    void basculerPleinEcran();
    bool estPleinEcran() const { return detachee_; }

    QTimer* minuterie() const { return TmrActualisation_; }
    // The size of the lists' type, in pixels, last chosen for the window's size and lines.
    int tailleTexte() const { return taille_; }

  protected:
    bool event(QEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;
    void contextMenuEvent(QContextMenuEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;

  private:
    void construire();
    // Weather and lists read again after another desk's commit.
    void actualiser();
    // The largest type with which the three lists show every line and every column.
    void ajusterPolices();
    void appliquerTaille(int pixels);
    bool tient(int lignes, int largeurPilote) const;
    // The rankings shown: the circuit's only when another session has results.
    std::vector<QTreeWidget*> classements() const;
    std::vector<QTreeWidget*> listes() const;
    int plusGrandeTaille(int lignes, const QString& pilote);
    // The results pages' QR code, as large as the room left under the totals table allows.
    void placerCodeQr();
    void fermer();

    Contexte& contexte_;
    QPointer<QMdiArea> zone_;
    bool relieAuSousFenetre_ = false;
    bool detachee_ = false;
    bool enActivation_ = false;
    bool fermee_ = false;
    bool enAjustement_ = false;
    int taille_ = 0;

    QLabel* LblTitre_ = nullptr;
    QLabel* LblMeteo_ = nullptr;
    QLabel* LblClassementEssais_ = nullptr;
    QLabel* LblClassementCoups_ = nullptr;
    QLabel* LblClassementFinal_ = nullptr;
    QLabel* LblQr_ = nullptr;
    QLabel* LblAdresseQr_ = nullptr;
    QTreeWidget* LvwEssais_ = nullptr;
    QTreeWidget* LvwClassementCoups_ = nullptr;
    QTreeWidget* LvwEssaisTotal_ = nullptr;
    QPushButton* CmdPleinEcran_ = nullptr;
    QTimer* TmrActualisation_ = nullptr;
    bool uneSeance_ = true;
};

}  // namespace bolidor
