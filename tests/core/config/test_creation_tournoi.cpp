/*
 * Tests that saving a tournament's choices writes the Tournoi row and its Circuit and Tarif rows,
 * and that the duplicate and field checks refuse a save before anything is written. They also
 * check that a failing insert rolls every row back, and they test how the circuit catalogue is
 * read and ordered. Each test builds its choices from the fixture's open() helper and saves them
 * through enregistrer() with a fixed date. The test then reads the tables back with SQL through
 * the BaseTest helpers. Messages shown to the user are collected in invites, which the tests clear
 * or count.
 */
#include <gtest/gtest.h>

#include "core/config/creation_tournoi.h"
#include "core/platform/cle.h"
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
    // An empty result gives an empty string, not a lone comma.
    return textes.join(u',');
}

class CreationTournoiTest : public test::BaseTest {
  protected:
    // The base choices every test starts from: an Open named by the argument, year 2003, three
    // circuits and two fees.
    static ChoixTournoi open(const QString& nom = QStringLiteral("Paris")) {
        ChoixTournoi c;
        c.Nom = nom;
        c.Genre = GenreTournoi::Open;
        c.Annee = QStringLiteral("2003");
        c.PasCoequipierMemeTable = true;
        // The list position becomes OrdreCircuit (1, 2, 3) and the number is stored as NumCircuit,
        // with 0 kept as given.
        c.Circuits = {
            {QStringLiteral("Monza"), 3}, {QStringLiteral("Dijon"), 0}, {QStringLiteral("Monaco"), 1}};
        c.Tarifs = {QStringLiteral("10"), QStringLiteral("15")};
        return c;
    }

    ResultatCreation enregistrer(const ChoixTournoi& c) {
        // The fixed date makes DerniereModif predictable: it is stored as "11/09/2003".
        return EnregistrerTournoi(base, invites, c, QDate(2003, 9, 11));
    }
};

TEST_F(CreationTournoiTest, CreeLeTournoiSesCircuitsEtSesTarifs) {
    tournoi(QStringLiteral("AUTRE"));  // the new key must not be confused with an existing row
    ChoixTournoi c = open();
    c.Pactole = true;
    c.PactoleTexte = QStringLiteral("66");
    const ResultatCreation r = enregistrer(c);
    ASSERT_TRUE(r.enregistre);
    EXPECT_TRUE(invites.messages.empty());
    // The name is stored upper-cased ("Paris" becomes "PARIS"), the pot text "66" is stored as 66,
    // and the open() defaults give Coequipier "2D" and Essais "C2AT".
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT Nom || '|' || Coequipier || '|' || Essais || '|' || Pactole || '|' || "
                              "DerniereModif FROM Tournoi WHERE IDTournoi = ?"),
               {r.IDTournoi})
            .toString(),
        QStringLiteral("PARIS|2D|C2AT|66|11/09/2003"));

    QSqlQuery q = base.executer(
        QStringLiteral(
            "SELECT Nom, OrdreCircuit, NumCircuit FROM Circuit WHERE IDTournoi = ? ORDER BY OrdreCircuit"),
        {r.IDTournoi});
    QStringList circuits;
    while (q.next()) {
        circuits << q.value(0).toString() + u':' + q.value(1).toString() + u':' + q.value(2).toString();
    }
    // Rows keep the order of c.Circuits, not alphabetical or numeric order, and the number 0 given
    // for Dijon is stored as is.
    EXPECT_EQ(circuits, QStringList({"Monza:1:3", "Dijon:2:0", "Monaco:3:1"}));
    EXPECT_EQ(Colonne(base, QStringLiteral("SELECT Prix FROM Tarif WHERE IDTournoi = ? ORDER BY Prix"),
                      {r.IDTournoi}),
              QStringLiteral("10,15"));
}

