/*
 * Runs the spreadsheet import in four steps: the user picks a text export, its lines are read, the
 * base is saved, and `FrmFichierExcel` imports them in a modal window.
 */
#include "gui/registration/importation.h"

#include "core/platform/invites.h"
#include "core/registration/importation_excel.h"
#include "core/shell/contexte.h"
#include "core/shell/sauvegardes.h"
#include "gui/registration/frm_fichier_excel.h"

namespace bolidor {

void LancerImportation(Contexte& contexte, QWidget* parent) {
    const QString chemin = contexte.invites->choisirFichier(
        QStringLiteral("Ouvrir le fichier Excel"), QString(),
        QStringLiteral("Fichiers Texte (*.txt);;Tous les fichiers (*)"), QStringLiteral("*.txt"));
    if (chemin.isEmpty()) {
        return;
    }
    QStringList lignes;
    QString erreur;
    if (!LireFichierImport(chemin, &lignes, &erreur)) {
        contexte.invites->informer(QStringLiteral("Importation d'Excel"), erreur, Icone::Exclamation);
        return;
    }
    // The save comes only after the file has been read, so a cancelled choice or an unreadable
    // file leaves no needless backup and changes nothing.
    if (!SauvegarderAvant(contexte, QStringLiteral("l'importation"))) {
        return;
    }
    FrmFichierExcel fenetre(contexte, lignes, parent);
    fenetre.exec();
}

}  // namespace bolidor
