#pragma once

#include <QHostAddress>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <memory>

#include "core/platform/base_de_donnees.h"

class QTcpSocket;

namespace bolidor {

class PagesResultats;

// The results pages served on the room's network. Read-only: it reads the database through a
// connection of its own opened for reading, answers GET only and closes every connection after its
// answer. A request larger than kTailleRequeteMax or one that stays incomplete for kDelaiRequeteMs is
// dropped; beyond kConnexionsMax simultaneous connections, a new one is closed at once.
class ServeurResultats : public QObject {
    Q_OBJECT
  public:
    static constexpr int kTailleRequeteMax = 8 * 1024;
    static constexpr int kConnexionsMax = 64;
    static constexpr int kDelaiRequeteMs = 10000;

    explicit ServeurResultats(QObject* parent = nullptr);
    ~ServeurResultats() override;

    // Opens the database file for reading and listens on the address and port; false with a French
    // message when either fails.
    bool demarrer(const QString& fichierBase, long long idTournoi, const QHostAddress& adresse, quint16 port,
                  QString* erreur);
    void arreter();
    bool estDemarre() const { return serveur_.isListening(); }
    quint16 port() const { return serveur_.serverPort(); }
    int connexionsOuvertes() const { return connexions_; }

  private:
    void accepter();
    void lire(QTcpSocket* socket);
    // Frees the connection's place, once.
    void liberer(QTcpSocket* socket);
    void envoyer(QTcpSocket* socket, int statut, const QByteArray& type, const QByteArray& corps,
                 bool avecCorps);

    QTcpServer serveur_;
    BaseDeDonnees base_;
    std::unique_ptr<PagesResultats> pages_;
    int connexions_ = 0;
};

// The addresses a phone of the room may use for the port, loopback excepted (the loopback when there
// is no other), as "http://address:port/".
QStringList AdressesReseau(quint16 port);

}  // namespace bolidor
