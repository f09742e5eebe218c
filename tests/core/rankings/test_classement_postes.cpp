#include <gtest/gtest.h>

#include <QDir>
#include <QSqlQuery>

#include "core/documents/fichier_fusion.h"
#include "core/rankings/classement.h"
#include "core/rankings/documents_classement.h"
#include "core/shell/menus.h"
#include "support/courses_test.h"
#include "support/maquettes_test.h"

namespace bolidor::test {
namespace {

// Two desks on one base: this fixture's, and the registration desk ("Accueil") on a connection of its
// own.
class ClassementPostesTest : public CoursesTest {
  protected:
    void SetUp() override {
        CoursesTest::SetUp();
        t = tournoi(QStringLiteral("PARIS"), QStringLiteral("2003"), QStringLiteral("O"),
                    QStringLiteral("C2AT"), QStringLiteral("2D"), 2);
        const long long monaco = circuit(t, QStringLiteral("Monaco"), 1);
        const long long spa = circuit(t, QStringLiteral("Spa"), 2);
        rouge = ecurie(QStringLiteral("Rouge"));
        piloteInscrit(t, QStringLiteral("Alpha"), 1, rouge);
        piloteInscrit(t, QStringLiteral("Bravo"), 2, rouge);
        piloteInscrit(t, QStringLiteral("Solo"), 3, 0);
        // Monaco: Alpha 10, Bravo 6, Solo 2. Over both races: Solo 14, Alpha 10, Bravo 7.
        course({.circuit = monaco, .numero = 1, .ecurie = rouge, .points = 10});
        course({.circuit = monaco, .numero = 2, .ecurie = rouge, .points = 6});
        course({.circuit = monaco, .numero = 3, .points = 2});
        course({.circuit = spa, .numero = 2, .ecurie = rouge, .points = 1});
        course({.circuit = spa, .numero = 3, .points = 12});
        rendreCourant(t);

        QString erreur;
        const BaseDeDonnees::Ouverture ouverture = base.estServeur()
                                                       ? accueil.base.ouvrirServeur(base.serveur(), &erreur)
                                                       : accueil.base.ouvrir(cheminBase(), &erreur);
        ASSERT_EQ(ouverture, BaseDeDonnees::Ouverture::Ok) << erreur.toStdString();
        accueil.CheminIni = contexte.CheminIni;
        accueil.IDTournoiCourant = t;
        ASSERT_TRUE(ChargerTournoiCourant(accueil));
    }

    void TearDown() override {
        accueil.base.fermer();
        CoursesTest::TearDown();
    }

    // Every stored total of the tournament's pilots and teams, as the desk Accueil reads them.
    std::vector<double> totauxStockes() {
        std::vector<double> totaux;
        for (const QString& sql : {QStringLiteral("SELECT Points FROM Inscription ORDER BY IDInscription"),
                                   QStringLiteral("SELECT Points FROM Ecurie ORDER BY IDEcurie")}) {
            QSqlQuery q = accueil.base.executer(sql);
            while (q.next()) {
                totaux.push_back(q.value(0).toDouble());
            }
        }
        return totaux;
    }

    static QStringList lignes(const std::vector<LigneClassement>& classement) {
        QStringList texte;
        for (const LigneClassement& l : classement) {
            texte << QStringLiteral("%1 %2 %3").arg(l.position).arg(l.nom, TexteTotal(l.points));
        }
        return texte;
    }

    long long t = 0, rouge = 0;
    InvitesScriptees invitesAccueil;
    Contexte accueil{invitesAccueil, QStringLiteral("accueil")};
};

// The Accueil desk shows the race of Monaco while this desk computes the final and team rankings: its
// list and its print stay those of Monaco. On a server nothing the other desks read is written.
TEST_F(ClassementPostesTest, LeClassementDUnPosteNeChangeNiCeQuUnAutreMontreNiCeQuIlImprime) {
    const QStringList monaco{QStringLiteral("1 Alpha 10"), QStringLiteral("2 Bravo 6"),
                             QStringLiteral("3 Solo 2")};
    ChoisirClassement(accueil, 1);
    const ClassementDuPoste montre = CalculerClassement(accueil);
    ASSERT_TRUE(montre.calcule);
    EXPECT_EQ(lignes(montre.lignes), monaco);
    const std::vector<double> stockes = totauxStockes();

    ChoisirClassement(contexte, 4);
    const ClassementDuPoste final = CalculerClassement(contexte);
    ASSERT_TRUE(final.calcule);
    EXPECT_EQ(lignes(final.lignes), (QStringList{QStringLiteral("1 Solo 14"), QStringLiteral("2 Alpha 10"),
                                                 QStringLiteral("3 Bravo 7")}));
    ChoisirClassement(contexte, 5);
    const ClassementDuPoste ecuries = CalculerClassement(contexte);
    ASSERT_TRUE(ecuries.calcule);
    EXPECT_EQ(lignes(ecuries.lignes), QStringList{QStringLiteral("1 Rouge 17")});
    if (base.estServeur()) {
        EXPECT_EQ(totauxStockes(), stockes);
    }

    // Accueil prints the ranking it shows.
    const QString maquettes = QDir(dossier()).filePath(QStringLiteral("maquettes"));
    ASSERT_TRUE(PreparerImpression(accueil.CheminIni, maquettes,
                                   QDir(dossier()).filePath(QStringLiteral("documents")),
                                   {QStringLiteral("Classement"), QStringLiteral("ClassementPiloteFusion")}));
    ASSERT_TRUE(ImprimerClassement(accueil, montre.lignes));
    DonneesFusion detail;
    ASSERT_TRUE(
        FichierFusion::Lire(QDir(maquettes).filePath(QStringLiteral("ClassementPiloteFusion.txt")), &detail));
    QStringList imprime;
    for (const QStringList& e : detail.enregistrements) {
        imprime << QStringLiteral("%1 %2 %3").arg(e.at(0).trimmed(), e.at(1), e.at(5));
    }
    EXPECT_EQ(imprime, monaco);

    // Computed again on the same rows, Accueil's ranking is the same, whatever this desk did.
    EXPECT_EQ(lignes(CalculerClassement(accueil).lignes), monaco);
    EXPECT_TRUE(invitesAccueil.messages.empty()) << invitesAccueil.textesAffiches().join(u'\n').toStdString();
}

// On a server a ranking locks no row and waits for none: the Accueil desk, in the middle of a save that
// changed every registration of the tournament, does not hold it up.
TEST_F(ClassementPostesTest, SurUnServeurLeClassementNAttendPasUnEnregistrementEnCours) {
    if (!base.estServeur()) {
        GTEST_SKIP() << "un fichier n'a qu'un poste";
    }
    const Transaction enCours(accueil.base);
    ASSERT_TRUE(
        accueil.base.essayer(QStringLiteral("UPDATE Inscription SET Points = 99 WHERE IDTournoi = ?"), {t}));
    // A ranking that wrote the totals would wait for that save; here it would fail after two seconds.
    ASSERT_TRUE(base.essayer(QStringLiteral("SET lock_timeout = '2s'")));
    ChoisirClassement(contexte, 5);
    const ClassementDuPoste ecuries = CalculerClassement(contexte);
    ASSERT_TRUE(ecuries.calcule);
    EXPECT_EQ(lignes(ecuries.lignes), QStringList{QStringLiteral("1 Rouge 17")});
    EXPECT_TRUE(invites.messages.empty()) << invites.textesAffiches().join(u'\n').toStdString();
}

}  // namespace
}  // namespace bolidor::test
