/*
 * Checks the backups of the base. SauvegarderAvant copies the base before an operation and, if the
 * copy fails, asks whether to go on. SauvegarderApresFeuille copies it after a race sheet, at most
 * once every five minutes. ElaguerSauvegardes trims old copies, ListerSauvegardes and
 * ResumerSauvegardes list and describe the copies, and RestaurerSauvegarde brings one back after a
 * confirmation, backing up the current content first. The last tests damage the base file or make
 * it disappear while the program runs. They check that writes then stop, that the user is told
 * which copy to use, and where needed that a rescue copy is written.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>

#include "core/config/config_tournoi.h"
#include "core/platform/sauvegarde.h"
#include "core/shell/menus.h"
#include "core/shell/sauvegardes.h"
#include "support/base_test.h"
#include "support/disque_plein.h"

using namespace bolidor;

namespace {

class SauvegardesTest : public test::BaseTest {
  protected:
    void SetUp() override {
        // The fixture makes a tournament with circuit Monaco, three registered pilots and Course
        // rows, then loads the tournament into the context.
        BaseTest::SetUp();
        idTournoi = tournoi();
        const long long monaco = circuit(idTournoi, QStringLiteral("Monaco"), 1);
        for (int i = 1; i <= 3; ++i) {
            piloteInscrit(idTournoi, QStringLiteral("Pilote %1").arg(i), i);
        }
        // One race sheet saved (table 1: a place and a retirement), table 2 seated only.
        executer(QStringLiteral("INSERT INTO Course (IDCourse, IDPilote, TableCourse, Classement, Abandon) "
                                "VALUES (?, 1, 1, 1, ''), (?, 2, 1, 0, 'O'), (?, 3, 2, 0, '')"),
                 {monaco, monaco, monaco});
        contexte.IDTournoiCourant = idTournoi;
        ASSERT_TRUE(ChargerConfigTournoi(base, idTournoi, &contexte.TournoiCourant));
    }

    // The base's own file path, which the backup functions use to find their folder.
    QString fichier() const { return cheminBase(); }

    long long idTournoi = 0;
};

TEST_F(SauvegardesTest, CopieDeCeQuiEstEnregistreRestaureeApresConfirmation) {
    std::vector<ResumeSauvegarde> liste;
    {
        // A registration of an operation still under way is not in the copy.
        Transaction enCours(base);
        piloteInscrit(idTournoi, QStringLiteral("Pas encore"), 9);
        ASSERT_TRUE(SauvegarderAvant(contexte, QStringLiteral("l'importation")));
    }
    liste = ResumerSauvegardes(fichier());
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0].erreur, QString());
    EXPECT_EQ(liste[0].tournoi, LegendeTournoi(contexte.TournoiCourant));
    EXPECT_EQ(liste[0].inscriptions, 3);
    EXPECT_EQ(liste[0].feuillesCourse, 1);
    EXPECT_TRUE(QDir(DossierSauvegardes(fichier())).exists());
    // Copies go into a folder named "sauvegardes".
    EXPECT_EQ(QFileInfo(liste[0].chemin).dir().dirName(), QStringLiteral("sauvegardes"));

    // Two more pilots, so the base differs from the copy: 5 registrations against 3.
    piloteInscrit(idTournoi, QStringLiteral("Après"), 4);
    piloteInscrit(idTournoi, QStringLiteral("Après bis"), 5);

    // No: nothing changes.
    invites.reponsesOuiNon = {false};
    EXPECT_FALSE(RestaurerSauvegarde(contexte, liste[0]));
    EXPECT_EQ(compter(QStringLiteral("Inscription")), 5);
    // The restore question has No as its default answer.
    EXPECT_TRUE(invites.messages.back().nonParDefaut);

    // Yes: the current content is backed up first, then the copy comes back.
    invites.reponsesOuiNon = {true};
    ASSERT_TRUE(RestaurerSauvegarde(contexte, liste[0]))
        << invites.textesAffiches().join(u'\n').toStdString();
    EXPECT_EQ(compter(QStringLiteral("Inscription")), 3);
    liste = ResumerSauvegardes(fichier());
    ASSERT_EQ(liste.size(), 2u);
    // The copy made just before restoring holds the 5 registrations and comes first, because the
    // list puts the newest copy first.
    EXPECT_EQ(liste[0].inscriptions, 5);
    // The restored base is written into as before.
    piloteInscrit(idTournoi, QStringLiteral("Ensuite"), 6);
    EXPECT_EQ(compter(QStringLiteral("Inscription")), 4);
    // After the restore the base still accepts writes and passes its integrity check.
    ASSERT_TRUE(base.verifierIntegrite());
}

TEST_F(SauvegardesTest, GardeLesVingtDernieresEtUneParJour) {
    const QDateTime maintenant(QDate(2026, 12, 13), QTime(15, 0));
    QString erreur;
    // Day -3: 5 copies, day -2: 5, day -1: 10, today: 10.
    const std::pair<int, int> jours[] = {{-3, 5}, {-2, 5}, {-1, 10}, {0, 10}};
    for (const auto& [jour, n] : jours) {
        for (int i = 0; i < n; ++i) {
            // Each copy is one minute after the previous one, so no two copies share a time.
            ASSERT_FALSE(EcrireSauvegarde(base, idTournoi, &erreur, maintenant.addDays(jour).addSecs(i * 60))
                             .isEmpty())
                << erreur.toStdString();
        }
    }
    // What an interrupted copy left is removed too.
    QFile reste(QDir(DossierSauvegardes(fichier())).filePath(QStringLiteral("x.db.partiel")));
    ASSERT_TRUE(reste.open(QIODevice::WriteOnly));
    reste.close();
    ElaguerSauvegardes(fichier());
    const auto liste = ListerSauvegardes(fichier());
    ASSERT_EQ(liste.size(), 22u);
    // The newest copy is today's tenth, at +9 minutes; liste[19] is day -1's first copy, at +0.
    EXPECT_EQ(liste.front().moment, maintenant.addSecs(9 * 60));
    EXPECT_EQ(liste[19].moment, maintenant.addDays(-1));
    EXPECT_EQ(liste[20].moment, maintenant.addDays(-2).addSecs(4 * 60));
    EXPECT_EQ(liste[21].moment, maintenant.addDays(-3).addSecs(4 * 60));
    EXPECT_EQ(liste.front().IDTournoi, idTournoi);
    EXPECT_FALSE(reste.exists());
}

TEST_F(SauvegardesTest, ApresUneFeuilleAuPlusUneFoisToutesLesCinqMinutes) {
    const QDateTime t0 = QDateTime::currentDateTime();
    EXPECT_TRUE(SauvegarderApresFeuille(contexte, t0));
    // One second short of five minutes is refused; exactly five minutes is allowed.
    EXPECT_FALSE(SauvegarderApresFeuille(contexte, t0.addSecs(4 * 60 + 59)));
    EXPECT_TRUE(SauvegarderApresFeuille(contexte, t0.addSecs(5 * 60)));
    EXPECT_EQ(ListerSauvegardes(fichier()).size(), 2u);
    // The throttled call fails without showing any message.
    EXPECT_TRUE(invites.messages.empty());
}

TEST_F(SauvegardesTest, SauvegardeImpossibleDemandeSiLOnContinue) {
    // The backup folder cannot be made: a file stands in its place.
    QFile bouchon(DossierSauvegardes(fichier()));
    ASSERT_TRUE(bouchon.open(QIODevice::WriteOnly));
    bouchon.close();
    invites.reponsesOuiNon = {false};
    EXPECT_FALSE(SauvegarderAvant(contexte, QStringLiteral("l'importation")));
    ASSERT_EQ(invites.messages.size(), 1u);
    EXPECT_EQ(invites.messages[0].genre, QStringLiteral("ouinon"));
    EXPECT_TRUE(invites.messages[0].texte.contains(QStringLiteral("ne peut pas être créé")));
    EXPECT_TRUE(invites.messages[0].texte.contains(
        QStringLiteral("il sera impossible d'annuler l'importation en restaurant la base")));
    // No is the default answer, so the operation does not go on without a backup unless the user
    // says so.
    EXPECT_TRUE(invites.messages[0].nonParDefaut);
    invites.reponsesOuiNon = {true};
    // Answering Yes lets the operation go on without a copy.
    EXPECT_TRUE(SauvegarderAvant(contexte, QStringLiteral("l'importation")));
}

TEST_F(SauvegardesTest, SauvegardeSurDisquePleinDonneLeConseil) {
    test::DisquePlein disque;
    disque.remplir(true);
    invites.reponsesOuiNon = {false};
    EXPECT_FALSE(SauvegarderAvant(contexte, QStringLiteral("l'importation")));
    // The disk is freed again before the checks, so the listing below can run.
    disque.remplir(false);
    ASSERT_EQ(invites.messages.size(), 1u);
    EXPECT_TRUE(invites.messages[0].texte.contains(
        QStringLiteral("Le disque est plein : libérez de la place, puis recommencez.")));
    // No partial copy is left in the list.
    EXPECT_TRUE(ListerSauvegardes(fichier()).empty());
}

}  // namespace

namespace {

TEST_F(SauvegardesTest, BaseEndommageeEnCoursDeRouteRestaureeEtGardee) {
    // 3000 players with 100-character first names, so the file spans many pages and the middle
    // holds table data.
    executer(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                       "INSERT INTO Joueur (Nom, Prenom, Responsable) "
                       "SELECT 'Nom' || i, printf('%0100d', i), 'N' FROM n"));
    const long long joueurs = compter(QStringLiteral("Joueur"));
    ASSERT_TRUE(SauvegarderAvant(contexte, QStringLiteral("l'importation")));
    // The checkpoint puts everything into the main file. A one-page cache and freed memory then
    // make the next query read the overwritten pages from disk.
    executer(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    executer(QStringLiteral("PRAGMA cache_size = 1"));
    executer(QStringLiteral("PRAGMA shrink_memory"));
    {
        QFile f(fichier());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The seek goes to the start of a 4096-byte block near the middle: for a 1,000,000-byte
        // file that is 500000 / 4096 = 122 blocks, offset 499712. Then 12 KiB, three blocks, are
        // overwritten.
        ASSERT_TRUE(f.seek((f.size() / 2) / 4096 * 4096));
        f.write(QByteArray(12 * 1024, '\x5A'));
    }
    // The LIKE on every row makes SQLite read the damaged pages, which marks the base as damaged.
    base.executer(QStringLiteral("SELECT count(*) FROM Joueur WHERE Prenom LIKE '%7%'"));
    ASSERT_TRUE(base.estEndommagee());

    invites.reponsesOuiNon = {true};
    // front() is the newest copy, the one made before the damage.
    ASSERT_TRUE(RestaurerSauvegarde(contexte, ResumerSauvegardes(fichier()).front()))
        << invites.textesAffiches().join(u'\n').toStdString();
    EXPECT_FALSE(base.estEndommagee());
    EXPECT_TRUE(base.verifierIntegrite());
    EXPECT_EQ(compter(QStringLiteral("Joueur")), joueurs);
    joueur(QStringLiteral("Écrit"), QStringLiteral("après"));
    EXPECT_EQ(compter(QStringLiteral("Joueur")), joueurs + 1);
    // The damaged file is kept in the backup folder under a name containing "-endommagee-".
    EXPECT_EQ(QDir(DossierSauvegardes(fichier())).entryList({QStringLiteral("*-endommagee-*.db")}).size(), 1);
}

}  // namespace

namespace {

void remplirJoueurs(const BaseDeDonnees& base) {
    // The same 3000 rows as above, inserted through essayer so the ASSERT checks that the insert
    // succeeded.
    ASSERT_TRUE(base.essayer(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                       "INSERT INTO Joueur (Nom, Prenom, Responsable) "
                       "SELECT 'Nom' || i, printf('%0100d', i), 'N' FROM n")));
}

TEST_F(SauvegardesTest, DegatsApparusEnCoursDeJourneeDitsParLaSauvegardeQuiNeComptePas) {
    remplirJoueurs(base);
    const QDateTime t0 = QDateTime::currentDateTime();
    ASSERT_TRUE(SauvegarderApresFeuille(contexte, t0));
    // The path of the copy made before the damage, expected later in the message.
    const QString saine = DerniereSauvegarde(fichier());
    // Only a checkpoint this time, with no cache shrink, so the program keeps running on the pages
    // it still holds in memory.
    executer(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    // Another hand overwrites pages of the file while the program runs; the pages stay in memory.
    {
        QFile f(fichier());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek((f.size() / 2) / 4096 * 4096));
        f.write(QByteArray(12 * 1024, '\x5A'));
    }
    // Five minutes later the backup is due; it fails, marks the base as damaged and shows exactly
    // one message.
    EXPECT_FALSE(SauvegarderApresFeuille(contexte, t0.addSecs(5 * 60)));
    EXPECT_TRUE(base.estEndommagee());
    ASSERT_EQ(invites.messages.size(), 1u) << invites.textesAffiches().join(u'\n').toStdString();
    EXPECT_EQ(invites.messages[0].titre, QStringLiteral("Base de données endommagée"));
    // The newest sound backup is offered; the damaged copy is not kept as one.
    EXPECT_TRUE(invites.messages[0].texte.contains(QDir::toNativeSeparators(saine)));
    // The failed copy is not added: only the sound copy is listed.
    ASSERT_EQ(ListerSauvegardes(fichier()).size(), 1u);
    EXPECT_TRUE(VerifierCopie(saine));
    // Nothing is written any more.
    {
        Transaction t(base);
        base.essayer(QStringLiteral("INSERT INTO Ecurie (Nom, NomMajuscule) VALUES ('A', 'A')"));
        // After the damage even a commit fails, and the insert does not remain.
        EXPECT_FALSE(t.valider());
    }
    EXPECT_EQ(compter(QStringLiteral("Ecurie")), 0);
}

// The database file gone from its folder while the program runs: each way of losing it.
struct Disparition {
    const char* nom;
    std::function<void(const QString& dossier, const QString& fichier)> faire;
};

class BaseDisparueTest : public SauvegardesTest, public ::testing::WithParamInterface<Disparition> {};

TEST_P(BaseDisparueTest, RienNEstDitEnregistreEtUneCopieDeSecoursEstEcrite) {
    QTemporaryDir documents;
    // The rescue copy goes into this temporary folder.
    base.secoursDans({documents.path()});
    const long long avant = compter(QStringLiteral("Inscription"));
    // The folder and file are removed, moved or replaced after the base was opened.
    GetParam().faire(dossier(), fichier());

    {
        Transaction t(base);
        piloteInscrit(idTournoi, QStringLiteral("Perdu"), 8);
        // The commit fails once the file is gone, and exactly one message says so without claiming
        // the data was saved.
        EXPECT_FALSE(t.valider());
    }
    ASSERT_EQ(invites.messages.size(), 1u) << invites.textesAffiches().join(u'\n').toStdString();
    const auto& m = invites.messages[0];
    EXPECT_EQ(m.titre, QStringLiteral("Base de données disparue"));
    EXPECT_TRUE(m.texte.contains(QStringLiteral("a disparu de son dossier")));
    EXPECT_FALSE(m.texte.contains(QStringLiteral("enregistrée")));
    // The rescue copy holds everything saved before, and is named in the message.
    const QString secours = base.copieDeSecours();
    ASSERT_FALSE(secours.isEmpty());
    EXPECT_TRUE(secours.startsWith(documents.path()));
    EXPECT_TRUE(m.texte.contains(QDir::toNativeSeparators(secours)));
    ASSERT_TRUE(VerifierCopie(secours));
    BaseDeDonnees copie(QStringLiteral("secours"));
    ASSERT_TRUE(copie.ouvrirLecture(secours));
    // The rescue copy opens read-only and holds the registration count from before the loss; the
    // lost pilot is missing.
    EXPECT_EQ(copie.valeur(QStringLiteral("SELECT count(*) FROM Inscription")).toLongLong(), avant);

    // The backup after a sheet, and every later operation, say the same; nothing is saved.
    EXPECT_FALSE(SauvegarderApresFeuille(contexte));
    {
        Transaction t(base);
        base.essayer(QStringLiteral("INSERT INTO Ecurie (Nom, NomMajuscule) VALUES ('A', 'A')"));
        EXPECT_FALSE(t.valider());
    }
    ASSERT_EQ(invites.messages.size(), 3u) << invites.textesAffiches().join(u'\n').toStdString();
    EXPECT_EQ(invites.messages[1].titre, QStringLiteral("Base de données disparue"));
    EXPECT_EQ(invites.messages[2].titre, QStringLiteral("Base de données disparue"));
    // Later failures reuse the same rescue copy instead of writing a new one.
    EXPECT_EQ(base.copieDeSecours(), secours);
    // Removes the folder the move case renamed; in the other cases this path does not exist.
    QDir(dossier() + QStringLiteral("-ailleurs")).removeRecursively();
}

INSTANTIATE_TEST_SUITE_P(
    Disparitions, BaseDisparueTest,
    ::testing::Values(Disparition{"dossierSupprime",
                                  [](const QString& d, const QString&) { QDir(d).removeRecursively(); }},
                      Disparition{"dossierDeplace",
                                  [](const QString& d, const QString&) {
                                      ASSERT_TRUE(QDir().rename(d, d + QStringLiteral("-ailleurs")));
                                  }},
                      Disparition{"fichierRemplace",
                                  [](const QString&, const QString& f) {
                                      ASSERT_TRUE(QFile::remove(f));
                                      QFile autre(f);
                                      ASSERT_TRUE(autre.open(QIODevice::WriteOnly));
                                      autre.write("autre");
                                  }}),
    [](const ::testing::TestParamInfo<Disparition>& i) { return std::string(i.param.nom); });

}  // namespace
