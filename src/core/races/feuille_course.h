#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace bolidor {

class BaseDeDonnees;
struct Contexte;

// Stored codes of the race window's lists, in the order of their items.
inline const QStringList kCodesAbandon = {"F", "S", "C", "M", "T", "P", "A"};
inline const QStringList kCodesPneu = {"T", "D", "P"};
inline const QStringList kCodesMeteo = {"S", "V", "M", "P"};

// One race row of a table, as the race window shows it. Number columns are texts: "" for a missing
// value.
struct LigneTable {
    long long idPilote = 0;
    int ordre = 0;
    QString pseudo;
    int teteDeSerie = 0;
    QString ecurie;  // "" for a pilot without a team
    QString typePneu;
    QString pneu, frein, conso, carro, moteur, tdr, stand, total;
    int classement = 0;
    QString abandon;
    QString toursEnTete, ppUtilise, peUtilise;
    // The pilot's stocks left.
    long long pactole = 0;
    long long pp = 0;
    long long pe = 0;
};

// The pilots seated at one table of the current race, in grid order. lue, when given, turns false
// when the read itself failed (a server out of reach): the empty list is then no table's content.
std::vector<LigneTable> ChargerTable(const Contexte& contexte, int table, bool* lue = nullptr);

// The circuit's stored day and weather code (both trimmed, "" when none).
struct DateMeteo {
    QString date;
    QString meteo;
};
DateMeteo ChargerDateMeteo(const BaseDeDonnees& base, long long idCircuit);

// One seat as typed in the race window. Boxes hold digits or nothing; an empty box leaves the stored
// value as it is.
struct SaisieSiege {
    long long idPilote = 0;
    int ordre = 0;
    int abandon = -1;   // retirement item 0 to 6; -1 finished
    int typePneu = -1;  // tyre item 0 to 2; -1 leaves the stored type
    QString pneu, frein, conso, carro, moteur, tdr, stand, total;
    QString classement, toursEnTete, ppUtilise, peUtilise;
};

struct SaisieTable {
    int table = 0;
    std::vector<SaisieSiege> sieges;
    bool dateMeteoModifiee = false;
    QString date;
    int meteo = -1;  // weather item 0 to 3; -1 none
    QString motif;   // why the table is saved again (a version restored), kept in its history
    // The table's version when the window loaded it (VersionTable): a save of a table another desk
    // saved since is refused. A caller that did not load the table leaves it empty.
    std::optional<long long> versionChargee;
};

// Why the entries cannot be saved: the text of the message and the seat it concerns (index in
// sieges; -1 for the date). Empty text when they can be saved.
struct RefusSaisie {
    QString texte;
    int siege = -1;
    bool refuse() const { return !texte.isEmpty(); }
};
RefusSaisie VerifierSaisie(const SaisieTable& saisie);

// Scores and saves the table: each seat's place or retirement, points, tyre, wear, laps led and points
// spent, the pilots' stocks moved by the change since the last save, then the circuit's date and
// weather when they changed. All or nothing: a refused entry or a failed statement saves nothing and
// says so. A save that would take a pilot's pot, pilot or team points below 0 names the pilots and asks
// first, No by default; No saves nothing. A table another desk saved since versionChargee is refused,
// naming that desk, before anything is asked or written. True when saved.
bool EnregistrerTable(Contexte& contexte, const SaisieTable& saisie);

}  // namespace bolidor