TEST_F(CreationTournoiTest, TextesVidesEcritsCommeChainesVides) {
    // An Open without annex rankings: kind, other ranking and annexes are '' (look-ups compare with '').
    const ResultatCreation r = enregistrer(open());
    ASSERT_TRUE(r.enregistre);
    // The CASE yields 'NULL' if any of the three columns is NULL, otherwise 'texte'. The three
    // COALESCEd values are then appended, so "texte|" means all three are non-NULL and empty.
    EXPECT_EQ(valeur(QStringLiteral("SELECT CASE WHEN TypeAutre IS NULL OR ClassementAutre IS NULL OR "
                                    "ClassementAnnexe IS NULL THEN 'NULL' ELSE 'texte' END || '|' || "
                                    "COALESCE(TypeAutre, '') || COALESCE(ClassementAutre, '') || "
                                    "COALESCE(ClassementAnnexe, '') FROM Tournoi WHERE IDTournoi = ?"),
                     {r.IDTournoi})
                  .toString(),
              QStringLiteral("texte|"));
}

TEST_F(CreationTournoiTest, RefusDUnDoublon) {
    struct Cas {
        const char* type;
        const char* typeAutre;
        GenreTournoi genre;
        const char* autre;
        const char* message;  // empty: no duplicate
    };
    // Each case gives the existing row's type and TypeAutre, then the new tournament's genre and
    // TypeAutre. A duplicate needs the same genre and the same TypeAutre as well as the same name
    // and year.
    const Cas cas[] = {
        {"O", "", GenreTournoi::Open, "", "L'Open de Paris de 2003 existe déjà !"},
        {"C", "A", GenreTournoi::Championnat, "", "Le championnat de Paris de 2003 existe déjà !"},
        {"A", "Masters", GenreTournoi::Autre, "Masters", "Masters Paris de 2003 existe déjà !"},
        {"O", "", GenreTournoi::Championnat, "", ""},
        // A championship's letter is no other kind's name.
        {"C", "A", GenreTournoi::Autre, "A", ""},
    };
    for (const Cas& k : cas) {
        // The tables are emptied for each case, so exactly one existing row is present when the
        // save runs.
        executer(QStringLiteral("DELETE FROM Tournoi"));
        executer(QStringLiteral("DELETE FROM Circuit"));
        executer(QStringLiteral("DELETE FROM Tarif"));
        const long long existant =
            tournoi(QStringLiteral("PARIS"), QStringLiteral("2003"), QString::fromUtf8(k.type));
        // TypeAutreCle is set alongside TypeAutre, so the duplicate look-up can compare keys built
        // by CleTexte.
        executer(QStringLiteral("UPDATE Tournoi SET TypeAutre = ?, TypeAutreCle = ? WHERE IDTournoi = ?"),
                 {QString::fromUtf8(k.typeAutre), CleTexte(QString::fromUtf8(k.typeAutre)), existant});
        invites.messages.clear();
        // The spaces around " Paris " show that the name is trimmed and upper-cased before it is
        // compared with the stored "PARIS".
        ChoixTournoi c = open(QStringLiteral(" Paris "));
        c.Genre = k.genre;
        c.TypeAutre = QString::fromUtf8(k.autre);
        const ResultatCreation r = enregistrer(c);
        const QString message = QString::fromUtf8(k.message);
        // An empty message means no duplicate: the save must succeed, leaving the old row and the
        // new one.
        if (message.isEmpty()) {
            EXPECT_TRUE(r.enregistre) << k.type << k.autre;
            EXPECT_EQ(compter(QStringLiteral("Tournoi")), 2);
            continue;
        }
        EXPECT_FALSE(r.enregistre);
        EXPECT_EQ(r.champ, ChampConfig::Nom);
        ASSERT_EQ(invites.messages.size(), 1u);
        EXPECT_EQ(invites.messages[0].texte, message);
        // A duplicate is reported without an icon, unlike the field checks below, which use
        // Icone::Exclamation.
        EXPECT_EQ(invites.messages[0].icone, Icone::Aucune);
        EXPECT_EQ(compter(QStringLiteral("Tournoi")), 1);
        // No circuits were written, so the refusal happened before the first insert.
        EXPECT_EQ(compter(QStringLiteral("Circuit")), 0);
    }
}

