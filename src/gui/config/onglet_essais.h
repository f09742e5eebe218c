#pragma once

#include <QWidget>

#include "core/config/creation_tournoi.h"
#include "core/config/encodage_tournoi.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;

namespace bolidor {

// The "Essais" tab: trial type, sessions, trial points and the order rules.
class OngletEssais : public QWidget {
    Q_OBJECT
  public:
    explicit OngletEssais(QWidget* parent = nullptr);

    void lire(ChoixTournoi* choix) const;
    void afficher(const ChoixTournoi& choix);

    // The control to show after a refusal about the sessions or the untimed order.
    QWidget* controle(ChampConfig champ) const;

  private:
    void typeChange();

    QButtonGroup* type_ = nullptr;
    QButtonGroup* seances_ = nullptr;
    QLineEdit* seancesAutre_ = nullptr;
    QButtonGroup* points_ = nullptr;
    QLineEdit* pas_ = nullptr;
    QCheckBox* bonus_ = nullptr;
    QButtonGroup* ordreChrono_ = nullptr;
    QLineEdit* prorata_ = nullptr;
    QButtonGroup* ordreNonChrono_ = nullptr;
    QLineEdit* enchere_ = nullptr;
};

}  // namespace bolidor
