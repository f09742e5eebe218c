#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "core/trials/resultat_essai.h"
#include "core/trials/saisie_essai.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace bolidor {

struct Contexte;

// "Enregistrement Essais": one pilot's result in the current session, new or changed, and its
// deletion. The result is always saved for the pilot it was opened for.
class FrmEssaisPilote : public QDialog {
    Q_OBJECT
  public:
    // numero: the pilot's number; modification: a stored result is changed rather than a new one
    // entered; indexMeteo: the session's weather as chosen in the session window (-1 for none).
    FrmEssaisPilote(Contexte& contexte, long long numero, bool modification, int indexMeteo,
                    QWidget* parent = nullptr);

    int FacteurSorties() const { return FacteurSorties_; }

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    void construire();
    void creerControles();
    void disposer();
    void relier();
    QLineEdit* boite(const QString& nom, int longueur);
    void charger(int indexMeteo);
    void remplir(const SaisieEssai& s);
    // After a refused save or deletion: what another desk stored since, with Recharger to take it.
    void montrerAutrePoste();
    void recharger();
    void choisirPneu(int index);
    void VerifRemplissage();
    SaisieEssai lireSaisie() const;
    void valider();
    void supprimer();
    // The recorded versions of the result, from which one can be saved again.
    void afficherHistorique();

    Contexte& contexte_;
    CleSeance cle_;
    long long numero_ = 0;
    bool modification_ = false;
    int FacteurSorties_ = 0;
    // The stored result's version when it was read; empty for a new result.
    std::optional<long long> version_;

    QLineEdit* TxtNumero_ = nullptr;
    QComboBox* CboPilote_ = nullptr;
    QLineEdit* TxtTable_ = nullptr;
    QLineEdit* TxtOrdre_ = nullptr;
    std::array<QLineEdit*, 3> TxtChrono_{};
    QLineEdit* TxtCoups_ = nullptr;
    QComboBox* CboPneu_ = nullptr;
    QLineEdit* TxtPenalite_ = nullptr;
    QLabel* LblFacteurPenalite_ = nullptr;
    QLineEdit* TxtErreur_ = nullptr;
    QLineEdit* TxtTotal_ = nullptr;
    std::array<QLabel*, 8> LblChampImportant_{};
    QPushButton* CmdValider_ = nullptr;
    QPushButton* CmdSupprimer_ = nullptr;
    QPushButton* CmdHistorique_ = nullptr;
    QPushButton* CmdQuitter_ = nullptr;
    QLabel* LblAutrePoste_ = nullptr;
    QPushButton* CmdRecharger_ = nullptr;
};

}  // namespace bolidor
