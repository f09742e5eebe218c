#pragma once

#include <QMainWindow>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;

namespace bolidor {

struct Contexte;
struct EntreeMenu;
class FrmResultatsReseau;

// The main window: frame of every task window, with the menus built from the current tournament.
class FrmGene : public QMainWindow {
    Q_OBJECT
  public:
    explicit FrmGene(Contexte& contexte, QWidget* parent = nullptr);
    ~FrmGene() override;

    // Start-up: settings, database, opening dialog, then the tournament's record, menus and caption.
    // False when the program must end.
    bool demarrer(const QStringList& arguments, const QString& dossierProgramme);

    // Record, menus and caption of the current tournament, built again.
    void reconstruire();

    // Closes every window but this one. False when a task window kept entries it could not save: it
    // stays open, and the command that asked must leave the current choices as they are.
    bool FermerFenetres();

    // Shows a task window maximised in the frame, without a close button.
    void ouvrirFenetre(QWidget* fenetre);

    QMdiArea* zone() const { return zone_; }
    QMenu* menuEssais() const { return mnuEssais_; }
    QMenu* menuCourses() const { return mnuCourses_; }
    QMenu* menuClassements() const { return mnuClassements_; }

    // Shows the opening dialog from the Fichier menu and rebuilds after it.
    void ouvrirCompetition();

    // "Restaurer une sauvegarde…": the list of backups, then the tournament reloaded after a restore.
    void restaurerSauvegarde();

    // The three menus built from the tournament's circuits and sessions.
    enum class MenuTournoi { Essais, Courses, Classements };
    // The command run by an entry of such a menu, with the entry's index in the menu's array (a
    // session index for Essais, a circuit position for Courses, …). Entries of a menu without a
    // command are shown disabled. Takes effect at the next rebuild.
    using CommandeEntree = std::function<void(int index)>;
    void definirCommande(MenuTournoi menu, CommandeEntree commande);

    // A stop asked by the system (SIGTERM, SIGHUP) or by the end of the session: the windows close as
    // at Quitter, with the same checks, but nothing is offered that would keep the program running.
    void arreter();

    // The base's file has gone from its folder and a rescue copy was written: offers to go on in that
    // copy, so that what is typed on screen can be saved there. True when the program goes on in it.
    bool proposerCopieDeSecours();

  protected:
    void closeEvent(QCloseEvent* evenement) override;

  private:
    void creerMenus();
    void creerBarreEtat();
    QAction* action(QMenu* menu, const QString& nom, const QString& libelle);
    void viderMenusDynamiques();
    void griserMenusVides();
    void ajouterEntrees(MenuTournoi quel, QMenu* menu, const QString& prefixe,
                        const std::vector<EntreeMenu>& entrees);
    void quitter();
    // Once the operation that found the base's file gone has ended, the offer to go on in its copy.
    void proposerCopieDeSecoursPlusTard();
    // Said before a task window opens on a damaged base; true when it is damaged.
    bool direBaseEndommagee(const QString& consequence);
    void ouvrirInscriptions(bool validation);
    // A race: trial points carried over, table count, then the race window.
    void ouvrirCourse(int index);
    void importer();
    void ouvrirSeance(int index);
    void ouvrirClassement(int index);
    // Where the base is, at the right of the status bar.
    void montrerBase();

    Contexte& contexte_;
    FrmResultatsReseau* reseau_ = nullptr;
    QMdiArea* zone_ = nullptr;
    QMenu* mnuEssais_ = nullptr;
    QMenu* mnuCourses_ = nullptr;
    QMenu* mnuClassements_ = nullptr;
    QLabel* lblBase_ = nullptr;
    std::vector<QAction*> entreesDynamiques_;
    std::array<CommandeEntree, 3> commandes_;
    bool arretEnCours_ = false;
};

}  // namespace bolidor
