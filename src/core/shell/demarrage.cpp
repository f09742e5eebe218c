#include "core/shell/demarrage.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/platform/ini_file.h"
#include "core/platform/invites.h"
#include "core/platform/texte.h"
#include "core/shell/chemins.h"
#include "core/shell/contexte.h"
#include "core/shell/mise_a_niveau.h"
#include "core/shell/schema.h"

namespace bolidor {

QString CheminIniParDefaut(const QString& dossierProgramme) {
    const QString portable = QDir(dossierProgramme).filePath(QStringLiteral("TournoiBolidor.ini"));
    if (QFileInfo::exists(portable)) {
        return portable;
    }
    const QString dossier = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(dossier);
    return QDir(dossier).filePath(QStringLiteral("TournoiBolidor.ini"));
}

QString CheminIniDeLaLigneDeCommande(const QStringList& arguments) {
    const qsizetype option = arguments.indexOf(QStringLiteral("--ini"));
    if (option >= 0 && option + 1 < arguments.size()) {
        return arguments.at(option + 1);
    }
    const QString ligne = arguments.join(u' ');
    const QStringList pieces = ligne.split(u' ');
    // The switch is a piece of its own, in lower case: "/INI", or "/ini" inside a path, is no switch.
    const qsizetype interrupteur = pieces.indexOf(QStringLiteral("/ini"));
    // Without the two pieces that follow it ("=" and the path) the default file stays.
    if (interrupteur < 0 || interrupteur + 2 >= pieces.size()) {
        return {};
    }
    return pieces.at(interrupteur + 2).trimmed();
}

QString LireVersionWord(const QString& cheminIni) {
    const QString v = IniFile(cheminIni).lire(kSectionOption, QStringLiteral("Word"));
    return v.isEmpty() ? QStringLiteral("w9.0") : v;
}

namespace {

enum class Echec { Aucun, Localiser, Fatal };

struct Tentative {
    Echec echec = Echec::Aucun;
    QString description;
    QString numero;
};

// The database file of a folder; its name matches without regard to case, as it did on the
// systems the program came from.
QString fichierBase(const QString& dossier) {
    const QDir d(dossier);
    if (!d.exists(BaseDeDonnees::nomFichier())) {
        const QStringList tous = d.entryList(QDir::Files);
        for (const QString& nom : tous) {
            if (nom.compare(BaseDeDonnees::nomFichier(), Qt::CaseInsensitive) == 0) {
                return d.filePath(nom);
            }
        }
    }
    return d.filePath(BaseDeDonnees::nomFichier());
}

Tentative essayerOuverture(Contexte& c, const std::function<void(bool)>& sablier) {
    Tentative t;
    const QString fichier = fichierBase(c.CheminBase);
    QString erreur;
    switch (c.base.ouvrir(fichier, &erreur)) {
        case BaseDeDonnees::Ouverture::Ok:
            break;
        case BaseDeDonnees::Ouverture::Verrouille:
            return {
                Echec::Fatal,
                QStringLiteral("La base de données est verrouillée : un autre programme l'utilise (une autre "
                               "copie de Tournoi de Bolidor est peut-être ouverte). ") +
                    erreur,
                QStringLiteral("5")};
        case BaseDeDonnees::Ouverture::LectureSeule:
            return {Echec::Fatal,
                    QStringLiteral(
                        "La base de données est en lecture seule : le programme ne pourrait enregistrer "
                        "aucun résultat. Vérifiez les droits du fichier et de son dossier. ") +
                        erreur,
                    QStringLiteral("8")};
        case BaseDeDonnees::Ouverture::Absent:
        case BaseDeDonnees::Ouverture::PasUneBase:
        case BaseDeDonnees::Ouverture::Erreur:
            return {Echec::Localiser, erreur, QStringLiteral("-2147467259")};
    }
    // Another running copy of the program holds the lock beside the file.
    auto verrou = std::make_unique<QLockFile>(fichier + QStringLiteral(".verrou"));
    verrou->setStaleLockTime(0);
    if (!verrou->tryLock(200)) {
        c.base.fermer();
        if (verrou->error() != QLockFile::LockFailedError) {
            return {Echec::Fatal,
                    QStringLiteral(
                        "Le dossier de la base de données n'est pas accessible en écriture : le programme "
                        "ne pourrait enregistrer aucun résultat. Vérifiez les droits du dossier."),
                    QStringLiteral("8")};
        }
        return {
            Echec::Fatal,
            QStringLiteral("La base de données est déjà ouverte par une autre copie de Tournoi de Bolidor : "
                           "fermez-la avant de relancer le programme."),
            QStringLiteral("5")};
    }
    c.verrouBase = std::move(verrou);
    bool ok = false;
    const double version = LireVersionBase(c.base, &ok, &t.description, &t.numero);
    if (!ok) {
        c.base.fermer();
        c.verrouBase.reset();
        t.echec = Echec::Fatal;
        return t;
    }
    c.VersionBase = version;
    if (static_cast<float>(version) != static_cast<float>(kVersionBaseCourante)) {
        if (static_cast<float>(version) < static_cast<float>(kVersionBaseCourante)) {
            QString pourquoi;
            if (SauvegarderBase(c.base, &pourquoi).isEmpty()) {
                c.base.fermer();
                return {Echec::Fatal,
                        QStringLiteral(
                            "La base doit être mise à niveau mais sa copie de sauvegarde a échoué ; elle "
                            "n'a pas été modifiée. ") +
                            pourquoi,
                        QStringLiteral("0")};
            }
        }
        if (sablier) {
            sablier(true);
        }
        c.VersionBase = MiseANiveauBase(c.base, *c.invites, version);
        if (sablier) {
            sablier(false);
        }
    }
    return t;
}

}  // namespace

ResultatDemarrage Demarrage(Contexte& c, const std::function<void(bool)>& sablier) {
    const QString baseLue = IniFile(c.CheminIni).lire(kSectionChemin, QStringLiteral("Base"));
    c.CheminBase = baseLue.isEmpty() ? QDir::currentPath() : baseLue;
    for (;;) {
        const Tentative t = essayerOuverture(c, sablier);
        if (t.echec == Echec::Aucun) {
            c.IDTournoiCourant = 0;
            return ResultatDemarrage::Ok;
        }
        if (t.echec == Echec::Fatal) {
            bool estNombre = false;
            const double numero = t.numero.toDouble(&estNombre);
            c.invites->informer(QStringLiteral("Erreur fatale"),
                                t.description + QStringLiteral(" - ") +
                                    NombreEnTexte(estNombre ? numero : 0) +
                                    QStringLiteral("\r\nRepertoire : ") + c.CheminBase +
                                    QStringLiteral("\r\nRetour : ") + baseLue,
                                Icone::Exclamation);
            return ResultatDemarrage::Fin;
        }
        const QString choisi = c.invites->choisirFichier(
            QStringLiteral("Impossible de localiser la Base de Données"), QDir::currentPath(),
            QStringLiteral("Base bdTournoiBolidor (*.db)"), QString());
        if (choisi.isEmpty()) {
            c.invites->informer(QStringLiteral("Erreur de chargement"),
                                QStringLiteral("Base de Données bdTournoiBolidor non définie, démarrage de "
                                               "l'application impossible !"),
                                Icone::Critique);
            return ResultatDemarrage::Fin;
        }
        if (choisi.endsWith(BaseDeDonnees::nomFichier(), Qt::CaseInsensitive)) {
            c.CheminBase = DossierDuFichier(choisi);
        }
        // Any other file: the same attempt fails again and the question comes back.
    }
}

}  // namespace bolidor
