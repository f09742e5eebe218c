#pragma once

#include <QWidget>
#include <vector>

#include "core/config/creation_tournoi.h"
#include "core/config/encodage_tournoi.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QTreeWidget;

namespace bolidor {

class Invites;

// The "Tournoi" tab: name, kind, year, teams, pilots per table, pot, circuits, annex rankings, fees.
class OngletTournoi : public QWidget {
    Q_OBJECT
  public:
    explicit OngletTournoi(Invites& invites, QWidget* parent = nullptr);

    // Fills the circuit combo with the catalogue, in number order.
    void chargerCatalogue(std::vector<CircuitCatalogue> catalogue);
    void ordonnerCatalogue(OrdreCatalogue ordre);

    // Reads every choice of the tab (circuits and fees included).
    void lire(ChoixTournoi* choix) const;
    // Shows the choices of the tab; the circuits and fees are left as they are.
    void afficher(const ChoixTournoi& choix);

    QLineEdit* zoneNom() const { return nom_; }
    QWidget* controleGenre() const;
    QLineEdit* zonePactole() const { return pactole_; }

  signals:
    // A kind option was clicked.
    void genreChoisi(bolidor::GenreTournoi genre);
    // True while a combo that takes Enter has the focus.
    void saisieCombo(bool active);

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    QWidget* creerCadreTournoi();
    QWidget* creerCadreCoequipier();
    QWidget* creerCadreTable();
    QWidget* creerCadrePactole();
    QWidget* creerCadreCircuits();
    QWidget* creerCadreAnnexes();
    QWidget* creerCadrePrix();

    void circuitChoisi(int index);
    void ajouterCircuitSaisi();
    void ajouterLigneCircuit(const QString& cle, const QString& nom);
    void ajusterColonnes();
    bool toucheCircuits(QKeyEvent* touche);
    bool toucheTarif(QKeyEvent* touche);
    void focusCombo(QObject* combo, QEvent* evenement);

    Invites& invites_;

    QLineEdit* nom_ = nullptr;
    QButtonGroup* genre_ = nullptr;
    int genreAffiche_ = -1;
    QLineEdit* typeAutre_ = nullptr;
    QButtonGroup* typeChampionnat_ = nullptr;
    QLineEdit* annee_ = nullptr;

    QButtonGroup* coequipier_ = nullptr;
    QLineEdit* coequipierAutre_ = nullptr;

    QButtonGroup* joueursTable_ = nullptr;
    QLineEdit* minJoueurs_ = nullptr;
    QLineEdit* maxJoueurs_ = nullptr;
    QCheckBox* chkCoequipier_[2] = {nullptr, nullptr};

    QCheckBox* chkPactole_ = nullptr;
    QLineEdit* pactole_ = nullptr;

    QComboBox* circuits_ = nullptr;
    QTreeWidget* lvwCircuit_ = nullptr;
    QMenu* menuClassement_ = nullptr;
    std::vector<CircuitCatalogue> catalogue_;
    int compteurCircuits_ = 0;
    // A combo that loses the focus may pick the entry matching its text: that is no choice.
    bool sortieCircuits_ = false;

    QCheckBox* annexe_[3] = {nullptr, nullptr, nullptr};
    QLineEdit* annexeAutre_ = nullptr;

    QComboBox* prix_ = nullptr;
    int indexTarif_ = -1;
};

}  // namespace bolidor
