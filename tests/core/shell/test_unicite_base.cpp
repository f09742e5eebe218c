/*
 * Builds a base holding duplicates that the unique indexes would refuse, then checks that the base
 * upgrade adds only the indexes whose rows are already unique, deletes no row, and leaves
 * DoublonsDeLaBase and SignalerDoublons to name the rest. The fixture drops every index in
 * kIndexUniques. It then writes a pseudo shared by "Zorro" and "ZORRO", number 5 given twice in
 * one tournament, and two identical race rows. Once the user mends these rows, a second upgrade is
 * expected to add the remaining indexes, so that a duplicate insert fails with an error EstDoublon
 * recognises.
 */
#include <gtest/gtest.h>

#include "core/platform/doublon.h"
#include "core/shell/mise_a_niveau.h"
#include "core/shell/unicite_base.h"
#include "support/base_test.h"

using namespace bolidor;

namespace {

// presents() reports names in this order, so the QStringList comparisons below depend on it.
const QStringList kIndexUniques = {
    QStringLiteral("UnqPiloteCle"),         QStringLiteral("UnqInscriptionPseudo"),
    QStringLiteral("UnqInscriptionNumero"), QStringLiteral("UnqCoursePilote"),
    QStringLiteral("UnqEssaisPilote"),      QStringLiteral("UnqEcurieCle")};

// A base written before the unique indexes, by desks that let duplicates in.
class UniciteTest : public test::BaseTest {
  protected:
    void SetUp() override {
        BaseTest::SetUp();
        for (const QString& nom : kIndexUniques) {
            // Dropping the indexes first lets the duplicate rows below be written, and it makes
            // UniciteAAjouter report the upgrade as needed.
            executer(QStringLiteral("DROP INDEX ") + nom);
        }
        paris = tournoi(QStringLiteral("PARIS"), QStringLiteral("2003"));
        monaco = circuit(paris, QStringLiteral("Monaco"), 1);
        dupont = piloteInscrit(paris, QStringLiteral("Zorro"), 5);
        // Martin's pseudo differs from Dupont's only in case; the expected messages show that both
        // count as the pseudo « Zorro ».
        martin = pilote(joueur(QStringLiteral("Martin"), QStringLiteral("Luc")), QStringLiteral("ZORRO"));
        // Number 5 again, in the same tournament as Dupont.
        inscription(paris, martin, 5);
        for (int n = 0; n < 2; ++n) {
            // IDCourse takes the circuit id and IDPilote the number 5, so both passes write the
            // same pair.
            executer(QStringLiteral("INSERT INTO Course (IDCourse, IDPilote) VALUES (?, 5)"), {monaco});
        }
    }

    QStringList presents() {
        QStringList noms;
        for (const QString& nom : kIndexUniques) {
            // PostgreSQL keeps unquoted index names in lower case, hence lower(?) on the server;
            // SQLite's sqlite_master keeps the name as written.
            const QString sql = surServeur() ? QStringLiteral(
                                                   "SELECT 1 FROM pg_indexes WHERE schemaname = "
                                                   "current_schema() AND indexname = lower(?)")
                                             : QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ?");
            if (base.existeLigne(sql, {nom})) {
                noms << nom;
            }
        }
        return noms;
    }

    long long paris = 0;
    long long monaco = 0;
    long long dupont = 0;
    long long martin = 0;
};

}  // namespace

