/*
 * Starts from a base written without the Version, Poste and Moment columns in four tables. Checks
 * that Demarrage adds them, asks nothing and keeps an existing race row. The old base is opened
 * under its own connection and closed before Demarrage opens the path recorded in the ini file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QSqlError>
#include <QTemporaryDir>

#include "core/platform/base_de_donnees.h"
#include "core/platform/ini_file.h"
#include "core/platform/invites.h"
#include "core/shell/contexte.h"
#include "core/shell/demarrage.h"
#include "core/shell/schema.h"
#include "core/shell/versions_base.h"

using namespace bolidor;

namespace {

constexpr const char* kTables[] = {"Course", "EssaisPilote", "Inscription", "Tournoi"};
// Every pair of kTables and kColonnes is dropped and later expected back, twelve columns in all.
constexpr const char* kColonnes[] = {"Version", "Poste", "Moment"};

// A base as the program wrote it before the rows' versions, holding a seated race row.
TEST(VersionsBase, DemarrageAjouteLesColonnesAUneBaseQuiNeLesAPasEtGardeSesLignes) {
    QTemporaryDir racine;
    const QString dossierBase = racine.filePath(QStringLiteral("base"));
    InvitesScriptees invites;
    Contexte contexte{invites};
    contexte.CheminIni = racine.filePath(QStringLiteral("TournoiBolidor.ini"));
    // Demarrage finds the base through this Chemin/Base entry.
    IniFile(contexte.CheminIni).ecrire(QStringLiteral("Chemin"), QStringLiteral("Base"), dossierBase);
    QString erreur;
    ASSERT_TRUE(CreerBase(dossierBase, &erreur)) << erreur.toStdString();
    {
        BaseDeDonnees ancienne(QStringLiteral("ancienne"));
        ASSERT_EQ(ancienne.ouvrir(QDir(dossierBase).filePath(BaseDeDonnees::nomFichier())),
                  BaseDeDonnees::Ouverture::Ok);
        for (const char* table : kTables) {
            for (const char* colonne : kColonnes) {
                QSqlError e;
                ASSERT_TRUE(ancienne.essayer(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2")
                                                 .arg(QLatin1String(table), QLatin1String(colonne)),
                                             {}, &e))
                    << e.text().toStdString();
            }
        }
        ASSERT_TRUE(ancienne.essayer(QStringLiteral(
            "INSERT INTO Course (IDCourse, IDPilote, TableCourse, Total) VALUES (4, 70, 2, 31)")));
        // Without the columns the check reports that the upgrade is needed; after Demarrage it
        // must not.
        ASSERT_TRUE(VersionsAAjouter(ancienne));
    }

    ASSERT_EQ(Demarrage(contexte), ResultatDemarrage::Ok);
    EXPECT_TRUE(invites.messages.empty()) << invites.textesAffiches().join(u'|').toStdString();
    EXPECT_FALSE(VersionsAAjouter(contexte.base));
    for (const char* table : kTables) {
        for (const char* colonne : kColonnes) {
            EXPECT_TRUE(contexte.base.colonneExiste(QLatin1String(table), QLatin1String(colonne)))
                << table << '.' << colonne;
        }
    }
    // The old row got Version 0 and empty text for Poste and Moment. A NULL in either would turn
    // the whole || expression NULL, so "31/0//" also shows that neither column is NULL.
    EXPECT_EQ(
        contexte.base
            .valeur(QStringLiteral("SELECT Total || '/' || Version || '/' || Poste || '/' || Moment FROM "
                                   "Course WHERE IDCourse = 4"))
            .toString(),
        QStringLiteral("31/0//"));
    // verrouBase is emptied before racine's destructor removes the directory.
    contexte.verrouBase.reset();
}

}  // namespace
