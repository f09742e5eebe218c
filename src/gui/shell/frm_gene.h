#pragma once

#include <QMainWindow>
#include <QStringList>
#include <vector>

class QAction;
class QMdiArea;
class QMenu;

namespace bolidor {

struct Contexte;

// The main window: frame of every task window, with the menus built from the current tournament.
class FrmGene : public QMainWindow {
    Q_OBJECT
  public:
    explicit FrmGene(Contexte& contexte, QWidget* parent = nullptr);

    // Start-up: settings, database, opening dialog, then the tournament's record, menus and caption.
    // False when the program must end.
    bool demarrer(const QStringList& arguments, const QString& dossierProgramme);

    // Record, menus and caption of the current tournament, built again.
    void reconstruire();

    // Closes every window but this one.
    void FermerFenetres();

    // Shows a task window maximised in the frame, without a close button.
    void ouvrirFenetre(QWidget* fenetre);

    QMdiArea* zone() const { return zone_; }
    QMenu* menuEssais() const { return mnuEssais_; }
    QMenu* menuCourses() const { return mnuCourses_; }
    QMenu* menuClassements() const { return mnuClassements_; }

    // Shows the opening dialog from the Fichier menu and rebuilds after it.
    void ouvrirCompetition();

  protected:
    void closeEvent(QCloseEvent* evenement) override;

  private:
    void creerMenus();
    QAction* action(QMenu* menu, const QString& nom, const QString& libelle);
    void viderMenusDynamiques();
    void quitter();
    void ouvrirInscriptions(bool validation);
    // A race: trial points carried over, table count, then the race window.
    void ouvrirCourse(int index);

    Contexte& contexte_;
    QMdiArea* zone_ = nullptr;
    QMenu* mnuEssais_ = nullptr;
    QMenu* mnuCourses_ = nullptr;
    QMenu* mnuClassements_ = nullptr;
    std::vector<QAction*> entreesDynamiques_;
};

}  // namespace bolidor
