#pragma once

#include <QWidget>
#include <array>

#include "core/statistics/statistique.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace bolidor {

struct Contexte;

// "Statistique": averages of the wear points of the race sheets that meet the chosen criteria, over
// every pilot or over a list built from pilots, teams and championships. Only reads.
class FrmStat : public QWidget {
    Q_OBJECT
  public:
    explicit FrmStat(Contexte& contexte, QWidget* parent = nullptr);

    void Valider();
    void RAZ();

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    // Enter runs the statistics and Escape resets, as the default and cancel buttons do.
    void keyPressEvent(QKeyEvent* evenement) override;

  private:
    void creerCriteres();
    QWidget* creerMoyennes();
    void remplirListes();
    void relier();
    void ajouterPilotes(const std::vector<PiloteStat>& pilotes);
    CriteresStat criteres() const;
    void afficherResultat(const ResultatStat& resultat);

    Contexte& contexte_;
    ChoixStat choix_;
    QGroupBox* FraCritere_ = nullptr;
    QComboBox* CboCircuit_ = nullptr;
    std::array<QComboBox*, 2> CboDepart_{};
    std::array<QComboBox*, 2> CboArrivee_{};
    QComboBox* CboCasse_ = nullptr;
    QComboBox* CboPneu_ = nullptr;
    QComboBox* CboPilote_ = nullptr;
    QComboBox* CboEcurie_ = nullptr;
    QComboBox* CboChampionnat_ = nullptr;
    QTreeWidget* LvwSelection_ = nullptr;
    QPushButton* CmdValider_ = nullptr;
    QPushButton* CmdRAZ_ = nullptr;
    QGroupBox* FraMoyenne_ = nullptr;
    std::array<QLabel*, 7> LblMoyenne_{};
    QLabel* LblResultat_ = nullptr;
    QTreeWidget* LvwResultat_ = nullptr;
};

}  // namespace bolidor
