// A validated race: read-only for every desk until it is unlocked with a reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "core/races/feuille_course.h"
#include "core/races/historique.h"
#include "core/races/placement.h"
#include "core/races/retablissement.h"
#include "core/races/tableau_historique.h"
#include "core/races/validation_course.h"
#include "core/shell/mise_a_niveau.h"
#include "core/shell/validation_base.h"
#include "core/trials/saisie_essai.h"
#include "core/web/pages_resultats.h"
#include "support/course_test.h"

namespace bolidor::test {
namespace {

const QString kRefus =
    QStringLiteral("La course « Monaco » est validée : déverrouillez-la avant de la modifier.");

// Scripted prompts that let the other desk act while this one is asked a question.
class InvitesEntrecoupees : public InvitesScriptees {
  public:
    bool demanderOuiNon(const QString& titre, const QString& texte, Icone icone, bool nonParDefaut) override {
        if (pendantQuestion) {
            std::function<void()> f = std::move(pendantQuestion);
            pendantQuestion = nullptr;
            f();
        }
        return InvitesScriptees::demanderOuiNon(titre, texte, icone, nonParDefaut);
    }
    std::function<void()> pendantQuestion;
};

// Four pilots at one table with a saved sheet; another desk, on its own connection, validates the race.
class ValidationCourseTest : public CourseTest {
  protected:
    void SetUp() override {
        CourseTest::SetUp();
        contexte.invites = &invitesCe;
        base.signalerPar(&invitesCe);
        regler(QStringLiteral("2"), QStringLiteral("CPL"), QStringLiteral("C1ABT"), 88);
        pilotesEssais(4);
        executer(QStringLiteral("UPDATE Inscription SET Pactole = 88, PP = 3, PE = 2"));
        fixerTables(1, 4);
        ASSERT_FALSE(PlacerPilotes(contexte).echec);
        ASSERT_TRUE(EnregistrerTable(contexte, saisie(QStringLiteral("10"))));
        autre = std::make_unique<BaseDeDonnees>(QStringLiteral("autre poste"));
        ouvrirAutreConnexion(*autre);
        autre->signalerPar(&invitesAutre);
        autre->nommerPoste(QStringLiteral("Arbitre"));
        invitesCe.messages.clear();
    }
    void TearDown() override {
        autre->fermer();
        CourseTest::TearDown();
    }

    ValidationCourse validationAutre() { return {*autre, invitesAutre, idTournoi, idCircuit}; }
    ValidationCourse validationCe() { return {base, invitesCe, idTournoi, idCircuit}; }

    // Places 1 to 4 in grid order, each pilot using `total` wear points.
    static SaisieTable saisie(const QString& total) {
        SaisieTable t;
        t.table = 1;
        for (int k = 1; k <= 4; ++k) {
            SaisieSiege s;
            s.idPilote = k;
            s.ordre = k;
            s.classement = QString::number(5 - k);
            s.total = total;
            t.sieges.push_back(s);
        }
        return t;
    }

    // Everything a change of the race could touch.
    QString etat() {
        QString texte;
        for (const std::vector<LigneHistorique>& lignes : {LireLignesTable(base, idTournoi, idCircuit, 1),
                                                           LireLignesTable(base, idTournoi, idCircuit, 2)}) {
            texte += LignesEnJson(lignes);
        }
        for (const char* colonne : {"Pactole", "PP", "PE"}) {
            for (int k = 1; k <= 4; ++k) {
                texte += u' ' + colonneInscription(k, QLatin1String(colonne)).toString();
            }
        }
        return texte + QStringLiteral(" %1 %2 %3")
                           .arg(compter(QStringLiteral("EssaisPilote")))
                           .arg(compter(QStringLiteral("Historique")))
                           .arg(valeur(QStringLiteral("SELECT NbTables FROM Circuit WHERE IDCircuit = ?"),
                                       {idCircuit})
                                    .toInt());
    }

