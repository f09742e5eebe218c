#pragma once

#include <QDate>
#include <QString>
#include <vector>

#include "core/config/encodage_tournoi.h"

namespace bolidor {

class BaseDeDonnees;
class Invites;

// The choice a refusal points at, so that the dialog can show it.
enum class ChampConfig { Aucun, Nom, Genre, Seances, OrdreEssais, Pactole };

struct ResultatCreation {
    bool enregistre = false;
    qint64 IDTournoi = 0;                    // the new tournament when saved
    ChampConfig champ = ChampConfig::Aucun;  // what to show after a refusal
};

// Why the choices cannot be saved as they stand (message and choice at fault); an empty message
// when they can. Checks the name, the kind, the number of sessions, the untimed order and the pot.
struct Refus {
    QString message;
    ChampConfig champ = ChampConfig::Aucun;
};
Refus VerifierChoix(const ChoixTournoi& choix);

// The message shown when a tournament of that name, year and kind exists already.
QString MessageDoublon(const ChoixTournoi& choix);

// One circuit of the catalogue offered by the dialog: name, number, and rank in name order.
struct CircuitCatalogue {
    QString Nom;
    int Num = 0;
    int RangAlpha = 0;
};
// The catalogue in number order.
std::vector<CircuitCatalogue> LireCatalogueCircuits(const BaseDeDonnees& base);

enum class OrdreCatalogue { Numerique, NumeriqueInverse, Alphabetique, AlphabetiqueInverse };
// Positions of the catalogue rows in the order asked for.
std::vector<int> RangeesCatalogue(const std::vector<CircuitCatalogue>& catalogue, OrdreCatalogue ordre);

// Creates the tournament: checks the choices, refuses a duplicate, then writes the Tournoi row, one
// Circuit row per circuit in list order and one Tarif row per fee, all or nothing. Every refusal
// and failure is reported through invites.
ResultatCreation EnregistrerTournoi(const BaseDeDonnees& base, Invites& invites, const ChoixTournoi& choix,
                                    const QDate& jour = QDate::currentDate());

}  // namespace bolidor
