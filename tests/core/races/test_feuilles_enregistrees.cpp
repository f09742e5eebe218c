// Saved race sheets are never lost without the user's word: deleting a trial result under them, or
// dealing the race again.
#include <gtest/gtest.h>

#include "core/races/feuille_course.h"
#include "core/races/feuilles_enregistrees.h"
#include "core/races/nombre_tables.h"
#include "core/races/placement.h"
#include "core/shell/sauvegardes.h"
#include "core/trials/saisie_essai.h"
#include "support/course_test.h"

namespace bolidor::test {
namespace {

// Six pilots at three tables of two, with a pot; table 3 (pilots 3 and 6) is saved: pilot 3 wins,
// spending 10 from his pot of 88 and 2 of his 3 pilot points; pilot 6 is second with 1 of his 2 team
// points spent.
class CourseAvecFeuilles : public CourseTest {
  protected:
    void SetUp() override {
        CourseTest::SetUp();
        regler(QStringLiteral("2"), QStringLiteral("CPL"), QStringLiteral("C1ABT"), 88);
        pilotesEssais(6);
        executer(QStringLiteral("UPDATE Inscription SET Pactole = 88, PP = 3, PE = 2"));
        fixerTables(3, 2);
        ASSERT_TRUE(PlacerPilotes(contexte).place);
        SaisieTable t;
        t.table = 3;
        SaisieSiege vainqueur;
        vainqueur.idPilote = 3;
        vainqueur.ordre = 1;
        vainqueur.classement = QStringLiteral("1");
        vainqueur.total = QStringLiteral("10");
        vainqueur.ppUtilise = QStringLiteral("2");
        SaisieSiege second;
        second.idPilote = 6;
        second.ordre = 2;
        second.classement = QStringLiteral("2");
        second.peUtilise = QStringLiteral("1");
        t.sieges = {vainqueur, second};
        ASSERT_TRUE(EnregistrerTable(contexte, t));
        ASSERT_EQ(colonneInscription(3, QStringLiteral("Pactole")).toInt(), 78);
        invites.messages.clear();
    }

    CleSeance cle() {
        return {idTournoi, idCircuit, 1,
                valeur(QStringLiteral("SELECT IDEssais FROM Essais WHERE IDCircuit = ?"), {idCircuit})
                    .toLongLong()};
    }

