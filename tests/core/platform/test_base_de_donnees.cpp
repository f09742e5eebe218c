/*
 * Checks the database wrapper against the test fixture's base, one behaviour per test. gtest
 * builds a fresh fixture for each TEST_F, and the rollback test relies on Joueur being empty at
 * the start. The wrapper methods (executer, essayer, valeur), the row readers LireTexte and
 * LireNombre, PasserRequete with its messages through invites, and Transaction are each used as a
 * caller would use them. The last test damages the open file on disk and checks how every later
 * write is refused and reported.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include "core/platform/requete.h"
#include "support/base_test.h"

using namespace bolidor;
using bolidor::test::BaseTest;

class BaseDeDonneesTest : public BaseTest {};

// Equality and LIKE ignore case, but LIKE 'é%' still keeps the accent, so it matches éric and
// Élodie and not Emile. The sort compares accents only after letters, which gives the order
// elodie, emile, eric, zoe.
TEST_F(BaseDeDonneesTest, TexteComparéSansCasseEtTriéEnFrançais) {
    const long long eric = joueur(QStringLiteral("éric"), QStringLiteral("a"));
    joueur(QStringLiteral("Emile"), QStringLiteral("b"));
    joueur(QStringLiteral("Zoé"), QStringLiteral("c"));
    joueur(QStringLiteral("Élodie"), QStringLiteral("d"));
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT ID FROM Joueur WHERE Nom = ?"), {QStringLiteral("ÉRIC")}).toLongLong(),
        eric);
    EXPECT_EQ(compter(QStringLiteral("Joueur"), QStringLiteral("Nom LIKE ?"), {QStringLiteral("é%")}), 2);
    QSqlQuery q = base.executer(QStringLiteral("SELECT Nom FROM Joueur ORDER BY Nom"));
    QStringList noms;
    while (q.next()) {
        noms << LireTexte(q, QStringLiteral("Nom"));
    }
    EXPECT_EQ(noms, (QStringList{QStringLiteral("Élodie"), QStringLiteral("Emile"), QStringLiteral("éric"),
                                 QStringLiteral("Zoé")}));
}

// The row is inserted as 'VIDE' and found with 'vide', and its columns are read by names in any
// case. The unset ParInfoT and ParInfoN come back as an empty string and 0.0, not as null.
TEST_F(BaseDeDonneesTest, NullLuCommeVideOuZero) {
    executer(QStringLiteral("INSERT INTO Parametre (ParCode, ParNum) VALUES ('VIDE', 1)"));
    QSqlQuery q = base.executer(QStringLiteral("SELECT * FROM Parametre WHERE ParCode = 'vide'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(LireTexte(q, QStringLiteral("PARINFOT")), QString());
    EXPECT_EQ(LireNombre(q, QStringLiteral("ParinfoN")), 0.0);
}

// Two rows with identical fields must get distinct keys, so the key has to come from the insertion
// itself and not from a lookup by name.
TEST_F(BaseDeDonneesTest, CleDeLInsertionMemeAvecDesHomonymes) {
    const long long a = joueur(QStringLiteral("Martin"), QStringLiteral("Paul"));
    const long long b = joueur(QStringLiteral("Martin"), QStringLiteral("Paul"));
    EXPECT_GT(a, 0);
    EXPECT_NE(a, b);
}

// A numeric column rejects the word "dix" but accepts the digit string "10".
TEST_F(BaseDeDonneesTest, TexteDansUneColonneNombreEchoue) {
    QSqlError erreur;
    EXPECT_FALSE(base.essayer(QStringLiteral("INSERT INTO Tarif (IDTournoi, Prix) VALUES (1, ?)"),
                              {QStringLiteral("dix")}, &erreur));
    EXPECT_TRUE(base.essayer(QStringLiteral("INSERT INTO Tarif (IDTournoi, Prix) VALUES (1, ?)"),
                             {QStringLiteral("10")}));
}

// The message shows the query with its bound values written in, text in single quotes and numbers
// bare. The error code and text sit between two copies of the query. The direct call with "S",
// "-5" and "d" shows the layout alone: query, CRLF, code, space, text, LF, query.
TEST_F(BaseDeDonneesTest, RequeteNonPasseeMontreLaRequeteDeuxFoisAutourDeLErreur) {
    const QString sql = QStringLiteral("UPDATE Inconnue SET x = ? WHERE y = ?");
    EXPECT_FALSE(PasserRequete(base, invites, sql, {QStringLiteral("l´été; DROP"), 3}));
    ASSERT_EQ(invites.messages.size(), 1u);
    const auto& m = invites.messages.front();
    EXPECT_EQ(m.titre, QStringLiteral("Requête non passée"));
    EXPECT_EQ(m.icone, Icone::Information);
    const QString ecrite = QStringLiteral("UPDATE Inconnue SET x = 'l´été; DROP' WHERE y = 3");
    EXPECT_EQ(m.texte, ecrite + QStringLiteral("\r\n 1 no such table: Inconnue\n") + ecrite);
    EXPECT_EQ(TexteRequeteNonPassee(QStringLiteral("S"), QStringLiteral("-5"), QStringLiteral("d")),
              QStringLiteral("S\r\n-5 d\nS"));
}

// Leaving the scope without valider rolls the insert back; with valider it stays.
TEST_F(BaseDeDonneesTest, TransactionAnnuleeSansValidation) {
    {
        Transaction t(base);
        joueur(QStringLiteral("Perdu"), QStringLiteral("x"));
    }
    EXPECT_EQ(compter(QStringLiteral("Joueur")), 0);
    {
        Transaction t(base);
        joueur(QStringLiteral("Gardé"), QStringLiteral("x"));
        EXPECT_TRUE(t.valider());
    }
    EXPECT_EQ(compter(QStringLiteral("Joueur")), 1);
}

// A 4096-byte file of filler is refused as PasUneBase and leaves the base closed. An absent path
// gives Absent, and opening it must not create the file.
TEST(BaseDeDonnees, FichierEtrangerOuAbsentSansPlanter) {
    QTemporaryDir dossier;
    const QString etranger = dossier.filePath(QStringLiteral("bdTournoiBolidor.db"));
    QFile f(etranger);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    BaseDeDonnees base(QStringLiteral("etranger"));
    EXPECT_EQ(base.ouvrir(etranger), BaseDeDonnees::Ouverture::PasUneBase);
    EXPECT_FALSE(base.estOuverte());
    EXPECT_EQ(base.ouvrir(dossier.filePath(QStringLiteral("absent.db"))), BaseDeDonnees::Ouverture::Absent);
    EXPECT_FALSE(QFile::exists(dossier.filePath(QStringLiteral("absent.db"))));
}

TEST_F(BaseDeDonneesTest, FichierEndommageEnCoursDeRouteDitUneFoisEtNEcritPlus) {
    // This builds 3000 rows, each with a 100-digit zero-padded Prenom, so the table spans many
    // pages in the middle of the file.
    executer(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                       "INSERT INTO Joueur (Nom, Prenom, Responsable) "
                       "SELECT 'Nom' || i, printf('%0100d', i), 'N' FROM n"));
    // The TRUNCATE checkpoint moves every page from the write-ahead log into the main file. The
    // damage written below then reaches the pages that are actually read.
    executer(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    // Pages read from now on come from the file, which another hand damages while it is open.
    executer(QStringLiteral("PRAGMA cache_size = 1"));
    executer(QStringLiteral("PRAGMA shrink_memory"));
    {
        QFile f(cheminBase());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The offset is rounded down to a 4096-byte boundary: for a 1,000,000-byte file it is
        // 500000 / 4096 = 122, and 122 × 4096 = 499712.
        ASSERT_TRUE(f.seek((f.size() / 2) / 4096 * 4096));
        f.write(QByteArray(12 * 1024, '\x5A'));
    }
    // The LIKE scan must read every row, so it passes through the overwritten pages, and the base
    // marks itself damaged.
    base.executer(QStringLiteral("SELECT count(*) FROM Joueur WHERE Prenom LIKE '%7%'"));
    ASSERT_TRUE(base.estEndommagee());
    // The first refusal gives one message naming the file's native path and saying that no backup
    // exists. Nothing reaches Ecurie.
    EXPECT_FALSE(PasserRequete(base, invites,
                               QStringLiteral("INSERT INTO Ecurie (Nom, NomMajuscule) VALUES (?, ?)"),
                               {QStringLiteral("A"), QStringLiteral("A")}));
    ASSERT_EQ(invites.messages.size(), 1u) << invites.textesAffiches().join(u'\n').toStdString();
    EXPECT_EQ(invites.messages[0].titre, QStringLiteral("Base de données endommagée"));
    EXPECT_TRUE(invites.messages[0].texte.contains(QDir::toNativeSeparators(cheminBase())));
    EXPECT_TRUE(invites.messages[0].texte.contains(QStringLiteral("Aucune sauvegarde")));
    EXPECT_EQ(compter(QStringLiteral("Ecurie")), 0);

    // Every later operation it refuses says so, not as saved.
    {
        Transaction t(base);
        base.essayer(QStringLiteral("INSERT INTO Ecurie (Nom, NomMajuscule) VALUES ('B', 'B')"));
        EXPECT_FALSE(t.valider());
    }
    ASSERT_EQ(invites.messages.size(), 2u) << invites.textesAffiches().join(u'\n').toStdString();
    EXPECT_EQ(invites.messages[1].titre, QStringLiteral("Base de données endommagée"));
    EXPECT_TRUE(
        invites.messages[1].texte.startsWith(QStringLiteral("Rien de cette opération n'a été enregistré")));
    EXPECT_EQ(compter(QStringLiteral("Ecurie")), 0);
}
