#pragma once

#include <QString>

#include "core/platform/parametres_serveur.h"

namespace bolidor {

// Section of the settings file that says where the base lives when it is on a server:
//   [Serveur]
//   Moteur=Serveur            (or Fichier, the default)
//   Hote=192.168.1.10
//   Port=5432
//   Base=tournoi
//   Utilisateur=bolidor
//   TLS=Exiger                (or "Si possible", the default)
//   Schema=club               (optional: a schema of the base other than the default one)
// and, in [Option], NomPoste= this desk's name (the computer's name when empty). The password is
// never written there.
inline const QString kSectionServeur = QStringLiteral("Serveur");

struct ReglagesServeur {
    bool actif = false;  // the base is on the server rather than in the file
    ParametresServeur parametres;
};

ReglagesServeur LireReglagesServeur(const QString& cheminIni);
// Writes the section (and NomPoste), keeping every other line of the file; false when the file
// cannot be written.
bool EcrireReglagesServeur(const QString& cheminIni, const ReglagesServeur& reglages);

}  // namespace bolidor
