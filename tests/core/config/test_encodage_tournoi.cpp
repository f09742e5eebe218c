/*
 * Tests how a tournament's choices are coded into the columns of a Tournoi row and read back.
 * EncoderTournoi builds a whole LigneTournoi, and the Encoder* functions build single coded
 * columns from ChoixTournoi fields. AppliquerDefautsGenre resets the fields a genre decides.
 * RestaurerChoix turns a row back into choices and returns false when the row cannot be shown,
 * leaving the choices untouched. Several tests re-encode restored choices to check that the
 * columns survive the round trip.
 */
#include <gtest/gtest.h>

#include "core/config/encodage_tournoi.h"

using namespace bolidor;

namespace {

// The Open of Paris 2003: teams of two kept apart, three circuits, Féminin and Jeune rankings,
// scale T with both bonuses, timed trials of two sessions with the cumulative bonus, pot ticked.
ChoixTournoi openDeParis() {
    ChoixTournoi c;
    c.Nom = QStringLiteral("Paris");
    c.Genre = GenreTournoi::Open;
    // The genre defaults are applied before the other fields are set, so they do not overwrite the
    // choices made below.
    AppliquerDefautsGenre(&c, c.Genre);
    c.Annee = QStringLiteral("2003");
    c.PasCoequipierMemeTable = true;
    c.Circuits = {{QStringLiteral("Monaco"), 1}, {QStringLiteral("Monza"), 3}, {QStringLiteral("Dijon"), 0}};
    c.ClassementFeminin = true;
    c.ClassementJeune = true;
    c.BonusPole = true;
    c.BonusToursEnTete = true;
    c.BonusCumulEssais = true;
    c.Pactole = true;
    // 3 × 22 = 66, stored as the integer 66.
    c.PactoleTexte = QString::number(3 * 22);
    return c;
}

TEST(EncodageTournoi, OpenDeParis) {
    ChoixTournoi c = openDeParis();
    const QDate jour(2003, 9, 11);
    // The columns in valeurs() order include "PARIS" (upper-cased), "O" for Open, an empty
    // TypeAutre, "2D" and "10". They also include "FJ" for the Féminin and Jeune rankings, "TPL"
    // for scale T with both bonuses, "C2ABT" for timed trials, 66 as a 64-bit integer and the date
    // as dd/MM/yyyy.
    const QVariantList attendu{QStringLiteral("PARIS"),
                               QStringLiteral("2003"),
                               QStringLiteral("O"),
                               QString(),
                               QStringLiteral("2D"),
                               QStringLiteral("10"),
                               QStringLiteral("3"),
                               QStringLiteral("FJ"),
                               QString(),
                               QStringLiteral("TPL"),
                               QStringLiteral("0"),
                               QStringLiteral("0"),
                               QStringLiteral("C2ABT"),
                               qint64(66),
                               QStringLiteral("11/09/2003")};
    EXPECT_EQ(EncoderTournoi(c, jour).valeurs(), attendu);

    c.Pactole = false;
    const LigneTournoi sansPactole = EncoderTournoi(c, jour);
    // An unticked pot is 0 whatever PactoleTexte holds, and it does not touch the trials column.
    EXPECT_EQ(sansPactole.Pactole, 0);
    EXPECT_EQ(sansPactole.Essais, QStringLiteral("C2ABT"));
}

TEST(EncodageTournoi, GenreEtTextesLibres) {
    ChoixTournoi c = openDeParis();
    c.Nom = QStringLiteral("  l'été ");
    c.Genre = GenreTournoi::Championnat;
    c.ChampionnatTypeB = true;
    LigneTournoi l = EncoderTournoi(c, QDate(2003, 9, 11));
    // The name is trimmed, upper-cased and its apostrophe turned into "´": "  l'été " becomes
    // "L´ÉTÉ".
    EXPECT_EQ(l.Nom, QStringLiteral("L´ÉTÉ"));
    EXPECT_EQ(l.Type, QStringLiteral("C"));
    // For a championship, TypeAutre holds its letter, "B" when ChampionnatTypeB is set.
    EXPECT_EQ(l.TypeAutre, QStringLiteral("B"));

    c.Genre = GenreTournoi::Autre;
    c.TypeAutre = QStringLiteral(" Masters ");
    c.ClassementAutre = true;
    c.ClassementAutreNom = QStringLiteral(" Vétérans ");
    l = EncoderTournoi(c, QDate(2003, 9, 11));
    EXPECT_EQ(l.Type, QStringLiteral("A"));
    EXPECT_EQ(l.TypeAutre, QStringLiteral("Masters"));
    // The other ranking adds "A" after F and J, and its name is trimmed like TypeAutre.
    EXPECT_EQ(l.ClassementAnnexe, QStringLiteral("FJA"));
    EXPECT_EQ(l.ClassementAutre, QStringLiteral("Vétérans"));
}

TEST(EncodageTournoi, ColonnesCodees) {
    ChoixTournoi c;
    c.TailleEcurie = TailleEcurieChoix::Autre;
    c.TailleEcurieAutre = QStringLiteral(" 4");
    c.CoequipierMemeTable = true;
    // " 4" is trimmed to "4", and teammates at the same table add "T".
    EXPECT_EQ(EncoderCoequipier(c), QStringLiteral("4T"));
    c.TailleEcurie = TailleEcurieChoix::Variable;
    c.CoequipierMemeTable = false;
    // A variable team size with neither same-table option gives "V" with no suffix.
    EXPECT_EQ(EncoderCoequipier(c), QStringLiteral("V"));

    c.JoueursParTable = 13;
    // 13 players per table is the variable-table setting, coded with its bounds, "6/12", rather
    // than as a number.
    EXPECT_EQ(EncoderTables(c), QStringLiteral("6/12"));

    c.Bareme = BaremeChoix::V;
    const char* valeurs[] = {"20", "15", "12", "10", "8", "6", "5", "4", "3", "2", "1", "0"};
    for (size_t i = 0; i < 12; ++i) {
        c.PointsPersonnalises[i] = QString::fromUtf8(valeurs[i]);
    }
    c.BonusPole = true;
    c.BonusToursEnTete = true;
    // Scale V lists its twelve custom values separated by "/", then P for the pole bonus and L for
    // the laps-in-lead bonus.
    EXPECT_EQ(EncoderNotation(c), QStringLiteral("V/20/15/12/10/8/6/5/4/3/2/1/0PL"));
    c.Bareme = BaremeChoix::M;
    c.BonusToursEnTete = false;
    // Other scales have no value list, so M with the pole bonus alone gives "MP".
    EXPECT_EQ(EncoderNotation(c), QStringLiteral("MP"));

    c.PointPilote = PointsChoix::Autre;
    c.PointPiloteAutre = QStringLiteral("3");
    EXPECT_EQ(EncoderPointPilote(c), QStringLiteral("3"));
    c.PointEcurie = PointsChoix::Championnat;
    c.PointEcurieChampionnat = {"5", "3", "2", "1", "1"};
    c.PointsEcuriePersonnels = true;
    // The championship table lists its five values after "C/", and PointsEcuriePersonnels adds "P"
    // to any choice, "1" included.
    EXPECT_EQ(EncoderPointEcurie(c), QStringLiteral("C/5/3/2/1/1P"));
    c.PointEcurie = PointsChoix::Un;
    EXPECT_EQ(EncoderPointEcurie(c), QStringLiteral("1P"));

    c.Pactole = true;
    c.PactoleTexte = QString();
    // A ticked pot with an empty text counts as 0.
    EXPECT_EQ(EncoderPactole(c), 0);
}

TEST(EncodageTournoi, Essais) {
    struct Cas {
        bool chrono;
        SeancesChoix seances;
        const char* seancesAutre;
        PointsEssaisChoix points;
        bool bonus;
        OrdreChronoChoix ordreChrono;
        OrdreNonChronoChoix ordreNonChrono;
        const char* attendu;
    };
    // Each code is C or N, then the session digit, then the points letter (D, P followed by
    // PasPointsEssais "3", or A), then B for the cumulative bonus, then the order. Only the order
    // that matches the timing is used. For example, case two (timed, "4" sessions, custom points,
    // prorata) gives C, 4, P3, then C30 with Prorata "30", and its Enchere is ignored. Untimed
    // orders are M, E followed by Enchere "5", or Z.
    const Cas cas[] = {
        {true, SeancesChoix::Deux, "", PointsEssaisChoix::Degrade, true, OrdreChronoChoix::CoupsPuisTemps,
         OrdreNonChronoChoix::Aucun, "C2DBT"},
        {true, SeancesChoix::Autre, "4", PointsEssaisChoix::Personnalise, false, OrdreChronoChoix::Prorata,
         OrdreNonChronoChoix::Enchere, "C4P3C30"},
        {true, SeancesChoix::Une, "", PointsEssaisChoix::Aucun, false, OrdreChronoChoix::CoupsEtSecondes,
         OrdreNonChronoChoix::Aucun, "C1AS"},
        {false, SeancesChoix::Zero, "", PointsEssaisChoix::Aucun, false, OrdreChronoChoix::CoupsPuisTemps,
         OrdreNonChronoChoix::Manuel, "N0AM"},
        {false, SeancesChoix::Deux, "", PointsEssaisChoix::Aucun, false, OrdreChronoChoix::Prorata,
         OrdreNonChronoChoix::Enchere, "N2AE5"},
        {false, SeancesChoix::Une, "", PointsEssaisChoix::Degrade, true, OrdreChronoChoix::CoupsPuisTemps,
         OrdreNonChronoChoix::InverseChampionnat, "N1DBZ"},
    };
    for (const Cas& k : cas) {
        ChoixTournoi c;
        c.EssaisChronometres = k.chrono;
        c.Seances = k.seances;
        c.SeancesAutre = QString::fromUtf8(k.seancesAutre);
        c.PointsEssais = k.points;
        c.PasPointsEssais = QStringLiteral("3");
        c.BonusCumulEssais = k.bonus;
        c.OrdreChrono = k.ordreChrono;
        c.Prorata = QStringLiteral("30");
        c.OrdreNonChrono = k.ordreNonChrono;
        c.Enchere = QStringLiteral("5");
        EXPECT_EQ(EncoderEssais(c), QString::fromUtf8(k.attendu));
    }
}

// The starting values are the opposite of the Open defaults, so each assignment below shows which
// fields a genre resets.
TEST(EncodageTournoi, DefautsDuGenre) {
    ChoixTournoi c;
    c.Bareme = BaremeChoix::V;
    c.EssaisChronometres = false;
    c.Seances = SeancesChoix::Zero;
    c.OrdreChrono = OrdreChronoChoix::Prorata;
    AppliquerDefautsGenre(&c, GenreTournoi::Championnat);
    EXPECT_EQ(c.Bareme, BaremeChoix::C);
    EXPECT_EQ(c.PointPilote, PointsChoix::Championnat);
    EXPECT_EQ(c.PointEcurie, PointsChoix::Championnat);
    // The championship defaults leave the trials untouched, so the untimed choice set above
    // survives.
    EXPECT_FALSE(c.EssaisChronometres);
    AppliquerDefautsGenre(&c, GenreTournoi::Open);
    EXPECT_EQ(c.Bareme, BaremeChoix::T);
    EXPECT_EQ(c.PointPilote, PointsChoix::Zero);
    EXPECT_EQ(c.PointEcurie, PointsChoix::Zero);
    // The Open defaults do reset the trials: timed, two sessions, in CoupsPuisTemps order.
    EXPECT_TRUE(c.EssaisChronometres);
    EXPECT_EQ(c.Seances, SeancesChoix::Deux);
    EXPECT_EQ(c.OrdreChrono, OrdreChronoChoix::CoupsPuisTemps);
}

// Builds a row with fixed name, year, other-ranking name, trials and driver points, so that each
// test varies only the coded columns it passes.
LigneTournoi ligne(const char* type, const char* typeAutre, const char* coequipier, const char* tables,
                   const char* annexe, const char* notation) {
    LigneTournoi l;
    l.Nom = QStringLiteral("PARIS");
    l.Annee = QStringLiteral("2003");
    l.Type = QString::fromUtf8(type);
    l.TypeAutre = QString::fromUtf8(typeAutre);
    l.Coequipier = QString::fromUtf8(coequipier);
    l.Tables = QString::fromUtf8(tables);
    l.ClassementAnnexe = QString::fromUtf8(annexe);
    l.ClassementAutre = QStringLiteral("Vétérans");
    l.Notation = QString::fromUtf8(notation);
    l.Essais = QStringLiteral("N0AM");
    l.PointPilote = QStringLiteral("5");
    return l;
}

TEST(EncodageTournoi, RestaurationDUneLigne) {
    ChoixTournoi c;
    ASSERT_TRUE(RestaurerChoix(ligne("O", "", "2D", "10", "FJ", "TPL"), &c));
    EXPECT_EQ(c.Nom, QStringLiteral("PARIS"));
    EXPECT_EQ(c.Genre, GenreTournoi::Open);
    EXPECT_EQ(c.Annee, QStringLiteral("2003"));
    EXPECT_EQ(c.TailleEcurie, TailleEcurieChoix::Deux);
    EXPECT_TRUE(c.PasCoequipierMemeTable);
    EXPECT_EQ(c.JoueursParTable, 10);
    EXPECT_TRUE(c.ClassementFeminin && c.ClassementJeune && !c.ClassementAutre);
    EXPECT_EQ(c.Bareme, BaremeChoix::T);
    EXPECT_TRUE(c.BonusPole && c.BonusToursEnTete);
    // Trials and points are not taken from the row: the Open's defaults stand.
    EXPECT_TRUE(c.EssaisChronometres);
    EXPECT_EQ(c.PointPilote, PointsChoix::Zero);
    // Saved again unchanged but for the year, the coded columns come back the same.
    c.Annee = QStringLiteral("2004");
    const LigneTournoi l = EncoderTournoi(c, QDate(2004, 1, 2));
    EXPECT_EQ(l.Coequipier, QStringLiteral("2D"));
    EXPECT_EQ(l.Tables, QStringLiteral("10"));
    EXPECT_EQ(l.ClassementAnnexe, QStringLiteral("FJ"));
    EXPECT_EQ(l.Notation, QStringLiteral("TPL"));

    c = ChoixTournoi();
    // "4T" gives an Autre team size of "4" at the same table. "6/12" gives the 13-player variable
    // setting with its bounds, and "A" restores the other ranking under the row's name "Vétérans".
    ASSERT_TRUE(RestaurerChoix(ligne("A", "Masters", "4T", "6/12", "A", "V/10/9/8/7/6/5/4/3/2/1/0/0P"), &c));
    EXPECT_EQ(c.Genre, GenreTournoi::Autre);
    EXPECT_EQ(c.TypeAutre, QStringLiteral("Masters"));
    EXPECT_EQ(c.TailleEcurie, TailleEcurieChoix::Autre);
    EXPECT_EQ(c.TailleEcurieAutre, QStringLiteral("4"));
    EXPECT_TRUE(c.CoequipierMemeTable);
    EXPECT_FALSE(c.PasCoequipierMemeTable);
    EXPECT_EQ(c.JoueursParTable, 13);
    EXPECT_EQ(c.MinJoueurs, QStringLiteral("6"));
    EXPECT_EQ(c.MaxJoueurs, QStringLiteral("12"));
    EXPECT_TRUE(c.ClassementAutre);
    EXPECT_EQ(c.ClassementAutreNom, QStringLiteral("Vétérans"));
    EXPECT_EQ(c.Bareme, BaremeChoix::V);
    EXPECT_EQ(c.PointsPersonnalises[0], QStringLiteral("10"));
    EXPECT_EQ(c.PointsPersonnalises[11], QStringLiteral("0"));
    EXPECT_TRUE(c.BonusPole);
    EXPECT_FALSE(c.BonusToursEnTete);
    // The twelve values and the lone "P" re-encode to the same notation string.
    EXPECT_EQ(EncoderNotation(c), QStringLiteral("V/10/9/8/7/6/5/4/3/2/1/0/0P"));

    c = ChoixTournoi();
    // "V" gives a variable team size, and notation "N" gives scale N.
    ASSERT_TRUE(RestaurerChoix(ligne("C", "B", "V", "12", "", "N"), &c));
    EXPECT_EQ(c.Genre, GenreTournoi::Championnat);
    EXPECT_FALSE(c.ChampionnatTypeB);  // the championship letter is not taken back
    EXPECT_EQ(c.PointPilote, PointsChoix::Championnat);
    EXPECT_EQ(c.TailleEcurie, TailleEcurieChoix::Variable);
    EXPECT_EQ(c.Bareme, BaremeChoix::N);
}

TEST(EncodageTournoi, LigneQueLaFenetreNePeutMontrer) {
    // The rows are refused for table sizes "8", "13" and empty, for an unknown type "X", for
    // notation "Q" or empty, and for a V scale with three values instead of twelve. As the row
    // shows, "13" is not a table code: 13 players is written "6/12".
    const LigneTournoi fautives[] = {
        ligne("O", "", "2D", "8", "", "T"),        ligne("O", "", "2D", "13", "", "T"),
        ligne("O", "", "2D", "", "", "T"),         ligne("X", "", "2D", "10", "", "T"),
        ligne("O", "", "2D", "10", "", "Q"),       ligne("O", "", "2D", "10", "", ""),
        ligne("O", "", "2D", "10", "", "V/1/2/3"),
    };
    for (const LigneTournoi& l : fautives) {
        ChoixTournoi c;
        c.Nom = QStringLiteral("avant");
        EXPECT_FALSE(RestaurerChoix(l, &c))
            << l.Type.toStdString() << l.Tables.toStdString() << l.Notation.toStdString();
        // A refused row leaves every field as it was, so restoring is all or nothing.
        EXPECT_EQ(c.Nom, QStringLiteral("avant"));
    }
}

}  // namespace
