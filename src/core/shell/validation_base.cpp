/*
 * Declares one added column, Circuit.Validee, an integer defaulting to 0, and passes it to the
 * shared column helpers that detect and add it.
 */
#include "core/shell/validation_base.h"

#include "core/shell/colonnes_ajoutees.h"

namespace bolidor {

namespace {

const ColonneAjoutee kValidation[] = {
    {QStringLiteral("Circuit"), QStringLiteral("Validee"), QStringLiteral("INTEGER NOT NULL DEFAULT 0")}};

}  // namespace

bool ValidationAAjouter(const BaseDeDonnees& base) {
    return ColonnesAAjouter(base, kValidation);
}

void AjouterValidation(const BaseDeDonnees& base, Invites& invites) {
    AjouterColonnes(base, invites, kValidation);
}

}  // namespace bolidor
