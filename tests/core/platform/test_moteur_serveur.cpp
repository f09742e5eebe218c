// What both engines must do alike (these tests run on the file and, in the server run, on
// PostgreSQL), and what only the server connection does.

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <algorithm>

#include "core/platform/dialecte.h"
#include "core/platform/parametres_serveur.h"
#include "core/platform/requete.h"
#include "core/platform/tri.h"
#include "support/base_test.h"

using namespace bolidor;

namespace {

class MoteurTest : public test::BaseTest {};

// Names whose French order differs from the bytes' order (accents, case, ligature).
TEST_F(MoteurTest, LesListesSuiventLOrdreFrancaisSurLesDeuxMoteurs) {
    const QStringList noms = {QStringLiteral("Zoé"),     QStringLiteral("éric"), QStringLiteral("Eva"),
                              QStringLiteral("Œdipe"),   QStringLiteral("Ange"), QStringLiteral("Émile"),
                              QStringLiteral("zack"),    QStringLiteral("Côme"), QStringLiteral("cyril"),
                              QStringLiteral("Bérénice")};
    for (const QString& n : noms) {
        joueur(n, QStringLiteral("p"));
    }
    QStringList lus;
    QSqlQuery q = base.executer(QStringLiteral("SELECT Nom FROM Joueur ORDER BY Nom"));
    while (q.next()) {
        lus << q.value(0).toString();
    }
    QStringList attendus = noms;
    std::sort(attendus.begin(), attendus.end(),
              [](const QString& a, const QString& b) { return ComparerTexteFrancais(a, b) < 0; });
    EXPECT_EQ(lus, attendus);
    // Equality without regard to case, as the old engine compared texts.
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT count(*) FROM Joueur WHERE Nom = ?"), {QStringLiteral("ZOÉ")}).toInt(),
        1);
}

TEST_F(MoteurTest, UneInstructionRateeEstSignaleeEtLOperationContinue) {
    {
        Transaction t(base);
        PasserRequete(base, invites,
                      QStringLiteral("INSERT INTO Ecurie (Nom, NomMajuscule, Points, NomCle) "
                                     "VALUES ('A', 'A', 0, 'a')"));
        // A text in a number column fails on both engines.
        PasserRequete(base, invites, QStringLiteral("UPDATE Ecurie SET Points = 'beaucoup' WHERE Nom = 'A'"));
        PasserRequete(base, invites,
                      QStringLiteral("INSERT INTO Ecurie (Nom, NomMajuscule, Points, NomCle) "
                                     "VALUES ('B', 'B', 0, 'b')"));
        EXPECT_TRUE(t.estVivante());
        EXPECT_TRUE(t.valider());
    }
    EXPECT_EQ(invites.nombre(QStringLiteral("Requête non passée")), 1);
    EXPECT_EQ(invites.nombre(QStringLiteral("Enregistrement interrompu")), 0);
    EXPECT_EQ(compter(QStringLiteral("Ecurie")), 2);
}

// Without savepoints, a failed statement ends an all-or-nothing operation on the server: nothing of it
// is kept, it is told once, and the next operation runs the same prepared statements again.
TEST_F(MoteurTest, UneOperationToutOuRienRateeNeGardeRienEtLaSuivanteRepart) {
    if (!surServeur()) {
        GTEST_SKIP() << "serveur seulement";
    }
    const QString inserer =
        QStringLiteral("INSERT INTO Ecurie (Nom, NomMajuscule, Points, NomCle) VALUES (?, ?, 0, ?)");
    const QString points = QStringLiteral("UPDATE Ecurie SET Points = ? WHERE Nom = ?");
    {
        Transaction t(base);
        t.toutOuRien();
        EXPECT_GT(base.inserer(inserer, {QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("a")}), 0);
        EXPECT_TRUE(base.essayer(points, {2, QStringLiteral("A")}));
        EXPECT_FALSE(base.essayer(points, {QStringLiteral("beaucoup"), QStringLiteral("A")}));
        EXPECT_FALSE(t.estVivante());
        EXPECT_FALSE(t.valider());
    }
    EXPECT_EQ(invites.nombre(QStringLiteral("Enregistrement interrompu")), 1);
    EXPECT_EQ(compter(QStringLiteral("Ecurie")), 0);
    {
        Transaction t(base);
        t.toutOuRien();
        EXPECT_GT(base.inserer(inserer, {QStringLiteral("B"), QStringLiteral("B"), QStringLiteral("b")}), 0);
        EXPECT_TRUE(base.essayer(points, {3, QStringLiteral("B")}));
        EXPECT_TRUE(t.valider());
    }
    EXPECT_EQ(valeur(QStringLiteral("SELECT Points FROM Ecurie WHERE Nom = 'B'")).toInt(), 3);
    EXPECT_EQ(invites.nombre(QStringLiteral("Enregistrement interrompu")), 1);
}

TEST_F(MoteurTest, LesClesDesLignesInsereesSeSuivent) {
    const long long a = ecurie(QStringLiteral("A"));
    RequetePreparee r(
        base, invites,
        QStringLiteral("INSERT INTO Ecurie (Nom, NomMajuscule, Points, NomCle) VALUES (?, ?, 0, ?)"));
    const long long b = r.inserer({QStringLiteral("B"), QStringLiteral("B"), QStringLiteral("b")});
    EXPECT_GT(a, 0);
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(valeur(QStringLiteral("SELECT Nom FROM Ecurie WHERE IDEcurie = ?"), {b}).toString(),
              QStringLiteral("B"));
    EXPECT_TRUE(base.tables().contains(QStringLiteral("ecurie"), Qt::CaseInsensitive));
    EXPECT_TRUE(base.tableExiste(QStringLiteral("ECURIE")));
    EXPECT_TRUE(base.colonneExiste(QStringLiteral("Ecurie"), QStringLiteral("NomCle")));
}

