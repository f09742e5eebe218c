#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace bolidor {

struct Contexte;
class FrmVerifEssais;
class FrmVisualisation;

// The desk of one trial session: its weather, the pilots still to drive, the session ranking, the
// entry of results, the verification by table, the live display and the printed ranking.
class FrmEssais : public QWidget {
    Q_OBJECT
  public:
    explicit FrmEssais(Contexte& contexte, QWidget* parent = nullptr);

    // Both lists and the count, rebuilt from the database.
    void MiseAJour();

    // What the entry dialog is opened on.
    QString NumeroPiloteCourant;
    bool ModificationEssai = false;

    FrmVerifEssais* verification() const;
    FrmVisualisation* visualisation() const;

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    void construire();
    // The lists rebuilt after another desk's commit, on the same rows.
    void actualiser();
    void choisirMeteo(int index);
    void ouvrirSaisie(QTreeWidget* liste, QTreeWidgetItem* ligne);
    void ouvrirVerification();
    void ouvrirVisualisation();
    void imprimer();
    // Shows a window beside this one in the main window's frame (or alone outside it).
    void montrerAPart(QWidget* fenetre, bool agrandie);

    Contexte& contexte_;
    QPointer<FrmVerifEssais> verif_;
    QPointer<FrmVisualisation> visualisation_;

    QComboBox* CboMeteo_ = nullptr;
    QLabel* LblNbPiloteReste_ = nullptr;
    QTreeWidget* LvwResteEssais_ = nullptr;
    QTreeWidget* LvwEssaisFait_ = nullptr;
    QPushButton* CmdVerif_ = nullptr;
    QPushButton* CmdVisualisation_ = nullptr;
    QPushButton* CmdImpression_ = nullptr;
};

}  // namespace bolidor