TEST_F(CreationTournoiTest, RefusAvantToutEcriture) {
    struct Cas {
        void (*modifier)(ChoixTournoi&);
        ChampConfig champ;
        const char* message;
    };
    // Each captureless lambda turns into a plain function pointer. It spoils one field of
    // otherwise valid open() choices and names the field and message expected.
    const Cas cas[] = {
        {[](ChoixTournoi& c) { c.Nom = QStringLiteral("   "); }, ChampConfig::Nom,
         "Veillez choisir un nom pour votre tournoi !"},
        {[](ChoixTournoi& c) { c.Genre = GenreTournoi::Aucun; }, ChampConfig::Genre,
         "Veuillez choisir le type du tournoi : Open, Championnat ou Autre."},
        {[](ChoixTournoi& c) { c.Genre = GenreTournoi::Autre; }, ChampConfig::Genre,
         "Veuillez saisir le nom du type de tournoi après « Autre : »."},
        {[](ChoixTournoi& c) {
             // "12" has two digits, so it falls outside the one-digit range 0 to 9; an empty
             // SeancesAutre in the next case is refused the same way.
             c.Seances = SeancesChoix::Autre;
             c.SeancesAutre = QStringLiteral("12");
         },
         ChampConfig::Seances, "Le nombre de séances d'essais doit être un chiffre de 0 à 9."},
        {[](ChoixTournoi& c) { c.Seances = SeancesChoix::Autre; }, ChampConfig::Seances,
         "Le nombre de séances d'essais doit être un chiffre de 0 à 9."},
        {[](ChoixTournoi& c) { c.Seances = SeancesChoix::Zero; }, ChampConfig::Seances,
         "Des essais chronométrés demandent au moins une séance d'essais."},
        {[](ChoixTournoi& c) { c.EssaisChronometres = false; }, ChampConfig::OrdreEssais,
         "Veuillez choisir l'ordre des essais non chronométrés."},
        {[](ChoixTournoi& c) {
             c.Pactole = true;
             c.PactoleTexte = QStringLiteral("6a");
         },
         ChampConfig::Pactole, "Le pactole doit être un nombre entier de 0 à 32767."},
        {[](ChoixTournoi& c) {
             // 40000 is above 32767, the largest value the pot may hold.
             c.Pactole = true;
             c.PactoleTexte = QStringLiteral("40000");
         },
         ChampConfig::Pactole, "Le pactole doit être un nombre entier de 0 à 32767."},
    };
    for (const Cas& k : cas) {
        invites.messages.clear();
        ChoixTournoi c = open();
        k.modifier(c);
        const ResultatCreation r = enregistrer(c);
        EXPECT_FALSE(r.enregistre) << k.message;
        EXPECT_EQ(r.champ, k.champ) << k.message;
        ASSERT_EQ(invites.messages.size(), 1u) << k.message;
        EXPECT_EQ(invites.messages[0].texte, QString::fromUtf8(k.message));
    }
    // Only the last case's icon is checked, since invites.messages still holds that case's single
    // message after the loop.
    EXPECT_EQ(invites.messages[0].icone, Icone::Exclamation);
    // No case wrote a Tournoi row.
    EXPECT_EQ(compter(QStringLiteral("Tournoi")), 0);
}

TEST_F(CreationTournoiTest, EssaisNonChronometresAuxEncheres) {
    ChoixTournoi c = open();
    c.EssaisChronometres = false;
    c.OrdreNonChrono = OrdreNonChronoChoix::Enchere;
    c.Enchere = QStringLiteral("5");
    const ResultatCreation r = enregistrer(c);
    ASSERT_TRUE(r.enregistre);
    // With untimed trials, the auction order writes its amount "5" straight after its letter,
    // giving "...E5".
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT Essais FROM Tournoi WHERE IDTournoi = ?"), {r.IDTournoi}).toString(),
        QStringLiteral("N2AE5"));
}

