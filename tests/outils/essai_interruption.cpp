// A program that the interruption script kills (kill -9) while it writes: an import of a whole file
// in one operation, or backups one after another.
//
//   bolidor_essai_interruption preparer DOSSIER LIGNES FICHIER   new base with a tournament, import file
//   bolidor_essai_interruption importer DOSSIER FICHIER          imports the file into the tournament
//   bolidor_essai_interruption sauvegarder DOSSIER NOMBRE        writes that many backups
//   bolidor_essai_interruption pages DOSSIER                     starts the results pages, says "pret",
//       waits for a line on its input (another program reads the base meanwhile), saves a race sheet,
//       says "enregistre", then waits to be killed
//   bolidor_essai_interruption serveur-preparer URL SCHEMA           tables and a tournament in an empty
//       schema of a PostgreSQL base (the same import file serves)
//   bolidor_essai_interruption serveur-importer URL SCHEMA FICHIER   imports the file there, as the
//       desk named SCHEMA

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QThread>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "core/platform/base_de_donnees.h"
#include "core/platform/invites_console.h"
#include "core/platform/parametres_serveur.h"
#include "core/platform/sauvegarde.h"
#include "core/registration/importation_excel.h"
#include "core/shell/schema.h"
#include "core/web/serveur_resultats.h"

using namespace bolidor;

namespace {

QString fichierBase(const QString& dossier) {
    return QDir(dossier).filePath(BaseDeDonnees::nomFichier());
}

// The tournament the import fills.
bool ajouterTournoi(const BaseDeDonnees& base) {
    return base.essayer(
        QStringLiteral("INSERT INTO Tournoi (Nom, Annee, Type, TypeAutre, Coequipier, Tables, NbCircuits, "
                       "ClassementAnnexe, "
                       "ClassementAutre, Notation, PointPilote, PointEcurie, Essais, Pactole, DerniereModif) "
                       "VALUES "
                       "('PARIS', '2003', 'O', '', '2D', '10', '3', '', '', 'TPL', '0', '0', 'C2ABT', 0, "
                       "'01/01/2003')"));
}

int preparer(const QString& dossier, int lignes, const QString& fichier) {
    QString erreur;
    if (!CreerBase(dossier, &erreur)) {
        std::fprintf(stderr, "%s\n", qPrintable(erreur));
        return 1;
    }
    BaseDeDonnees base;
    if (base.ouvrir(fichierBase(dossier), &erreur) != BaseDeDonnees::Ouverture::Ok || !ajouterTournoi(base)) {
        std::fprintf(stderr, "base non préparée %s\n", qPrintable(erreur));
        return 1;
    }
    QFile f(fichier);
    if (!f.open(QIODevice::WriteOnly)) {
        return 1;
    }
    for (int i = 1; i <= lignes; ++i) {
        QStringList champs(20);
        champs[2] = QString::number(i);
        champs[3] = QStringLiteral("15");
        champs[6] = QStringLiteral("Ecurie %1").arg(i % 300);
        champs[7] = QStringLiteral("Pseudo %1").arg(i);
        champs[11] = QStringLiteral("Nom%1").arg(i);
        champs[12] = QStringLiteral("Prénom");
        champs[13] = QStringLiteral("%1 rue des Lilas").arg(i);
        champs[14] = QStringLiteral("Paris");
        f.write((champs.join(u'\t') + QStringLiteral("\r\n")).toUtf8());
    }
    return 0;
}

// Connects to a schema of a server's base, as a desk named after the schema (the script waits on it).
bool ouvrirSurServeur(BaseDeDonnees& base, const QString& url, const QString& schema, bool vide) {
    QString erreur;
    std::optional<ParametresServeur> parametres = ParametresServeur::depuisUrl(url, &erreur);
    if (parametres) {
        parametres->schema = schema;
        parametres->poste = schema;
        if (base.ouvrirServeur(*parametres, &erreur, vide) == BaseDeDonnees::Ouverture::Ok) {
            return true;
        }
    }
    std::fprintf(stderr, "%s\n", qPrintable(erreur));
    return false;
}

int preparerServeur(const QString& url, const QString& schema) {
    BaseDeDonnees base;
    QString erreur;
    if (!ouvrirSurServeur(base, url, schema, true)) {
        return 1;
    }
    if (!AppliquerSchema(base, false, &erreur) || !ajouterTournoi(base)) {
        std::fprintf(stderr, "base non préparée %s\n", qPrintable(erreur));
        return 1;
    }
    return 0;
}

// Imports the whole file into the base's first tournament in one operation.
int importerDans(BaseDeDonnees& base, InvitesConsole& invites, const QString& fichier) {
    QString erreur;
    QStringList lignes;
    if (!LireFichierImport(fichier, &lignes, &erreur)) {
        std::fprintf(stderr, "%s\n", qPrintable(erreur));
        return 1;
    }
    const long long idTournoi =
        base.valeur(QStringLiteral("SELECT min(IDTournoi) FROM Tournoi")).toLongLong();
    ImportationExcel import(base, invites, idTournoi, lignes);
    import.toutImporter();
    std::printf("%s\n", qPrintable(import.bilan()));
    return import.interrompue() ? 1 : 0;
}

int importer(const QString& dossier, const QString& fichier) {
    InvitesConsole invites;
    BaseDeDonnees base;
    base.signalerPar(&invites);
    QString erreur;
    if (base.ouvrir(fichierBase(dossier), &erreur) != BaseDeDonnees::Ouverture::Ok) {
        std::fprintf(stderr, "%s\n", qPrintable(erreur));
        return 1;
    }
    return importerDans(base, invites, fichier);
}

int importerServeur(const QString& url, const QString& schema, const QString& fichier) {
    InvitesConsole invites;
    BaseDeDonnees base;
    base.signalerPar(&invites);
    if (!ouvrirSurServeur(base, url, schema, false)) {
        return 1;
    }
    return importerDans(base, invites, fichier);
}

int sauvegarder(const QString& dossier, int nombre) {
    BaseDeDonnees base;
    QString erreur;
    if (base.ouvrir(fichierBase(dossier), &erreur) != BaseDeDonnees::Ouverture::Ok) {
        std::fprintf(stderr, "%s\n", qPrintable(erreur));
        return 1;
    }
    for (int i = 0; i < nombre; ++i) {
        if (EcrireSauvegarde(base, 1, &erreur).isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(erreur));
            return 1;
        }
    }
    return 0;
}

