// A trial result changed, added or deleted once its circuit's race is seated corrects that race.
#include <gtest/gtest.h>

#include <QDir>
#include <QSqlQuery>
#include <functional>

#include "core/races/feuille_course.h"
#include "core/races/historique.h"
#include "core/races/placement.h"
#include "core/races/validation_course.h"
#include "core/rankings/effet_correction.h"
#include "core/trials/saisie_essai.h"
#include "core/trials/seance_essais.h"
#include "support/course_test.h"
#include "support/maquettes_test.h"

namespace bolidor::test {
namespace {

const QString kRefus =
    QStringLiteral("La course de Monaco est validée : déverrouillez-la pour corriger ses essais");

// Monaco seated at one table from session 1 (Pilote1 best … Pilote4 last, graded trial points 4 to
// 1), scale C, its sheet saved 1-2-3-4. Spa comes after Monaco.
class CorrectionEssaisTest : public CourseTest {
  protected:
    void SetUp() override {
        CourseTest::SetUp();
        regler(QStringLiteral("2"), QStringLiteral("C"), QStringLiteral("C1DBT"));
        pilotesEssais(4);
        // The session printed before the race is seated, as on a tournament day.
        CleSeance seance1 = cle();
        ASSERT_TRUE(EnregistrerClassementSeance(base, invites, seance1,
                                                ClasserSeance(LireResultatsSeance(base, seance1))));
        fixerTables(1, 4);
        ASSERT_FALSE(PlacerPilotes(contexte).echec);
        ASSERT_TRUE(EnregistrerTable(contexte, arrivees()));
        spa = circuit(idTournoi, QStringLiteral("Spa"), 2);
        invites.messages.clear();
    }

    static SaisieTable arrivees() { return ArriveesDansLOrdre(4); }

    CleSeance cle(int numero = 1) {
        CleSeance c;
        c.IDTournoi = idTournoi;
        c.IDCircuit = idCircuit;
        c.Seance = numero;
        c.IDEssais = valeur(QStringLiteral("SELECT IDEssais FROM Essais WHERE IDCircuit = ? AND Seance = ?"),
                            {idCircuit, numero})
                         .toLongLong();
        return c;
    }

    // A result whose total is the number of moves.
    static SaisieEssai resultat(int coups) {
        SaisieEssai s;
        s.Minutes = QStringLiteral("0");
        s.Secondes = QStringLiteral("30");
        s.Dixiemes = QStringLiteral("0");
        s.Coups = QString::number(coups);
        s.Pneu = 1;
        s.Total = QString::number(coups);
        return s;
    }

    // Spa seated with its sheet saved: Pilote4 wins it.
    void spaEnregistree() {
        for (int k = 1; k <= 4; ++k) {
            executer(
                QStringLiteral("INSERT INTO Course (IDCourse, IDPilote, IDEcurie, TableCourse, OrdreTable, "
                               "Classement, Points) VALUES (?, ?, 0, 1, ?, ?, ?)"),
                {spa, k, k, 5 - k, k == 4 ? 10.0 : 1.0});
        }
    }

    // Everything a trial change could touch in the race and the trials.
    QString etat() {
        QString texte = LignesEnJson(LireLignesTable(base, idTournoi, idCircuit, 1));
        QSqlQuery q =
            base.executer(QStringLiteral("SELECT IDPilote, IDEssais, Total, Classement, Points FROM "
                                         "EssaisPilote ORDER BY IDEssais, IDPilote"));
        while (q.next()) {
            for (int i = 0; i < 5; ++i) {
                texte += u' ' + q.value(i).toString();
            }
        }
        return texte + QStringLiteral(" %1 %2")
                           .arg(compter(QStringLiteral("Historique")))
                           .arg(valeur(QStringLiteral("SELECT NbTables FROM Circuit WHERE IDCircuit = ?"),
                                       {idCircuit})
                                    .toInt());
    }

