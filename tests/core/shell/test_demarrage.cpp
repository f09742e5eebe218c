/*
 * Tests the program's start-up: finding the settings file on the command line, locating and
 * opening the base, upgrading older version numbers, and refusing empty, foreign, read-only or
 * already open files. They also cover how damaged bases, damaged backups and restores cut short
 * are handled. DemarrageTest gives each test a temporary root holding a settings file that points
 * at root/base, while the test builds the base itself. Bases are prepared with CreerBase and
 * changed through a separate connection (modifier) before Demarrage runs on contexte. The scripted
 * invites record every message and supply the yes/no answers and chosen files. Tests that start
 * more than once close the base and release verrouBase in between.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>

#include "core/platform/ini_file.h"
#include "core/platform/invites.h"
#include "core/platform/sauvegarde.h"
#include "core/shell/contexte.h"
#include "core/shell/demarrage.h"
#include "core/shell/schema.h"

using namespace bolidor;

namespace {

// Overwrites n bytes of a closed file at a position (-1: the middle, on a page boundary).
void ecraser(const QString& fichier, qint64 position, qint64 n, char octet) {
    // ASSERT here returns only from ecraser, so the caller goes on. For position -1, a 1 000
    // 000-byte file gives 500 000 / 4096 = 122 pages, so the write starts at 499 712.
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(position >= 0 ? position : (f.size() / 2) / 4096 * 4096));
    f.write(QByteArray(n, octet));
}

// The text shown last when start-up ends without any usable base.
const QString kNonDefinie =
    QStringLiteral("Base de Données bdTournoiBolidor non définie, démarrage de l'application impossible !");

// A database folder and a settings file that points at it; each test prepares the file it needs.
class DemarrageTest : public ::testing::Test {
  protected:
    // Unlike the key test's fixture, no base is created here; each test calls creerBase or writes
    // its own file.
    void SetUp() override {
        dossierBase = racine.filePath(QStringLiteral("base"));
        contexte.CheminIni = racine.filePath(QStringLiteral("TournoiBolidor.ini"));
        IniFile(contexte.CheminIni).ecrire(QStringLiteral("Chemin"), QStringLiteral("Base"), dossierBase);
    }

    QString fichierBase() const { return QDir(dossierBase).filePath(QStringLiteral("bdTournoiBolidor.db")); }

    void creerBase() {
        QString erreur;
        ASSERT_TRUE(CreerBase(dossierBase, &erreur)) << erreur.toStdString();
    }

    // Runs statements on the file without the program's start-up.
    void modifier(const QStringList& instructions) {
        // A connection separate from contexte, so the changes reach the file without the program's
        // start-up checks or upgrade.
        BaseDeDonnees b(QStringLiteral("preparation"));
        ASSERT_EQ(b.ouvrir(fichierBase()), BaseDeDonnees::Ouverture::Ok);
        for (const QString& sql : instructions) {
            QSqlError e;
            ASSERT_TRUE(b.essayer(sql, {}, &e)) << sql.toStdString() << e.text().toStdString();
        }
    }

    QVariant lire(const QString& sql) { return contexte.base.valeur(sql); }

    // A backup made by the program, the base open only for it.
    QString sauvegarder(const QDateTime& moment = QDateTime::currentDateTime()) {
        BaseDeDonnees b(QStringLiteral("sauvegarde"));
        QString erreur;
        EXPECT_EQ(b.ouvrir(fichierBase(), &erreur), BaseDeDonnees::Ouverture::Ok) << erreur.toStdString();
        const QString copie = EcrireSauvegarde(b, 0, &erreur, moment);
        EXPECT_FALSE(copie.isEmpty()) << erreur.toStdString();
        return copie;
    }

    // 3000 players, each with a 100-digit first name, make a file of several hundred kilobytes. A
    // 12 KB overwrite in the middle then falls inside the table data, and a restore can be checked
    // by the count 3000.
    void remplirJoueurs() {
        modifier(
            {QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                            "INSERT INTO Joueur (Nom, Prenom, Responsable) "
                            "SELECT 'Nom' || i, printf('%0100d', i), 'N' FROM n")});
    }

    // Counts the copies start-up leaves beside the base before an upgrade.
    int sauvegardes() const {
        return static_cast<int>(
            QDir(dossierBase).entryList({QStringLiteral("*avant-mise-a-niveau*")}).size());
    }

    QTemporaryDir racine;
    QString dossierBase;
    InvitesScriptees invites;
    Contexte contexte{invites};
};

// The tables as they were at version 1.1.
const QStringList kVersion11 = {QStringLiteral("ALTER TABLE Course DROP COLUMN IDEcurie"),
                                QStringLiteral("ALTER TABLE Inscription DROP COLUMN Pactole"),
                                QStringLiteral("ALTER TABLE Tournoi DROP COLUMN Pactole"),
                                QStringLiteral("UPDATE Parametre SET ParInfoN = 1.1 WHERE ParCode = 'BASE'")};

}  // namespace

// The cases show the accepted forms: "/ini" in lower case followed by "=" and a path, or "--ini"
// followed by a path. "/INI", a missing "=", a missing path, or "/ini" appearing only as a value
// all give an empty result.
TEST(LigneDeCommande, FichierDeParametresNommeApresIni) {
    const struct {
        QStringList arguments;
        const char* attendu;
    } cas[] = {
        {{QStringLiteral("/ini"), QStringLiteral("="), QStringLiteral("D:\\Club\\TournoiBolidor.ini")},
         "D:\\Club\\TournoiBolidor.ini"},
        {{QStringLiteral("/INI"), QStringLiteral("="), QStringLiteral("x.ini")}, ""},
        // "/ini" inside a path is not the switch.
        {{QStringLiteral("/INI"), QStringLiteral("="), QStringLiteral("/tmp/x/ini/a.ini")}, ""},
        {{QStringLiteral("-c"), QStringLiteral("="), QStringLiteral("/ini")}, ""},
        {{QStringLiteral("/ini"), QStringLiteral("x.ini")}, ""},
        {{QStringLiteral("/ini")}, ""},
        {{}, ""},
        {{QStringLiteral("--ini"), QStringLiteral("/mon club/t.ini")}, "/mon club/t.ini"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(CheminIniDeLaLigneDeCommande(c.arguments), QString::fromUtf8(c.attendu))
            << c.arguments.join(u' ').toStdString();
    }
}

TEST_F(DemarrageTest, SansFichierDeParametresLaBaseEstCherchéeDansLeDossierCourant) {
    // With no settings file, the Word version falls back to its default and start-up looks for the
    // base in the current folder.
    contexte.CheminIni = racine.filePath(QStringLiteral("absent.ini"));
    EXPECT_EQ(LireVersionWord(contexte.CheminIni), QStringLiteral("w9.0"));
    const QString courant = QDir::currentPath();
    // The current folder belongs to the whole process, so it is restored right after Demarrage,
    // before any check can fail.
    QDir::setCurrent(racine.path());
    EXPECT_EQ(Demarrage(contexte), ResultatDemarrage::Fin);
    QDir::setCurrent(courant);
    // No base lies in the root, so start-up ends, but CheminBase already names the current folder.
    // The missing settings file is not created.
    EXPECT_EQ(QDir(contexte.CheminBase).canonicalPath(), QDir(racine.path()).canonicalPath());
    EXPECT_FALSE(QFile::exists(racine.filePath(QStringLiteral("absent.ini"))));
}

// A freshly created base needs no upgrade: no message, no copy, version 1.3 and no current
// tournament.
TEST_F(DemarrageTest, Version13NeChangeRien) {
    creerBase();
    EXPECT_EQ(Demarrage(contexte), ResultatDemarrage::Ok);
    EXPECT_TRUE(invites.messages.empty());
    EXPECT_EQ(sauvegardes(), 0);
    EXPECT_FLOAT_EQ(static_cast<float>(contexte.VersionBase), 1.3f);
    EXPECT_EQ(contexte.IDTournoiCourant, 0);
}

TEST_F(DemarrageTest, Version11AjouteLesColonnesEtRemplitLEcurieDesCourses) {
    creerBase();
    // Inscription number 5 belongs to different pilots in tournaments 1 and 2, with teams 7 and 8.
    // The team of a race row must therefore be found through its circuit's tournament. Pilot 99
    // has no inscription at all.
    modifier(kVersion11 +
             QStringList{
                 QStringLiteral("INSERT INTO Tournoi (IDTournoi, Nom) VALUES (1, 'A'), (2, 'B')"),
                 QStringLiteral("INSERT INTO Circuit (IDCircuit, IDTournoi) VALUES (10, 1), (20, 2)"),
                 // Number 5 is another pilot in each tournament, with another team.
                 QStringLiteral("INSERT INTO Inscription (IDInscription, IDPseudo, IDTournoi, IDEcurie) "
                                "VALUES (5, 100, 1, 7), (5, 200, 2, 8), (6, 300, 1, 0)"),
                 QStringLiteral("INSERT INTO Course (IDCourse, IDPilote) VALUES (10, 5), (20, 5), (10, 6), "
                                "(10, 99)")});
    EXPECT_EQ(Demarrage(contexte), ResultatDemarrage::Ok);
    EXPECT_TRUE(invites.messages.empty()) << invites.textesAffiches().join(u'|').toStdString();
    EXPECT_EQ(sauvegardes(), 1);
    // Course 10 is a circuit of tournament 1, which gives team 7; course 20 is in tournament 2,
    // which gives 8. Pilot 99 gets 0.
    EXPECT_EQ(
        lire(QStringLiteral("SELECT IDEcurie FROM Course WHERE IDCourse = 10 AND IDPilote = 5")).toInt(), 7);
    EXPECT_EQ(
        lire(QStringLiteral("SELECT IDEcurie FROM Course WHERE IDCourse = 20 AND IDPilote = 5")).toInt(), 8);
    EXPECT_EQ(
        lire(QStringLiteral("SELECT IDEcurie FROM Course WHERE IDCourse = 10 AND IDPilote = 99")).toInt(), 0);
    // The Pactole columns are added with 0 in every existing row, and the version row is raised to
    // 1.3.
    EXPECT_EQ(lire(QStringLiteral("SELECT Pactole FROM Tournoi WHERE IDTournoi = 1")).toInt(), 0);
    EXPECT_EQ(lire(QStringLiteral("SELECT count(*) FROM Inscription WHERE Pactole = 0")).toInt(), 3);
    EXPECT_DOUBLE_EQ(lire(QStringLiteral("SELECT ParInfoN FROM Parametre WHERE ParCode = 'BASE'")).toDouble(),
                     1.3);
    // At the next start, nothing more happens.
    contexte.base.fermer();
    contexte.verrouBase.reset();
    EXPECT_EQ(Demarrage(contexte), ResultatDemarrage::Ok);
    EXPECT_EQ(sauvegardes(), 1);
    EXPECT_TRUE(invites.messages.empty());
}

TEST_F(DemarrageTest, Version12AvecPactoleDejaPresentSignaleUneFoisEtContinue) {
    creerBase();
    // Inscription.Pactole is kept while the version says 1.2, so the 1.2 to 1.3 step meets a
    // column that already exists.
    modifier({QStringLiteral("ALTER TABLE Tournoi DROP COLUMN Pactole"),
              QStringLiteral("UPDATE Parametre SET ParInfoN = 1.2 WHERE ParCode = 'BASE'")});
    EXPECT_EQ(Demarrage(contexte), ResultatDemarrage::Ok);
    // That failing statement is shown once, titled "Requête non passée" and ending with its SQL.
    // Start-up goes on, adds Tournoi.Pactole and writes version 1.3.
    ASSERT_EQ(invites.messages.size(), 1u);
    EXPECT_EQ(invites.messages[0].titre, QStringLiteral("Requête non passée"));
    EXPECT_TRUE(invites.messages[0].texte.endsWith(
        QStringLiteral("\nALTER TABLE Inscription ADD COLUMN Pactole INTEGER DEFAULT 0")));
    EXPECT_TRUE(contexte.base.colonneExiste(QStringLiteral("Tournoi"), QStringLiteral("Pactole")));
    EXPECT_DOUBLE_EQ(lire(QStringLiteral("SELECT ParInfoN FROM Parametre WHERE ParCode = 'BASE'")).toDouble(),
                     1.3);
}

TEST_F(DemarrageTest, VersionNulleAncienneOuFutureSansChangerLesTables) {
    const struct {
        const char* valeur;
        double attendue;
        int sauvegardes;
    } cas[] = {{"NULL", 1.3, 1}, {"1.0", 1.3, 1}, {"1.5", 1.5, 0}};
    for (const auto& c : cas) {
        // The folder is deleted with its copies, so each case counts only its own.
        QFile::remove(fichierBase());
        QDir(dossierBase).removeRecursively();
        creerBase();
        modifier({QStringLiteral("UPDATE Parametre SET ParInfoN = %1 WHERE ParCode = 'BASE'")
                      .arg(QLatin1String(c.valeur))});
        invites.messages.clear();
        EXPECT_EQ(Demarrage(contexte), ResultatDemarrage::Ok) << c.valeur;
        EXPECT_TRUE(invites.messages.empty()) << c.valeur;
        EXPECT_DOUBLE_EQ(
            lire(QStringLiteral("SELECT ParInfoN FROM Parametre WHERE ParCode = 'BASE'")).toDouble(),
            c.attendue)
            << c.valeur;
        EXPECT_EQ(sauvegardes(), c.sauvegardes) << c.valeur;
        // Closing and releasing the lock lets the next case start on a new base.
        contexte.base.fermer();
        contexte.verrouBase.reset();
    }
}

TEST_F(DemarrageTest, SansLigneDeVersionErreurFatale) {
    creerBase();
    modifier({QStringLiteral("DELETE FROM Parametre WHERE ParCode = 'BASE'")});
    // Without the BASE row, start-up stops with a fatal error. Its text ends with the error
    // number, then the base folder twice, as Repertoire and Retour, separated by CRLF.
    EXPECT_EQ(Demarrage(contexte), ResultatDemarrage::Fin);
    ASSERT_EQ(invites.messages.size(), 1u);
    EXPECT_EQ(invites.messages[0].titre, QStringLiteral("Erreur fatale"));
    EXPECT_EQ(invites.messages[0].icone, Icone::Exclamation);
    EXPECT_TRUE(invites.messages[0].texte.endsWith(QStringLiteral(" -  3021\r\nRepertoire : ") + dossierBase +
                                                   QStringLiteral("\r\nRetour : ") + dossierBase));
}

TEST_F(DemarrageTest, FichierVideOuDUnAutreProgrammeLaisseTelQuel) {
    // An empty file, and another program's SQLite database: a French message, the file untouched,
    // then the question where the database is.
    QDir().mkpath(dossierBase);
    const QString autre = racine.filePath(QStringLiteral("autre.db"));
    {
        BaseDeDonnees b(QStringLiteral("autre"));
        ASSERT_EQ(b.ouvrir(autre, nullptr, true), BaseDeDonnees::Ouverture::Ok);
        ASSERT_TRUE(b.essayer(QStringLiteral("CREATE TABLE Autre (x INTEGER)")));
    }
    QFile source(autre);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray etrangere = source.readAll();
    // Both an empty file and a foreign SQLite base get three messages: not a base and left
    // untouched, the file dialog, then the final message. The file keeps its bytes and no
    // write-ahead log file appears beside it.
    for (const QByteArray& contenu : {QByteArray(), etrangere}) {
        invites.messages.clear();
        QFile f(fichierBase());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenu);
        f.close();
        EXPECT_EQ(Demarrage(contexte), ResultatDemarrage::Fin);
        ASSERT_EQ(invites.messages.size(), 3u);
        EXPECT_EQ(invites.messages[0].titre, QStringLiteral("Base de données"));
        EXPECT_TRUE(
            invites.messages[0].texte.contains(QStringLiteral("ce n'est pas une base de Tournoi de "
                                                              "Bolidor. Il n'a pas été modifié.")))
            << invites.messages[0].texte.toStdString();
        EXPECT_TRUE(invites.messages[0].texte.contains(QDir::toNativeSeparators(fichierBase())));
        EXPECT_EQ(invites.messages[1].genre, QStringLiteral("fichier"));
        EXPECT_EQ(invites.messages[2].texte, kNonDefinie);
        QFile relu(fichierBase());
        ASSERT_TRUE(relu.open(QIODevice::ReadOnly));
        EXPECT_EQ(relu.readAll(), contenu);
        EXPECT_FALSE(QFileInfo::exists(fichierBase() + QStringLiteral("-wal")));
    }
}

TEST_F(DemarrageTest, BaseIntrouvableOnLaLocaliseJusquAuBonNom) {
    // The right file, named in capitals, lies in another folder; a wrongly named file is chosen first.
    const QString ailleurs = racine.filePath(QStringLiteral("ailleurs"));
    QString erreur;
    ASSERT_TRUE(CreerBase(ailleurs, &erreur));
    const QString majuscules = QDir(ailleurs).filePath(QStringLiteral("BDTOURNOIBOLIDOR.DB"));
    ASSERT_TRUE(QFile::rename(QDir(ailleurs).filePath(QStringLiteral("bdTournoiBolidor.db")), majuscules));
    const QString autreNom = racine.filePath(QStringLiteral("copie.db"));
    ASSERT_TRUE(QFile::copy(majuscules, autreNom));
    // The first chosen file has the wrong name and is refused. The second, named in capitals, is
    // accepted.
    invites.fichiers = {autreNom, majuscules};
    EXPECT_EQ(Demarrage(contexte), ResultatDemarrage::Ok);
    EXPECT_EQ(invites.nombre(QStringLiteral("Impossible de localiser la Base de Données")), 2);
    EXPECT_EQ(invites.filtresDemandes.front(), QStringLiteral("Base bdTournoiBolidor (*.db)"));
    // The base's folder is taken from the chosen file, while the settings file still names the old
    // folder.
    EXPECT_EQ(contexte.CheminBase, QDir::toNativeSeparators(ailleurs));
    // The settings file is not changed.
    EXPECT_EQ(IniFile(contexte.CheminIni).lire(QStringLiteral("Chemin"), QStringLiteral("Base")),
              dossierBase);
}

TEST_F(DemarrageTest, FichierEtrangerPuisAbandon) {
    QDir().mkpath(dossierBase);
    QFile f(fichierBase());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Ceci n'est pas une base de données.");
    f.close();
    // A text file in the base's place leads to three messages, the last titled "Erreur de
    // chargement" with the critical icon. The file keeps its bytes.
    EXPECT_EQ(Demarrage(contexte), ResultatDemarrage::Fin);
    ASSERT_EQ(invites.messages.size(), 3u);
    EXPECT_EQ(invites.messages[0].titre, QStringLiteral("Base de données"));
    EXPECT_EQ(invites.messages[1].genre, QStringLiteral("fichier"));
    EXPECT_EQ(invites.messages[2].titre, QStringLiteral("Erreur de chargement"));
    EXPECT_EQ(invites.messages[2].texte, kNonDefinie);
    EXPECT_EQ(invites.messages[2].icone, Icone::Critique);
    // The foreign file is left as it was.
    QFile relu(fichierBase());
    ASSERT_TRUE(relu.open(QIODevice::ReadOnly));
    EXPECT_EQ(relu.readAll(), QByteArray("Ceci n'est pas une base de données."));
}

TEST_F(DemarrageTest, CreationRefuseDEcraserUneBase) {
    // A base named in capitals would be hidden by a new one beside it.
    const QString autreDossier = racine.filePath(QStringLiteral("majuscules"));
    QDir().mkpath(autreDossier);
    QFile majuscules(QDir(autreDossier).filePath(QStringLiteral("BDTOURNOIBOLIDOR.DB")));
    ASSERT_TRUE(majuscules.open(QIODevice::WriteOnly));
    majuscules.close();
    QString erreur;
    // The existing file differs from the new base's name only in case. Creation is refused and the
    // folder still holds one file.
    EXPECT_FALSE(CreerBase(autreDossier, &erreur));
    EXPECT_TRUE(erreur.contains(QStringLiteral("BDTOURNOIBOLIDOR.DB existe déjà"))) << erreur.toStdString();
    EXPECT_EQ(QDir(autreDossier).entryList(QDir::Files).size(), 1);

    creerBase();
    // A second creation in the real folder is refused too. The existing base then starts with its
    // defaults: at least 18 CIRCUIT rows and a CHRONO 1 value of 10.
    EXPECT_FALSE(CreerBase(dossierBase, &erreur));
    EXPECT_TRUE(erreur.contains(QStringLiteral("existe déjà")));
    EXPECT_EQ(Demarrage(contexte), ResultatDemarrage::Ok);
    EXPECT_GE(lire(QStringLiteral("SELECT count(*) FROM Parametre WHERE ParCode = 'CIRCUIT'")).toInt(), 18);
    EXPECT_DOUBLE_EQ(
        lire(QStringLiteral("SELECT ParInfoN FROM Parametre WHERE ParCode = 'CHRONO' AND ParNum = 1"))
            .toDouble(),
        10);
}

TEST_F(DemarrageTest, BaseDejaOuverteParUneAutreCopie) {
    creerBase();
    InvitesScriptees autresInvites;
    Contexte autre(autresInvites);
    autre.CheminIni = contexte.CheminIni;
    // The first context holds the base's lock, so the second start ends with one fatal message.
    ASSERT_EQ(Demarrage(autre), ResultatDemarrage::Ok);
    EXPECT_EQ(Demarrage(contexte), ResultatDemarrage::Fin);
    ASSERT_EQ(invites.messages.size(), 1u);
    EXPECT_EQ(invites.messages[0].titre, QStringLiteral("Erreur fatale"));
    // The sentence says it all: no error number, no folders.
    EXPECT_EQ(
        invites.messages[0].texte,
        QStringLiteral("La base de données est déjà ouverte par une autre copie de Tournoi de Bolidor : "
                       "fermez-la avant de relancer le programme."));
    // Once the other copy has stopped, the program starts.
    autre.verrouBase.reset();
    autre.base.fermer();
    invites.messages.clear();
    EXPECT_EQ(Demarrage(contexte), ResultatDemarrage::Ok);
}

TEST_F(DemarrageTest, AutreCopieParUnLienSymboliqueTrouveLaBaseOuverte) {
    creerBase();
    const QString lien = racine.filePath(QStringLiteral("lien"));
    // The other copy reaches the same folder through a symbolic link, and the lock is still found.
    ASSERT_TRUE(QFile::link(dossierBase, lien));
    InvitesScriptees autresInvites;
    Contexte autre(autresInvites);
    autre.CheminIni = racine.filePath(QStringLiteral("autre.ini"));
    IniFile(autre.CheminIni).ecrire(QStringLiteral("Chemin"), QStringLiteral("Base"), lien);
    ASSERT_EQ(Demarrage(autre), ResultatDemarrage::Ok);
    EXPECT_EQ(Demarrage(contexte), ResultatDemarrage::Fin);
    ASSERT_EQ(invites.messages.size(), 1u);
    EXPECT_TRUE(invites.messages[0].texte.startsWith(QStringLiteral("La base de données est déjà ouverte")));
    autre.verrouBase.reset();
}

TEST_F(DemarrageTest, BaseEndommageeNommeeAvecSaSauvegardeEtNonModifiee) {
    creerBase();
    remplirJoueurs();
    const QString copie = sauvegarder();
    ASSERT_FALSE(copie.isEmpty());
    // 12 KB overwritten in the middle of the file.
    QByteArray endommagee;
    {
        QFile f(fichierBase());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek((f.size() / 2) / 4096 * 4096));
        f.write(QByteArray(12 * 1024, '\x5A'));
        f.close();
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        endommagee = f.readAll();
    }
    const auto contenu = [this] {
        QFile f(fichierBase());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    // Not restored: the program ends and the file stays as it was.
    invites.reponsesOuiNon = {false};
    EXPECT_EQ(Demarrage(contexte), ResultatDemarrage::Fin);
    ASSERT_EQ(invites.messages.size(), 1u);
    const auto& m = invites.messages[0];
    EXPECT_EQ(m.titre, QStringLiteral("Base de données endommagée"));
    EXPECT_TRUE(
        m.texte.contains(QDir::toNativeSeparators(fichierBase()) + QStringLiteral(" est endommagée")));
    EXPECT_TRUE(m.texte.contains(QStringLiteral("Dernière sauvegarde : ") + QDir::toNativeSeparators(copie)));
    EXPECT_EQ(contenu(), endommagee);

    // Restored: the damaged file is kept aside and the program starts on the backup.
    invites.messages.clear();
    // The restore offer is accepted: the backup's 3000 players are back, and the damaged file is
    // kept under an "-endommagee-" name in the backups folder.
    invites.reponsesOuiNon = {true};
    ASSERT_EQ(Demarrage(contexte), ResultatDemarrage::Ok);
    EXPECT_EQ(lire(QStringLiteral("SELECT count(*) FROM Joueur")).toInt(), 3000);
    EXPECT_EQ(QDir(DossierSauvegardes(fichierBase())).entryList({QStringLiteral("*-endommagee-*.db")}).size(),
              1);
    contexte.verrouBase.reset();
}

TEST_F(DemarrageTest, BaseEnLectureSeuleErreurFatale) {
    // Permission bits do not stop root, so the test cannot run as root.
    if (geteuid() == 0) {
        GTEST_SKIP() << "the administrator writes into read-only files";
    }
    creerBase();
    // The base file and its folder are both read-only, so nothing can be written beside the file
    // either.
    QFile::setPermissions(fichierBase(), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    QFile::setPermissions(dossierBase, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(Demarrage(contexte), ResultatDemarrage::Fin);
    ASSERT_EQ(invites.messages.size(), 1u);
    EXPECT_EQ(invites.messages[0].titre, QStringLiteral("Erreur fatale"));
    EXPECT_TRUE(
        invites.messages[0].texte.startsWith(QStringLiteral("La base de données est en lecture seule")));
    // Write access to the folder is given back so the temporary root can be deleted.
    QFile::setPermissions(dossierBase,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

namespace {

// How a file that was a database may come back damaged: each is a damaged base (its backup offered,
// in French), never a foreign file sent to the locate dialog.
struct Degat {
    const char* nom;
    // Damages the file at the given path; nom becomes the test's name.
    std::function<void(const QString&)> abimer;
};

class DemarrageBaseAbimeeTest : public DemarrageTest, public ::testing::WithParamInterface<Degat> {};

// Each kind of damage must lead to one message naming the backup and offering "Restaurer
// maintenant". The refusal then ends start-up.
TEST_P(DemarrageBaseAbimeeTest, DiteEndommageeEtSaSauvegardeProposee) {
    creerBase();
    remplirJoueurs();
    const QString copie = sauvegarder();
    GetParam().abimer(fichierBase());
    invites.reponsesOuiNon = {false};
    EXPECT_EQ(Demarrage(contexte), ResultatDemarrage::Fin);
    ASSERT_EQ(invites.messages.size(), 1u) << invites.textesAffiches().join(u'\n').toStdString();
    EXPECT_EQ(invites.messages[0].titre, QStringLiteral("Base de données endommagée"));
    EXPECT_TRUE(invites.messages[0].texte.contains(QDir::toNativeSeparators(copie)));
    EXPECT_TRUE(invites.messages[0].texte.contains(QStringLiteral("Restaurer maintenant")));
}

INSTANTIATE_TEST_SUITE_P(
    Degats, DemarrageBaseAbimeeTest,
    ::testing::Values(Degat{"tronquee", [](const QString& f) { QFile(f).resize(QFileInfo(f).size() / 3); }},
                      Degat{"premierePage", [](const QString& f) { ecraser(f, 100, 3996, '\x5A'); }},
                      Degat{"champsDeLEnTete", [](const QString& f) { ecraser(f, 16, 84, '\xFF'); }},
                      Degat{"enTeteEfface", [](const QString& f) { ecraser(f, 0, 4096, '\0'); }},
                      Degat{"videe", [](const QString& f) { QFile(f).resize(0); }}),
    [](const ::testing::TestParamInfo<Degat>& i) { return std::string(i.param.nom); });

TEST_F(DemarrageTest, SeuleLaSauvegardeSaineEstProposeeEtJamaisEnBoucle) {
    creerBase();
    remplirJoueurs();
    const QDateTime maintenant = QDateTime::currentDateTime();
    // The sound backup is 600 s old; the damaged one is newer, at 60 s, so the newest backup
    // cannot be trusted blindly.
    const QString saine = sauvegarder(maintenant.addSecs(-600));
    // A newer copy that was damaged after it was written.
    const QString abimee = sauvegarder(maintenant.addSecs(-60));
    ecraser(abimee, -1, 12 * 1024, '\x5A');
    ecraser(fichierBase(), -1, 12 * 1024, '\x5A');

    // Three yes answers are scripted, but only one question must appear: the damaged backup is
    // never offered, and the sound one restores the base without asking again.
    invites.reponsesOuiNon = {true, true, true};
    ASSERT_EQ(Demarrage(contexte), ResultatDemarrage::Ok)
        << invites.textesAffiches().join(u'\n').toStdString();
    ASSERT_EQ(invites.messages.size(), 1u) << invites.textesAffiches().join(u'\n').toStdString();
    EXPECT_TRUE(invites.messages[0].texte.contains(QDir::toNativeSeparators(saine)));
    EXPECT_FALSE(invites.messages[0].texte.contains(QDir::toNativeSeparators(abimee)));
    EXPECT_EQ(lire(QStringLiteral("SELECT count(*) FROM Joueur")).toInt(), 3000);
    EXPECT_TRUE(contexte.base.verifierIntegrite());
    contexte.verrouBase.reset();
}

}  // namespace

namespace {

// A replacement of the damaged base stopped between its two renames: the damaged base already moved
// into the backup folder, its replacement (whole, or cut short) beside the empty place.
class RemplacementInterrompuTest : public DemarrageTest {
  protected:
    // The backup is copied to the base name plus ".restauration", whole or cut to a third of its
    // size. The base is then moved into the backups folder under an "-endommagee-" name, which
    // leaves the base's place empty, as if the second rename never happened.
    void interrompre(bool remplacementEntier) {
        creerBase();
        remplirJoueurs();
        copie = sauvegarder();
        const QString provisoire = fichierBase() + QStringLiteral(".restauration");
        ASSERT_TRUE(QFile::copy(copie, provisoire));
        if (!remplacementEntier) {
            QFile(provisoire).resize(QFileInfo(provisoire).size() / 3);
        }
        ASSERT_TRUE(QFile::rename(fichierBase(), QDir(DossierSauvegardes(fichierBase()))
                                                     .filePath(QStringLiteral("bdTournoiBolidor-endommagee-"
                                                                              "20261213-101010.db"))));
    }
    QString copie;
};

}  // namespace

TEST_F(RemplacementInterrompuTest, TermineAuDemarrageEtLesCopiesPartiellesRetirees) {
    interrompre(true);
    // What interrupted copies left, and files that are none of theirs.
    const QStringList restes = {
        QDir(dossierBase)
            .filePath(QStringLiteral("bdTournoiBolidor-avant-mise-a-niveau-20261213-101010.db.partiel")),
        QDir(DossierSauvegardes(fichierBase()))
            .filePath(QStringLiteral("bdTournoiBolidor-20261213-101010-120-T3.db.partiel")),
        QDir(DossierSauvegardes(fichierBase()))
            .filePath(QStringLiteral("bdTournoiBolidor-20261213-101010-120-T3.db.partiel-journal"))};
    const QStringList gardes = {QDir(dossierBase).filePath(QStringLiteral("notes.partiel")),
                                QDir(dossierBase)
                                    .filePath(QStringLiteral("bdTournoiBolidor-avant-mise-a-niveau-"
                                                             "20261213-101010.db"))};
    // Opening for writing creates each file empty.
    for (const QString& f : restes + gardes) {
        QFile fichier(f);
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    }
    // Start-up finishes the interrupted restore and says so in one message. The replacement holds
    // the 3000 players, the ".restauration" file is gone, the partial copies are removed and the
    // other files are kept.
    ASSERT_EQ(Demarrage(contexte), ResultatDemarrage::Ok)
        << invites.textesAffiches().join(u'\n').toStdString();
    ASSERT_EQ(invites.messages.size(), 1u) << invites.textesAffiches().join(u'\n').toStdString();
    EXPECT_TRUE(invites.messages[0].texte.contains(QStringLiteral("il vient d'être terminé")));
    EXPECT_EQ(lire(QStringLiteral("SELECT count(*) FROM Joueur")).toInt(), 3000);
    EXPECT_FALSE(QFileInfo::exists(fichierBase() + QStringLiteral(".restauration")));
    for (const QString& f : restes) {
        EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
    }
    for (const QString& f : gardes) {
        EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString();
    }
    contexte.verrouBase.reset();
}

TEST_F(RemplacementInterrompuTest, CopieCoupeeLaisseProposerLaSauvegarde) {
    // A replacement cut short is not used: start-up asks a yes/no question offering the backup,
    // and the yes answer restores a base that passes the integrity check.
    interrompre(false);
    invites.reponsesOuiNon = {true};
    ASSERT_EQ(Demarrage(contexte), ResultatDemarrage::Ok)
        << invites.textesAffiches().join(u'\n').toStdString();
    ASSERT_EQ(invites.messages.size(), 1u) << invites.textesAffiches().join(u'\n').toStdString();
    EXPECT_EQ(invites.messages[0].genre, QStringLiteral("ouinon"));
    EXPECT_TRUE(invites.messages[0].texte.contains(QDir::toNativeSeparators(copie)));
    EXPECT_EQ(lire(QStringLiteral("SELECT count(*) FROM Joueur")).toInt(), 3000);
    EXPECT_TRUE(contexte.base.verifierIntegrite());
    contexte.verrouBase.reset();
}