// The server connection cut in the middle of an operation: nothing of it saved, told once, and the
// next operation reaches the server again.
TEST_F(MoteurTest, UneConnexionCoupeeAnnuleLOperationEtLaSuivanteReconnecte) {
    if (!surServeur()) {
        GTEST_SKIP() << "serveur seulement";
    }
    BaseDeDonnees admin(QStringLiteral("admin_coupure"));
    ouvrirAutreConnexion(admin);
    const QVariant pid = valeur(QStringLiteral("SELECT pg_backend_pid()"));
    {
        Transaction t(base);
        PasserRequete(base, invites,
                      QStringLiteral("INSERT INTO Ecurie (Nom, NomMajuscule, Points, NomCle) "
                                     "VALUES ('A', 'A', 0, 'a')"));
        admin.executer(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
        PasserRequete(base, invites,
                      QStringLiteral("INSERT INTO Ecurie (Nom, NomMajuscule, Points, NomCle) "
                                     "VALUES ('B', 'B', 0, 'b')"));
        EXPECT_FALSE(t.estVivante());
        EXPECT_FALSE(t.valider());
    }
    EXPECT_EQ(invites.nombre(QStringLiteral("Enregistrement interrompu")), 1);
    EXPECT_EQ(invites.nombre(QStringLiteral("Requête non passée")), 0);
    EXPECT_EQ(admin.valeur(QStringLiteral("SELECT count(*) FROM Ecurie")).toInt(), 0);
    {
        Transaction t(base);
        ecurie(QStringLiteral("C"));
        EXPECT_TRUE(t.valider());
    }
    EXPECT_EQ(admin.valeur(QStringLiteral("SELECT count(*) FROM Ecurie")).toInt(), 1);
}

TEST(DialecteServeur, LesDefinitionsSontTraduitesEtLesAutresInstructionsGardees) {
    const QHash<QString, QString> cles{{QStringLiteral("ecurie"), QStringLiteral("IDEcurie")}};
    struct Cas {
        const char* sqlite;
        const char* serveur;
    };
    const Cas cas[] = {
        {"CREATE TABLE T (ID INTEGER PRIMARY KEY, Nom TEXT COLLATE NOCASE, P REAL DEFAULT 0, X ANY) STRICT;",
         "CREATE TABLE T (ID BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, Nom TEXT COLLATE "
         "bolidor_fr, "
         "P DOUBLE PRECISION DEFAULT 0, X TEXT);"},
        {"ALTER TABLE Course ADD COLUMN Motif TEXT COLLATE NOCASE",
         "ALTER TABLE Course ADD COLUMN Motif TEXT COLLATE bolidor_fr"},
        {"INSERT INTO Ecurie (Nom) VALUES (?)", "INSERT INTO Ecurie (Nom) VALUES (?) RETURNING IDEcurie"},
        {"INSERT INTO Course (IDCourse) VALUES (?)", "INSERT INTO Course (IDCourse) VALUES (?)"},
        {"SELECT Nom FROM Ecurie WHERE Points > 0", "SELECT Nom FROM Ecurie WHERE Points > 0"},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(SqlPourServeur(QString::fromUtf8(c.sqlite), cles), QString::fromUtf8(c.serveur))
            << c.sqlite;
    }
    EXPECT_EQ(ClesDesTables().value(QStringLiteral("joueur")), QStringLiteral("ID"));
    EXPECT_FALSE(ClesDesTables().contains(QStringLiteral("course")));
}

TEST(ParametresServeurTest, AdresseNomDuPosteEtValeursCitees) {
    const auto p =
        ParametresServeur::depuisUrl(QStringLiteral("postgresql://club:s3cr%27t@10.0.0.5:6543/tournoi"));
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->hote, QStringLiteral("10.0.0.5"));
    EXPECT_EQ(p->port, 6543);
    EXPECT_EQ(p->base, QStringLiteral("tournoi"));
    EXPECT_EQ(p->utilisateur, QStringLiteral("club"));
    EXPECT_EQ(p->motDePasse, QStringLiteral("s3cr't"));
    EXPECT_FALSE(p->description().contains(QStringLiteral("s3cr")));
    QString erreur;
    EXPECT_FALSE(ParametresServeur::depuisUrl(QStringLiteral("http://x/y"), &erreur).has_value());
    EXPECT_FALSE(erreur.isEmpty());
    EXPECT_FALSE(ParametresServeur::depuisUrl(QStringLiteral("postgresql://hote/base")).has_value());

    // A desk's name with accents, quotes and separators survives the trip through the server.
    const QString poste = QStringLiteral("Accueil n°2 'étage'; x=y");
    EXPECT_EQ(PosteDeNomApplication(NomApplication(poste)), poste);
    EXPECT_TRUE(PosteDeNomApplication(QStringLiteral("psql")).isEmpty());
    ParametresServeur avecPoste;
    avecPoste.poste = poste;
    const QString options = avecPoste.optionsConnexion();
    EXPECT_FALSE(options.contains(QStringLiteral("'étage'")));
    EXPECT_EQ(ValeurConnexion(QStringLiteral(R"(a'b\c;d)")), QStringLiteral(R"('a\'b\\c,d')"));
}

}  // namespace
