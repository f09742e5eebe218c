/*
 * Finds and adds the columns that a newer schema puts on older tables. Both functions test each
 * column through Manque, so the adding pass skips columns already there and can run again without
 * effect.
 */
#include "core/shell/colonnes_ajoutees.h"

#include "core/platform/base_de_donnees.h"
#include "core/platform/requete.h"

namespace bolidor {

namespace {

bool Manque(const BaseDeDonnees& base, const ColonneAjoutee& c) {
    return !base.colonneExiste(c.table, c.colonne);
}

}  // namespace

bool ColonnesAAjouter(const BaseDeDonnees& base, std::span<const ColonneAjoutee> colonnes) {
    for (const ColonneAjoutee& c : colonnes) {
        if (Manque(base, c)) {
            return true;
        }
    }
    return false;
}

void AjouterColonnes(const BaseDeDonnees& base, Invites& invites, std::span<const ColonneAjoutee> colonnes) {
    for (const ColonneAjoutee& c : colonnes) {
        if (Manque(base, c)) {
            // Each missing column gets an ALTER TABLE of its own, with its definition appended as
            // given.
            PasserRequete(
                base, invites,
                QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(c.table, c.colonne, c.definition));
        }
    }
}

}  // namespace bolidor
