#pragma once

#include <QWidget>
#include <vector>

#include "core/races/feuille_course.h"

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace bolidor {

struct Contexte;
class LigneSiege;

// The race window: one table of the current race at a time, a line per seat in grid order, where the
// race sheets are typed, scored and saved, and from where the race sheets are printed.
class FrmCourse : public QWidget {
    Q_OBJECT
  public:
    explicit FrmCourse(Contexte& contexte, QWidget* parent = nullptr);

    // Seats the race (unless it already is with this number of tables), then loads the first table,
    // the circuit's date and weather. Called once the window is shown, so that messages have a frame.
    // False when the seating could not be written: the window has closed itself, having nothing to
    // show.
    bool ouvrir();

    // Shows a table (1 to the number of tables), asking first whether unsaved entries are to be saved;
    // false when the shown table stays.
    bool choisirTable(int table);
    // Saves the shown table; false when nothing was saved. A table another desk saved since it was
    // loaded is refused: the entries stay, and the boxes where the stored values differ are shown.
    bool enregistrer();
    // Loads the shown table again as it is stored, dropping the entries.
    void recharger();
    void imprimer();
    // The saved versions of the shown table, from which one can be saved again.
    void afficherHistorique();
    // "Valider la course", or "Déverrouiller" once it is validated (frm_course_validation.cpp).
    void basculerValidation();
    bool courseValidee() const { return validee_; }

    bool modifie() const { return modifie_; }
    bool lectureEchouee() const { return lectureEchouee_; }
    int tableAffichee() const { return tableAffichee_; }
    int NbPilotesTable() const { return NbPilotesTable_; }
    int NbTablesIncompletes() const { return NbTablesIncompletes_; }
    bool DateMeteoModifiee() const { return DateMeteoModifiee_; }

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;

  private:
    void construire();
    QWidget* construireHaut();
    void chargerTable(int table);
    // The table could not be read: says so, with nothing shown as its content (read again when the
    // link to the base comes back).
    void montrerLectureEchouee(int table);
    QWidget* construireAutrePoste();
    // After a refused save: when another desk saved the table since, marks the values it stored.
    void montrerAutrePoste();
    // Another desk committed on the server: the table list and the shown table follow it
    // (frm_course_avis.cpp).
    void avisAutrePoste(const QString& poste);
    void actualiserListeTables();
    void construireValidation(QVBoxLayout* colonne, QHBoxLayout* boutons);
    // Reads the race's mark again and makes the sheet read-only, or editable, to match it.
    void appliquerValidation();
    void chargerDateMeteo();
    LigneSiege* ligne(int index);
    void ordonnerTabulation();
    SaisieTable saisie() const;
    void marquerModifie();
    // Asks whether the unsaved entries are to be saved first; false when they had to be and could not,
    // or when the user cancelled (avecAnnuler adds the Cancel button): the caller then goes no further.
    bool proposerEnregistrement(bool abandonnerSiNon = true, bool avecAnnuler = false);
    QPushButton* boutonDuRaccourci(const class QKeyEvent* touche) const;
    bool filtrerTouche(QObject* objet, class QKeyEvent* touche);

    Contexte& contexte_;
    QComboBox* CboTable_ = nullptr;
    QComboBox* CboMeteo_ = nullptr;
    QLineEdit* TxtDate_ = nullptr;
    QLabel* LblDate_ = nullptr;
    QScrollArea* defilement_ = nullptr;
    QWidget* feuille_ = nullptr;
    QGridLayout* grille_ = nullptr;
    std::vector<QWidget*> entetes_;
    std::vector<LigneSiege*> lignes_;
    QPushButton* CmdEnregistrer_ = nullptr;
    QPushButton* CmdImpression_ = nullptr;
    QPushButton* CmdHistorique_ = nullptr;
    QWidget* AutrePoste_ = nullptr;
    QLabel* LblAutrePoste_ = nullptr;
    QPushButton* CmdRecharger_ = nullptr;
    QPushButton* CmdValider_ = nullptr;
    QLabel* LblValidee_ = nullptr;
    bool validee_ = false;

    int tableAffichee_ = 0;
    int NbPilotesTable_ = 0;
    int NbTablesIncompletes_ = 0;
    bool DateMeteoModifiee_ = false;
    bool modifie_ = false;
    // The shown table's last read failed: what is on screen is no table.
    bool lectureEchouee_ = false;
    // The version of the shown table when it was loaded.
    long long versionChargee_ = 0;
};

}  // namespace bolidor