// The sheet of table 1 of a race: one row per pilot, saved in one operation as the desk saves it.
bool enregistrerFeuille(const BaseDeDonnees& base) {
    Transaction operation(base);
    for (int pilote = 1; pilote <= 4; ++pilote) {
        if (!base.essayer(QStringLiteral("INSERT INTO Course (IDCourse, IDPilote, TableCourse, Classement, "
                                         "Abandon) VALUES (1, ?, 1, ?, '')"),
                          {pilote, pilote})) {
            return false;
        }
    }
    return operation.valider();
}

int pages(const QString& dossier) {
    InvitesConsole invites;
    BaseDeDonnees base;
    base.signalerPar(&invites);
    QString erreur;
    if (base.ouvrir(fichierBase(dossier), &erreur) != BaseDeDonnees::Ouverture::Ok) {
        std::fprintf(stderr, "%s\n", qPrintable(erreur));
        return 1;
    }
    ServeurResultats serveur;
    if (!serveur.demarrer(fichierBase(dossier), 1, QHostAddress::LocalHost, 0, &erreur)) {
        std::fprintf(stderr, "%s\n", qPrintable(erreur));
        return 1;
    }
    std::printf("pret %u\n", serveur.port());
    std::fflush(stdout);
    std::string ligne;
    std::getline(std::cin, ligne);
    if (!enregistrerFeuille(base)) {
        return 1;
    }
    std::printf("enregistre\n");
    std::fflush(stdout);
    for (;;) {
        QThread::sleep(1);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList a = QCoreApplication::arguments();
    if (a.size() == 5 && a[1] == QLatin1String("preparer")) {
        return preparer(a[2], a[3].toInt(), a[4]);
    }
    if (a.size() == 4 && a[1] == QLatin1String("importer")) {
        return importer(a[2], a[3]);
    }
    if (a.size() == 4 && a[1] == QLatin1String("sauvegarder")) {
        return sauvegarder(a[2], a[3].toInt());
    }
    if (a.size() == 3 && a[1] == QLatin1String("pages")) {
        return pages(a[2]);
    }
    if (a.size() == 4 && a[1] == QLatin1String("serveur-preparer")) {
        return preparerServeur(a[2], a[3]);
    }
    if (a.size() == 5 && a[1] == QLatin1String("serveur-importer")) {
        return importerServeur(a[2], a[3], a[4]);
    }
    std::fprintf(stderr,
                 "usage: preparer DOSSIER LIGNES FICHIER | importer DOSSIER FICHIER | sauvegarder DOSSIER N "
                 "| pages DOSSIER | serveur-preparer URL SCHEMA | serveur-importer URL SCHEMA FICHIER\n");
    return 2;
}
