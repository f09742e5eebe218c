#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace bolidor {

class BaseDeDonnees;
struct ConfigTournoi;

// An entry of a criteria list: its text and what it stands for (IDCircuit, pilot number, IDEcurie).
struct EntreeStat {
    QString texte;
    long long id = 0;
};

// The team list's entry for the pilots who race without a team.
inline constexpr long long kSansEcurie = -1;

// The entries of the criteria lists for the current tournament, each without its first "Tous".
struct ChoixStat {
    std::vector<EntreeStat> circuits;  // in their order
    std::vector<EntreeStat> pilotes;   // numbered pilots, by pseudonym
    std::vector<EntreeStat> ecuries;   // teams of the tournament's pilots, by name, then "Sans écurie"
                                       // (kSansEcurie) when a numbered pilot has none
    QStringList championnats;          // distinct, not empty
};
ChoixStat ChargerChoixStat(const BaseDeDonnees& base, long long idTournoi);

// The kinds of retirement ("Aucune", ..., "Tous") and the tyres ("Tous", ..., "") the lists offer.
QStringList EntreesCasse();
QStringList EntreesPneu();
// The places the starting and finishing lists offer: the pilots per table (the largest table when the
// setting gives a minimum and a maximum).
int PlacesParTable(const ConfigTournoi& tournoi);

// A pilot of the selection list, keyed "P" + number.
struct PiloteStat {
    long long numero = 0;
    QString pseudo;
    QString ecurie;
    QString championnat;
    QString cle() const { return QStringLiteral("P") + QString::number(numero); }
};
// The pilots one choice adds to the selection. A pilot without a team is added by his own entry,
// with an empty team; a team or a championship adds its numbered pilots (a championship those
// without a team too); kSansEcurie adds those without a team.
PiloteStat PiloteDuNumero(const BaseDeDonnees& base, long long idTournoi, const EntreeStat& entree);
std::vector<PiloteStat> PilotesDeLEcurie(const BaseDeDonnees& base, long long idTournoi, long long idEcurie);
std::vector<PiloteStat> PilotesDuChampionnat(const BaseDeDonnees& base, long long idTournoi,
                                             const QString& championnat);

// The criteria: 0 means "Tous" for the circuit and the places; casse and pneu are entry indexes.
struct CriteresStat {
    long long idCircuit = 0;
    int departDe = 0;
    int departA = 0;
    int arriveeDe = 0;
    int arriveeA = 0;
    int casse = 0;
    int pneu = 0;
    std::vector<long long> pilotes;  // numbers of the selection; empty for every pilot
};

// One race sheet listed: the pilot, his tyres, the seven wear points as stored, the place or the
// kind of retirement.
struct LigneStat {
    QString pseudo;
    QString typePneu;
    QStringList usures;
    QString classement;
};

// Averages of Pneu, Frein, Conso, Carro, Moteur, TdR, Stand over the sheets listed, and how many
// pilots drove them.
struct ResultatStat {
    std::vector<LigneStat> lignes;
    std::array<double, 7> moyennes{};
    int pilotes = 0;
};

// Every entered race sheet of the current tournament's races that meets the criteria, whether its
// pilot has a team or not.
ResultatStat CalculerStatistique(const BaseDeDonnees& base, long long idTournoi,
                                 const CriteresStat& criteres);

// An average as the frame shows it: two decimals with a French comma (2,67 ; 0,33 ; 2,00).
QString TexteMoyenne(double moyenne, const QLocale& locale = QLocale(QLocale::French));
// The seven labels after a search: "Pneu : 2,67" ... "Stand : 0,33".
QStringList LibellesMoyennes(const ResultatStat& resultat, const QLocale& locale = QLocale(QLocale::French));
// The seven labels as they start, and after a reset.
QStringList LibellesInitiaux();
QStringList LibellesRemisAZero();
// "Moyenne sur 31 feuilles de course, 16 pilotes": what the averages count, each with its plural.
QString LegendeMoyenne(const ResultatStat& resultat);

// The criteria in words, for the title of a saved chart: "Monaco, départ de 1 à 3, casse Moteur,
// pneus Tendre, pilotes : Alpha, Bravo"; "toutes les feuilles de course" without any. circuit and
// pilotes are the names of what criteres chose.
QString TexteCriteres(const CriteresStat& criteres, const QString& circuit, const QStringList& pilotes);

}  // namespace bolidor
