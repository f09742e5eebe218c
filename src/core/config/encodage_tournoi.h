#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <vector>

namespace bolidor {

class BaseDeDonnees;

// The kind of tournament; the values are the indexes of the dialog's options (Aucun: none chosen).
enum class GenreTournoi { Aucun = -1, Open = 0, Championnat = 1, Autre = 2 };

// Team size options.
enum class TailleEcurieChoix { Deux = 0, Trois = 1, Variable = 2, Autre = 3 };

// Race points scale options, by the index of their option button.
enum class BaremeChoix { C = 0, T = 1, V = 2, N = 3, M = 4 };

// Pilot and team points options.
enum class PointsChoix { Zero = 0, Un = 1, Autre = 2, Championnat = 3 };

// Number of trial sessions options.
enum class SeancesChoix { Zero = 0, Une = 1, Deux = 2, Autre = 3 };

// Trial points options.
enum class PointsEssaisChoix { Aucun = 0, Degrade = 1, Personnalise = 2 };

// Session ranking of timed trials.
enum class OrdreChronoChoix { CoupsPuisTemps = 0, CoupsEtSecondes = 1, Prorata = 2 };

// Starting order of untimed trials (Aucun: none chosen).
enum class OrdreNonChronoChoix {
    Aucun = -1,
    Aleatoire = 0,
    Manuel = 1,
    Championnat = 2,
    InverseChampionnat = 3,
    Enchere = 4
};

// One line of the chosen circuits: its name and catalogue number (0 for a typed circuit).
struct CircuitChoisi {
    QString Nom;
    int NumCircuit = 0;
};

// Every choice of the configuration dialog. The initial values are a new tournament's defaults.
struct ChoixTournoi {
    QString Nom;
    GenreTournoi Genre = GenreTournoi::Aucun;
    bool ChampionnatTypeB = false;
    QString TypeAutre;
    QString Annee;

    TailleEcurieChoix TailleEcurie = TailleEcurieChoix::Deux;
    QString TailleEcurieAutre;
    bool PasCoequipierMemeTable = false;  // rule D
    bool CoequipierMemeTable = false;     // rule T

    int JoueursParTable = 10;  // 9 to 12, or 13 for the minimum / maximum form
    QString MinJoueurs = QStringLiteral("6");
    QString MaxJoueurs = QStringLiteral("12");

    std::vector<CircuitChoisi> Circuits;  // in list order
    QStringList Tarifs;                   // in list order

    bool ClassementFeminin = false;
    bool ClassementJeune = false;
    bool ClassementAutre = false;
    QString ClassementAutreNom;

    BaremeChoix Bareme = BaremeChoix::T;
    std::array<QString, 12> PointsPersonnalises;
    bool BonusPole = false;
    bool BonusToursEnTete = false;

    PointsChoix PointPilote = PointsChoix::Zero;
    QString PointPiloteAutre;
    std::array<QString, 5> PointPiloteChampionnat;
    PointsChoix PointEcurie = PointsChoix::Zero;
    QString PointEcurieAutre;
    std::array<QString, 5> PointEcurieChampionnat;
    bool PointsEcuriePersonnels = false;

    bool EssaisChronometres = true;
    SeancesChoix Seances = SeancesChoix::Deux;
    QString SeancesAutre;
    PointsEssaisChoix PointsEssais = PointsEssaisChoix::Aucun;
    QString PasPointsEssais;
    bool BonusCumulEssais = false;
    OrdreChronoChoix OrdreChrono = OrdreChronoChoix::CoupsPuisTemps;
    QString Prorata;
    OrdreNonChronoChoix OrdreNonChrono = OrdreNonChronoChoix::Aucun;
    QString Enchere;

    bool Pactole = false;
    QString PactoleTexte;
};

// The values of a Tournoi row, as stored.
struct LigneTournoi {
    QString Nom;
    QString Annee;
    QString Type;
    QString TypeAutre;
    QString Coequipier;
    QString Tables;
    QString NbCircuits;
    QString ClassementAnnexe;
    QString ClassementAutre;
    QString Notation;
    QString PointPilote;
    QString PointEcurie;
    QString Essais;
    qint64 Pactole = 0;
    QString DerniereModif;

    // In the column order of the INSERT.
    QVariantList valeurs() const;
};

// The defaults a kind brings: Open resets the scale, pilot and team points and the trial rules;
// Championnat resets the scale and takes the championship form of the pilot and team points.
void AppliquerDefautsGenre(ChoixTournoi* choix, GenreTournoi genre);

// The coded parts, one by one.
QString EncoderCoequipier(const ChoixTournoi& choix);
QString EncoderTables(const ChoixTournoi& choix);
QString EncoderClassementAnnexe(const ChoixTournoi& choix);
QString EncoderNotation(const ChoixTournoi& choix);
QString EncoderPointPilote(const ChoixTournoi& choix);
QString EncoderPointEcurie(const ChoixTournoi& choix);
QString EncoderEssais(const ChoixTournoi& choix);
// The pot when ticked ("0" put in front, so an empty box gives 0), else 0.
qint64 EncoderPactole(const ChoixTournoi& choix);

// The whole row created on the given day. Free texts have their quotes replaced by the acute accent.
LigneTournoi EncoderTournoi(const ChoixTournoi& choix, const QDate& jour);

// Reads a Tournoi row; false when there is none.
bool LireLigneTournoi(const BaseDeDonnees& base, long long idTournoi, LigneTournoi* ligne);

// The reverse used when the dialog starts from an existing tournament: the name, kind (with its
// defaults), year, team size and rule, pilots per table, annex rankings and race points are taken
// from the row; everything else keeps what choix held. False, with choix unchanged, when the row
// holds a value the dialog cannot show.
bool RestaurerChoix(const LigneTournoi& ligne, ChoixTournoi* choix);

}  // namespace bolidor
