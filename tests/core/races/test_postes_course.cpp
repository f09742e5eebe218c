// Two desks on one base: a race table, a trial result and a seating that another desk changed
// between this desk's reading and its save.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "core/races/feuille_course.h"
#include "core/races/placement.h"
#include "core/races/placement_postes.h"
#include "core/races/version_table.h"
#include "core/trials/saisie_essai.h"
#include "core/trials/version_essai.h"
#include "support/course_test.h"

namespace bolidor::test {
namespace {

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

class DeuxPostes : public CourseTest {
  protected:
    // Eight pilots on two tables of four; the other desk, « Accueil », works on the same race.
    void SetUp() override {
        CourseTest::SetUp();
        contexte.invites = &invitesCe;
        base.signalerPar(&invitesCe);
        base.nommerPoste(QStringLiteral("Course"));
        pilotesEssais(8);
        fixerTables(2, 4);
        ASSERT_FALSE(PlacerPilotes(contexte).echec);
        autre = std::make_unique<Contexte>(invitesAutre, QStringLiteral("autre poste"));
        ouvrirAutreConnexion(autre->base);
        autre->base.nommerPoste(QStringLiteral("Accueil"));
        autre->CheminBase = contexte.CheminBase;
        autre->CheminIni = contexte.CheminIni;
        autre->IDTournoiCourant = contexte.IDTournoiCourant;
        autre->IDCircuitCourant = contexte.IDCircuitCourant;
        autre->TournoiCourant = contexte.TournoiCourant;
    }
    void TearDown() override {
        autre->base.fermer();
        CourseTest::TearDown();
    }

    // The table's four places, best first from its first seat or from its last, with pilot points.
    SaisieTable table(const Contexte& poste, int numero, bool inverse, const QString& pp) {
        SaisieTable t;
        t.table = numero;
        const std::vector<LigneTable> lignes = ChargerTable(poste, numero);
        for (size_t i = 0; i < lignes.size(); ++i) {
            SaisieSiege s;
            s.idPilote = lignes[i].idPilote;
            s.ordre = lignes[i].ordre;
            s.classement = QString::number(inverse ? lignes.size() - i : i + 1);
            s.ppUtilise = pp;
            t.sieges.push_back(s);
        }
        t.versionChargee = VersionTable(poste.base, idCircuit, numero).version;
        return t;
    }

    // "à 14:32" from the time the other desk's save stored.
    QString heureStockee(const QString& table, const QString& condition, const QVariantList& valeurs) {
        const QString moment =
            valeur(QStringLiteral("SELECT Moment FROM ") + table + QStringLiteral(" WHERE ") + condition,
                   valeurs)
                .toString();
        return QDateTime::fromString(moment, Qt::ISODate).toString(QStringLiteral("HH:mm"));
    }