    std::vector<VersionHistorique> evenements(const QString& genre) {
        std::vector<VersionHistorique> e;
        for (const VersionHistorique& v : HistoriqueTable(base, idCircuit, 1)) {
            if (v.evenement.genre == genre) {
                e.push_back(v);
            }
        }
        return e;
    }

    double pointsEssais(long long numero) {
        return colonneCourse(numero, QStringLiteral("PointsEssais")).toDouble();
    }

    long long spa = 0;
};

// Validated, the race refuses a trial result changed, added in another session or deleted, naming
// the race; nothing is asked beforehand and nothing of the trials, the race or the history moves.
TEST_F(CorrectionEssaisTest, UneCourseValideeRefuseChaqueChangementDesEssais) {
    ASSERT_TRUE(ValidationCourse(base, invites, idTournoi, idCircuit).valider());
    seance(2);
    struct Cas {
        const char* nom;
        std::function<bool()> changer;
        std::function<EffetCorrection()> apercu;
    };
    const std::vector<Cas> cas = {
        {"modifié",
         [this] {
             return EnregistrerSaisieEssai(base, invites, cle(), 1, resultat(30), true) ==
                    EnregistrementEssai::Enregistre;
         },
         [this] { return ApercuEnregistrementEssai(base, invites, cle(), 1, resultat(30)); }},
        {"ajouté",
         [this] {
             return EnregistrerSaisieEssai(base, invites, cle(2), 4, resultat(1), false) ==
                    EnregistrementEssai::Enregistre;
         },
         [this] { return ApercuEnregistrementEssai(base, invites, cle(2), 4, resultat(1)); }},
        {"supprimé", [this] { return SupprimerSaisieEssai(base, invites, cle(), 4, true); },
         [this] { return ApercuSuppressionEssai(base, invites, cle(), 4); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString avant = etat();
        invites.messages.clear();
        EXPECT_FALSE(c.apercu().raison.aDemander());
        EXPECT_FALSE(c.changer());
        EXPECT_EQ(invites.textesAffiches(), QStringList{kRefus});
        EXPECT_EQ(etat(), avant);
    }
}

// Unlocked, a trial change is carried into the race at once. While nothing rests on the race it asks
// nothing; once a later race has a saved sheet, the preview lists what moves without keeping anything,
// and the save keeps the same list in the race's history, beside the carry-over.
TEST_F(CorrectionEssaisTest, UneCorrectionDesEssaisMontreCeQuElleChangeEtLeGarde) {
    // Pilote4 becomes the best of the session: 4 points, the others one less.
    EXPECT_FALSE(ApercuEnregistrementEssai(base, invites, cle(), 4, resultat(0)).raison.aDemander());
    ASSERT_EQ(EnregistrerSaisieEssai(base, invites, cle(), 4, resultat(0), true),
              EnregistrementEssai::Enregistre);
    EXPECT_DOUBLE_EQ(pointsEssais(4), 4);
    EXPECT_DOUBLE_EQ(pointsEssais(1), 3);
    EXPECT_EQ(evenements(kGenreCorrection).size(), 0U);
    ASSERT_EQ(evenements(kGenreReport).size(), 1U);
    EXPECT_EQ(
        evenements(kGenreReport)[0].evenement.resume,
        QStringLiteral("Points d'essais reportés : 4 pilotes — correction du résultat d'essai du pilote "
                       "n° 4 (séance 1)"));

    // Back as it was, now that Spa has a saved sheet.
    spaEnregistree();
    const QString avant = etat();
    const EffetCorrection effet = ApercuEnregistrementEssai(base, invites, cle(), 4, resultat(4));
    ASSERT_TRUE(effet.calcule);
    EXPECT_TRUE(effet.raison.courseSuivante);
    const QString liste = TexteChangements(effet.changements);
    // Trial points 4 to 1 and the rank bonus 4 to 1 move back: Pilote1 +2, Pilote4 -6.
    EXPECT_EQ(liste, QStringLiteral("Classement final : Pilote1 2e → 1er (17 → 19 pts), "
                                    "Pilote4 1er → 2e (21 → 15 pts), Pilote2 3e (11 → 13 pts), "
                                    "Pilote3 4e (7 → 9 pts)"));
    EXPECT_EQ(etat(), avant) << "the preview keeps nothing";
    EXPECT_TRUE(invites.messages.empty());

    ASSERT_EQ(EnregistrerSaisieEssai(base, invites, cle(), 4, resultat(4), true),
              EnregistrementEssai::Enregistre);
    EXPECT_DOUBLE_EQ(pointsEssais(4), 1);
    ASSERT_EQ(evenements(kGenreCorrection).size(), 1U);
    EXPECT_EQ(evenements(kGenreCorrection)[0].evenement.resume, liste);
    EXPECT_EQ(evenements(kGenreCorrection)[0].evenement.table, 0);

    // A deletion is a correction too: Pilote1 leaves Monaco, his points with him.
    const EffetCorrection suppression = ApercuSuppressionEssai(base, invites, cle(), 1);
    ASSERT_TRUE(suppression.calcule);
    EXPECT_FALSE(suppression.changements.empty());
    ASSERT_TRUE(SupprimerSaisieEssai(base, invites, cle(), 1, false));
    EXPECT_EQ(evenements(kGenreCorrection).size(), 2U);
    EXPECT_EQ(evenements(kGenreCorrection)[1].evenement.resume, TexteChangements(suppression.changements));
    EXPECT_DOUBLE_EQ(pointsEssais(2), 3) << "the session ranked again without him";
    EXPECT_TRUE(invites.messages.empty()) << invites.textesAffiches().join(u'|').toStdString();
}

// The final ranking printed since the race was seated counts as results built on; printed before it,
// it does not.
TEST_F(CorrectionEssaisTest, UnClassementImprimeDepuisLePlacement) {
    executer(QStringLiteral("UPDATE Historique SET Moment = '2026-01-01T10:00:00' WHERE Genre = ?"),
             {kGenrePlacement});
    ASSERT_TRUE(NoterImpressionClassement(base, invites, idTournoi));
    EXPECT_TRUE(RaisonDeCorrectionEssais(base, idTournoi, idCircuit).imprimeDepuis);
    executer(
        QStringLiteral("UPDATE Parametre SET ParInfoT = '2000-01-01T00:00:00' WHERE ParCode = "
                       "'CLASSEMENT_IMPRIME'"));
    EXPECT_FALSE(RaisonDeCorrectionEssais(base, idTournoi, idCircuit).aDemander());
}

// Printing a session stores its ranking: the race already carries it, before and after a correction,
// so nothing of the race or its history moves.
TEST_F(CorrectionEssaisTest, ImprimerUneSeanceNEcritRienDansLaCourse) {
    const QDir racine(dossier());
    ASSERT_TRUE(PreparerImpression(contexte.CheminIni, racine.filePath(QStringLiteral("maquettes")),
                                   racine.filePath(QStringLiteral("documents")),
                                   {QStringLiteral("EssaisFusion"), QStringLiteral("ResultatEssais")}));
    contexte.SeanceCourante = 1;
    contexte.IDEssaisCourant = cle().IDEssais;
    for (const bool corrige : {false, true}) {
        SCOPED_TRACE(corrige ? "après une correction" : "après le placement");
        if (corrige) {
            ASSERT_EQ(EnregistrerSaisieEssai(base, invites, cle(), 3, resultat(0), true),
                      EnregistrementEssai::Enregistre);
        }
        const QString course = LignesEnJson(LireLignesTable(base, idTournoi, idCircuit, 1));
        const long long historique = compter(QStringLiteral("Historique"));
        ASSERT_TRUE(ImprimerSeance(contexte)) << invites.textesAffiches().join(u'|').toStdString();
        EXPECT_EQ(LignesEnJson(LireLignesTable(base, idTournoi, idCircuit, 1)), course);
        EXPECT_EQ(compter(QStringLiteral("Historique")), historique);
    }
}

}  // namespace
}  // namespace bolidor::test
