/*
 * Sets up a first start. It detects that neither a settings file nor a base exists, picks the
 * platform's default folders and finds the templates shipped with the program.
 * PreparerPremierDemarrage then creates the folders, creates an empty base when the folder has
 * none, copies the missing templates, and writes the settings file last. Each helper writes a
 * French message into erreur and stops at the first failure, so a failed start leaves no settings
 * and is offered again.
 */
#include "core/shell/premier_demarrage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/platform/base_de_donnees.h"
#include "core/platform/ini_file.h"
#include "core/shell/chemins.h"
#include "core/shell/schema.h"

namespace bolidor {

namespace {

// This folder is created under the user's documents folder.
const QString kNomDossierDocuments = QStringLiteral("Tournoi de Bolidor");

// Only plain files are listed, so a folder bearing the base's name does not count.
bool contientUneBase(const QString& dossier) {
    const QStringList tous = QDir(dossier).entryList(QDir::Files);
    for (const QString& nom : tous) {
        // Matched without regard to case, as the start-up does.
        if (nom.compare(BaseDeDonnees::nomFichier(), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

bool creerDossier(const QString& dossier, QString* erreur) {
    // mkpath also succeeds when the folder already exists.
    if (QDir().mkpath(dossier)) {
        return true;
    }
    *erreur =
        QStringLiteral("Le dossier « %1 » n'a pas pu être créé.").arg(QDir::toNativeSeparators(dossier));
    return false;
}

// Copies each shipped template the user's folder lacks; one the club already has (perhaps edited)
// stays untouched.
bool copierMaquettes(const QString& livrees, const QString& dossier, QString* erreur) {
    // No shipped folder (DossierMaquettesLivrees gave "") is not an error: the user starts with no
    // templates.
    if (livrees.isEmpty()) {
        return true;
    }
    const QDir source(livrees);
    const QStringList fichiers = source.entryList(QDir::Files);
    for (const QString& nom : fichiers) {
        const QString cible = QDir(dossier).filePath(nom);
        // A template the user already has is kept as it is.
        if (QFileInfo::exists(cible)) {
            continue;
        }
        // The first failing copy stops the loop, and the copies made before it stay in place.
        if (!QFile::copy(source.filePath(nom), cible)) {
            *erreur = QStringLiteral("La maquette « %1 » n'a pas pu être copiée dans « %2 ».")
                          .arg(nom, QDir::toNativeSeparators(dossier));
            return false;
        }
        // The shipped copy is read-only; the user's own is his to edit.
        QFile::setPermissions(cible, QFile::permissions(cible) | QFile::ReadOwner | QFile::WriteOwner);
    }
    return true;
}

bool ecrireParametres(const QString& cheminIni, const LieuxPremierDemarrage& lieux, QString* erreur) {
    const IniFile ini(cheminIni);
    // && stops at the first failing write. The Word option always gets the fixed value "w9.0".
    const bool ok = ini.ecrire(kSectionChemin, QStringLiteral("Base"), lieux.dossierBase) &&
                    ini.ecrire(kSectionChemin, QStringLiteral("Maquette"), lieux.dossierMaquettes) &&
                    ini.ecrire(kSectionChemin, QStringLiteral("Document"), lieux.dossierDocuments) &&
                    ini.ecrire(kSectionOption, QStringLiteral("Word"), QStringLiteral("w9.0"));
    if (!ok) {
        *erreur = QStringLiteral("Le fichier de paramètres « %1 » n'a pas pu être écrit.")
                      .arg(QDir::toNativeSeparators(cheminIni));
    }
    return ok;
}

}  // namespace

// Both must hold: a settings file alone, or a base alone in the current folder, is opened as
// before.
bool RienAuDemarrage(const QString& cheminIni, const QString& dossierCourant) {
    return !QFileInfo::exists(cheminIni) && !contientUneBase(dossierCourant);
}

LieuxPremierDemarrage LieuxParDefaut() {
    const QString donnees = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // With no documents location, the documents folder goes under the home folder.
    if (documents.isEmpty()) {
        documents = QDir::homePath();
    }
    return {donnees, QDir(donnees).filePath(QStringLiteral("maquettes")),
            QDir(documents).filePath(kNomDossierDocuments)};
}

QString DossierMaquettesLivrees(const QString& dossierProgramme) {
    const QDir programme(dossierProgramme);
    // The installed layout is tried before the build tree, and the first existing folder wins.
    const QStringList candidats = {
        programme.filePath(QStringLiteral("../share/tournoi-bolidor/maquettes")),
        programme.filePath(QStringLiteral("maquettes")),
    };
    for (const QString& c : candidats) {
        if (QFileInfo(c).isDir()) {
            // cleanPath resolves the "..", so the stored path has no parent steps.
            return QDir::cleanPath(QFileInfo(c).absoluteFilePath());
        }
    }
    return {};
}

bool PreparerPremierDemarrage(const QString& cheminIni, const LieuxPremierDemarrage& lieux,
                              const QString& maquettesLivrees, QString* erreur) {
    // The settings file's own folder is created too, or its write would fail.
    if (!creerDossier(lieux.dossierBase, erreur) || !creerDossier(lieux.dossierMaquettes, erreur) ||
        !creerDossier(lieux.dossierDocuments, erreur) ||
        !creerDossier(QFileInfo(cheminIni).absolutePath(), erreur)) {
        return false;
    }
    // A base already in that folder is used as it is, never recreated.
    if (!contientUneBase(lieux.dossierBase) && !CreerBase(lieux.dossierBase, erreur)) {
        return false;
    }
    // The settings are written only after everything else has succeeded.
    return copierMaquettes(maquettesLivrees, lieux.dossierMaquettes, erreur) &&
           ecrireParametres(cheminIni, lieux, erreur);
}

}  // namespace bolidor
