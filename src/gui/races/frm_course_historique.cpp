// The race window's history of the shown table.

#include "core/races/historique.h"
#include "core/races/retablissement.h"
#include "core/races/validation_course.h"
#include "core/shell/contexte.h"
#include "gui/races/dlg_effet_correction.h"
#include "gui/races/dlg_historique.h"
#include "gui/races/frm_course.h"

namespace bolidor {

void FrmCourse::afficherHistorique() {
    // The restore reloads the table: unsaved entries are saved first or dropped, as for another table.
    if (tableAffichee_ <= 0 || !proposerEnregistrement(true, true)) {
        return;
    }
    const long long circuit = contexte_.IDCircuitCourant.toLongLong();
    const int table = tableAffichee_;
    DlgHistorique dialogue(
        contexte_, QStringLiteral("Historique de la table %1").arg(table),
        QStringLiteral("la feuille de la table %1").arg(table),
        [this, circuit, table] { return HistoriqueTable(contexte_.base, circuit, table); },
        [this](const VersionHistorique& version, Invites& invites) {
            // The save's messages belong to the history dialog that asked for it.
            Invites* generales = contexte_.invites;
            contexte_.invites = &invites;
            // A restore that corrects results built on says first what it moves, as any save.
            const bool ok = RetablirVersionTable(contexte_, version, [this](const SaisieTable& saisie) {
                return ConfirmerEffetCorrection(contexte_, saisie, this);
            });
            contexte_.invites = generales;
            return ok;
        },
        this);
    dialogue.setVerrou([this, circuit] { return RaisonRetablissementRefuse(contexte_.base, circuit); });
    dialogue.exec();
    if (dialogue.retabli()) {
        recharger();
    }
}

}  // namespace bolidor
