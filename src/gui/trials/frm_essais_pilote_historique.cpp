// The trial result dialog's history of the pilot's result.

#include "core/races/historique.h"
#include "core/races/retablissement.h"
#include "core/shell/contexte.h"
#include "core/shell/sauvegardes.h"
#include "gui/races/dlg_effet_correction.h"
#include "gui/races/dlg_historique.h"
#include "gui/trials/frm_essais_pilote.h"

namespace bolidor {

// DlgHistorique gets two functions: one lists the result's versions, the other restores one. A
// restore asks for the same correction confirmation as a save, with the deletion flag false.
void FrmEssaisPilote::afficherHistorique() {
    DlgHistorique dialogue(
        contexte_, QStringLiteral("Historique du résultat du pilote n° %1").arg(numero_),
        QStringLiteral("le résultat du pilote n° %1 dans cette séance").arg(numero_),
        [this] { return HistoriqueEssai(contexte_.base, cle_.IDEssais, numero_); },
        [this](const VersionHistorique& version, Invites& invites) {
            return RetablirVersionEssai(
                contexte_.base, invites, cle_, version, [this](long long numero, const SaisieEssai& saisie) {
                    // The preview uses the number and entry that RetablirVersionEssai hands over,
                    // not the dialog's boxes.
                    return ConfirmerCorrectionEssais(
                        contexte_, NomCircuit(contexte_.base, cle_.IDCircuit, cle_.IDTournoi), false,
                        [&] {
                            return ApercuEnregistrementEssai(contexte_.base, *contexte_.invites, cle_, numero,
                                                             saisie);
                        },
                        this);
                });
        },
        this);
    // Modal: retabli is read only once the history dialog has closed.
    dialogue.exec();
    // A restored version is a save of the result: the dialog closes as after one.
    if (dialogue.retabli()) {
        SauvegarderApresFeuille(contexte_);
        accept();
    }
}

}  // namespace bolidor
