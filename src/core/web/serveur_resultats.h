#pragma once

#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <optional>

#include "core/platform/parametres_serveur.h"

namespace bolidor {

class BaseDeDonnees;

// The results pages served on the room's network. Read-only: it reads the database through a
// connection of its own opened for reading, answers GET only and closes every connection after its
// answer. A request larger than kTailleRequeteMax is refused; a connection that has not sent a whole
// request within kDelaiRequeteMs, or not taken its answer within kDelaiReponseMs, is dropped. Beyond
// kConnexionsParAdresseMax connections from one device, or kConnexionsMax in all, a new one is closed
// at once, so that one device cannot keep the room's phones out.
//
// Each page is computed once per change of the data (see CachePages).
//
// The pages are read and sent in a thread of their own: a room of phones never holds up the window
// where the desk saves a sheet, and the database in WAL mode never makes a save wait for a reader.
class ServeurResultats {
  public:
    static constexpr int kTailleRequeteMax = 8 * 1024;
    static constexpr int kConnexionsMax = 64;
    static constexpr int kConnexionsParAdresseMax = 8;
    static constexpr int kDelaiRequeteMs = 2500;
    static constexpr int kDelaiReponseMs = 15000;

    ServeurResultats();
    ~ServeurResultats();
    ServeurResultats(const ServeurResultats&) = delete;
    ServeurResultats& operator=(const ServeurResultats&) = delete;

    // Opens the database file for reading and listens on the address and port (0: any free port);
    // false with a French message when either fails.
    bool demarrer(const QString& fichierBase, long long idTournoi, const QHostAddress& adresse, quint16 port,
                  QString* erreur);
    // The same for the base the desk uses: its file, or a connection of the pages' own to its server.
    bool demarrer(const BaseDeDonnees& base, long long idTournoi, const QHostAddress& adresse, quint16 port,
                  QString* erreur);
    // Stops listening and closes every connection; returns once the pages' thread has ended.
    void arreter();
    bool estDemarre() const { return fil_ != nullptr; }
    quint16 port() const { return port_; }
    int connexionsOuvertes() const { return etat_.connexions.load(); }
    // How many answers were computed since the start, rather than taken from the kept pages.
    long long pagesCalculees() const { return etat_.pagesCalculees.load(); }
    // The pages show this tournament from the next request on (another tournament was opened).
    void suivreTournoi(long long idTournoi) { etat_.idTournoi.store(idTournoi); }

    // What the pages' thread and the window share.
    struct Etat {
        std::atomic<int> connexions{0};
        std::atomic<long long> idTournoi{0};
        std::atomic<long long> pagesCalculees{0};
    };

    // Where the pages read: a file, or a server.
    struct Source {
        QString fichier;
        std::optional<ParametresServeur> serveur;
    };

  private:
    bool lancer(Source source, long long idTournoi, const QHostAddress& adresse, quint16 port,
                QString* erreur);

    class Fil;
    std::unique_ptr<Fil> fil_;
    Etat etat_;
    quint16 port_ = 0;
};

// The addresses a phone of the room may use for the port, loopback excepted (the loopback when there
// is no other), as "http://address:port/".
QStringList AdressesReseau(quint16 port);

}  // namespace bolidor
