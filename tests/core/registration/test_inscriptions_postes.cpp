/*
 * Tests how registration saves behave when several desks share one tournament base, each desk
 * being a connection with a desk name and a context of its own. The first fixture adds a second
 * desk, "Accueil", beside this process's "Podium". A dialog opened before Accueil saved, deleted
 * or imported the same registration must be refused with one message and write nothing. Once
 * reloaded, it saves over Accueil's points and stamps its own desk and a higher version. A derived
 * fixture, run only on a server, starts desk threads together behind a latch to check distinct
 * numbers under concurrent validation, one tournament from simultaneous creation and one pilot per
 * new pseudonym.
 */
#include <gtest/gtest.h>

#include <QSqlError>
#include <functional>
#include <latch>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "core/config/config_tournoi.h"
#include "core/config/creation_tournoi.h"
#include "core/registration/importation_excel.h"
#include "core/registration/inscription_pilote.h"
#include "support/base_test.h"

using namespace bolidor;

namespace {

// The fixed day passed to every open and save, so results never depend on the clock.
const QDate kAujourdhui(2003, 5, 10);
// Every refusal of a stale save must end with this text; only the start varies with what the other
// desk did.
const QString kFin = QStringLiteral(" : rechargez-la avant d'enregistrer.");

// Two desks on one tournament: this process's connection and a second one on the same base (the same
// file, or the same server), each with its own context as two copies of the program have.
class InscriptionsPostesTest : public test::BaseTest {
  protected:
    // The main connection is named and its context loaded before the second desk opens, so both
    // contexts point at the same tournament and the same loaded configuration.
    void SetUp() override {
        BaseTest::SetUp();
        idTournoi = tournoi(QStringLiteral("PARIS"), QStringLiteral("2003"), QStringLiteral("O"),
                            QStringLiteral("C2ABT"), QStringLiteral("3"));
        base.nommerPoste(QStringLiteral("Podium"));
        preparer(contexte);
        ouvrirPoste(accueil.base, QStringLiteral("Accueil"));
        preparer(accueil);
    }
    // The second desk's connection was opened on the same base, so it is closed before the base's
    // own teardown.
    void TearDown() override {
        accueil.base.fermer();
        BaseTest::TearDown();
    }

    // Another connection on the base this test uses, under a desk name of its own.
    void ouvrirPoste(BaseDeDonnees& autre, const QString& poste) {
        ouvrirAutreConnexion(autre);
        autre.nommerPoste(poste);
    }
    // An ASSERT failure here returns only from this helper, so the calling test goes on and
    // reports further failures.
    void preparer(Contexte& c) {
        c.IDTournoiCourant = idTournoi;
        ASSERT_TRUE(ChargerConfigTournoi(c.base, idTournoi, &c.TournoiCourant));
    }

    // The registration dialog opened on a desk as the list opens it.
    static std::unique_ptr<InscriptionPilote> ouvrir(Contexte& c, long long idPseudo, bool dejaInscrit,
                                                     FichePilote* fiche) {
        // The pilot and whether it is already registered are put in the context before the dialog
        // is built on it.
        c.IDPseudoCourant = idPseudo;
        c.PiloteDejaInscrit = dejaInscrit;
        auto d = std::make_unique<InscriptionPilote>(c);
        *fiche = d->ouvrir(kAujourdhui).fiche;
        return d;
    }

    // The registration as it stands, and the player's town.
    QString etat(long long idPseudo) {
        // The LEFT JOIN keeps the pilot's row when there is no registration in this tournament, so
        // a deletion shows as empty registration fields while the town still shows.
        QSqlQuery q = base.executer(
            QStringLiteral(
                "SELECT Inscription.IDInscription, Inscription.PP, Inscription.Paiment, Joueur.Ville "
                "FROM Pilote JOIN Joueur ON Joueur.ID = Pilote.IDJoueur LEFT JOIN Inscription ON "
                "Inscription.IDPseudo = Pilote.IDPseudo AND Inscription.IDTournoi = ? "
                "WHERE Pilote.IDPseudo = ?"),
            {idTournoi, idPseudo});
        QStringList lignes;
        while (q.next()) {
            lignes.append(LireTexte(q, QStringLiteral("IDInscription")) + u'/' +
                          LireTexte(q, QStringLiteral("PP")) + u'/' +
                          LireTexte(q, QStringLiteral("Paiment")) + u'/' +
                          LireTexte(q, QStringLiteral("Ville")));
        }
        // One pilot gives one "number/points/payment/town" line; joining with '|' would make any
        // extra row visible in a comparison.
        return lignes.join(u'|');
    }

