#pragma once

#include <QObject>
#include <vector>

#include "core/races/feuille_course.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace bolidor {

// One seat line of the race window: its controls in one row of the grid, named with the line's index
// ("TxtPneus(3)"), filled from a race row and read back as the seat's entries.
class LigneSiege : public QObject {
    Q_OBJECT
  public:
    LigneSiege(QGridLayout* grille, int index, QWidget* parent);

    void remplir(const LigneTable& ligne, bool avecPactole);
    void montrer(bool visible);
    SaisieSiege saisie() const;

    // Total = the sum of the seven wear boxes (an empty box counts 0).
    void CalculTotal();
    // A retirement empties and disables the place box; the empty item or none enables it.
    void RegleArrivee();

    // Boxes whose key presses go through the window's filter, in the order of the line.
    std::vector<QWidget*> saisies() const;
    QLineEdit* premiereCase() const { return TxtPneus; }

    int index() const { return index_; }
    long long idPilote() const { return idPilote_; }

    QLabel* LblOrdre = nullptr;
    QLabel* LblPilote = nullptr;
    QLabel* LblEcurie = nullptr;
    QComboBox* CboType = nullptr;
    QLineEdit* TxtPneus = nullptr;
    QLineEdit* TxtFrein = nullptr;
    QLineEdit* TxtConso = nullptr;
    QLineEdit* TxtCarro = nullptr;
    QLineEdit* TxtMoteur = nullptr;
    QLineEdit* TxtTdR = nullptr;
    QLineEdit* TxtStand = nullptr;
    QLineEdit* TxtTotal = nullptr;
    QLabel* LbPactole = nullptr;
    QLineEdit* TxtClassement = nullptr;
    QComboBox* CboCasse = nullptr;
    QLineEdit* TxtTourEnTete = nullptr;
    QLineEdit* TxtPointPilote = nullptr;
    QLabel* LbPPStock = nullptr;
    QLineEdit* TxtPointEcurie = nullptr;
    QLabel* LbPEStock = nullptr;

  signals:
    // The user changed an entry of the line.
    void modifiee();

  private:
    QLineEdit* caseNombre(const QString& nom, int longueur, QWidget* parent);
    std::vector<QLineEdit*> casesUsure() const;

    int index_;
    long long idPilote_ = 0;
    int ordre_ = 0;
};

// Headings of the seat lines' columns (row 0 of the grid); returned so the window can show them.
std::vector<QWidget*> CreerEntetes(QGridLayout* grille, QWidget* parent);

}  // namespace bolidor
