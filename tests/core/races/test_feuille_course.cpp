#include <gtest/gtest.h>

#include "core/races/feuille_course.h"
#include "core/races/placement.h"
#include "core/registration/calcul_age.h"
#include "core/shell/sauvegardes.h"
#include "support/course_test.h"

namespace bolidor::test {
namespace {

class FeuilleCourse : public CourseTest {
  protected:
    // Four pilots at one table (grid = number), pilot 4 without a team.
    void SetUp() override {
        CourseTest::SetUp();
        regler(QStringLiteral("2"), QStringLiteral("CPL"), QStringLiteral("C1ABT"), 88);
        const long long e = ecurie(QStringLiteral("Scuderia"));
        pilotesEssais(4, {e, e + 0, 0, 0});
        executer(
            QStringLiteral("UPDATE Inscription SET Pactole = 88, PP = 3, PE = 2, TeteDeSerie = 2 "
                           "WHERE IDInscription = 1"));
        fixerTables(1, 4);
        PlacerPilotes(contexte);
        invites.messages.clear();
    }

    static SaisieSiege siege(long long numero, const QString& place) {
        SaisieSiege s;
        s.idPilote = numero;
        s.ordre = static_cast<int>(numero);
        s.classement = place;
        return s;
    }

    SaisieTable table() {
        SaisieTable t;
        t.table = 1;
        for (int k = 1; k <= 4; ++k) {
            t.sieges.push_back(siege(k, QString::number(k)));
        }
        return t;
    }
};

TEST_F(FeuilleCourse, ChargementMontreToutesLesLignesMemeSansEcurie) {
    const std::vector<LigneTable> lignes = ChargerTable(contexte, 1);
    ASSERT_EQ(lignes.size(), 4U);
    EXPECT_EQ(lignes[0].pseudo, QStringLiteral("Pilote1"));
    EXPECT_EQ(lignes[0].ecurie, QStringLiteral("Scuderia"));
    EXPECT_EQ(lignes[0].teteDeSerie, 2);
    EXPECT_EQ(lignes[0].pactole, 88);
    EXPECT_EQ(lignes[3].ecurie, QString());
    EXPECT_EQ(lignes[3].ordre, 4);
}

TEST_F(FeuilleCourse, EnregistrementPointsAbandonEtValeursSaisies) {
    SaisieTable t = table();
    t.sieges[0].toursEnTete = QStringLiteral("3");
    t.sieges[0].pneu = QStringLiteral("4");
    t.sieges[0].typePneu = 2;
    t.sieges[1].abandon = 5;  // "Surplace"
    t.sieges[3].toursEnTete = QStringLiteral("3");
    ASSERT_TRUE(EnregistrerTable(contexte, t));
    EXPECT_DOUBLE_EQ(colonneCourse(1, QStringLiteral("Points")).toDouble(), 12.02);
    EXPECT_EQ(colonneCourse(1, QStringLiteral("TypePneu")).toString(), QStringLiteral("P"));
    EXPECT_EQ(colonneCourse(1, QStringLiteral("Pneu")).toInt(), 4);
    EXPECT_EQ(colonneCourse(1, QStringLiteral("Abandon")).toString(), QStringLiteral(""));
    EXPECT_FALSE(colonneCourse(1, QStringLiteral("Abandon")).isNull());
    EXPECT_EQ(colonneCourse(2, QStringLiteral("Abandon")).toString(), QStringLiteral("P"));
    EXPECT_EQ(colonneCourse(2, QStringLiteral("Classement")).toInt(), 0);
    EXPECT_DOUBLE_EQ(colonneCourse(2, QStringLiteral("Points")).toDouble(), 0);
    // The pilot without a team is scored like everyone else: 4th and a share of the laps led.
    EXPECT_DOUBLE_EQ(colonneCourse(4, QStringLiteral("Points")).toDouble(), 4.00016);
    EXPECT_TRUE(invites.messages.empty());

    // An emptied box leaves the stored value; the tyre item left empty keeps the stored type.
    t.sieges[0].pneu.clear();
    t.sieges[0].typePneu = -1;
    ASSERT_TRUE(EnregistrerTable(contexte, t));
    EXPECT_EQ(colonneCourse(1, QStringLiteral("Pneu")).toInt(), 4);
    EXPECT_EQ(colonneCourse(1, QStringLiteral("TypePneu")).toString(), QStringLiteral("P"));
}

TEST_F(FeuilleCourse, LesStocksNeBougentQueDuChangementDepuisLaDerniereSauvegarde) {
    SaisieTable t = table();
    t.sieges[0].total = QStringLiteral("10");
    t.sieges[0].ppUtilise = QStringLiteral("2");
    t.sieges[0].peUtilise = QStringLiteral("1");
    ASSERT_TRUE(EnregistrerTable(contexte, t));
    EXPECT_EQ(colonneInscription(1, QStringLiteral("Pactole")).toInt(), 78);
    EXPECT_EQ(colonneInscription(1, QStringLiteral("PP")).toInt(), 1);
    EXPECT_EQ(colonneInscription(1, QStringLiteral("PE")).toInt(), 1);

    t.sieges[0].total = QStringLiteral("12");
    t.sieges[0].ppUtilise = QStringLiteral("0");
    ASSERT_TRUE(EnregistrerTable(contexte, t));
    EXPECT_EQ(colonneInscription(1, QStringLiteral("Pactole")).toInt(), 76);
    EXPECT_EQ(colonneInscription(1, QStringLiteral("PP")).toInt(), 3);
    EXPECT_EQ(colonneInscription(1, QStringLiteral("PE")).toInt(), 1);
    // Saving the same sheet again moves nothing.
    ASSERT_TRUE(EnregistrerTable(contexte, t));
    EXPECT_EQ(colonneInscription(1, QStringLiteral("Pactole")).toInt(), 76);

    // Without a pot in the tournament the pool is left alone.
    regler(QStringLiteral("2"), QStringLiteral("CPL"), QStringLiteral("C1ABT"), 0);
    t.sieges[0].total = QStringLiteral("20");
    ASSERT_TRUE(EnregistrerTable(contexte, t));
    EXPECT_EQ(colonneInscription(1, QStringLiteral("Pactole")).toInt(), 76);
}

TEST_F(FeuilleCourse, UnStockSousZeroNommeLePiloteEtDemandeDAbord) {
    // Pilot 1 starts from a pot of 88, 3 pilot points and 2 team points.
    struct Cas {
        const char* total;
        const char* pp;
        const char* pe;
        const char* question;  // "" when the save goes through without one
    };
    const Cas cas[] = {
        {"", "5", "", "Pilote1 : PP -2"},
        {"90", "", "", "Pilote1 : pactole -2"},
        {"", "4", "3", "Pilote1 : PP -1, PE -1"},
        {"88", "3", "2", ""},  // every stock down to exactly 0
    };
    for (const Cas& c : cas) {
        invites.messages.clear();
        SaisieTable t = table();
        t.sieges[0].total = QString::fromLatin1(c.total);
        t.sieges[0].ppUtilise = QString::fromLatin1(c.pp);
        t.sieges[0].peUtilise = QString::fromLatin1(c.pe);
        const bool demande = *c.question != '\0';
        // No, the default answer, saves nothing.
        EXPECT_EQ(EnregistrerTable(contexte, t), !demande) << c.question;
        if (!demande) {
            EXPECT_TRUE(invites.messages.empty());
            EXPECT_EQ(colonneInscription(1, QStringLiteral("PP")).toInt(), 0);
            continue;
        }
        ASSERT_EQ(invites.messages.size(), 1U);
        EXPECT_EQ(invites.messages[0].titre, QStringLiteral("Stocks insuffisants"));
        EXPECT_TRUE(invites.messages[0].texte.contains(QString::fromUtf8(c.question)))
            << invites.messages[0].texte.toStdString();
        EXPECT_TRUE(invites.messages[0].nonParDefaut);
        EXPECT_EQ(colonneInscription(1, QStringLiteral("PP")).toInt(), 3);
        EXPECT_DOUBLE_EQ(colonneCourse(1, QStringLiteral("Points")).toDouble(), 0);
    }

    // Yes keeps the arithmetic: from 0 left, 2 more points spent take the stock to -2. Giving points
    // back from there asks nothing.
    SaisieTable t = table();
    t.sieges[0].ppUtilise = QStringLiteral("5");
    invites.reponsesOuiNon = {true};
    ASSERT_TRUE(EnregistrerTable(contexte, t));
    EXPECT_EQ(colonneInscription(1, QStringLiteral("PP")).toInt(), -2);
    invites.messages.clear();
    t.sieges[0].ppUtilise = QStringLiteral("4");
    ASSERT_TRUE(EnregistrerTable(contexte, t));
    EXPECT_TRUE(invites.messages.empty());
    EXPECT_EQ(colonneInscription(1, QStringLiteral("PP")).toInt(), -1);
}

TEST_F(FeuilleCourse, DateEtMeteoSeulementQuandModifiees) {
    SaisieTable t = table();
    t.date = QStringLiteral("14/06/2003");
    t.meteo = 2;
    ASSERT_TRUE(EnregistrerTable(contexte, t));
    EXPECT_EQ(ChargerDateMeteo(base, idCircuit).date, QString());
    t.dateMeteoModifiee = true;
    ASSERT_TRUE(EnregistrerTable(contexte, t));
    const DateMeteo d = ChargerDateMeteo(base, idCircuit);
    EXPECT_EQ(d.date, QStringLiteral("14/06/2003"));
    EXPECT_EQ(d.meteo, QStringLiteral("M"));
}

// The race date box reads a date as the birth date box does: what one accepts, the other stores the
// same way; what one refuses, the other refuses.
TEST_F(FeuilleCourse, LaDateDeCourseSuitLaRegleDeLaDateDeNaissance) {
    const struct {
        const char* tape;
        const char* stockee;  // "" when refused
    } cas[] = {{"13122026", "13/12/2026"}, {"131226", "13/12/2026"},
               {"1/6/03", "01/06/2003"},   {" 14/06/2003 ", "14/06/2003"},
               {"31/02/2003", ""},         {"1312", ""},
               {"13/13/2026", ""}};
    const QDate demain = QDate::currentDate().addYears(10);
    for (const auto& c : cas) {
        SCOPED_TRACE(c.tape);
        const QString tape = QString::fromUtf8(c.tape);
        const QString stockee = QString::fromUtf8(c.stockee);
        // The birth date box, on a day after every date of the table.
        EXPECT_EQ(CalculAge(tape, demain).dateNormalisee, stockee);
        SaisieTable t = table();
        t.dateMeteoModifiee = true;
        t.date = tape;
        invites.messages.clear();
        EXPECT_EQ(EnregistrerTable(contexte, t), !stockee.isEmpty());
        EXPECT_EQ(invites.nombre(QStringLiteral("Saisie incorrecte")), stockee.isEmpty() ? 1 : 0);
        if (!stockee.isEmpty()) {
            EXPECT_EQ(ChargerDateMeteo(base, idCircuit).date, stockee);
        }
    }
}

TEST_F(FeuilleCourse, UneSaisieRefuseeOuUneRequeteEchoueeNEnregistreRien) {
    SaisieTable t = table();
    t.dateMeteoModifiee = true;
    t.date = QStringLiteral("31/02/2003");
    EXPECT_FALSE(EnregistrerTable(contexte, t));
    EXPECT_EQ(invites.nombre(QStringLiteral("Saisie incorrecte")), 1);
    EXPECT_DOUBLE_EQ(colonneCourse(1, QStringLiteral("Points")).toDouble(), 0);

    t.date.clear();
    t.sieges[2].pneu = QStringLiteral("1a");
    EXPECT_FALSE(EnregistrerTable(contexte, t));
    EXPECT_EQ(VerifierSaisie(t).siege, 2);

    // A statement that fails on the third seat takes back what the first two wrote.
    t.sieges[2].pneu.clear();
    t.sieges[0].total = QStringLiteral("10");
    executer(
        QStringLiteral("CREATE TRIGGER Refus BEFORE UPDATE ON Course WHEN NEW.IDPilote = 3 "
                       "BEGIN SELECT RAISE(ABORT, 'refus'); END"));
    EXPECT_FALSE(EnregistrerTable(contexte, t));
    EXPECT_EQ(invites.nombre(QStringLiteral("Requête non passée")), 1);
    EXPECT_EQ(invites.textesAffiches().last(), QStringLiteral("Rien n'a été enregistré pour la table 1."));
    EXPECT_DOUBLE_EQ(colonneCourse(1, QStringLiteral("Points")).toDouble(), 0);
    EXPECT_EQ(colonneInscription(1, QStringLiteral("Pactole")).toInt(), 88);
}

// Stocks that cannot be read (a server out of reach) are neither shown as empty nor moved from zero:
// nothing is asked about them, and nothing is saved.
TEST_F(FeuilleCourse, DesStocksIllisiblesNeSontNiMontresNiEcrits) {
    SaisieTable t = table();
    t.sieges[0].total = QStringLiteral("10");
    executer(QStringLiteral("ALTER TABLE Pilote RENAME TO PiloteAilleurs"));
    EXPECT_FALSE(EnregistrerTable(contexte, t));
    EXPECT_EQ(invites.nombre(QStringLiteral("Stocks insuffisants")), 0);
    EXPECT_EQ(colonneInscription(1, QStringLiteral("Pactole")).toInt(), 88);
    EXPECT_DOUBLE_EQ(colonneCourse(1, QStringLiteral("Points")).toDouble(), 0);
}

TEST_F(FeuilleCourse, UneFeuilleEnregistreeEstSauvegardeeAuPlusToutesLesCinqMinutes) {
    const QString base = contexte.base.fichier();
    ASSERT_TRUE(ResumerSauvegardes(base).empty());
    ASSERT_TRUE(EnregistrerTable(contexte, table()));
    ASSERT_EQ(ResumerSauvegardes(base).size(), 1U);
    EXPECT_EQ(ResumerSauvegardes(base).front().feuillesCourse, 1);
    // A second sheet saved a moment later makes no new copy; a refused one never does.
    ASSERT_TRUE(EnregistrerTable(contexte, table()));
    SaisieTable refusee = table();
    refusee.sieges[0].pneu = QStringLiteral("x");
    EXPECT_FALSE(EnregistrerTable(contexte, refusee));
    EXPECT_EQ(ResumerSauvegardes(base).size(), 1U);
}

}  // namespace
}  // namespace bolidor::test
