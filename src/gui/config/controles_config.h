#pragma once

#include <QString>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace bolidor {

// Small builders for the configuration tabs: each control carries its documented name, with the
// index of its control array in parentheses.

QString NomIndice(const QString& nom, int indice);

// An option of a group; its id in the group is its index.
QRadioButton* AjouterOption(QButtonGroup* groupe, const QString& nom, int indice, const QString& texte);
// A text box; longueurMax 0 for no limit, largeur in characters (0: free width).
QLineEdit* CreerZone(const QString& nom, int longueurMax = 0, int largeur = 0);
QCheckBox* CreerCase(const QString& nom, const QString& texte);
QGroupBox* CreerCadre(const QString& nom, const QString& titre);
QLabel* CreerEtiquette(const QString& nom, const QString& texte);

// Checks the option of that id; -1 leaves every option of the group unchecked.
void ChoisirOption(QButtonGroup* groupe, int id);

}  // namespace bolidor
