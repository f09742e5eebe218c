#pragma once

#include <QWidget>
#include <vector>

#include "core/rankings/classement.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace bolidor {

struct Contexte;

// "Classement": one of the four rankings of the current tournament, chosen by the menu before the
// window opens. The totals are computed again each time the window comes to the front, for this desk
// alone: what it lists is what it prints.
class FrmClassement : public QWidget {
    Q_OBJECT
  public:
    explicit FrmClassement(Contexte& contexte, QWidget* parent = nullptr);

    // Totals from the race rows, then the list.
    void Classement();

  protected:
    void showEvent(QShowEvent* evenement) override;

  private:
    // An empty list with the columns of the ranking shown.
    void preparerColonnes();
    void remplirListe();
    void imprimer();
    void imprimerPdf();
    void exporter();

    Contexte& contexte_;
    QLabel* LblTitre_ = nullptr;
    QTreeWidget* LvwClassement_ = nullptr;
    QPushButton* CmdImpression_ = nullptr;
    QPushButton* CmdPdf_ = nullptr;
    QPushButton* CmdExcel_ = nullptr;
    bool relieAuSousFenetre_ = false;
    bool calcule_ = false;
    // The ranking listed, as computed at the last activation; empty when it could not be.
    std::vector<LigneClassement> lignes_;
};

}  // namespace bolidor
