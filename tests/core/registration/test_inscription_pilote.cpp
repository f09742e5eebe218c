/*
 * Tests the logic of the pilot registration dialog, InscriptionPilote, on a PARIS 2003 tournament
 * whose configuration SetUp loads into the shared contexte. The fixture plays the window: ouvrir
 * sets the current pilot and whether it is already registered, then builds a fresh dialog and
 * opens it on a fixed date. nouveau fills the mandatory fields of the returned fiche, reports each
 * edit through modifierChamp, modifierPseudo or modifierEcurie, then calls enregistrer. Tests
 * check the RefusInscription result, the rows written, contexte.IDPseudoCourant after saving, and
 * the messages recorded by invites.
 */
#include <gtest/gtest.h>

#include "core/config/config_tournoi.h"
#include "core/registration/inscription_pilote.h"
#include "refus_insertion.h"
#include "support/base_test.h"

using namespace bolidor;

namespace {

// The first column of every row, joined by commas (the same on both engines).
QString Colonne(const BaseDeDonnees& base, const QString& sql, const QVariantList& valeurs = {}) {
    QStringList textes;
    QSqlQuery q = base.executer(sql, valeurs);
    while (q.next()) {
        textes.append(q.value(0).toString());
    }
    return textes.join(u',');
}

// A fixed "today" is passed to ouvrir and enregistrer, so age-based results do not depend on the
// clock.
const QDate kAujourdhui(2003, 5, 10);

class InscriptionPiloteTest : public test::BaseTest {
  protected:
    void SetUp() override {
        BaseTest::SetUp();
        idTournoi = tournoi(QStringLiteral("PARIS"), QStringLiteral("2003"), QStringLiteral("O"),
                            QStringLiteral("C2ABT"), QStringLiteral("3"));
        charger();
    }

    // Must run again after the Tournoi row is changed (as the team-size and details tests do),
    // since the context holds a loaded copy of the settings.
    void charger() {
        contexte.IDTournoiCourant = idTournoi;
        ASSERT_TRUE(ChargerConfigTournoi(base, idTournoi, &contexte.TournoiCourant));
    }

    // Opens the dialog on a pilot (0 for a new one), as the list does.
    OuvertureInscription ouvrir(long long idPseudo, bool dejaInscrit = false) {
        contexte.IDPseudoCourant = idPseudo;
        contexte.PiloteDejaInscrit = dejaInscrit;
        // Replacing the pointer destroys the previous dialog, so nothing from an earlier open
        // carries over.
        dialogue = std::make_unique<InscriptionPilote>(contexte);
        return dialogue->ouvrir(kAujourdhui);
    }

    // A new person typed in with the three mandatory boxes.
    RefusInscription nouveau(const QString& nom, const QString& prenom, const QString& pseudo,
                             const QString& ecurie = QString()) {
        OuvertureInscription o = ouvrir(0);
        // The fiche is kept in the fixture so tests can see what enregistrer changed in it, such
        // as a pseudonym or team cleared after a refusal.
        fiche = o.fiche;
        fiche.Nom = nom;
        fiche.Prenom = prenom;
        fiche.Pseudo = pseudo;
        dialogue->modifierChamp(ChampJoueur::Nom);
        dialogue->modifierChamp(ChampJoueur::Prenom);
        dialogue->modifierPseudo();
        if (!ecurie.isEmpty()) {
            fiche.Ecurie = ecurie;
            dialogue->modifierEcurie();
        }
        return dialogue->enregistrer(fiche, kAujourdhui);
    }

    long long numeroDe(long long idPseudo) {
        // Gives the pilot's number in this tournament; a pre-registered pilot holds 0.
        return valeur(QStringLiteral(
                          "SELECT IDInscription FROM Inscription WHERE IDPseudo = ? AND IDTournoi = ?"),
                      {idPseudo, idTournoi})
            .toLongLong();
    }

    long long idTournoi = 0;
    std::unique_ptr<InscriptionPilote> dialogue;
    FichePilote fiche;
};

}  // namespace

