/*
 * Declares the pilot registration window, a modeless dialog. `construire` lays out its form
 * section by section on one grid and adds a row of buttons. `relierChamps` wires the fields, and
 * `remplir` fills them from an `OuvertureInscription`. The form is read back by `lireFiche` into a
 * `FichePilote`, and `ecrireAge` shows a `ResultatAge` for such a record. The window owns its
 * model and its own prompts through `unique_ptr`; the widgets below are Qt children it only points
 * to.
 */
#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "core/platform/invites.h"
#include "core/registration/inscription_pilote.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace bolidor {

struct Contexte;

// "Inscription d'un pilote": the person, his pilot, his team and his registration to the tournament,
// in one modeless window beside the registration list. It opens on contexte.IDPseudoCourant.
class FrmInscriptionPilote : public QDialog {
    Q_OBJECT
  public:
    explicit FrmInscriptionPilote(Contexte& contexte, QWidget* parent = nullptr);
    ~FrmInscriptionPilote() override;

  signals:
    // Sent once, whichever way the window closes, so that the list shows the new state.
    void fermee();

  protected:
    void closeEvent(QCloseEvent* evenement) override;
    void done(int resultat) override;

  private:
    void construire();
    QLabel* etiquette(const QString& texte);
    // Each section builder gets the grid row through `ligne`, so the sections stack in the order
    // `construire` calls them.
    void construireIdentite(QGridLayout* grille, int* ligne);
    void construireEcurieEtPoints(QGridLayout* grille, int* ligne);
    void construireAnnexes(QGridLayout* grille, int* ligne);
    void construireReglement(QGridLayout* grille, int* ligne);
    void construireCoordonnees(QGridLayout* grille, int* ligne);
    QHBoxLayout* construireBoutons();
    void relierChamps();
    void remplir(const OuvertureInscription& o);
    FichePilote lireFiche() const;
    void ecrireAge(const ResultatAge& age, const FichePilote& fiche);
    void verifRemplissage();
    void calculAge();
    void enregistrer();
    void supprimer();
    void signalerFermeture();

    Contexte& contexte_;
    // Prompts owned by this window, apart from those of the context.
    std::unique_ptr<Invites> invitesFenetre_;
    // The registration model, owned by the window and destroyed with it.
    std::unique_ptr<InscriptionPilote> modele_;
    // Whether `fermee` has already gone out. The window can end through both `closeEvent` and
    // `done`, so this flag is what keeps the signal to one emission.
    bool fermetureSignalee_ = false;
    bool dateJusteRefusee_ = false;

    QLineEdit* TxtNom_ = nullptr;
    QLineEdit* TxtPrenom_ = nullptr;
    QLineEdit* TxtPseudo_ = nullptr;
    QComboBox* CboPseudo_ = nullptr;
    QLineEdit* TxtNumero_ = nullptr;
    QLineEdit* TxtEcurie_ = nullptr;
    QComboBox* CboEcurie_ = nullptr;
    QLineEdit* TxtPP_ = nullptr;
    QLineEdit* TxtPE_ = nullptr;
    // One check box per annex ranking, three in all.
    std::array<QCheckBox*, 3> ChkClassementAnnexe_{};
    QComboBox* CboTeteSerie_ = nullptr;
    QLineEdit* TxtSomme_ = nullptr;
    QComboBox* CboSomme_ = nullptr;
    QComboBox* CboReglement_ = nullptr;
    QCheckBox* ChkReglement_ = nullptr;
    QLineEdit* TxtDateNaissance_ = nullptr;
    QLabel* LblAge_ = nullptr;
    QLineEdit* TxtChampionnat_ = nullptr;
    QLineEdit* TxtAdresse1_ = nullptr;
    QLineEdit* TxtAdresse2_ = nullptr;
    QLineEdit* TxtCP_ = nullptr;
    QLineEdit* TxtVille_ = nullptr;
    QCheckBox* ChkResponsable_ = nullptr;
    QLineEdit* TxtEMail_ = nullptr;
    // Four labels marking the important fields.
    std::array<QLabel*, 4> LblChampImportant_{};
    QPushButton* CmdOk_ = nullptr;
    QPushButton* CmdSupprimer_ = nullptr;
    QPushButton* CmdAnnuler_ = nullptr;
};

}  // namespace bolidor
