#pragma once

#include <QDialog>

#include "core/config/creation_tournoi.h"
#include "core/config/encodage_tournoi.h"

class QPushButton;
class QTabWidget;

namespace bolidor {

struct Contexte;
class OngletEssais;
class OngletOffice;
class OngletPoints;
class OngletTournoi;

// Creates a tournament. Starts from the settings of the tournament IDTournoiCourant names (none when
// 0), then sets IDTournoiCourant to 0; a successful OK makes the new tournament current and accepts
// the dialog; "Annuler" or closing rejects it.
class FrmConfig : public QDialog {
    Q_OBJECT
  public:
    explicit FrmConfig(Contexte& contexte, QWidget* parent = nullptr);

    // Saves the tournament; true when the dialog may close.
    bool EnregistrerTournoi();

    // Every choice as the controls show it.
    ChoixTournoi choix() const;

  protected:
    void showEvent(QShowEvent* evenement) override;

  private:
    void charger();
    void afficherChoix(const ChoixTournoi& choix);
    void choisirGenre(GenreTournoi genre);
    void montrer(ChampConfig champ);
    void valider();

    Contexte& contexte_;
    QTabWidget* onglets_ = nullptr;
    OngletTournoi* tournoi_ = nullptr;
    OngletPoints* points_ = nullptr;
    OngletEssais* essais_ = nullptr;
    OngletOffice* office_ = nullptr;
    QPushButton* ok_ = nullptr;
    bool centree_ = false;
};

}  // namespace bolidor
