#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace bolidor {

struct Contexte;
class FrmInscriptionPilote;

// "Inscription au tournoi": every pilot of the database beside the registrations of the tournament,
// with counts and fee totals; the way into the pilot registration window. Pre-registration or
// validation on the day, as contexte.ModeValidation says.
class FrmInscription : public QWidget {
    Q_OBJECT
  public:
    explicit FrmInscription(Contexte& contexte, QWidget* parent = nullptr);
    ~FrmInscription() override;

    // Rebuilds both lists and the totals from the database.
    void MiseAJour();
    FrmInscriptionPilote* dialogue() const { return dialogue_; }

  protected:
    bool event(QEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;

  private:
    void ouvrirDialogue(QTreeWidgetItem* ligne, bool dejaInscrit);
    void nouveauPilote();
    void verifPresence();

    Contexte& contexte_;
    QPointer<FrmInscriptionPilote> dialogue_;
    bool relieAuSousFenetre_ = false;

    QLabel* LblNbBase_ = nullptr;
    QLabel* LblInscrit_ = nullptr;
    QLabel* LblNbInscrit_ = nullptr;
    QTreeWidget* LvwPiloteBase_ = nullptr;
    QTreeWidget* LvwInscrit_ = nullptr;
    QPushButton* CmdNouveau_ = nullptr;
    QLabel* LblLiquide_ = nullptr;
    QLabel* LblCheque_ = nullptr;
    QLabel* LblTotal_ = nullptr;
    QPushButton* CmdRAZ_ = nullptr;
};

}  // namespace bolidor