    // The saved sheet of table 3 and the stocks it spent, as they were saved.
    void feuilleIntacte() {
        EXPECT_EQ(colonneCourse(3, QStringLiteral("TableCourse")).toInt(), 3);
        EXPECT_EQ(colonneCourse(3, QStringLiteral("Classement")).toInt(), 1);
        EXPECT_EQ(colonneCourse(6, QStringLiteral("Classement")).toInt(), 2);
        EXPECT_EQ(colonneInscription(3, QStringLiteral("Pactole")).toInt(), 78);
        EXPECT_EQ(colonneInscription(3, QStringLiteral("PP")).toInt(), 1);
        EXPECT_EQ(NbTablesCircuit(base, idCircuit), 3);
    }
};

TEST_F(CourseAvecFeuilles, SupprimerUnEssaiSousUneFeuilleLaNommeEtRendCeQuElleADepense) {
    const QString simple = QStringLiteral("Etes-vous sur de supprimer la séance d'essai de ce joueur ?");
    EXPECT_EQ(QuestionSuppressionEssai(base, cle(), 1), simple);

    EXPECT_FALSE(ConfirmerSuppressionEssai(base, invites, cle(), 3));
    ASSERT_EQ(invites.messages.size(), 1U);
    const InvitesScriptees::Message& question = invites.messages.front();
    EXPECT_EQ(question.titre, QStringLiteral("Déinscription d'un pilote"));
    EXPECT_TRUE(question.texte.startsWith(
        QStringLiteral("Pilote3 a déjà une feuille de course enregistrée : Monaco, table 3.")))
        << question.texte.toStdString();
    EXPECT_TRUE(question.texte.endsWith(simple));
    EXPECT_TRUE(question.nonParDefaut);

    ASSERT_TRUE(SupprimerSaisieEssai(base, invites, cle(), 3, true));
    EXPECT_EQ(compter(QStringLiteral("Course"), QStringLiteral("IDPilote = 3")), 0);
    EXPECT_EQ(colonneInscription(3, QStringLiteral("Pactole")).toInt(), 88);
    EXPECT_EQ(colonneInscription(3, QStringLiteral("PP")).toInt(), 3);
    // The other sheet keeps its seat: the race is not to be dealt again under it.
    EXPECT_EQ(NbTablesCircuit(base, idCircuit), 3);
    EXPECT_EQ(colonneCourse(6, QStringLiteral("Classement")).toInt(), 2);
    EXPECT_EQ(colonneCourse(1, QStringLiteral("TableCourse")).toInt(), 1);

    // The last sheet gone, the race is to be seated afresh.
    ASSERT_TRUE(SupprimerSaisieEssai(base, invites, cle(), 6, true));
    EXPECT_EQ(colonneInscription(6, QStringLiteral("PE")).toInt(), 2);
    EXPECT_EQ(NbTablesCircuit(base, idCircuit), 0);
    EXPECT_EQ(invites.messages.size(), 1U) << invites.textesAffiches().join(u'\n').toStdString();
}

TEST_F(CourseAvecFeuilles, NonALaQuestionGardeLePlacementEtLesFeuilles) {
    struct Cas {
        int tablesEnregistrees;  // the circuit's table count, 0 when an older version lost it
        int tablesDemandees;
    };
    for (const Cas c : {Cas{3, 2}, Cas{0, 1}}) {
        executer(QStringLiteral("UPDATE Circuit SET NbTables = ? WHERE IDCircuit = ?"),
                 {c.tablesEnregistrees, idCircuit});
        fixerTables(c.tablesDemandees, 6);
        invites.messages.clear();
        const ResultatPlacement r = PlacerPilotes(contexte);
        ASSERT_EQ(invites.messages.size(), 1U) << c.tablesEnregistrees;
        EXPECT_EQ(invites.messages[0].titre, QStringLiteral("Placement de la course"));
        EXPECT_TRUE(invites.messages[0].texte.startsWith(QStringLiteral(
            "La course de Monaco a déjà une feuille de course enregistrée : table 3 (2 pilotes).")))
            << invites.messages[0].texte.toStdString();
        EXPECT_TRUE(invites.messages[0].nonParDefaut);
        EXPECT_FALSE(r.place);
        EXPECT_FALSE(r.echec);
        // The window shows the race as it is seated.
        EXPECT_EQ(contexte.TournoiCourant.NbTables, 3);
        feuilleIntacte();
    }
}

TEST_F(CourseAvecFeuilles, OuiSauvegardeEffaceLesFeuillesRendLesStocksEtPlaceDeNouveau) {
    const size_t sauvegardes = ResumerSauvegardes(base.fichier()).size();
    fixerTables(2, 3);
    invites.reponsesOuiNon = {true};
    const ResultatPlacement r = PlacerPilotes(contexte);
    EXPECT_TRUE(r.place);
    EXPECT_FALSE(r.echec);
    // The backup made first holds the sheets.
    const std::vector<ResumeSauvegarde> apres = ResumerSauvegardes(base.fichier());
    ASSERT_EQ(apres.size(), sauvegardes + 1);
    EXPECT_EQ(apres.front().feuillesCourse, 1);
    EXPECT_EQ(compter(QStringLiteral("Course"),
                      QStringLiteral("Classement <> 0 OR Points <> 0 OR Total <> 0 OR PPUtilise <> 0 "
                                     "OR PEUtilise <> 0 OR TypePneu <> ''")),
              0);
    EXPECT_TRUE(FeuillesEnregistrees(base, idCircuit, idTournoi).empty());
    EXPECT_EQ(colonneInscription(3, QStringLiteral("Pactole")).toInt(), 88);
    EXPECT_EQ(colonneInscription(3, QStringLiteral("PP")).toInt(), 3);
    EXPECT_EQ(colonneInscription(6, QStringLiteral("PE")).toInt(), 2);
    EXPECT_EQ(NbTablesCircuit(base, idCircuit), 2);
    EXPECT_EQ(compter(QStringLiteral("Course"), QStringLiteral("TableCourse = 3")), 0);
    EXPECT_EQ(compter(QStringLiteral("Course")), 6);
}

TEST_F(CourseAvecFeuilles, EffacementDesFeuillesToutOuRien) {
    // The clearing fails on the second of the two sheets: the stocks given back return with it.
    executer(
        QStringLiteral("CREATE TRIGGER Refus BEFORE UPDATE OF Classement ON Course "
                       "WHEN OLD.Classement = 2 BEGIN SELECT RAISE(ABORT, 'refus'); END"));
    fixerTables(2, 3);
    invites.reponsesOuiNon = {true};
    const ResultatPlacement r = PlacerPilotes(contexte);
    EXPECT_TRUE(r.echec);
    EXPECT_FALSE(r.place);
    EXPECT_EQ(invites.nombre(QStringLiteral("Requête non passée")), 1);
    feuilleIntacte();
}

}  // namespace
}  // namespace bolidor::test
