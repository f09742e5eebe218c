#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

namespace bolidor {

class BaseDeDonnees;

// A copy of the program connected to the same base on the server.
struct PosteConnecte {
    QString nom;      // the desk's name ("Accueil")
    QString adresse;  // its network address; "" when it connects on the server's own computer
    QDateTime depuis;
    bool cePoste = false;  // this very copy
};

// The desks connected to the base on the server, the oldest connection first, read from the server's
// own list of sessions. Empty with a file (one desk); erreur tells why the list could not be read.
std::vector<PosteConnecte> PostesConnectes(const BaseDeDonnees& base, QString* erreur = nullptr);

}  // namespace bolidor
