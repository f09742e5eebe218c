#pragma once

#include <QString>

namespace bolidor {

class IniFile;
class Invites;

// The settings file keys of the folders and of the Word version.
inline const QString kSectionChemin = QStringLiteral("Chemin");
inline const QString kSectionOption = QStringLiteral("Option");

// The three "Parcourir ..." buttons (0 database, 1 templates, 2 documents): dialog title, initial
// file name, filter and the settings key they write.
struct ChoixParcourir {
    QString titre;
    QString nomInitial;
    QString filtre;
    QString cle;
};
ChoixParcourir ChoixDuBouton(int index);

// The folder of a chosen file: the path up to its last separator (excluded); "" when it has none.
QString DossierDuFichier(const QString& chemin);

// Runs one browse button: asks for a file, writes its folder to the settings file and returns it in
// dossier. A cancel or a failure shows "Le chemin sélectionné est non valide !" and returns false;
// a path without a separator returns false without a message.
bool Parcourir(Invites& invites, const IniFile& ini, int index, const QString& dossierInitial,
               QString* dossier);

// Word version codes of the three options ("w8.0", "w9.0", "w10.0"); -1 for another code.
QString CodeWord(int index);
int IndexWord(const QString& code);

}  // namespace bolidor
