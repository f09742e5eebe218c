#include <gtest/gtest.h>

#include <QHostAddress>
#include <QProcess>
#include <QStandardPaths>

#include "core/web/serveur_resultats.h"
#include "support/base_test.h"

using namespace bolidor;

namespace {

// What another program (the sqlite3 shell, a viewer, a sync tool) reads of the base.
QString lireAuDehors(const QString& fichier, const QString& sql) {
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {fichier, sql});
    if (!sqlite.waitForFinished(10000) || sqlite.exitCode() != 0) {
        return QStringLiteral("échec : ") + QString::fromUtf8(sqlite.readAllStandardError());
    }
    return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
}

class LectureExterieureTest : public test::BaseTest {};

// The results pages open a connection of their own; if that drops the locks of the program's
// connection, the other program, closing, takes itself for the last user of the base and deletes the
// write-ahead log that the program goes on writing into: every later save is lost.
TEST_F(LectureExterieureTest, PagesDemarreesPuisLectureAuDehorsLesEnregistrementsSuivantsRestent) {
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty()) {
        GTEST_SKIP() << "the sqlite3 program is not installed";
    }
    const long long t = tournoi();
    ServeurResultats pages;
    QString erreur;
    ASSERT_TRUE(pages.demarrer(cheminBase(), t, QHostAddress::LocalHost, 0, &erreur)) << erreur.toStdString();
    EXPECT_EQ(lireAuDehors(cheminBase(), QStringLiteral("SELECT count(*) FROM Inscription")),
              QStringLiteral("0"));
    {
        Transaction feuille(base);
        piloteInscrit(t, QStringLiteral("Alpha"), 1);
        piloteInscrit(t, QStringLiteral("Bravo"), 2);
        ASSERT_TRUE(feuille.valider());
    }
    // Another program sees what was saved: it is in the file, not in a deleted log.
    EXPECT_EQ(lireAuDehors(cheminBase(), QStringLiteral("SELECT count(*) FROM Inscription")),
              QStringLiteral("2"));
    EXPECT_TRUE(QFile::exists(cheminBase() + QStringLiteral("-wal")));
    pages.arreter();
}

}  // namespace
