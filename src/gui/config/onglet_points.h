/*
 * Declares the Points tab. Its radio groups and text boxes map field by field to ChoixTournoi
 * through lire and afficher. The builder methods create every control and store it in the members
 * below, so they must run before either method is used.
 */
#pragma once

#include <QWidget>
#include <array>

#include "core/config/encodage_tournoi.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;

namespace bolidor {

// The "Points" tab: race points scale and bonuses, pilot points, team points.
class OngletPoints : public QWidget {
    Q_OBJECT
  public:
    explicit OngletPoints(QWidget* parent = nullptr);

    void lire(ChoixTournoi* choix) const;
    void afficher(const ChoixTournoi& choix);

  private:
    QWidget* creerCadreNotation();
    QWidget* creerCadrePoints(bool ecurie);

    QButtonGroup* bareme_ = nullptr;
    // The twelve custom places, from first to twelfth, in the same order as PointsPersonnalises.
    std::array<QLineEdit*, 12> personnalises_{};
    QCheckBox* pole_ = nullptr;
    QCheckBox* toursEnTete_ = nullptr;

    QButtonGroup* pointPilote_ = nullptr;
    QLineEdit* pointPiloteAutre_ = nullptr;
    QButtonGroup* pointEcurie_ = nullptr;
    QLineEdit* pointEcurieAutre_ = nullptr;
    std::array<QLineEdit*, 10> championnat_{};  // 0..4 pilot, 5..9 team
    QCheckBox* pePerso_ = nullptr;
};

}  // namespace bolidor
