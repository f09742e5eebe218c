/*
 * Checks that start-up upgrades a base lacking the look-up key columns and their indexes, and that
 * searches still match afterwards. The fixture writes a settings file pointing at a folder under a
 * temporary root. It builds a current base there with CreerBase, then strips the keys and inserts
 * accented rows through its own connection, before any test calls Demarrage. The first test checks
 * a single upgrade, keys filled with CleTexte, an import that matches existing rows written in
 * other capitals, and a second start that does nothing. The second test shows that a row inserted
 * later without its keys gets them at the next start.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "core/platform/cle.h"
#include "core/platform/ini_file.h"
#include "core/platform/invites.h"
#include "core/registration/importation_excel.h"
#include "core/shell/contexte.h"
#include "core/shell/demarrage.h"
#include "core/shell/schema.h"

using namespace bolidor;

namespace {

// A base as the program wrote it before the look-up keys: same tables at version 1.3, without the
// key columns and their indexes, holding a tournament, a player with his pilot and a team.
class BaseSansClesTest : public ::testing::Test {
  protected:
    // The settings file gives Demarrage the base folder (section Chemin, key Base), just as the
    // program reads it at start.
    void SetUp() override {
        dossierBase = racine.filePath(QStringLiteral("base"));
        contexte.CheminIni = racine.filePath(QStringLiteral("TournoiBolidor.ini"));
        IniFile(contexte.CheminIni).ecrire(QStringLiteral("Chemin"), QStringLiteral("Base"), dossierBase);
        QString erreur;
        ASSERT_TRUE(CreerBase(dossierBase, &erreur)) << erreur.toStdString();
        BaseDeDonnees b(QStringLiteral("ancienne"));
        ASSERT_EQ(b.ouvrir(QDir(dossierBase).filePath(BaseDeDonnees::nomFichier())),
                  BaseDeDonnees::Ouverture::Ok);
        // The indexes are dropped before the columns because SQLite refuses ALTER TABLE DROP
        // COLUMN on a column that an index still uses. The inserted rows have no key values, so
        // only the upgrade can fill them.
        for (const char* sql : {
                 "DROP INDEX UnqPiloteCle",
                 "DROP INDEX UnqEcurieCle",
                 "DROP INDEX IdxJoueurCle",
                 "DROP INDEX IdxPiloteCle",
                 "DROP INDEX IdxEcurieCle",
                 "DROP INDEX IdxTournoiCle",
                 "DROP INDEX IdxCourseTable",
                 "DROP INDEX IdxInscriptionEcurie",
                 "ALTER TABLE Joueur DROP COLUMN NomCle",
                 "ALTER TABLE Joueur DROP COLUMN PrenomCle",
                 "ALTER TABLE Pilote DROP COLUMN PseudoCle",
                 "ALTER TABLE Ecurie DROP COLUMN NomCle",
                 "ALTER TABLE Tournoi DROP COLUMN NomCle",
                 "ALTER TABLE Tournoi DROP COLUMN TypeAutreCle",
                 "INSERT INTO Tournoi (IDTournoi, Nom, Annee, Type, TypeAutre) VALUES (1, 'GRAND PRIX', "
                 "'2003', "
                 "'A', 'Coupe d´Été')",
                 "INSERT INTO Joueur (ID, Nom, Prenom, Responsable) VALUES (7, 'Lefèvre', 'Éric', 'N')",
                 "INSERT INTO Pilote (IDPseudo, IDJoueur, Pseudo, PseudoMajuscule) VALUES (70, 7, 'Éclair', "
                 "'ÉCLAIR')",
                 "INSERT INTO Ecurie (IDEcurie, Nom, NomMajuscule) VALUES (3, 'Les Rapides', 'LES RAPIDES')",
             }) {
            // A failing statement stops SetUp and reports both the SQL text and the driver's
            // error.
            QSqlError e;
            ASSERT_TRUE(b.essayer(QString::fromUtf8(sql), {}, &e)) << sql << e.text().toStdString();
        }
    }

    // Counts the files in the base folder whose name holds "avant-mise-a-niveau"; the tests use it
    // to check how many upgrades left a copy.
    int copiesAvantMiseANiveau() const {
        return static_cast<int>(
            QDir(dossierBase).entryList({QStringLiteral("*avant-mise-a-niveau*")}).size());
    }

    QTemporaryDir racine;
    QString dossierBase;
    // The scripted prompts record every message start-up shows, so the tests can require that none
    // appeared.
    InvitesScriptees invites;
    Contexte contexte{invites};
};

}  // namespace

TEST_F(BaseSansClesTest, MiseANiveauUneFoisPuisLesRecherchesTrouventCeQuEllesTrouvaient) {
    // The version row still says 1.3, as CreerBase wrote it, so the upgrade here is driven by the
    // missing key columns and not by the version number.
    ASSERT_EQ(Demarrage(contexte), ResultatDemarrage::Ok);
    EXPECT_TRUE(invites.messages.empty()) << invites.textesAffiches().join(u'|').toStdString();
    EXPECT_EQ(copiesAvantMiseANiveau(), 1);
    EXPECT_FLOAT_EQ(static_cast<float>(contexte.VersionBase), 1.3f);
    const BaseDeDonnees& base = contexte.base;
    EXPECT_EQ(base.valeur(QStringLiteral("SELECT ParInfoN FROM Parametre WHERE ParCode = 'BASE'")).toDouble(),
              1.3);
    // The expected keys come from the same CleTexte function, so the test holds whatever key form
    // that function produces.
    EXPECT_EQ(base.valeur(QStringLiteral("SELECT NomCle || '/' || TypeAutreCle FROM Tournoi")).toString(),
              CleTexte(QStringLiteral("GRAND PRIX")) + u'/' + CleTexte(QStringLiteral("Coupe d´Été")));

    // The same person, pilot and team written in other capitals are found, not created again.
    const QString ligne = QStringList{QString(),
                                      QString(),
                                      QStringLiteral("12"),
                                      QString(),
                                      QString(),
                                      QString(),
                                      QStringLiteral("LES RAPIDES"),
                                      QStringLiteral("éclair"),
                                      QString(),
                                      QString(),
                                      QString(),
                                      QStringLiteral("LEFÈVRE"),
                                      QStringLiteral("éric")}
                              .join(u'\t') +
                          QString(7, u'\t');
    // The line has 20 tab-separated fields: 13 listed, then 7 empty ones added by the extra tabs.
    // Counting from 0, field 2 is the inscription number 12, field 6 the team, 7 the pilot, 11 the
    // name and 12 the first name, all in capitals other than the stored ones. The 1 is the
    // tournament id inserted in SetUp.
    ImportationExcel import(base, invites, 1, {ligne});
    import.toutImporter();
    // A count of 1 means the line was not rejected; if it was, the messages shown are printed with
    // the failure.
    EXPECT_EQ(import.importees(), 1) << invites.textesAffiches().join(u'|').toStdString();
    // Still one player and one team: "LEFÈVRE"/"éric" and "LES RAPIDES" were found by key rather
    // than inserted.
    EXPECT_EQ(base.valeur(QStringLiteral("SELECT count(*) FROM Joueur")).toInt(), 1);
    EXPECT_EQ(base.valeur(QStringLiteral("SELECT count(*) FROM Ecurie")).toInt(), 1);
    // Pilot 70 and team 3 are the ids SetUp inserted, so the inscription points at the existing
    // rows.
    EXPECT_EQ(base.valeur(QStringLiteral(
                              "SELECT IDPseudo || '/' || IDEcurie FROM Inscription WHERE IDInscription = "
                              "12 AND IDTournoi = 1"))
                  .toString(),
              QStringLiteral("70/3"));

    // At the next start nothing more is done.
    contexte.base.fermer();
    // The lock from the first start is released so the second Demarrage on the same contexte can
    // open the base again.
    contexte.verrouBase.reset();
    invites.messages.clear();
    ASSERT_EQ(Demarrage(contexte), ResultatDemarrage::Ok);
    EXPECT_TRUE(invites.messages.empty());
    // Still one copy, so the second start did not upgrade again.
    EXPECT_EQ(copiesAvantMiseANiveau(), 1);
    contexte.verrouBase.reset();
}

TEST_F(BaseSansClesTest, NomEcritSansSaCleParUnAutreOutilEstRetrouve) {
    // A row written without its key into a base that has them (an older copy of the program, a script).
    ASSERT_EQ(Demarrage(contexte), ResultatDemarrage::Ok);
    // This insert goes through the already upgraded base and leaves NomCle and PrenomCle unset.
    ASSERT_TRUE(contexte.base.essayer(QStringLiteral(
        "INSERT INTO Joueur (ID, Nom, Prenom, Responsable) VALUES (8, 'Durand', 'Zoé', 'N')")));
    contexte.base.fermer();
    contexte.verrouBase.reset();
    // The copies from the first start are removed so that the count below shows only what the
    // second start did.
    for (const QString& copie : QDir(dossierBase).entryList({QStringLiteral("*avant-mise-a-niveau*")})) {
        QFile::remove(QDir(dossierBase).filePath(copie));
    }
    ASSERT_EQ(Demarrage(contexte), ResultatDemarrage::Ok);
    // One new copy: the row without keys made the second start run the upgrade again.
    EXPECT_EQ(copiesAvantMiseANiveau(), 1);
    // The stored name is "Durand"/"Zoé" but the lookup uses the keys of "DURAND"/"ZOÉ", so the
    // match needs the filled keys to ignore case.
    EXPECT_EQ(contexte.base
                  .valeur(QStringLiteral("SELECT ID FROM Joueur WHERE NomCle = ? AND PrenomCle = ?"),
                          {CleTexte(QStringLiteral("DURAND")), CleTexte(QStringLiteral("ZOÉ"))})
                  .toInt(),
              8);
    contexte.verrouBase.reset();
}
