#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <csignal>

#include "core/config/config_tournoi.h"
#include "core/platform/sauvegarde.h"
#include "gui/shell/execution.h"
#include "gui/shell/frm_gene.h"
#include "support/base_test.h"

using namespace bolidor;

namespace {

const QString kDisparue = QStringLiteral("Base de données disparue");

// The base's folder moved away while the program runs; put back for the fixture's cleaning.
class BasePerdueTest : public test::BaseTest {
  protected:
    void SetUp() override {
        BaseTest::SetUp();
        contexte.IDTournoiCourant = tournoi();
        ASSERT_TRUE(ChargerConfigTournoi(base, contexte.IDTournoiCourant, &contexte.TournoiCourant));
        base.secoursDans({documents.path()});
    }
    void TearDown() override {
        if (deplace) {
            QDir().rename(dossier() + QStringLiteral("-ailleurs"), dossier());
        }
        BaseTest::TearDown();
    }
    void deplacerLeDossier() { deplace = QDir().rename(dossier(), dossier() + QStringLiteral("-ailleurs")); }
    int questions() const {
        return static_cast<int>(
            std::count_if(invites.messages.begin(), invites.messages.end(),
                          [](const auto& m) { return m.genre == QLatin1String("ouinon"); }));
    }

    QTemporaryDir documents;
    bool deplace = false;
};

}  // namespace

#ifdef Q_OS_UNIX
TEST_F(BasePerdueTest, SignalDArretEcritLaCopieDeSecoursCommeQuitter) {
    FrmGene fenetre(contexte);
    fenetre.show();
    deplacerLeDossier();
    ASSERT_TRUE(deplace);
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    EXPECT_EQ(ExecuterProgramme(fenetre, contexte), 0);
    const QString secours = base.copieDeSecours();
    ASSERT_FALSE(secours.isEmpty());
    EXPECT_TRUE(secours.startsWith(documents.path()));
    EXPECT_TRUE(VerifierCopie(secours));
    EXPECT_EQ(invites.nombre(kDisparue), 1);
    // The system is stopping the program: nothing is asked that would keep it running.
    EXPECT_EQ(questions(), 0);
    EXPECT_FALSE(fenetre.isVisible());
}
#endif

TEST_F(BasePerdueTest, ContinuerDansLaCopieDeSecoursPourEnregistrerCeQuiEstSaisi) {
    FrmGene fenetre(contexte);
    fenetre.show();
    deplacerLeDossier();
    ASSERT_TRUE(deplace);
    // A save refused because the file has gone: once it has ended, the copy is offered.
    invites.reponsesOuiNon = {false, true};
    {
        Transaction t(base);
        piloteInscrit(contexte.IDTournoiCourant, QStringLiteral("Tapé"), 7);
        EXPECT_FALSE(t.valider());
    }
    EXPECT_EQ(questions(), 0);
    EXPECT_TRUE(QTest::qWaitFor([this] { return questions() == 1; }, 3000));
    const QString secours = base.copieDeSecours();
    ASSERT_FALSE(secours.isEmpty());
    EXPECT_TRUE(invites.messages.back().texte.contains(QStringLiteral("Continuer dans la copie de secours")));

    // Quitter asks again; going on in the copy keeps the program and saves there.
    fenetre.findChild<QAction*>(QStringLiteral("MnuQuitter"))->trigger();
    EXPECT_EQ(questions(), 2);
    EXPECT_TRUE(fenetre.isVisible());
    EXPECT_EQ(base.fichier(), secours);
    EXPECT_FALSE(base.estDisparue());
    {
        Transaction t(base);
        piloteInscrit(contexte.IDTournoiCourant, QStringLiteral("Tapé"), 7);
        EXPECT_TRUE(t.valider());
    }
    base.fermer();
    BaseDeDonnees copie(QStringLiteral("relue"));
    ASSERT_TRUE(copie.ouvrirLecture(secours));
    EXPECT_EQ(copie.valeur(QStringLiteral("SELECT count(*) FROM Inscription")).toLongLong(), 1);
    contexte.verrouBase.reset();
}

TEST_F(BasePerdueTest, FenetresSurUneBaseEndommageeDisentPourquoi) {
    circuit(contexte.IDTournoiCourant, QStringLiteral("Monaco"), 1);
    FrmGene fenetre(contexte);
    fenetre.reconstruire();
    base.constaterEndommagee(QStringLiteral("page 12"));
    invites.messages.clear();
    // A race would seat nothing and save nothing: the window does not open, and says why.
    fenetre.findChild<QAction*>(QStringLiteral("MnuCourse(1)"))->trigger();
    ASSERT_EQ(invites.messages.size(), 1u) << invites.textesAffiches().join(u'\n').toStdString();
    EXPECT_EQ(invites.messages[0].titre, QStringLiteral("Base de données endommagée"));
    EXPECT_TRUE(invites.messages[0].texte.startsWith(QStringLiteral("La course ne peut pas être préparée")));
    EXPECT_FALSE(invites.textesAffiches().join(u'\n').contains(QStringLiteral("Aucun pilote")));
    // A ranking opens, saying that what it shows may be empty.
    fenetre.findChild<QAction*>(QStringLiteral("MnuClassement(1)"))->trigger();
    ASSERT_GE(invites.messages.size(), 2u);
    EXPECT_TRUE(invites.messages[1].texte.contains(QStringLiteral("vide ou incomplet")));
    fenetre.FermerFenetres();
}