TEST_F(UniciteTest, DoublonsGardesEtNommesJusquACeQuIlsSoientCorriges) {
    const long long lignes = compter(QStringLiteral("Pilote")) + compter(QStringLiteral("Inscription")) +
                             compter(QStringLiteral("Course"));
    ASSERT_TRUE(UniciteAAjouter(base));
    // The upgrade is expected to raise no prompt, even though three of the indexes cannot be
    // built.
    MiseANiveauBase(base, invites, 1.3);
    EXPECT_TRUE(invites.messages.empty()) << invites.textesAffiches().join(u'|').toStdString();
    EXPECT_EQ(compter(QStringLiteral("Pilote")) + compter(QStringLiteral("Inscription")) +
                  compter(QStringLiteral("Course")),
              lignes)
        << "the upgrade deletes nothing";
    // Only the indexes whose rows are clean were added; the upgrade is not asked for again.
    EXPECT_EQ(presents(), (QStringList{QStringLiteral("UnqInscriptionPseudo"),
                                       QStringLiteral("UnqEssaisPilote"), QStringLiteral("UnqEcurieCle")}));
    EXPECT_FALSE(UniciteAAjouter(base));

    // One line for each blocked index (pseudo key, inscription number, race row) and none for the
    // indexes that were built.
    const QStringList doublons = DoublonsDeLaBase(base);
    ASSERT_EQ(doublons.size(), 3) << doublons.join(u'\n').toStdString();
    EXPECT_EQ(doublons[0], QStringLiteral("le pseudo « Zorro » a 2 pilotes : Nom Zorro Prénom dans l'Open de "
                                          "PARIS 2003 ; Martin Luc dans l'Open de PARIS 2003"));
    EXPECT_EQ(doublons[1],
              QStringLiteral("le numéro 5 est donné à « Zorro » et « ZORRO » dans l'Open de PARIS 2003"));
    EXPECT_EQ(doublons[2],
              QStringLiteral("la course de Monaco (l'Open de PARIS 2003) a 2 lignes pour le pilote n° 5"));
    // Every duplicate found is folded into a single message.
    SignalerDoublons(base, invites);
    ASSERT_EQ(invites.messages.size(), 1u);
    EXPECT_EQ(invites.messages[0].titre, QStringLiteral("Doublons dans la base"));
    EXPECT_TRUE(invites.messages[0].texte.contains(doublons[0]));
    EXPECT_TRUE(invites.messages[0].texte.contains(QStringLiteral("Rien n'a été supprimé")));

    // Mended by the user: the next upgrade adds the rest, and the base refuses a duplicate itself.
    executer(QStringLiteral("UPDATE Pilote SET Pseudo = 'Zorg', PseudoCle = 'zorg' WHERE IDPseudo = ?"),
             {martin});
    // With his new pseudo and number 6, Martin clears both the pseudo clash and the number clash.
    executer(QStringLiteral("UPDATE Inscription SET IDInscription = 6 WHERE IDPseudo = ?"), {martin});
    // Deleting both race rows and writing one back leaves a single row for pilot 5 at Monaco.
    executer(QStringLiteral("DELETE FROM Course WHERE IDPilote = 5"));
    executer(QStringLiteral("INSERT INTO Course (IDCourse, IDPilote) VALUES (?, 5)"), {monaco});
    ASSERT_TRUE(UniciteAAjouter(base));
    MiseANiveauBase(base, invites, 1.3);
    EXPECT_EQ(presents(), kIndexUniques);
    EXPECT_TRUE(DoublonsDeLaBase(base).isEmpty());
    QSqlError e;
    EXPECT_FALSE(
        base.essayer(QStringLiteral("INSERT INTO Course (IDCourse, IDPilote) VALUES (?, 5)"), {monaco}, &e));
    // UnqCoursePilote is now in place, so the base itself rejects the second row for pilot 5 at
    // Monaco.
    EXPECT_TRUE(EstDoublon(base, e)) << e.text().toStdString();
    // Pilots not numbered yet and rows without a key stay outside the indexes.
    inscription(paris, pilote(joueur(QStringLiteral("A"), QStringLiteral("B")), QStringLiteral("Un")), 0);
    // Two inscriptions numbered 0 in one tournament, and below two pilots with empty keys, would
    // clash if the indexes covered them.
    inscription(paris, pilote(joueur(QStringLiteral("C"), QStringLiteral("D")), QStringLiteral("Deux")), 0);
    executer(QStringLiteral("INSERT INTO Pilote (IDJoueur, Pseudo, PseudoCle) VALUES (0, '', '')"));
    executer(QStringLiteral("INSERT INTO Pilote (IDJoueur, Pseudo, PseudoCle) VALUES (0, '', '')"));
}