    InvitesEntrecoupees invitesCe;
    InvitesScriptees invitesAutre;
    std::unique_ptr<Contexte> autre;
};

TEST_F(DeuxPostes, TableEnregistreeParLAutrePosteRefuseeSansRienEcrirePuisRecharge) {
    const SaisieTable ici = table(contexte, 1, true, QStringLiteral("1"));
    ASSERT_TRUE(EnregistrerTable(*autre, table(*autre, 1, false, QString())));
    const long long premier = ChargerTable(contexte, 1).front().idPilote;

    EXPECT_FALSE(EnregistrerTable(contexte, ici));
    ASSERT_EQ(invitesCe.messages.size(), 1u);
    EXPECT_EQ(
        invitesCe.messages[0].texte,
        QStringLiteral("La table 1 a été enregistrée par le poste « Accueil » à %1 : rechargez-la avant "
                       "d'enregistrer.")
            .arg(heureStockee(QStringLiteral("Course"), QStringLiteral("IDPilote = ?"), {premier})));
    // Nothing of the refused save: the other desk's places, no point spent, the other desk's stamp.
    EXPECT_EQ(colonneCourse(premier, QStringLiteral("Classement")).toInt(), 1);
    EXPECT_EQ(compter(QStringLiteral("Course"), QStringLiteral("PPUtilise <> 0")), 0);
    EXPECT_EQ(colonneCourse(premier, QStringLiteral("Poste")).toString(), QStringLiteral("Accueil"));
    // The seating made version 1; only the other desk's save came after it, on table 1 only.
    EXPECT_EQ(VersionTable(base, idCircuit, 1).version, 2);
    EXPECT_EQ(VersionTable(base, idCircuit, 2).version, 1);

    // Loaded again, the same entries are saved, stamped with this desk (with points to spend, so that
    // no question is asked: the refusal above came before the question on the stocks).
    executer(QStringLiteral("UPDATE Inscription SET PP = 5"));
    invitesCe.messages.clear();
    ASSERT_TRUE(EnregistrerTable(contexte, table(contexte, 1, true, QStringLiteral("1"))));
    EXPECT_TRUE(invitesCe.messages.empty());
    EXPECT_EQ(colonneCourse(premier, QStringLiteral("Classement")).toInt(), 4);
    EXPECT_EQ(VersionTable(base, idCircuit, 1).poste, QStringLiteral("Course"));
    EXPECT_EQ(VersionTable(base, idCircuit, 1).version, 3);
}

TEST_F(DeuxPostes, ResultatDEssaiChangeParLAutrePosteNiRemplaceNiSupprime) {
    CleSeance cle{
        idTournoi, idCircuit, 1,
        valeur(QStringLiteral("SELECT IDEssais FROM Essais WHERE IDCircuit = ?"), {idCircuit}).toLongLong()};
    SaisieEssai ici;
    SaisieEssai la;
    ASSERT_TRUE(LireSaisieEssai(base, cle, 2, &ici));
    ASSERT_TRUE(LireSaisieEssai(autre->base, cle, 2, &la));
    la.Coups = QStringLiteral("30");
    la.Pneu = 1;
    la.Total = QStringLiteral("31");
    ASSERT_EQ(EnregistrerSaisieEssai(autre->base, invitesAutre, cle, 2, la, true),
              EnregistrementEssai::Enregistre);
    const QString heure = heureStockee(QStringLiteral("EssaisPilote"),
                                       QStringLiteral("IDPilote = 2 AND IDEssais = ?"), {cle.IDEssais});

    ici.Coups = QStringLiteral("40");
    ici.Pneu = 1;
    ici.Total = QStringLiteral("41");
    EXPECT_EQ(EnregistrerSaisieEssai(base, invitesCe, cle, 2, ici, true), EnregistrementEssai::AutrePoste);
    EXPECT_FALSE(SupprimerSaisieEssai(base, invitesCe, cle, 2, false, ici.Version));
    const QString debut =
        QStringLiteral("Le résultat du pilote n° 2 a été enregistré par le poste « Accueil » à ") + heure +
        QStringLiteral(" : rechargez-le ");
    ASSERT_EQ(invitesCe.messages.size(), 2u);
    EXPECT_EQ(invitesCe.messages[0].texte, debut + QStringLiteral("avant d'enregistrer."));
    EXPECT_EQ(invitesCe.messages[1].texte, debut + QStringLiteral("avant de le supprimer."));
    EXPECT_EQ(compter(QStringLiteral("EssaisPilote"), QStringLiteral("IDPilote = 2 AND Coups = 30")), 1);
    EXPECT_EQ(compter(QStringLiteral("Course"), QStringLiteral("IDPilote = 2")), 1);

    // Read again, the change goes through.
    SaisieEssai relue;
    ASSERT_TRUE(LireSaisieEssai(base, cle, 2, &relue));
    EXPECT_EQ(relue.Coups, QStringLiteral("30"));
    relue.Coups = QStringLiteral("40");
    relue.Total = QStringLiteral("41");
    EXPECT_EQ(EnregistrerSaisieEssai(base, invitesCe, cle, 2, relue, true), EnregistrementEssai::Enregistre);
    EXPECT_EQ(VersionResultatEssai(base, cle, 2).version, 2);
    EXPECT_EQ(VersionResultatEssai(base, cle, 2).poste, QStringLiteral("Course"));
}

TEST_F(DeuxPostes, DeuxPostesEnregistrantLaMemeTableAuMemeMomentUnSeulPasse) {
    if (!surServeur()) {
        GTEST_SKIP() << "two desks writing at the same moment need the server";
    }
    const long long version = VersionTable(base, idCircuit, 1).version;
    std::atomic<int> enregistres{0};
    QStringList refus[2];
    const auto poste = [&](int k) {
        InvitesScriptees messages;
        Contexte c(messages, QStringLiteral("poste %1").arg(k));
        ouvrirAutreConnexion(c.base);
        c.base.nommerPoste(QStringLiteral("Poste %1").arg(k));
        c.IDTournoiCourant = contexte.IDTournoiCourant;
        c.IDCircuitCourant = contexte.IDCircuitCourant;
        c.TournoiCourant = contexte.TournoiCourant;
        c.derniereSauvegarde = QDateTime::currentDateTime();
        SaisieTable t = table(c, 1, k == 1, QString());
        t.versionChargee = version;
        enregistres += EnregistrerTable(c, t) ? 1 : 0;
        refus[k] = messages.textesAffiches();
        c.base.fermer();
    };
    std::thread premier(poste, 0);
    std::thread second(poste, 1);
    premier.join();
    second.join();
    EXPECT_EQ(enregistres, 1);
    EXPECT_EQ(refus[0].size() + refus[1].size(), 1) << (refus[0] + refus[1]).join(u'|').toStdString();
    // The table holds one desk's places, whole.
    const VersionLigne v = VersionTable(base, idCircuit, 1);
    EXPECT_EQ(v.version, version + 1);
    const bool inverse = v.poste == QStringLiteral("Poste 1");
    const std::vector<LigneTable> lignes = ChargerTable(contexte, 1);
    for (size_t i = 0; i < lignes.size(); ++i) {
        EXPECT_EQ(lignes[i].classement, static_cast<int>(inverse ? lignes.size() - i : i + 1)) << i;
    }
}

// A desk stopped in the middle of a save of the race (a laptop put to sleep) holds it: the other desk
// waits a few seconds only, is told which desk holds what since when, saves nothing, and passes once
// the holder's transaction is gone.
TEST_F(DeuxPostes, UnPosteArreteEnPleinEnregistrementEstNommeEtNeRetientLAutreQueQuelquesSecondes) {
    if (!surServeur()) {
        GTEST_SKIP() << "a desk holding a race while another waits needs the server";
    }
    contexte.TabCircuits = {{QStringLiteral("Monaco"), QString::number(idCircuit)}};
    const SaisieTable ici = table(contexte, 1, true, QString());
    const auto heure = [] { return QDateTime::currentDateTime().toString(QStringLiteral("HH:mm")); };
    const QString avant = heure();
    auto arrete = std::make_unique<Transaction>(autre->base);
    ASSERT_TRUE(ReserverTable(*autre, table(*autre, 2, false, QString())));
    const QString apres = heure();

    QElapsedTimer montre;
    montre.start();
    EXPECT_FALSE(EnregistrerTable(contexte, ici));
    EXPECT_LT(montre.elapsed(), 8000);
    ASSERT_EQ(invitesCe.messages.size(), 1u) << invitesCe.textesAffiches().join(u'|').toStdString();
    EXPECT_EQ(invitesCe.messages[0].titre, QStringLiteral("Enregistrement en attente"));
    const QString attendu = QStringLiteral(
        "La table 1 de Monaco est en cours d'enregistrement au poste « Accueil » depuis %1 ; réessayez dans "
        "un instant.\n\nRien n'a été enregistré ; vos saisies restent à l'écran.");
    const QString& texte = invitesCe.messages[0].texte;
    EXPECT_TRUE(texte == attendu.arg(avant) || texte == attendu.arg(apres)) << texte.toStdString();
    EXPECT_EQ(VersionTable(base, idCircuit, 1).version, ici.versionChargee);

    arrete.reset();
    invitesCe.messages.clear();
    EXPECT_TRUE(EnregistrerTable(contexte, ici));
    EXPECT_TRUE(invitesCe.messages.empty());
}

TEST_F(DeuxPostes, DeuxPostesSaisissantLeMemeNouveauResultatLeDeuxiemeEstPrevenu) {
    if (!surServeur()) {
        GTEST_SKIP() << "two desks writing at the same moment need the server";
    }
    // Both desks type the first result of every pilot of a new session at once: the check before the
    // row runs on both desks before either commits, the base keeps one result each.
    const CleSeance cle{idTournoi, idCircuit, 2, seance(2)};
    std::atomic<int> enregistres{0};
    QStringList messages[2];
    const auto poste = [&](int k) {
        InvitesScriptees invitesPoste;
        BaseDeDonnees b(QStringLiteral("essais %1").arg(k));
        ouvrirAutreConnexion(b);
        b.nommerPoste(QStringLiteral("Poste %1").arg(k));
        for (long long numero = 1; numero <= 8; ++numero) {
            SaisieEssai s;
            s.Minutes = QString::number(k + 1);
            s.Secondes = s.Dixiemes = s.Sorties = s.Erreurs = QStringLiteral("0");
            s.Coups = QStringLiteral("20");
            s.Pneu = 1;
            s.Total = QString::number(20 + k + 1);
            enregistres += EnregistrerSaisieEssai(b, invitesPoste, cle, numero, s, false) ==
                                   EnregistrementEssai::Enregistre
                               ? 1
                               : 0;
        }
        messages[k] = invitesPoste.textesAffiches();
        b.fermer();
    };
    std::thread premier(poste, 0);
    std::thread second(poste, 1);
    premier.join();
    second.join();
    EXPECT_EQ(enregistres, 8);
    EXPECT_EQ(compter(QStringLiteral("EssaisPilote"), QStringLiteral("IDEssais = ?"), {cle.IDEssais}), 8);
    const QStringList tous = messages[0] + messages[1];
    EXPECT_EQ(tous.size(), 8) << tous.join(u'|').toStdString();
    for (const QString& texte : tous) {
        EXPECT_TRUE(texte.contains(QStringLiteral("a déjà un résultat pour cette séance")))
            << texte.toStdString();
    }
}

TEST_F(DeuxPostes, PlacementNEffacePasLesFeuillesQueLAutrePosteEnregistrePendantLaQuestion) {
    ASSERT_TRUE(EnregistrerTable(contexte, table(contexte, 1, false, QString())));
    // Seated again on one table, which asks whether to clear table 1's sheet; meanwhile the other desk
    // saves table 2. The answer Yes must not clear a sheet it was never asked about.
    fixerTables(1, 8);
    invitesCe.pendantQuestion = [this] {
        ASSERT_TRUE(EnregistrerTable(*autre, table(*autre, 2, false, QString())));
    };
    invitesCe.reponsesOuiNon = {true};
    const ResultatPlacement r = PlacerPilotes(contexte);
    EXPECT_FALSE(r.echec);
    EXPECT_FALSE(r.place);
    EXPECT_EQ(contexte.TournoiCourant.NbTables, 2);
    ASSERT_FALSE(invitesCe.messages.empty());
    EXPECT_EQ(
        invitesCe.messages.back().texte,
        QStringLiteral("Un autre poste vient de placer cette course ou d'en enregistrer des feuilles : elle "
                       "garde son placement actuel et rien n'a été effacé."));
    EXPECT_EQ(compter(QStringLiteral("Course"), QStringLiteral("Classement > 0")), 8);
    EXPECT_EQ(valeur(QStringLiteral("SELECT NbTables FROM Circuit WHERE IDCircuit = ?"), {idCircuit}).toInt(),
              2);
}

TEST_F(DeuxPostes, UnDeuxiemePlacementDeLaMemeCourseNeRecommencePasCeluiDeLAutrePoste) {
    // The other desk read the race before this one seated it again on one table.
    const EtatPlacement vu = LireEtatPlacement(autre->base, idCircuit, idTournoi);
    const SaisieTable chargee = table(*autre, 1, false, QString());
    fixerTables(1, 8);
    ASSERT_TRUE(PlacerPilotes(contexte).place);
    {
        Transaction transaction(autre->base);
        EXPECT_FALSE(ReserverPlacement(autre->base, idCircuit, idTournoi, vu));
    }
    // A table loaded before the new seating is not saved over it.
    EXPECT_FALSE(EnregistrerTable(*autre, chargee));
    EXPECT_EQ(compter(QStringLiteral("Course"), QStringLiteral("Classement > 0")), 0);
}

}  // namespace
}  // namespace bolidor::test