TEST_F(CreationTournoiTest, UnEchecNeLaisseRienDAMoitieEcrit) {
    // A fee that is no number fails in its number column after the tournament and circuits went in.
    ChoixTournoi c = open();
    // "dix" fails only at the Tarif insert, after the Tournoi and Circuit rows were inserted.
    c.Tarifs = {QStringLiteral("10"), QStringLiteral("dix")};
    const ResultatCreation r = enregistrer(c);
    EXPECT_FALSE(r.enregistre);
    // On failure IDTournoi is reset to 0, not left at the id of the rolled-back row.
    EXPECT_EQ(r.IDTournoi, 0);
    // The failed query is reported once, with the "Requête non passée" message.
    EXPECT_EQ(invites.nombre(QStringLiteral("Requête non passée")), 1);
    EXPECT_EQ(compter(QStringLiteral("Tournoi")), 0);
    EXPECT_EQ(compter(QStringLiteral("Circuit")), 0);
    EXPECT_EQ(compter(QStringLiteral("Tarif")), 0);

    // The same choices, mended, then save.
    c.Tarifs = {QStringLiteral("10")};
    // The failed attempt left nothing behind that blocks a second save of the same name and year.
    EXPECT_TRUE(enregistrer(c).enregistre);
}

TEST_F(CreationTournoiTest, ApostrophesDesCircuits) {
    ChoixTournoi c = open(QStringLiteral("Val d'Isère"));
    c.Circuits = {{QStringLiteral("Côte d'Azur"), 0}};
    const ResultatCreation r = enregistrer(c);
    ASSERT_TRUE(r.enregistre);
    // A straight apostrophe becomes "´" in both names; the tournament name is also upper-cased,
    // while the circuit keeps its case.
    EXPECT_EQ(valeur(QStringLiteral("SELECT Nom FROM Tournoi")).toString(), QStringLiteral("VAL D´ISÈRE"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT Nom FROM Circuit")).toString(), QStringLiteral("Côte d´Azur"));
}

TEST_F(CreationTournoiTest, CatalogueDesCircuitsEtSesOrdres) {
    // Clearing the existing catalogue leaves only the four rows inserted below.
    executer(QStringLiteral("DELETE FROM Parametre WHERE ParCode = 'CIRCUIT'"));
    const char* noms[] = {"Zolder", "Émeraude", "Dijon", "ignoré"};
    // The row numbered 0 ("ignoré") is left out of the catalogue, hence three entries.
    const int nums[] = {1, 2, 3, 0};
    for (int i = 0; i < 4; ++i) {
        executer(QStringLiteral("INSERT INTO Parametre (ParCode, ParNum, ParInfoT) VALUES ('CIRCUIT', ?, ?)"),
                 {nums[i], QString::fromUtf8(noms[i])});
    }
    const std::vector<CircuitCatalogue> catalogue = LireCatalogueCircuits(base);
    ASSERT_EQ(catalogue.size(), 3u);
    auto noms_ = [&catalogue](OrdreCatalogue ordre) {
        QStringList l;
        // RangeesCatalogue returns indices into catalogue in the requested order, not copies of
        // the entries.
        for (int i : RangeesCatalogue(catalogue, ordre)) {
            l << catalogue[static_cast<size_t>(i)].Nom;
        }
        return l.join(u',');
    };
    EXPECT_EQ(noms_(OrdreCatalogue::Numerique), QStringLiteral("Zolder,Émeraude,Dijon"));
    EXPECT_EQ(noms_(OrdreCatalogue::NumeriqueInverse), QStringLiteral("Dijon,Émeraude,Zolder"));
    // "Émeraude" sorts between Dijon and Zolder. A raw code-unit comparison would put É (U+00C9)
    // after Z, so the alphabetical order takes accents into account.
    EXPECT_EQ(noms_(OrdreCatalogue::Alphabetique), QStringLiteral("Dijon,Émeraude,Zolder"));
    EXPECT_EQ(noms_(OrdreCatalogue::AlphabetiqueInverse), QStringLiteral("Zolder,Émeraude,Dijon"));
}

}  // namespace
