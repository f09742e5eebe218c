#pragma once

#include <QDialog>
#include <array>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace bolidor {

class CadreServeur;
class Invites;
struct Contexte;

// Shows and changes the folders and the Word version kept in the settings file; they take effect at
// the next start (database, Word) or the next document (templates, documents).
//
// The base lives in the file of the folder shown, or on a server shared by several desks; that choice
// and the server's settings are saved when the dialog closes, for the next start.
class FrmChemin : public QDialog {
    Q_OBJECT
  public:
    // AuDemarrage: shown when the base could not be reached at start-up; "Continuer" tries again with
    // the settings shown, "Quitter" (or Escape) ends the program.
    enum class Usage { Options, AuDemarrage };
    explicit FrmChemin(Contexte& contexte, QWidget* parent = nullptr, Usage usage = Usage::Options);
    ~FrmChemin() override;

    void done(int resultat) override;

  private:
    void parcourir(int index);
    QCheckBox* creerCasePdf(QWidget* cadre);
    void creerBoutons(QVBoxLayout* disposition);
    Invites& invites() const;
    // Writes the choice of base and the server's settings; false (and said) when they cannot be.
    bool enregistrerServeur();
    // After a change of base from the Options menu: says it takes effect at the next start, and
    // offers to restart now.
    void proposerRedemarrage();

    Contexte& contexte_;
    Usage usage_;
    std::unique_ptr<Invites> invitesPropres_;
    // The settings as they were read, so that a dialog only looked at writes nothing.
    QString reglagesLus_;
    CadreServeur* cadreServeur_ = nullptr;
    std::array<QLineEdit*, 3> dossiers_{};
    QPushButton* parcourirBase_ = nullptr;
    std::array<QRadioButton*, 3> optWord_{};
};

}  // namespace bolidor
