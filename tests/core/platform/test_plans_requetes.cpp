#include <gtest/gtest.h>

#include "core/platform/plans_requetes.h"
#include "core/rankings/effet_correction.h"
#include "support/base_test.h"

using namespace bolidor;

namespace {

class PlansRequetesTest : public test::BaseTest {};

const QStringList kTablesDuJour = {QStringLiteral("Joueur"), QStringLiteral("Pilote"),
                                   QStringLiteral("Course"), QStringLiteral("Inscription")};

}  // namespace

TEST_F(PlansRequetesTest, LectureEntiereDUneTableSignaleeParSonNomOuSonAlias) {
    const struct {
        const char* sql;
        QStringList parcourues;
    } cas[] = {
        {"SELECT ID FROM Joueur WHERE Ville = ?", {QStringLiteral("Joueur")}},
        {"SELECT ID FROM Joueur WHERE NomCle = ? AND PrenomCle = ?", {}},
        {"SELECT c.IDPilote FROM Course c WHERE c.Classement = 1", {QStringLiteral("Course")}},
        {"SELECT Pilote.Pseudo FROM Inscription JOIN Pilote ON Pilote.IDPseudo = Inscription.IDPseudo "
         "WHERE Inscription.IDTournoi = ?",
         {}},
        {"UPDATE Pilote SET Championnat = '' WHERE Pseudo = ?", {QStringLiteral("Pilote")}},
        {"PRAGMA quick_check", {}},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(TablesParcourues(base, QString::fromUtf8(c.sql), kTablesDuJour), c.parcourues) << c.sql;
    }
}

TEST_F(PlansRequetesTest, ObservateurNoteChaqueRequeteUneFois) {
    {
        ObservateurRequetes observateur(base);
        for (int i = 0; i < 3; ++i) {
            base.valeur(QStringLiteral("SELECT count(*) FROM Joueur WHERE Ville = ?"),
                        {QStringLiteral("Lyon")});
        }
        base.valeur(QStringLiteral("SELECT count(*) FROM Course WHERE IDCourse = ? AND TableCourse = ?"),
                    {1, 2});
        // The text as the driver ran it (its placeholders may be renamed).
        const QStringList fautes = RequetesQuiParcourent(base, observateur.requetes(), kTablesDuJour);
        ASSERT_EQ(fautes.size(), 1) << fautes.join(u'\n').toStdString();
        EXPECT_TRUE(
            fautes[0].startsWith(QStringLiteral("Joueur : SELECT count(*) FROM Joueur WHERE Ville =")));
        EXPECT_EQ(observateur.requetes().size(), 2) << observateur.requetes().join(u'\n').toStdString();
    }
    // A race table is read through the index of its circuit and table, not every row of the circuit.
    EXPECT_TRUE(
        PlanDeRequete(base, QStringLiteral("SELECT * FROM Course WHERE IDCourse = ? AND TableCourse = ?"))
            .join(u'|')
            .contains(QStringLiteral("TableCourse=?")));
}

// Every table save asks whether a later race has saved sheets: the rows of races only seated (all of
// them, when the races were seated in advance) are not read, only those with a sheet, by their index.
TEST_F(PlansRequetesTest, LesFeuillesDesCoursesSuivantesSeLisentParLIndexDesFeuilles) {
    const long long idTournoi = tournoi();
    const long long premier = circuit(idTournoi, QStringLiteral("Monaco"), 1);
    circuit(idTournoi, QStringLiteral("Spa"), 2);
    QStringList plans;
    {
        ObservateurRequetes observateur(base);
        RaisonDeCorrection(base, idTournoi, premier, 1);
        for (const QString& sql : observateur.requetes()) {
            if (sql.contains(QStringLiteral("OrdreCircuit >"))) {
                plans << PlanDeRequete(base, sql);
            }
        }
    }
    ASSERT_FALSE(plans.isEmpty());
    EXPECT_TRUE(plans.join(u'|').contains(QStringLiteral("IdxCourseFeuille")))
        << plans.join(u'\n').toStdString();
}
