#pragma once

#include <QWidget>
#include <array>
#include <optional>

#include "core/statistics/statistique.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace bolidor {

struct Contexte;
class GraphiqueStat;

// "Statistique": averages of the wear points of the race sheets that meet the chosen criteria, over
// every pilot or over a list built from pilots, teams and championships. Only reads.
class FrmStat : public QWidget {
    Q_OBJECT
  public:
    explicit FrmStat(Contexte& contexte, QWidget* parent = nullptr);

    void Valider();
    void RAZ();
    // Writes the chart shown as a PNG image; false (and the user told) when it could not be written.
    bool EnregistrerImage(const QString& chemin);
    // The saved image's title: the tournament, the criteria of the answer shown and its count.
    QString TitreImage() const;

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    // Enter runs the statistics and Escape resets, as the default and cancel buttons do.
    void keyPressEvent(QKeyEvent* evenement) override;

  private:
    void creerCriteres();
    QWidget* creerMoyennes();
    QWidget* creerGraphique();
    void remplirListes();
    void relier();
    void ajouterPilotes(const std::vector<PiloteStat>& pilotes);
    CriteresStat criteres() const;
    void afficherResultat(const ResultatStat& resultat);
    // The current answer, beside the previous one when asked.
    void dessiner();
    void choisirImage();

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
    GraphiqueStat* GrfMoyenne_ = nullptr;
    QCheckBox* ChkComparer_ = nullptr;
    QPushButton* CmdImage_ = nullptr;
    // The last two answers, for the chart and its comparison.
    std::optional<ResultatStat> actuel_;
    std::optional<ResultatStat> precedent_;
    QString criteresActuels_;
};

}  // namespace bolidor
