#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/trials/resultat_essai.h"

namespace bolidor {

class BaseDeDonnees;

// Title of the live display: "1ère séance d'essais du Grand prix de Monaco", then "2ème séance ...".
QString TitreVisualisation(int seance, const QString& circuit);

// Weather line of the live display for the session's row: "Météo : Inconnue" without a row, the
// weather's text for a known code, nothing (the line keeps its text) for another code or none.
std::optional<QString> TexteMeteoVisualisation(bool ligneExiste, const QString& code);
// The same, read from the database.
std::optional<QString> MeteoVisualisation(const BaseDeDonnees& base, const CleSeance& cle);

// A line of a ranking of the display: its position and the result.
struct LigneVisualisation {
    int Classement = 0;
    ResultatEssai resultat;
};
// A line of "Classement final du premier du coups": a total and the first position that reaches it.
struct LigneCoups {
    long long IDPilote = 0;
    double Total = 0;
    int Classement = 0;
};

// The three lists of the display.
struct DonneesVisualisation {
    std::vector<LigneVisualisation> seance;  // the session's ranking
    std::vector<LigneVisualisation> final;   // the circuit's ranking, each pilot's best result
    std::vector<LigneCoups> coups;           // one line per distinct total above 0, rising
    // Every result of the circuit is of this session: both rankings are the same list.
    bool uneSeance = true;
};

// Builds the circuit ranking and the totals table from every result of the circuit (any order).
void ClasserCircuit(std::vector<ResultatEssai> resultatsCircuit, DonneesVisualisation* donnees);
DonneesVisualisation ChargerVisualisation(const BaseDeDonnees& base, const CleSeance& cle);

// Refresh period in milliseconds from the 'CHRONO' parameter (whole seconds; below 1 counts as 1);
// nothing when the row is missing.
std::optional<int> PeriodeActualisation(const BaseDeDonnees& base);

}  // namespace bolidor
