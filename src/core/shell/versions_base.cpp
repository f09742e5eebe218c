#include "core/shell/versions_base.h"

#include <QString>
#include <utility>

#include "core/platform/base_de_donnees.h"
#include "core/platform/requete.h"

namespace bolidor {

namespace {

constexpr const char* kTables[] = {"Course", "EssaisPilote", "Inscription", "Tournoi"};

// Name, then type and default, as the schema declares them.
constexpr std::pair<const char*, const char*> kColonnes[] = {
    {"Version", "INTEGER NOT NULL DEFAULT 0"},
    {"Poste", "TEXT NOT NULL DEFAULT ''"},
    {"Moment", "TEXT NOT NULL DEFAULT ''"},
};

}  // namespace

bool VersionsAAjouter(const BaseDeDonnees& base) {
    for (const char* table : kTables) {
        for (const auto& [colonne, definition] : kColonnes) {
            if (!base.colonneExiste(QLatin1String(table), QLatin1String(colonne))) {
                return true;
            }
        }
    }
    return false;
}

void AjouterVersions(const BaseDeDonnees& base, Invites& invites) {
    for (const char* table : kTables) {
        for (const auto& [colonne, definition] : kColonnes) {
            if (!base.colonneExiste(QLatin1String(table), QLatin1String(colonne))) {
                PasserRequete(
                    base, invites,
                    QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                        .arg(QLatin1String(table), QLatin1String(colonne), QLatin1String(definition)));
            }
        }
    }
}

}  // namespace bolidor
