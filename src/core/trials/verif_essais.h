#pragma once

#include <QString>
#include <vector>

#include "core/documents/fichier_fusion.h"
#include "core/trials/resultat_essai.h"

namespace bolidor {

struct Contexte;
class BaseDeDonnees;

// The trial tables: a pilot drives at the table of the last digit of his number, table 10 for a 0.
constexpr int kNombreTablesEssais = 10;
int TableEssaisDuNumero(long long numero);

// Results of the session at one trial table (1 to 10), by pilot number.
std::vector<ResultatEssai> ResultatsTableEssais(const BaseDeDonnees& base, const CleSeance& cle, int table);

// A numbered pilot of the tournament on a table sheet.
struct PiloteTableEssais {
    long long Numero = 0;
    QString Pseudo;
    long long TeteDeSerie = 0;  // 0 when not seeded
};
// Every numbered pilot of the tournament, by number, whether or not he has a result yet.
std::vector<PiloteTableEssais> PilotesTablesEssais(const BaseDeDonnees& base, long long idTournoi);

// The data of one table's sheet: its pilots by number, the seeding only when above 0.
FichierFusion FichierTableEssais(const std::vector<PiloteTableEssais>& pilotes, int table);

// The table sheets' document, named after its session: "Tables d'essais Monaco séance 1".
QString NomDocumentTablesEssais(const QString& circuit, int seance);

// The table sheets: for each table its data file TableEssaisFusion merged into TableEssaisFusion1 to
// TableEssaisFusion10 (kept in the merge files' subfolder), then TableEssais, which takes them in, into
// the session's document opened for the user (a copy keeps the old name TableEssais in the merge files'
// subfolder). Each line ends with the results pages' address ("" while they are stopped or only this
// computer can open them). The folders are read from the settings file. False when a data file could
// not be written.
bool ImprimerTablesEssais(Contexte& contexte);

}  // namespace bolidor
