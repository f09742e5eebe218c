/*
 * Builds the list of version columns, every column of kColonnes on every table of kTables, and
 * hands it to the shared helpers that detect missing columns and add them.
 */
#include "core/shell/versions_base.h"

#include <utility>
#include <vector>

#include "core/shell/colonnes_ajoutees.h"

namespace bolidor {

namespace {

constexpr const char* kTables[] = {"Course", "EssaisPilote", "Inscription", "Tournoi"};

// Name, then type and default, as the schema declares them.
constexpr std::pair<const char*, const char*> kColonnes[] = {
    {"Version", "INTEGER NOT NULL DEFAULT 0"},
    {"Poste", "TEXT NOT NULL DEFAULT ''"},
    {"Moment", "TEXT NOT NULL DEFAULT ''"},
};

// Twelve entries, table by table: Course gets Version, Poste and Moment, then EssaisPilote,
// Inscription and Tournoi. The list is rebuilt on each call.
std::vector<ColonneAjoutee> ColonnesDeVersion() {
    std::vector<ColonneAjoutee> colonnes;
    for (const char* table : kTables) {
        for (const auto& [colonne, definition] : kColonnes) {
            colonnes.push_back({QLatin1String(table), QLatin1String(colonne), QLatin1String(definition)});
        }
    }
    return colonnes;
}

}  // namespace

bool VersionsAAjouter(const BaseDeDonnees& base) {
    return ColonnesAAjouter(base, ColonnesDeVersion());
}

void AjouterVersions(const BaseDeDonnees& base, Invites& invites) {
    AjouterColonnes(base, invites, ColonnesDeVersion());
}

}  // namespace bolidor
