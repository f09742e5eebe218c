/*
 * Serves the settings' Browse buttons and the Word version choice. ChoixDuBouton maps a button
 * index to the dialog's title, default name, filter and ini key. Parcourir shows the file dialog
 * through Invites, keeps the folder of the chosen file and writes it under kSectionChemin with
 * that key. CodeWord and IndexWord convert between a list index and a Word code in both
 * directions.
 */
#include "core/shell/chemins.h"

#include <QDir>
#include <QFileInfo>

#include "core/platform/ini_file.h"
#include "core/platform/invites.h"

namespace bolidor {

// Index 0 is the database, 1 the templates, and any other value the documents.
ChoixParcourir ChoixDuBouton(int index) {
    switch (index) {
        case 0:
            return {QStringLiteral("Recherche de la base de données"), QStringLiteral("*.db"),
                    QStringLiteral("Base bdTournoiBolidor (*.db);;Tous les fichiers (*)"),
                    QStringLiteral("Base")};
        case 1:
            return {QStringLiteral("Recherche du chemin des maquettes"), QStringLiteral("*.dotx"),
                    QStringLiteral("Maquette Word (*.dotx *.docx);;Tous les fichiers (*)"),
                    QStringLiteral("Maquette")};
        default:
            return {QStringLiteral("Recherche du chemin des documents"), QStringLiteral("*.docx"),
                    QStringLiteral("Document Word (*.docx);;Tous les fichiers (*)"),
                    QStringLiteral("Document")};
    }
}

QString DossierDuFichier(const QString& chemin) {
    const QString natif = QDir::fromNativeSeparators(chemin);
    const qsizetype dernier = natif.lastIndexOf(u'/');
    // A path with no separator gives an empty folder, which Parcourir treats as a failure without
    // showing a message.
    if (dernier < 0) {
        return {};
    }
    // A file at the root, for example "/a.db", gives "/" rather than an empty string; native
    // separators are restored afterwards.
    return QDir::toNativeSeparators(natif.left(dernier == 0 ? 1 : dernier));
}

bool Parcourir(Invites& invites, const IniFile& ini, int index, const QString& dossierInitial,
               QString* dossier) {
    const ChoixParcourir choix = ChoixDuBouton(index);
    const QString fichier =
        invites.choisirFichier(choix.titre, dossierInitial, choix.filtre, choix.nomInitial);
    auto refus = [&invites] {
        invites.informer(QStringLiteral("Sélection de dossier"),
                         QStringLiteral("Le chemin sélectionné est non valide !"), Icone::Critique);
        return false;
    };
    // A cancelled dialog returns an empty name and gets the same error message as a file that does
    // not exist.
    if (fichier.isEmpty()) {
        return refus();
    }
    const QFileInfo info(fichier);
    if (!info.exists()) {
        return refus();
    }
    const QString d = DossierDuFichier(info.absoluteFilePath());
    if (d.isEmpty()) {
        return false;
    }
    *dossier = d;
    // The ini file and *dossier are written only after every check has passed, so a failure leaves
    // both unchanged.
    ini.ecrire(kSectionChemin, choix.cle, d);
    return true;
}

QString CodeWord(int index) {
    switch (index) {
        case 0:
            return QStringLiteral("w8.0");
        case 1:
            return QStringLiteral("w9.0");
        case 2:
            return QStringLiteral("w10.0");
        default:
            return {};
    }
}

int IndexWord(const QString& code) {
    // Only indices 0 to 2 are tried, so any other code gives -1.
    for (int i = 0; i < 3; ++i) {
        if (CodeWord(i) == code) {
            return i;
        }
    }
    return -1;
}

}  // namespace bolidor
