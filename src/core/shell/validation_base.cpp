#include "core/shell/validation_base.h"

#include <QString>

#include "core/platform/base_de_donnees.h"
#include "core/platform/requete.h"

namespace bolidor {

bool ValidationAAjouter(const BaseDeDonnees& base) {
    return !base.colonneExiste(QStringLiteral("Circuit"), QStringLiteral("Validee"));
}

void AjouterValidation(const BaseDeDonnees& base, Invites& invites) {
    if (ValidationAAjouter(base)) {
        PasserRequete(base, invites,
                      QStringLiteral("ALTER TABLE Circuit ADD COLUMN Validee INTEGER NOT NULL DEFAULT 0"));
    }
}

}  // namespace bolidor
