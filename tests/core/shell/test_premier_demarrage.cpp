/*
 * Checks the first start of a new installation. RienAuDemarrage tells whether there is nothing yet
 * to start from. PreparerPremierDemarrage makes the base, templates and documents folders, copies
 * the shipped templates and only then writes their paths into the settings file. The ordinary
 * Demarrage must afterwards open the base from those settings alone. DossierMaquettesLivrees finds
 * the shipped templates either beside the program or in the installed share folder. The fixture
 * builds all of this under a temporary root, with the shipped templates read-only as installed.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/platform/ini_file.h"
#include "core/platform/invites.h"
#include "core/shell/contexte.h"
#include "core/shell/demarrage.h"
#include "core/shell/premier_demarrage.h"
#include "core/shell/schema.h"

using namespace bolidor;

namespace {

// Parent folders are made first so any nested path can be written. A failed ASSERT here ends only
// this helper, but gtest still records the failure.
void ecrireFichier(const QString& chemin, const QByteArray& contenu) {
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}

QByteArray lireFichier(const QString& chemin) {
    QFile f(chemin);
    // An unreadable file reads as an empty array, so a comparison fails instead of the test
    // stopping.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A temporary home: the settings file to write, the shipped templates (read-only, as installed) and
// the three folders of a new user.
class PremierDemarrageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ini = racine.filePath(QStringLiteral("config/TournoiBolidor.ini"));
        livrees = racine.filePath(QStringLiteral("share/maquettes"));
        for (const char* nom : {"Tables.dotx", "Classement.dotx"}) {
            const QString chemin = QDir(livrees).filePath(QString::fromLatin1(nom));
            // Each template holds "livree " plus its own name, which lets a test tell a shipped
            // copy from a club-edited one.
            ecrireFichier(chemin, QByteArray("livree ") + nom);
            // The sources are read-only, so the check that the copies are writable proves the copy
            // does not keep these permissions.
            QFile::setPermissions(chemin, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        }
        lieux = {racine.filePath(QStringLiteral("donnees")),
                 racine.filePath(QStringLiteral("donnees/maquettes")),
                 racine.filePath(QStringLiteral("Documents/Tournoi de Bolidor"))};
    }

    QTemporaryDir racine;
    QString ini;
    QString livrees;
    LieuxPremierDemarrage lieux;
};

}  // namespace

TEST(RienAuDemarrage, SeulementSansParametresNiBase) {
    const struct {
        bool ini;
        const char* baseDansLeDossierCourant;
        bool attendu;
    } cas[] = {
        {false, nullptr, true},
        {true, nullptr, false},
        {false, "bdTournoiBolidor.db", false},
        // The start-up finds the base whatever the case of its name.
        {false, "BDTOURNOIBOLIDOR.DB", false},
        {false, "autre.db", true},
    };
    for (const auto& c : cas) {
        QTemporaryDir dossier;
        const QString ini = dossier.filePath(QStringLiteral("TournoiBolidor.ini"));
        if (c.ini) {
            ecrireFichier(ini, "[Chemin]\r\n");
        }
        if (c.baseDansLeDossierCourant) {
            ecrireFichier(dossier.filePath(QString::fromLatin1(c.baseDansLeDossierCourant)), "x");
        }
        // The case is streamed into the failure message, so a failing row can be identified.
        EXPECT_EQ(RienAuDemarrage(ini, dossier.path()), c.attendu)
            << c.ini << ' ' << (c.baseDansLeDossierCourant ? c.baseDansLeDossierCourant : "-");
    }
}

// After the preparation, the ordinary start-up opens the new base from the settings alone, and the
// club has its own editable templates and a documents folder.
TEST_F(PremierDemarrageTest, LeDemarrageOrdinaireOuvreLaNouvelleBase) {
    QString erreur;
    // On failure erreur holds the reason, printed with the assertion.
    ASSERT_TRUE(PreparerPremierDemarrage(ini, lieux, livrees, &erreur)) << erreur.toStdString();

    const IniFile parametres(ini);
    // The [Chemin] section gets three keys, Base, Maquette and Document, each holding the matching
    // folder.
    EXPECT_EQ(parametres.lire(QStringLiteral("Chemin"), QStringLiteral("Base")), lieux.dossierBase);
    EXPECT_EQ(parametres.lire(QStringLiteral("Chemin"), QStringLiteral("Maquette")), lieux.dossierMaquettes);
    EXPECT_EQ(parametres.lire(QStringLiteral("Chemin"), QStringLiteral("Document")), lieux.dossierDocuments);
    EXPECT_TRUE(QFileInfo(lieux.dossierDocuments).isDir());
    for (const char* nom : {"Tables.dotx", "Classement.dotx"}) {
        const QFileInfo copie(QDir(lieux.dossierMaquettes).filePath(QString::fromLatin1(nom)));
        EXPECT_TRUE(copie.isFile()) << nom;
        // The club can edit its copies even though the shipped files are read-only.
        EXPECT_TRUE(copie.isWritable()) << nom;
    }

    InvitesScriptees invites;
    Contexte contexte(invites);
    contexte.CheminIni = ini;
    // Only CheminIni is set, so the base can be found only through the settings just written; no
    // message may be shown on the way.
    ASSERT_EQ(Demarrage(contexte), ResultatDemarrage::Ok);
    // Absolute paths are compared, so the same folder written in two ways still matches.
    EXPECT_EQ(QFileInfo(contexte.base.fichier()).absolutePath(), QDir(lieux.dossierBase).absolutePath());
    EXPECT_TRUE(invites.messages.empty());
}

// Settings lost but the base and an edited template still there: both are kept as they are.
TEST_F(PremierDemarrageTest, GardeUneBaseEtUneMaquetteDejaLa) {
    QString erreur;
    ASSERT_TRUE(CreerBase(lieux.dossierBase, &erreur)) << erreur.toStdString();
    const QString base = QDir(lieux.dossierBase).filePath(QStringLiteral("bdTournoiBolidor.db"));
    ecrireFichier(base + QStringLiteral(".marque"), "");
    // A byte snapshot of the base taken before preparing; equality afterwards proves it was
    // neither recreated nor rewritten.
    const QByteArray avant = lireFichier(base);
    const QString maquette = QDir(lieux.dossierMaquettes).filePath(QStringLiteral("Tables.dotx"));
    ecrireFichier(maquette, "modifiee par le club");

    ASSERT_TRUE(PreparerPremierDemarrage(ini, lieux, livrees, &erreur)) << erreur.toStdString();
    EXPECT_EQ(lireFichier(base), avant);
    EXPECT_EQ(lireFichier(maquette), QByteArray("modifiee par le club"));
    // The template that was missing is still copied, while the edited one keeps its content.
    EXPECT_EQ(lireFichier(QDir(lieux.dossierMaquettes).filePath(QStringLiteral("Classement.dotx"))),
              QByteArray("livree Classement.dotx"));
}

// A folder that cannot be made: said in French, and no settings file, so the next start offers again.
TEST_F(PremierDemarrageTest, UnEchecNEcritPasLesParametres) {
    // A plain file at "bloque" makes "bloque/dessous" impossible to create as a folder.
    ecrireFichier(racine.filePath(QStringLiteral("bloque")), "un fichier, pas un dossier");
    // A pointer to member blocks each of the three folders in turn, leaving the other two valid.
    for (QString LieuxPremierDemarrage::*dossier :
         {&LieuxPremierDemarrage::dossierBase, &LieuxPremierDemarrage::dossierMaquettes,
          &LieuxPremierDemarrage::dossierDocuments}) {
        LieuxPremierDemarrage bloques = lieux;
        bloques.*dossier = racine.filePath(QStringLiteral("bloque/dessous"));
        QString erreur;
        EXPECT_FALSE(PreparerPremierDemarrage(ini, bloques, livrees, &erreur));
        EXPECT_TRUE(erreur.contains(QStringLiteral("n'a pas pu être créé"))) << erreur.toStdString();
        // No settings file exists after a failure, so RienAuDemarrage still returns true at the
        // next start.
        EXPECT_FALSE(QFileInfo::exists(ini));
    }
}

TEST(DossierMaquettesLivrees, InstalleeOuArbreDeConstruction) {
    QTemporaryDir racine;
    const QString bin = racine.filePath(QStringLiteral("usr/bin"));
    QDir().mkpath(bin);
    // Neither a folder beside the program nor an installed one exists, so the result is empty.
    EXPECT_EQ(DossierMaquettesLivrees(bin), QString());

    QDir().mkpath(racine.filePath(QStringLiteral("usr/bin/maquettes")));
    EXPECT_EQ(DossierMaquettesLivrees(bin), racine.filePath(QStringLiteral("usr/bin/maquettes")));

    // The installed templates win over a stray folder beside the program.
    const QString installees = racine.filePath(QStringLiteral("usr/share/tournoi-bolidor/maquettes"));
    QDir().mkpath(installees);
    // The share/tournoi-bolidor/maquettes folder, next to bin's parent, is preferred once it
    // exists.
    EXPECT_EQ(DossierMaquettesLivrees(bin), installees);
}