    long long idTournoi = 0;
    // The second desk's scripted prompts: tests queue its yes/no answers here and read its
    // messages.
    InvitesScriptees invitesAccueil;
    Contexte accueil{invitesAccueil, QStringLiteral("accueil")};
};

// A save at the Accueil desk: the points typed there, and "Chloé" given her number in validation mode.
void EnregistrerAccueil(Contexte& c, long long idPseudo, bool dejaInscrit, const QString& pp) {
    c.ModeValidation = true;
    c.IDPseudoCourant = idPseudo;
    c.PiloteDejaInscrit = dejaInscrit;
    InscriptionPilote d(c);
    FichePilote f = d.ouvrir(kAujourdhui).fiche;
    f.PP = pp;
    // A refusal fails the test from inside this helper; because ASSERT only returns from the
    // helper, the caller keeps running.
    ASSERT_EQ(d.enregistrer(f, kAujourdhui), RefusInscription::Aucun);
}

}  // namespace

// Each case opens the pilot on this desk, lets Accueil change the same registration, then checks
// the stale save: EnregistreeAilleurs, exactly one message with the expected start and end, no
// change in the base, the typed form left as it was, and no number given.
TEST_F(InscriptionsPostesTest, EnregistrementPerimeRefuseSansRienEcrire) {
    struct Cas {
        const char* nom;
        bool inscrite;  // Chloé is registered (not numbered yet) when both desks open her
        // What the Accueil desk does between this desk's open and its save.
        std::function<void(long long idPseudo)> accueilFait;
        // Expected start of the refusal message; the rest up to kFin varies.
        const char* debut;
    };
    const Cas cas[] = {
        {"enregistree ailleurs", true,
         [&](long long p) { EnregistrerAccueil(accueil, p, true, QStringLiteral("7")); },
         "L'inscription de Chloé a été enregistrée par le poste « Accueil » à "},
        {"inscrite ailleurs", false,
         [&](long long p) { EnregistrerAccueil(accueil, p, false, QStringLiteral("7")); },
         "L'inscription de Chloé a été enregistrée par le poste « Accueil » à "},
        {"supprimee ailleurs", true,
         [&](long long p) {
             accueil.IDPseudoCourant = p;
             accueil.PiloteDejaInscrit = true;
             InscriptionPilote d(accueil);
             d.ouvrir(kAujourdhui);
             // The queued yes answers the deletion's confirmation prompt on Accueil, so the
             // deletion really happens.
             invitesAccueil.reponsesOuiNon.push_back(true);
             ASSERT_TRUE(d.supprimer());
         },
         "L'inscription de Chloé a été supprimée par un autre poste"},
        {"importee ailleurs", true,
         [&](long long) {
             // A tab-separated line of twenty fields for the import, with only the few fields this
             // case needs filled and the rest left empty.
             QStringList champs(20);
             champs[2] = QStringLiteral("5");
             champs[7] = QStringLiteral("Chloé");
             champs[11] = QStringLiteral("Nom Chloé");
             champs[12] = QStringLiteral("Prénom");
             champs[3] = QStringLiteral("20");
             ImporterLigneExcel(accueil.base, invitesAccueil, idTournoi, champs.join(u'\t'));
         },
         "L'inscription de Chloé a été enregistrée par le poste « Accueil » à "},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case starts from no player, pilot or registration; Inscription is emptied first
        // because it refers to Pilote, which refers to Joueur.
        for (const char* table : {"Inscription", "Pilote", "Joueur"}) {
            executer(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        }
        // Registered with number 0 (registered, not numbered) or, for the "inscrite ailleurs"
        // case, only a player and a pilot with no registration.
        const long long chloe = c.inscrite
                                    ? piloteInscrit(idTournoi, QStringLiteral("Chloé"), 0)
                                    : pilote(joueur(QStringLiteral("Nom Chloé"), QStringLiteral("Prénom")),
                                             QStringLiteral("Chloé"));
        // Validation mode on this desk means a successful save would hand out a number; the check
        // on numeroDonne proves the refused one did not.
        contexte.ModeValidation = true;
        FichePilote fiche;
        auto dialogue = ouvrir(contexte, chloe, c.inscrite, &fiche);

        // Accueil acts after this desk's dialog has loaded, which makes the dialog stale.
        c.accueilFait(chloe);
        // The base as Accueil left it; the refused save must leave exactly this.
        const QString apres = etat(chloe);
        // Only the refusal message may be counted below.
        invites.messages.clear();
        fiche.PP = QStringLiteral("3");
        fiche.Ville = QStringLiteral("Lyon");
        // Marking the town as edited makes the save also try to write the player, which the
        // comparison with etat shows did not happen.
        dialogue->modifierChamp(ChampJoueur::Ville);
        // Copy of what was typed: the refusal must not reset or reload the form, so nothing typed
        // is lost.
        const FichePilote tapee = fiche;

        EXPECT_EQ(dialogue->enregistrer(fiche, kAujourdhui), RefusInscription::EnregistreeAilleurs);
        ASSERT_EQ(invites.messages.size(), 1u);
        EXPECT_TRUE(invites.messages[0].texte.startsWith(QString::fromUtf8(c.debut)))
            << invites.messages[0].texte.toStdString();
        EXPECT_TRUE(invites.messages[0].texte.endsWith(kFin));
        EXPECT_EQ(etat(chloe), apres) << "nothing of the stale save is written, the player neither";
        EXPECT_EQ(fiche.PP, tapee.PP);
        EXPECT_EQ(fiche.Ville, tapee.Ville);
        EXPECT_EQ(fiche.Pseudo, tapee.Pseudo);
        // Zero means no number was handed out by the refused save.
        EXPECT_EQ(dialogue->numeroDonne(), 0);
    }
}

// After Accueil saves, the dialog opened earlier can neither delete nor save; reopened, it shows
// Accueil's 7, saves 9 and takes over the row, and then Accueil, opened before a further version
// change, is refused in turn.
TEST_F(InscriptionsPostesTest, RechargeeApresLAutrePosteElleSEnregistreEtPorteCePoste) {
    const long long chloe = piloteInscrit(idTournoi, QStringLiteral("Chloé"), 0);
    FichePilote perimee;
    auto ancienne = ouvrir(contexte, chloe, true, &perimee);
    EnregistrerAccueil(accueil, chloe, true, QStringLiteral("7"));

    // The stale dialog may not remove what the other desk saved either.
    invites.reponsesOuiNon.push_back(true);
    EXPECT_FALSE(ancienne->supprimer());
    // The registration Accueil saved is still there.
    EXPECT_EQ(compter(QStringLiteral("Inscription"), QStringLiteral("IDPseudo = ?"), {chloe}), 1);

    // Reloaded, it sees the other desk's points and saves over them; the row then names this desk.
    FichePilote fiche;
    auto dialogue = ouvrir(contexte, chloe, true, &fiche);
    EXPECT_EQ(fiche.PP, QStringLiteral("7"));
    fiche.PP = QStringLiteral("9");
    ASSERT_EQ(dialogue->enregistrer(fiche, kAujourdhui), RefusInscription::Aucun);
    QSqlQuery q = base.executer(
        QStringLiteral("SELECT PP, Version, Poste FROM Inscription WHERE IDPseudo = ?"), {chloe});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(LireEntier(q, QStringLiteral("PP")), 9);
    // Version 2 follows the two saves, Accueil's and this one.
    EXPECT_EQ(LireEntier(q, QStringLiteral("Version")), 2);
    EXPECT_EQ(LireTexte(q, QStringLiteral("Poste")), QStringLiteral("Podium"));
    // And the Accueil desk, which had not reloaded, is refused in its turn.
    FichePilote f;
    auto accueilPerime = ouvrir(accueil, chloe, true, &f);
    // A direct Version bump alone makes the Accueil dialog stale, showing the check compares the
    // version read at open with the row's current one.
    executer(QStringLiteral("UPDATE Inscription SET Version = Version + 1 WHERE IDPseudo = ?"), {chloe});
    EXPECT_EQ(accueilPerime->enregistrer(f, kAujourdhui), RefusInscription::EnregistreeAilleurs);
}

// Desks at the same time: only a server lets two connections write at once.
class PostesSimultanesTest : public InscriptionsPostesTest {
  protected:
    // On a base that is not a server the tests are skipped, since two connections cannot write at
    // once there.
    void SetUp() override {
        InscriptionsPostesTest::SetUp();
        if (!base.estServeur()) {
            GTEST_SKIP() << "two desks writing at once need the server";
        }
    }

    // Runs travail(desk) on each desk in a thread of its own, with its own connection and context,
    // all starting together once connected.
    void enParallele(int postes, const std::function<void(Contexte&)>& travail) {
        // Each thread owns its scripted prompts, context and connection; only the base and travail
        // are shared.
        std::vector<std::thread> fils;
        // The latch counts all desks: each thread waits after connecting and loading the
        // tournament, so connection setup does not spread the work out and the saves overlap.
        std::latch connectes(postes);
        for (int i = 0; i < postes; ++i) {
            fils.emplace_back([this, i, &travail, &connectes] {
                InvitesScriptees invitesPoste;
                Contexte c(invitesPoste, QStringLiteral("poste%1").arg(i));
                ouvrirPoste(c.base, QStringLiteral("Poste %1").arg(i));
                preparer(c);
                connectes.arrive_and_wait();
                travail(c);
                // Each thread closes the connection it opened before it ends.
                c.base.fermer();
            });
        }
        // All threads are joined before returning, since they hold references to travail and to
        // the local latch.
        for (std::thread& f : fils) {
            f.join();
        }
    }
};

// Two desks each validate eight new pilots at once; sixteen distinct numbers with the smallest 1
// and the largest 16 can only be 1 to 16 with no gap and no duplicate.
TEST_F(PostesSimultanesTest, DeuxValidationsALaFoisDonnentDesNumerosDistincts) {
    constexpr int kParPoste = 8;
    enParallele(2, [](Contexte& c) {
        c.ModeValidation = true;
        for (int n = 0; n < kParPoste; ++n) {
            // No current pilot and not registered: each round creates a new pilot.
            c.IDPseudoCourant = 0;
            c.PiloteDejaInscrit = false;
            InscriptionPilote d(c);
            FichePilote f = d.ouvrir(kAujourdhui).fiche;
            f.Nom = c.base.poste();
            f.Prenom = QString::number(n);
            // Desk name plus round makes every pseudonym unique, e.g. "Poste 1-3", so no save can
            // be refused for a taken pseudonym.
            f.Pseudo = c.base.poste() + u'-' + QString::number(n);
            // The fields are marked as edited after being set, as the dialog would mark them after
            // typing, so the typed player and pseudonym are taken.
            d.modifierChamp(ChampJoueur::Nom);
            d.modifierChamp(ChampJoueur::Prenom);
            d.modifierPseudo();
            EXPECT_EQ(d.enregistrer(f, kAujourdhui), RefusInscription::Aucun);
        }
    });
    std::set<long long> numeros;
    QSqlQuery q = base.executer(QStringLiteral("SELECT IDInscription FROM Inscription WHERE IDTournoi = ?"),
                                {idTournoi});
    while (q.next()) {
        numeros.insert(LireEntier(q, QStringLiteral("IDInscription")));
    }
    EXPECT_EQ(compter(QStringLiteral("Inscription")), 2 * kParPoste);
    ASSERT_EQ(numeros.size(), static_cast<std::size_t>(2 * kParPoste)) << "two pilots share a number";
    EXPECT_EQ(*numeros.begin(), 1);
    EXPECT_EQ(*numeros.rbegin(), 2 * kParPoste);
}

// Four desks save the same tournament choice together; exactly one Tournoi row must result,
// stamped with one of the desk names.
TEST_F(PostesSimultanesTest, LeMemeTournoiCreeALaFoisNExistQuUneFois) {
    ChoixTournoi choix;
    choix.Nom = QStringLiteral("Lille");
    choix.Annee = QStringLiteral("2004");
    choix.Genre = GenreTournoi::Open;
    // choix is shared read-only by reference between the four threads.
    enParallele(4, [&choix](Contexte& c) { EnregistrerTournoi(c.base, *c.invites, choix, kAujourdhui); });
    EXPECT_EQ(compter(QStringLiteral("Tournoi"), QStringLiteral("Annee = '2004'")), 1);
    EXPECT_TRUE(valeur(QStringLiteral("SELECT Poste FROM Tournoi WHERE Annee = '2004'"))
                    .toString()
                    .startsWith(QStringLiteral("Poste ")));
}

// For each of the twelve pseudonyms exactly one desk wins, so twelve pilots and twelve
// registrations remain, and the other desk gets PseudoUtilise with a message naming the winner and
// its tournament, giving twelve refusals in all.
TEST_F(PostesSimultanesTest, LeMemePseudoNouveauDansDeuxTournoisNAQuUnPilote) {
    // Each desk registers the same new pseudonyms, each for a person of its own, in its own tournament:
    // the program's checks run on both desks before either commits, the base keeps one pilot each.
    const long long lyon = tournoi(QStringLiteral("LYON"), QStringLiteral("2004"));
    constexpr int kPseudos = 12;
    std::mutex verrou;
    QStringList refus;
    enParallele(2, [&](Contexte& c) {
        // "Poste 0" stays on the fixture's tournament; the other desk switches to the second
        // tournament and loads its configuration.
        const bool premier = c.base.poste() == QLatin1String("Poste 0");
        if (!premier) {
            c.IDTournoiCourant = lyon;
            ASSERT_TRUE(ChargerConfigTournoi(c.base, lyon, &c.TournoiCourant));
        }
        c.ModeValidation = true;
        for (int n = 0; n < kPseudos; ++n) {
            c.IDPseudoCourant = 0;
            c.PiloteDejaInscrit = false;
            InscriptionPilote d(c);
            FichePilote f = d.ouvrir(kAujourdhui).fiche;
            f.Nom = premier ? QStringLiteral("Dupont") : QStringLiteral("Martin");
            f.Prenom = premier ? QStringLiteral("Jean") : QStringLiteral("Luc");
            f.Pseudo = QStringLiteral("Éclair %1").arg(n);
            d.modifierChamp(ChampJoueur::Nom);
            d.modifierChamp(ChampJoueur::Prenom);
            d.modifierPseudo();
            // c.invites points at the thread's InvitesScriptees built in enParallele, so the cast
            // holds.
            auto* invitesPoste = static_cast<InvitesScriptees*>(c.invites);
            // Cleared before each save so that back() is this save's refusal message.
            invitesPoste->messages.clear();
            if (d.enregistrer(f, kAujourdhui) == RefusInscription::PseudoUtilise) {
                // refus is appended to from both threads, so the mutex guards it.
                const std::lock_guard<std::mutex> garde(verrou);
                refus << invitesPoste->messages.back().texte;
            }
        }
    });
    // As many distinct pseudonym keys as pilots, and both equal twelve: no key is held twice.
    EXPECT_EQ(valeur(QStringLiteral("SELECT count(DISTINCT PseudoCle) FROM Pilote")).toLongLong(), kPseudos);
    EXPECT_EQ(compter(QStringLiteral("Pilote")), kPseudos) << "a pseudonym with two owners";
    EXPECT_EQ(compter(QStringLiteral("Inscription")), kPseudos);
    ASSERT_EQ(refus.size(), kPseudos);
    // Either owner may win a given pseudonym, so each message may name either desk's person and
    // tournament.
    for (const QString& texte : refus) {
        EXPECT_TRUE(
            texte ==
                QStringLiteral("Le pseudo est déjà utilisé par Dupont Jean dans l'Open de PARIS 2003.") ||
            texte == QStringLiteral("Le pseudo est déjà utilisé par Martin Luc dans l'Open de LYON 2004."))
            << texte.toStdString();
    }
}
