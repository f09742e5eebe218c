#pragma once

#include <QDateTime>
#include <QLockFile>
#include <QString>
#include <memory>
#include <vector>

#include "core/config/config_tournoi.h"
#include "core/platform/avis_serveur.h"
#include "core/platform/base_de_donnees.h"
#include "core/platform/lien_serveur.h"

namespace bolidor {

class Invites;

// One circuit of the current tournament, in menu order.
struct CircuitMenu {
    QString Nom;
    QString IDCircuit;
};

// The state shared by the windows for the whole run: the connection, the prompts, the paths read at
// start-up, the current tournament and the current choices made by the menus.
struct Contexte {
    explicit Contexte(Invites& i) : invites(&i) { base.signalerPar(invites); }
    // A second desk in the same process (tests of several desks) needs a connection name of its own.
    Contexte(Invites& i, const QString& nomConnexion) : base(nomConnexion), invites(&i) {
        base.signalerPar(invites);
    }

    BaseDeDonnees base;
    // What the other desks commit on a shared server, for the windows that show shared lists.
    AvisServeur avis{base};
    // The heartbeat of the server connection: a lost link is noticed, mended and told by itself.
    LienServeur lien{base, avis};
    Invites* invites;
    // Held while the program uses the database, so that a second copy does not write into it too.
    std::unique_ptr<QLockFile> verrouBase;

    // Start-up.
    QString CheminIni;
    QString CheminBase;
    QString VersionWord = QStringLiteral("w9.0");
    double VersionBase = 0;

    // Current tournament.
    long long IDTournoiCourant = 0;
    ConfigTournoi TournoiCourant;
    std::vector<CircuitMenu> TabCircuits;  // index 0 is circuit position 1

    // Current choices.
    QString IDCircuitCourant;
    int SeanceCourante = 0;
    long long IDEssaisCourant = 0;
    bool ModeClassementEcurie = false;
    bool ModeClassementEssais = false;
    bool ModeValidation = false;
    long long IDPseudoCourant = 0;
    bool PiloteDejaInscrit = false;

    char16_t CodeApostrophe = 0x00B4;

    // Folders read from the settings file just before a merge.
    QString CheminMaquette;
    QString CheminDocument;

    // Address of the results pages while they run on the room's network ("http://192.168.1.20:8080/"),
    // "" while they are stopped; the table sheets print it for the pilots.
    QString AdresseResultats;

    // When the database was last backed up in this run (backups after saved sheets are spaced out).
    QDateTime derniereSauvegarde;
};

}  // namespace bolidor
