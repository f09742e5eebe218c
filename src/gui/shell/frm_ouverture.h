#pragma once

#include <QDialog>
#include <array>

class QListWidget;
class QPushButton;
class QRadioButton;

namespace bolidor {

struct Contexte;

// Chooses the current tournament: a new one, a new year of an existing one, or an existing one.
class FrmOuverture : public QDialog {
    Q_OBJECT
  public:
    // exec() gives Accepted when a tournament is current, Rejected after "Annuler" or a cancelled
    // configuration (the tournament that was open stays current), and Quitter when the configuration
    // dialog closed without creating the tournament the program needed (none was open).
    static constexpr int Quitter = 2;

    explicit FrmOuverture(Contexte& contexte, QWidget* parent = nullptr);

    QListWidget* liste() const { return lstNouvelleAnnee_; }

  public slots:
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;

  private:
    void charger();
    void valider();
    void configurer();

    Contexte& contexte_;
    long long tournoiOuvert_ = 0;  // the tournament current when the dialog was shown
    std::array<QRadioButton*, 3> optOuverture_{};
    QListWidget* lstNouvelleAnnee_ = nullptr;
    QPushButton* cmdOk_ = nullptr;
    QPushButton* cmdAnnuler_ = nullptr;
};

}  // namespace bolidor
