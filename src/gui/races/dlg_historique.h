#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

#include "core/races/historique.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QTreeWidget;

namespace bolidor {

class Invites;
struct Contexte;

// "Historique": the recorded versions of a race table or of a pilot's trial result, newest first,
// the boxes each change touched highlighted, and "Rétablir cette version", which saves the chosen
// version again as a new change.
class DlgHistorique : public QDialog {
    Q_OBJECT
  public:
    using Lecture = std::function<std::vector<VersionHistorique>()>;
    // Saves the version again with the prompts given; true when saved.
    using Retablissement = std::function<bool(const VersionHistorique&, Invites&)>;

    // quoi names what a restore replaces ("la feuille de la table 2").
    DlgHistorique(Contexte& contexte, const QString& titre, const QString& quoi, Lecture lire,
                  Retablissement retablir, QWidget* parent = nullptr);
    ~DlgHistorique() override;

    // True once a version was saved again: the caller shows the stored values afresh.
    bool retabli() const { return retabli_; }
    // Saves the chosen version again, after the user said Oui.
    bool retablirChoisie();
    // Why no version can be saved again now (empty when they can), read as each version is shown:
    // the button is greyed with it as its tip.
    void setVerrou(std::function<QString()> verrou);

  private:
    void construire(const QString& titre);
    void remplirListe();
    void montrerVersion();
    const VersionHistorique* choisie() const;
    Invites& invites();

    Contexte& contexte_;
    QString quoi_;
    Lecture lire_;
    Retablissement retablir_;
    std::function<QString()> verrou_;
    std::unique_ptr<Invites> invitesFenetre_;
    std::vector<VersionHistorique> versions_;
    bool retabli_ = false;

    QTreeWidget* LstVersions_ = nullptr;
    QTableWidget* GrdVersion_ = nullptr;
    QLabel* LblVersion_ = nullptr;
    QPushButton* CmdRetablir_ = nullptr;
    QPushButton* CmdFermer_ = nullptr;
};

}  // namespace bolidor
