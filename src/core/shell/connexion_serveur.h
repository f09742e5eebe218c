#pragma once

#include <QString>

#include "core/platform/base_de_donnees.h"
#include "core/platform/parametres_serveur.h"

namespace bolidor {

class Invites;

// How reaching the tournament base on a server went.
enum class EtatServeur {
    Ok,
    Injoignable,         // nothing answers at that address and port
    Identification,      // the user or the password is refused
    BaseAbsente,         // the server has no base of that name
    BaseEtrangere,       // a base without the program's tables (empty, or another program's)
    VersionPlusRecente,  // a base of a newer version of the program
    TlsAbsent,           // TLS required, and the server does not offer it
    Annule,              // the user cancelled the password question
    Erreur
};

struct ConnexionServeur {
    EtatServeur etat = EtatServeur::Erreur;
    // French, naming the server and saying what to do; on success what was reached.
    QString message;
    double version = 0;
};

// Connects base to the tournament base on the server. When the server wants a password that neither
// the password file nor the environment gave, or refuses the one given, the password is asked through
// invites and the connection tried again; the typed password is kept in parametres (memory only).
// A base made by a newer version of the program is refused and the connection closed: this desk
// would write into it by rules it does not know.
ConnexionServeur ConnecterServeur(BaseDeDonnees& base, ParametresServeur& parametres, Invites& invites);

// "Tester la connexion": the same on a connection of its own, closed at once; on success the message
// names the server, the base's version and whether the connection is encrypted.
ConnexionServeur TesterServeur(ParametresServeur& parametres, Invites& invites);

// The French message of a failed connection, from what the driver said (exposed for tests).
ConnexionServeur ClasserEchecServeur(BaseDeDonnees::Ouverture ouverture, const QString& detail,
                                     const ParametresServeur& parametres);

}  // namespace bolidor
