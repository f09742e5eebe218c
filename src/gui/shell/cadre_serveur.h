#pragma once

#include <QGroupBox>

#include "core/shell/reglages_serveur.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace bolidor {

class Invites;

// Where the base lives: the file on this computer, or a server shared by several desks, with the
// server's settings and a connection test. The password is never part of the settings: one typed for
// the test is kept in memory while the frame lives.
class CadreServeur : public QGroupBox {
    Q_OBJECT
  public:
    CadreServeur(const ReglagesServeur& reglages, Invites& invites, QWidget* parent = nullptr);

    // The settings as they stand on screen (no password).
    ReglagesServeur reglages() const;
    bool serveurChoisi() const;
    // The first of the server's required boxes left empty, nullptr when all are filled.
    QLineEdit* premiereCaseVide() const;
    // A password already known for a server (the one this desk works on), used by the test.
    void retenirMotDePasse(const ParametresServeur& serveur);

  signals:
    // The file or the server was chosen.
    void moteurChoisi(bool serveur);
    // A setting changed and should be saved.
    void modifie();

  private:
    QWidget* creerChamps();
    QLineEdit* ajouterCase(QGridLayout* grille, int rangee, const QString& libelle, const QString& nom,
                           const QString& valeur);
    void testerConnexion();

    Invites& invites_;
    QRadioButton* optFichier_ = nullptr;
    QRadioButton* optServeur_ = nullptr;
    QWidget* champs_ = nullptr;
    QLineEdit* txtHote_ = nullptr;
    QLineEdit* txtPort_ = nullptr;
    QLineEdit* txtNomBase_ = nullptr;
    QLineEdit* txtUtilisateur_ = nullptr;
    QCheckBox* chkTls_ = nullptr;
    QLineEdit* txtPoste_ = nullptr;
    QLabel* lblResultat_ = nullptr;
    // The password typed during a test, and the server it was for.
    QString motDePasse_;
    QString serveurDuMotDePasse_;
};

}  // namespace bolidor
