#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace bolidor {

class BaseDeDonnees;
struct ConfigTournoi;
struct Contexte;

// The association's results table: 39 columns, one row per race row of the tournament.
inline constexpr int kColonnesVelmo = 39;
QStringList EntetesVelmo();

// One row of the table: each cell is a text (QString), a number (double), a day (QDate) or empty
// (a null QVariant).
using LigneVelmo = std::vector<QVariant>;

// The rows of every race row of the tournament, circuit by circuit in their order, then table by table
// in grid order. piloteParTable is the number of pilots per table the Tables column divides by.
std::vector<LigneVelmo> LignesVelmo(const BaseDeDonnees& base, long long idTournoi, int piloteParTable);

// Writes the headings and rows as the first sheet of a new .xlsx file (replaced when it exists), and the
// recorded changes (LignesHistoriqueVelmo) as the second, "Historique"; false with the reason in erreur
// when it cannot be written.
bool EcrireClasseurVelmo(const QString& chemin, const std::vector<LigneVelmo>& lignes, QString* erreur,
                         const std::vector<LigneVelmo>& historique = {});

// The "Document Velmo" button: the table of the current tournament written as Velmo.xlsx into the
// documents folder and opened for the user. A missing folder or a file that cannot be written is said
// in a message; the path of the workbook, or "" when there is none.
QString ExporterVelmo(Contexte& contexte);

}  // namespace bolidor