    CleSeance cle() {
        CleSeance c;
        c.IDTournoi = idTournoi;
        c.IDCircuit = idCircuit;
        c.Seance = 1;
        c.IDEssais = valeur(QStringLiteral("SELECT IDEssais FROM Essais WHERE IDCircuit = ?"), {idCircuit})
                         .toLongLong();
        return c;
    }

    std::vector<VersionHistorique> evenementsCourse() {
        std::vector<VersionHistorique> e;
        for (const VersionHistorique& v : HistoriqueTable(base, idCircuit, 1)) {
            if (v.evenement.table == 0 && v.evenement.genre != kGenrePlacement) {
                e.push_back(v);
            }
        }
        return e;
    }

    InvitesEntrecoupees invitesCe;
    InvitesScriptees invitesAutre;
    std::unique_ptr<BaseDeDonnees> autre;
};

// Once another desk has validated the race, a save, a restore of an earlier version, the removal of a
// seated pilot's trial result and a new seating are each refused with the same message, and nothing of
// the race, the pilots' stocks or the history moves.
TEST_F(ValidationCourseTest, UneCourseValideeRefuseToutChangementSansRienEcrire) {
    ASSERT_TRUE(EnregistrerTable(contexte, saisie(QStringLiteral("12"))));
    ASSERT_TRUE(validationAutre().valider());
    EXPECT_TRUE(invitesAutre.messages.empty()) << invitesAutre.textesAffiches().join(u'|').toStdString();
    EXPECT_TRUE(validationCe().estValidee());

    struct Cas {
        const char* nom;
        std::function<bool()> changer;
        QString refus = kRefus;
    };
    const std::vector<Cas> cas = {
        {"enregistrement", [this] { return EnregistrerTable(contexte, saisie(QStringLiteral("20"))); }},
        {"rétablissement",
         [this] {
             std::vector<VersionHistorique> versions = HistoriqueTable(base, idCircuit, 1);
             const auto premiere =
                 std::find_if(versions.begin(), versions.end(),
                              [](const VersionHistorique& v) { return v.evenement.genre == kGenreFeuille; });
             return premiere != versions.end() && RetablirVersionTable(contexte, *premiere);
         }},
        {"suppression d'un résultat d'essai",
         [this] { return SupprimerSaisieEssai(base, invitesCe, cle(), 4, true); },
         QStringLiteral("La course de Monaco est validée : déverrouillez-la pour corriger ses essais")},
        {"nouveau placement",
         [this] {
             invitesCe.reponsesOuiNon = {true};
             fixerTables(2, 2);
             const ResultatPlacement r = PlacerPilotes(contexte);
             return r.place || contexte.TournoiCourant.NbTables != 1;
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString avant = etat();
        invitesCe.messages.clear();
        EXPECT_FALSE(c.changer());
        EXPECT_TRUE(invitesCe.textesAffiches().contains(c.refus))
            << invitesCe.textesAffiches().join(u'|').toStdString();
        EXPECT_EQ(etat(), avant);
    }
}

// A desk already saving when the other validates (here while it asks about a stock below 0) finds the
// mark once its own operation holds the race, and writes nothing.
TEST_F(ValidationCourseTest, ValideeParUnAutrePostePendantLEnregistrement) {
    invitesCe.reponsesOuiNon = {true};
    invitesCe.pendantQuestion = [this] { ASSERT_TRUE(validationAutre().valider()); };
    const QString avant = etat();
    EXPECT_FALSE(EnregistrerTable(contexte, saisie(QStringLiteral("95"))));
    EXPECT_EQ(invitesCe.nombre(QStringLiteral("Stocks insuffisants")), 1);
    EXPECT_TRUE(invitesCe.textesAffiches().contains(kRefus));
    // Only the other desk's validation was recorded.
    EXPECT_EQ(evenementsCourse().size(), 1U);
    executer(QStringLiteral("DELETE FROM Historique WHERE Genre = ?"), {kGenreValidation});
    EXPECT_EQ(etat(), avant);
}

// Unlocking needs a reason: without one the race stays validated and nothing is recorded; with one the
// history keeps it beside the validation (the table's history shows both, with no row to restore), and
// the sheet can be saved again.
TEST_F(ValidationCourseTest, DeverrouillerGardeLaRaisonPuisLaFeuilleSEnregistre) {
    ASSERT_TRUE(validationCe().valider());
    for (const QString& vide : {QString(), QStringLiteral("   ")}) {
        invitesCe.messages.clear();
        EXPECT_FALSE(validationCe().deverrouiller(vide));
        EXPECT_EQ(invitesCe.messages.size(), 1U);
        EXPECT_TRUE(validationCe().estValidee());
        EXPECT_EQ(evenementsCourse().size(), 1U);
    }
    EXPECT_TRUE(validationAutre().deverrouiller(QStringLiteral("  Arrivée de la table 1 mal lue ")));
    EXPECT_FALSE(validationCe().estValidee());

    const std::vector<VersionHistorique> e = evenementsCourse();
    ASSERT_EQ(e.size(), 2U);
    EXPECT_EQ(e[0].evenement.genre, kGenreValidation);
    EXPECT_EQ(e[1].evenement.genre, kGenreDeverrouillage);
    EXPECT_EQ(e[1].evenement.motif, QStringLiteral("Arrivée de la table 1 mal lue"));
    EXPECT_EQ(e[1].poste, QStringLiteral("Arbitre"));
    for (const VersionHistorique& v : e) {
        EXPECT_FALSE(VersionRetablissable(v));
        EXPECT_FALSE(TableauDeVersion(v).suppression);
    }

    invitesCe.messages.clear();
    EXPECT_TRUE(EnregistrerTable(contexte, saisie(QStringLiteral("11"))));
    EXPECT_EQ(colonneCourse(1, QStringLiteral("Total")).toInt(), 11);

    // A desk that unlocks a race already unlocked elsewhere is told, and records nothing.
    EXPECT_FALSE(validationCe().deverrouiller(QStringLiteral("encore")));
    EXPECT_EQ(evenementsCourse().size(), 2U);
}

// The results pages say which races are validated: the race's own page and its line on the home page.
TEST_F(ValidationCourseTest, LesPagesDeResultatsDisentCourseValidee) {
    const PagesResultats pages(base, idTournoi);
    const auto titres = [&pages, this] {
        TableauPage accueil;
        TableauPage course;
        EXPECT_TRUE(pages.tableau(QStringLiteral("/"), QString(), &accueil));
        EXPECT_TRUE(
            pages.tableau(QStringLiteral("/course"), QStringLiteral("circuit=%1").arg(idCircuit), &course));
        return QStringList{accueil.lignes.back().front(), course.titre};
    };
    EXPECT_EQ(titres(), QStringList(2, QStringLiteral("Course du Grand prix de Monaco")));
    ASSERT_TRUE(validationCe().valider());
    EXPECT_EQ(titres(), QStringList(2, QStringLiteral("Course du Grand prix de Monaco — Course validée")));
}

// A base made before the mark opens with every race not validated, and races can then be validated.
TEST_F(ValidationCourseTest, BaseAnterieureMiseANiveau) {
    autre->fermer();
    executer(QStringLiteral("ALTER TABLE Circuit DROP COLUMN Validee"));
    ASSERT_TRUE(ValidationAAjouter(base));
    MiseANiveauBase(base, invitesCe, 1.3);
    EXPECT_TRUE(invitesCe.messages.empty()) << invitesCe.textesAffiches().join(u'|').toStdString();
    EXPECT_FALSE(ValidationAAjouter(base));
    EXPECT_FALSE(CourseValidee(base, idCircuit));
    EXPECT_TRUE(validationCe().valider());
    EXPECT_TRUE(CourseValidee(base, idCircuit));
}

}  // namespace
}  // namespace bolidor::test