// Only the typed fields are written; other player columns stay NULL. The pseudonym is trimmed and
// an uppercase copy is stored, so " zorro " gives "zorro/ZORRO".
TEST_F(InscriptionPiloteTest, NouveauJoueurNEcritQueLesChampsSaisis) {
    ASSERT_EQ(nouveau(QStringLiteral("Dupont"), QStringLiteral("Jean"), QStringLiteral(" zorro ")),
              RefusInscription::Aucun);
    QSqlQuery q = base.executer(QStringLiteral("SELECT * FROM Joueur"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(QStringLiteral("Nom")).toString(), QStringLiteral("Dupont"));
    EXPECT_TRUE(q.value(QStringLiteral("Adresse1")).isNull());
    EXPECT_TRUE(q.value(QStringLiteral("Responsable")).isNull());
    EXPECT_TRUE(q.value(QStringLiteral("DateNaissance")).isNull());
    EXPECT_EQ(valeur(QStringLiteral("SELECT Pseudo || '/' || PseudoMajuscule FROM Pilote")).toString(),
              QStringLiteral("zorro/ZORRO"));
    // Pre-registration: no number, present, not paid in cash.
    QSqlQuery i = base.executer(QStringLiteral("SELECT * FROM Inscription"));
    ASSERT_TRUE(i.next());
    // Outside validation mode a new entry is a pre-registration: number 0, confirmed "O", payment
    // "NL". The new pilot becomes the current one in contexte.
    EXPECT_EQ(i.value(QStringLiteral("IDInscription")).toLongLong(), 0);
    EXPECT_EQ(i.value(QStringLiteral("Confirmation")).toString(), QStringLiteral("O"));
    EXPECT_EQ(i.value(QStringLiteral("Paiment")).toString(), QStringLiteral("NL"));
    EXPECT_EQ(contexte.IDPseudoCourant, i.value(QStringLiteral("IDPseudo")).toLongLong());
    EXPECT_TRUE(invites.messages.empty());
}

// Saving the same name twice creates two players, each with its own pilot; there is no merge by
// name.
TEST_F(InscriptionPiloteTest, HomonymesRestentDeuxPersonnes) {
    ASSERT_EQ(nouveau(QStringLiteral("Martin"), QStringLiteral("Paul"), QStringLiteral("Alpha")),
              RefusInscription::Aucun);
    ASSERT_EQ(nouveau(QStringLiteral("Martin"), QStringLiteral("Paul"), QStringLiteral("Beta")),
              RefusInscription::Aucun);
    EXPECT_EQ(compter(QStringLiteral("Joueur")), 2);
    EXPECT_EQ(compter(QStringLiteral("Pilote"), QStringLiteral("IDJoueur IN (SELECT ID FROM Joueur)")), 2);
    EXPECT_EQ(valeur(QStringLiteral("SELECT count(DISTINCT IDJoueur) FROM Pilote")).toLongLong(), 2);
}

// In validation mode, numbers go 1, 2, 3 in save order, and each is announced in an information
// message.
TEST_F(InscriptionPiloteTest, ValidationNumeroteDansLOrdre) {
    contexte.ModeValidation = true;
    for (const char* pseudo : {"Alpha", "Beta", "Gamma"}) {
        ASSERT_EQ(nouveau(QStringLiteral("Nom"), QString::fromUtf8(pseudo), QString::fromUtf8(pseudo)),
                  RefusInscription::Aucun);
    }
    EXPECT_EQ(invites.textesAffiches(),
              QStringList({QStringLiteral("Alpha a le numéro 1"), QStringLiteral("Beta a le numéro 2"),
                           QStringLiteral("Gamma a le numéro 3")}));
    EXPECT_EQ(invites.messages.at(0).titre, QStringLiteral("Numéro d'inscription"));
    EXPECT_EQ(invites.messages.at(0).icone, Icone::Information);
    EXPECT_EQ(Colonne(base, QStringLiteral("SELECT IDInscription FROM Inscription ORDER BY IDInscription")),
              QStringLiteral("1,2,3"));
}

// The next number is the highest in this tournament plus one: 4 becomes 5. The 40 held in LYON
// does not count.
TEST_F(InscriptionPiloteTest, PreinscritRecoitLeNumeroSuivantAuxDeuxModes) {
    const long long autre = tournoi(QStringLiteral("LYON"));
    piloteInscrit(autre, QStringLiteral("Ailleurs"), 40);
    piloteInscrit(idTournoi, QStringLiteral("Numerote"), 4);
    const long long pre = piloteInscrit(idTournoi, QStringLiteral("Preinscrit"), 0);

    // In pre-registration mode, saving from the registered list gives no number.
    fiche = ouvrir(pre, true).fiche;
    ASSERT_EQ(dialogue->enregistrer(fiche, kAujourdhui), RefusInscription::Aucun);
    EXPECT_EQ(numeroDe(pre), 0);

    contexte.ModeValidation = true;
    fiche = ouvrir(pre, true).fiche;
    ASSERT_EQ(dialogue->enregistrer(fiche, kAujourdhui), RefusInscription::Aucun);
    EXPECT_EQ(numeroDe(pre), 5);
    EXPECT_EQ(invites.textesAffiches().last(), QStringLiteral("Preinscrit a le numéro 5"));
    // Saved again, the number stays.
    fiche = ouvrir(pre, true).fiche;
    ASSERT_EQ(dialogue->enregistrer(fiche, kAujourdhui), RefusInscription::Aucun);
    EXPECT_EQ(numeroDe(pre), 5);
    EXPECT_EQ(compter(QStringLiteral("Inscription"), QStringLiteral("IDTournoi = ?"), {idTournoi}), 2);
}

// "  zorro " matches LYON's "ZORRO" once trimmed and compared without case. The save is refused
// before anything is written: the pseudonym box is emptied and no current pilot is set.
TEST_F(InscriptionPiloteTest, PseudoDUnAutreEstRefuseSansRienEcrire) {
    const long long autre = tournoi(QStringLiteral("LYON"));
    piloteInscrit(autre, QStringLiteral("ZORRO"), 3);
    const long long avant = compter(QStringLiteral("Joueur"));
    EXPECT_EQ(nouveau(QStringLiteral("Durand"), QStringLiteral("Luc"), QStringLiteral("  zorro ")),
              RefusInscription::PseudoUtilise);
    EXPECT_EQ(invites.messages.back().titre, QStringLiteral("Choix de pseudo"));
    // Used in another tournament: the refusal says by whom and where.
    EXPECT_EQ(invites.messages.back().texte,
              QStringLiteral("Le pseudo est déjà utilisé par Nom ZORRO Prénom dans l'Open de LYON 2003."));
    EXPECT_EQ(invites.messages.back().icone, Icone::Exclamation);
    EXPECT_TRUE(fiche.Pseudo.isEmpty());
    EXPECT_EQ(contexte.IDPseudoCourant, 0);
    EXPECT_EQ(compter(QStringLiteral("Joueur")), avant);
    EXPECT_EQ(compter(QStringLiteral("Inscription"), QStringLiteral("IDTournoi = ?"), {idTournoi}), 0);

    // Corrected and saved again: one person, one pilot.
    fiche.Pseudo = QStringLiteral("Zorro2");
    dialogue->modifierPseudo();
    ASSERT_EQ(dialogue->enregistrer(fiche, kAujourdhui), RefusInscription::Aucun);
    EXPECT_EQ(compter(QStringLiteral("Joueur"), QStringLiteral("Nom = 'Durand'")), 1);
    EXPECT_EQ(compter(QStringLiteral("Inscription"), QStringLiteral("IDTournoi = ?"), {idTournoi}), 1);
}

// Retyping one's own pseudonym with other case and a trailing blank is not a clash.
TEST_F(InscriptionPiloteTest, SonProprePseudoRetapeNEstPasRefuse) {
    const long long p = piloteInscrit(idTournoi, QStringLiteral("Zorro"), 0);
    fiche = ouvrir(p, true).fiche;
    fiche.Pseudo = QStringLiteral("zorro ");
    dialogue->modifierPseudo();
    EXPECT_EQ(dialogue->enregistrer(fiche, kAujourdhui), RefusInscription::Aucun);
    EXPECT_EQ(compter(QStringLiteral("Pilote")), 1);
}

// A new pseudonym creates another pilot for the same player, and registration number 7 moves to it
// from the old one.
TEST_F(InscriptionPiloteTest, NouveauPseudoDeplaceLInscription) {
    const long long p = piloteInscrit(idTournoi, QStringLiteral("Ancien"), 7);
    fiche = ouvrir(p, true).fiche;
    fiche.Pseudo = QStringLiteral("Nouveau");
    dialogue->modifierPseudo();
    ASSERT_EQ(dialogue->enregistrer(fiche, kAujourdhui), RefusInscription::Aucun);
    const long long nouveauPilote = contexte.IDPseudoCourant;
    EXPECT_NE(nouveauPilote, p);
    EXPECT_EQ(numeroDe(nouveauPilote), 7);
    EXPECT_EQ(compter(QStringLiteral("Inscription"), QStringLiteral("IDPseudo = ?"), {p}), 0);
    EXPECT_EQ(valeur(QStringLiteral("SELECT count(DISTINCT IDJoueur) FROM Pilote")).toLongLong(), 1);
}

// Three pilots fill Pleine; Libre has one. The settings limit teams to three, as shown below.
TEST_F(InscriptionPiloteTest, EcuriesEtTailleDEquipe) {
    const long long pleine = ecurie(QStringLiteral("Pleine"));
    const long long libre = ecurie(QStringLiteral("Libre"));
    for (int i = 1; i <= 3; ++i) {
        piloteInscrit(idTournoi, QStringLiteral("P%1").arg(i), i, pleine);
    }
    piloteInscrit(idTournoi, QStringLiteral("L1"), 4, libre);

    // Teams of three: the full team is not offered, and chosen anyway it is refused.
    OuvertureInscription o = ouvrir(0);
    // With teams of three, the full team is left out of the offered list.
    ASSERT_EQ(o.ecuries.size(), 1U);
    EXPECT_EQ(o.ecuries.at(0).texte, QStringLiteral("Libre"));
    fiche = o.fiche;
    fiche.Nom = QStringLiteral("Nom");
    fiche.Prenom = QStringLiteral("Prénom");
    fiche.Pseudo = QStringLiteral("Quatrieme");
    dialogue->modifierChamp(ChampJoueur::Nom);
    dialogue->modifierChamp(ChampJoueur::Prenom);
    dialogue->modifierPseudo();
    fiche.Ecurie = QStringLiteral("Pleine");
    dialogue->choisirEcurie(pleine, QStringLiteral("Pleine"));
    // Choosing the full team anyway is refused: the team box is cleared, the current team goes
    // back to 0 and the pilot is not written.
    EXPECT_EQ(dialogue->enregistrer(fiche, kAujourdhui), RefusInscription::EcurieComplete);
    EXPECT_EQ(invites.messages.back().texte, QStringLiteral("l'écurie est déjà complète pour ce tournoi."));
    EXPECT_TRUE(fiche.Ecurie.isEmpty());
    EXPECT_EQ(dialogue->idEcurieCourante(), 0);
    EXPECT_EQ(compter(QStringLiteral("Pilote"), QStringLiteral("Pseudo = 'Quatrieme'")), 0);

    // An existing name typed by hand is refused; a new one is created and given.
    fiche.Ecurie = QStringLiteral(" libre ");
    dialogue->modifierEcurie();
    EXPECT_EQ(dialogue->enregistrer(fiche, kAujourdhui), RefusInscription::EcurieExistante);
    EXPECT_EQ(invites.messages.back().texte, QStringLiteral("Le nom d'écurie est déjà utilisé."));
    fiche.Ecurie = QStringLiteral("Neuve");
    dialogue->modifierEcurie();
    ASSERT_EQ(dialogue->enregistrer(fiche, kAujourdhui), RefusInscription::Aucun);
    EXPECT_EQ(valeur(QStringLiteral("SELECT Ecurie.NomMajuscule FROM Inscription, Ecurie WHERE "
                                    "Ecurie.IDEcurie = Inscription.IDEcurie AND IDPseudo = ?"),
                     {contexte.IDPseudoCourant})
                  .toString(),
              QStringLiteral("NEUVE"));

    // A variable size offers every team and never refuses.
    executer(QStringLiteral("UPDATE Tournoi SET Coequipier = 'V'"));
    charger();
    EXPECT_EQ(ouvrir(0).ecuries.size(), 3U);
    fiche = ouvrir(0).fiche;
    fiche.Nom = QStringLiteral("N");
    fiche.Prenom = QStringLiteral("P");
    fiche.Pseudo = QStringLiteral("Cinquieme");
    dialogue->modifierPseudo();
    dialogue->modifierChamp(ChampJoueur::Nom);
    fiche.Ecurie = QStringLiteral("Pleine");
    dialogue->choisirEcurie(pleine, QStringLiteral("Pleine"));
    EXPECT_EQ(dialogue->enregistrer(fiche, kAujourdhui), RefusInscription::Aucun);
    EXPECT_EQ(compter(QStringLiteral("Inscription"), QStringLiteral("IDEcurie = ?"), {pleine}), 4);
}

// A pilot last registered in LYON 2002 with Rouge is offered that team when opened here. Since
// Rouge already has three here, the save is refused and the count stays at three.
TEST_F(InscriptionPiloteTest, DerniereEcurieConnueComptePourLaTaille) {
    // A returning player is offered last year's team; that team is full here.
    const long long ancien = tournoi(QStringLiteral("LYON"), QStringLiteral("2002"));
    const long long equipe = ecurie(QStringLiteral("Rouge"));
    const long long p = piloteInscrit(ancien, QStringLiteral("Retour"), 1, equipe);
    for (int i = 1; i <= 3; ++i) {
        piloteInscrit(idTournoi, QStringLiteral("R%1").arg(i), i, equipe);
    }
    fiche = ouvrir(p).fiche;
    EXPECT_EQ(fiche.Ecurie, QStringLiteral("Rouge"));
    EXPECT_EQ(dialogue->enregistrer(fiche, kAujourdhui), RefusInscription::EcurieComplete);
    EXPECT_EQ(compter(QStringLiteral("Inscription"), QStringLiteral("IDTournoi = ?"), {idTournoi}), 3);
}

TEST_F(InscriptionPiloteTest, NomDEcurieChangeOuEfface) {
    const long long rouge = ecurie(QStringLiteral("Rouge"));
    const long long p = piloteInscrit(idTournoi, QStringLiteral("Pilote"), 1, rouge);
    fiche = ouvrir(p, true).fiche;
    ASSERT_EQ(fiche.Ecurie, QStringLiteral("Rouge"));
    // Changing the team text gives the registration another team rather than renaming Rouge.
    fiche.Ecurie = QStringLiteral("Bleue");
    dialogue->modifierEcurie();
    ASSERT_EQ(dialogue->enregistrer(fiche, kAujourdhui), RefusInscription::Aucun);
    const auto equipeDe = [&] {
        return valeur(QStringLiteral("SELECT IDEcurie FROM Inscription WHERE IDPseudo = ?"), {p})
            .toLongLong();
    };
    EXPECT_NE(equipeDe(), rouge);
    EXPECT_NE(equipeDe(), 0);

    fiche = ouvrir(p, true).fiche;
    EXPECT_EQ(fiche.Ecurie, QStringLiteral("Bleue"));
    // Clearing the box sets the team to 0, and no team with an empty name is created.
    fiche.Ecurie.clear();
    dialogue->modifierEcurie();
    ASSERT_EQ(dialogue->enregistrer(fiche, kAujourdhui), RefusInscription::Aucun);
    EXPECT_EQ(equipeDe(), 0);
    EXPECT_EQ(compter(QStringLiteral("Ecurie"), QStringLiteral("Nom = ''")), 0);
}

// PointPilote '3' gives PP 3 and PointEcurie '2P' gives PE 2. The single price of 15 is offered
// and prefilled as the amount.
TEST_F(InscriptionPiloteTest, DetailsDeLInscriptionEcritsEtRelus) {
    executer(QStringLiteral("UPDATE Tournoi SET PointPilote = '3', PointEcurie = '2P', Pactole = 66"));
    executer(QStringLiteral("INSERT INTO Tarif (IDTournoi, Prix) VALUES (?, 15)"), {idTournoi});
    charger();
    OuvertureInscription o = ouvrir(0);
    EXPECT_EQ(o.tarifs, QStringList{QStringLiteral("15")});
    EXPECT_EQ(o.fiche.Somme, QStringLiteral("15"));
    EXPECT_EQ(o.fiche.PP, QStringLiteral("3"));
    EXPECT_EQ(o.fiche.PE, QStringLiteral("2"));
    fiche = o.fiche;
    fiche.Nom = QStringLiteral("Petit");
    fiche.Prenom = QStringLiteral("Léa");
    fiche.Pseudo = QStringLiteral("Lea");
    // A birth date typed as eight digits is stored as dd/mm/yyyy.
    fiche.DateNaissance = QStringLiteral("01021995");
    fiche.ClassementAnnexe = {true, false, true};
    fiche.TeteSerie = 4;
    fiche.Reglement = 1;
    fiche.Regle = true;
    dialogue->modifierChamp(ChampJoueur::Nom);
    dialogue->modifierChamp(ChampJoueur::Prenom);
    dialogue->modifierChamp(ChampJoueur::DateNaissance);
    dialogue->modifierPseudo();
    ASSERT_EQ(dialogue->enregistrer(fiche, kAujourdhui), RefusInscription::Aucun);
    QSqlQuery i = base.executer(QStringLiteral("SELECT * FROM Inscription"));
    ASSERT_TRUE(i.next());
    EXPECT_EQ(i.value(QStringLiteral("PP")).toLongLong(), 3);
    EXPECT_EQ(i.value(QStringLiteral("PE")).toLongLong(), 2);
    // Born in 1995: "Jeune" is ticked by the age.
    EXPECT_EQ(i.value(QStringLiteral("ClassementS")).toString(), QStringLiteral("FJA"));
    EXPECT_EQ(i.value(QStringLiteral("TeteDeSerie")).toLongLong(), 4);
    EXPECT_EQ(i.value(QStringLiteral("Pactole")).toLongLong(), 66);
    EXPECT_DOUBLE_EQ(i.value(QStringLiteral("Somme")).toDouble(), 15.0);
    EXPECT_EQ(i.value(QStringLiteral("Paiment")).toString(), QStringLiteral("OC"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT DateNaissance FROM Joueur")).toString(),
              QStringLiteral("01/02/1995"));

    // Opening the saved pilot reads back what was stored. All three extra rankings are now ticked,
    // one of them by age, and the fresh dialog counts the player as unmodified.
    const FichePilote relue = ouvrir(contexte.IDPseudoCourant, true).fiche;
    EXPECT_EQ(relue.TeteSerie, 4);
    EXPECT_EQ(relue.Reglement, 1);
    EXPECT_TRUE(relue.Regle);
    EXPECT_EQ(relue.ClassementAnnexe, (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(relue.DateNaissance, QStringLiteral("01/02/1995"));
    EXPECT_FALSE(dialogue->joueurModifie());
}

TEST_F(InscriptionPiloteTest, DateIncorrecteArreteLEnregistrement) {
    fiche = ouvrir(0).fiche;
    fiche.Nom = QStringLiteral("Nom");
    fiche.Prenom = QStringLiteral("Prénom");
    fiche.Pseudo = QStringLiteral("Pseudo");
    // February 31 is not a date, so the save stops with a warning and writes no player.
    fiche.DateNaissance = QStringLiteral("31/02/2000");
    dialogue->modifierPseudo();
    EXPECT_EQ(dialogue->enregistrer(fiche, kAujourdhui), RefusInscription::DateIncorrecte);
    EXPECT_EQ(invites.messages.back().titre, QStringLiteral("Attention"));
    EXPECT_EQ(invites.messages.back().texte, QStringLiteral("Date incorrecte"));
    EXPECT_EQ(compter(QStringLiteral("Joueur")), 0);
}

TEST_F(InscriptionPiloteTest, SuppressionDemandeConfirmation) {
    const long long p = piloteInscrit(idTournoi, QStringLiteral("Partant"), 2);
    ouvrir(p, true);
    // The yes/no question defaults to No. A "no" keeps the registration; a "yes" deletes it but
    // keeps the pilot.
    invites.reponsesOuiNon = {false};
    EXPECT_FALSE(dialogue->supprimer());
    EXPECT_EQ(compter(QStringLiteral("Inscription")), 1);
    invites.reponsesOuiNon = {true};
    EXPECT_TRUE(dialogue->supprimer());
    EXPECT_EQ(invites.messages.back().texte, QStringLiteral("Etes-vous sur de supprimer ce pilote ?"));
    EXPECT_TRUE(invites.messages.back().nonParDefaut);
    EXPECT_EQ(compter(QStringLiteral("Inscription")), 0);
    EXPECT_EQ(compter(QStringLiteral("Pilote")), 1);
}

// For each table in turn, the base refuses rows written to it. The whole save must then be undone:
// all four tables stay empty, no number is announced, and the fiche keeps its pseudonym and team
// so the same dialog can retry.
TEST_F(InscriptionPiloteTest, LigneNonEcriteAnnuleToutLEnregistrement) {
    // A row the save depends on cannot be written: nothing of the save is kept, no number is given,
    // and the same dialog saves once the fault is gone.
    contexte.ModeValidation = true;
    for (const char* table : {"Joueur", "Pilote", "Ecurie", "Inscription"}) {
        SCOPED_TRACE(table);
        invites.messages.clear();
        for (const QString& sql : test::ActiverRefus(base, QStringLiteral("Refus"), QString::fromUtf8(table),
                                                     QStringLiteral("plein"))) {
            executer(sql);
        }
        EXPECT_EQ(nouveau(QStringLiteral("Dupont"), QStringLiteral("Jean"), QStringLiteral("Zorro"),
                          QStringLiteral("Neuve")),
                  RefusInscription::NonEnregistree);
        for (const char* t : {"Joueur", "Pilote", "Ecurie", "Inscription"}) {
            EXPECT_EQ(compter(QString::fromUtf8(t)), 0) << t;
        }
        EXPECT_EQ(fiche.Pseudo, QStringLiteral("Zorro"));
        EXPECT_EQ(fiche.Ecurie, QStringLiteral("Neuve"));
        EXPECT_EQ(
            invites.messages.back().texte,
            QStringLiteral("L'inscription n'a pas pu être enregistrée : rien n'a été modifié dans la base."));
        EXPECT_FALSE(invites.textesAffiches().join(u'\n').contains(QStringLiteral("a le numéro")));

        for (const QString& sql :
             test::RetirerRefus(base, QStringLiteral("Refus"), QString::fromUtf8(table))) {
            executer(sql);
        }
        // Once the refusal is removed, the same dialog saves and receives number 1. The tables are
        // emptied afterwards, so each pass starts from nothing.
        ASSERT_EQ(dialogue->enregistrer(fiche, kAujourdhui), RefusInscription::Aucun);
        EXPECT_EQ(numeroDe(contexte.IDPseudoCourant), 1);
        EXPECT_EQ(compter(QStringLiteral("Joueur")), 1);
        for (const char* t : {"Inscription", "Pilote", "Ecurie", "Joueur"}) {
            executer(QStringLiteral("DELETE FROM %1").arg(QString::fromUtf8(t)));
        }
    }
}

// An amount typed with a decimal comma, "12,5", is stored as 12.5.
TEST_F(InscriptionPiloteTest, SommeAvecVirgule) {
    fiche = ouvrir(0).fiche;
    fiche.Nom = QStringLiteral("Nom");
    fiche.Prenom = QStringLiteral("Prénom");
    fiche.Pseudo = QStringLiteral("Pseudo");
    fiche.Somme = QStringLiteral("12,5");
    dialogue->modifierPseudo();
    ASSERT_EQ(dialogue->enregistrer(fiche, kAujourdhui), RefusInscription::Aucun);
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT Somme FROM Inscription")).toDouble(), 12.5);
}
