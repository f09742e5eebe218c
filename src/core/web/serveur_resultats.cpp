#include "core/web/serveur_resultats.h"

#include <QNetworkInterface>
#include <QTcpSocket>
#include <QTimer>

#include "core/web/pages_resultats.h"

namespace bolidor {

namespace {

QByteArray TexteStatut(int statut) {
    switch (statut) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 413:
            return "Payload Too Large";
        default:
            return "Error";
    }
}

}  // namespace

ServeurResultats::ServeurResultats(QObject* parent)
    : QObject(parent), base_(QStringLiteral("bolidor-web-%1").arg(reinterpret_cast<quintptr>(this))) {
    serveur_.setMaxPendingConnections(kConnexionsMax);
    connect(&serveur_, &QTcpServer::newConnection, this, &ServeurResultats::accepter);
}

ServeurResultats::~ServeurResultats() {
    arreter();
}

bool ServeurResultats::demarrer(const QString& fichierBase, long long idTournoi, const QHostAddress& adresse,
                                quint16 port, QString* erreur) {
    arreter();
    QString detail;
    if (!base_.ouvrirLecture(fichierBase, &detail)) {
        *erreur = QStringLiteral("La base de données ne peut pas être lue : %1").arg(detail);
        return false;
    }
    pages_ = std::make_unique<PagesResultats>(base_, idTournoi);
    if (!serveur_.listen(adresse, port)) {
        *erreur =
            QStringLiteral("Le port %1 ne peut pas être ouvert : %2").arg(port).arg(serveur_.errorString());
        pages_.reset();
        base_.fermer();
        return false;
    }
    return true;
}

void ServeurResultats::arreter() {
    serveur_.close();
    const auto sockets = findChildren<QTcpSocket*>();
    for (QTcpSocket* s : sockets) {
        s->disconnect(this);
        s->abort();
        delete s;
    }
    connexions_ = 0;
    pages_.reset();
    base_.fermer();
}

void ServeurResultats::accepter() {
    while (QTcpSocket* socket = serveur_.nextPendingConnection()) {
        if (connexions_ >= kConnexionsMax) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++connexions_;
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { lire(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { liberer(socket); });
        connect(socket, &QTcpSocket::errorOccurred, this, [this, socket] { liberer(socket); });
        // A client that never finishes its request does not hold a place for long.
        QTimer::singleShot(kDelaiRequeteMs, socket, [this, socket] {
            socket->abort();
            liberer(socket);
        });
    }
}

void ServeurResultats::liberer(QTcpSocket* socket) {
    if (socket->property("libere").toBool()) {
        return;
    }
    socket->setProperty("libere", true);
    --connexions_;
    socket->deleteLater();
}

void ServeurResultats::lire(QTcpSocket* socket) {
    if (socket->property("repondu").toBool()) {
        socket->readAll();
        return;
    }
    QByteArray tampon = socket->property("tampon").toByteArray() + socket->readAll();
    const qsizetype fin = tampon.indexOf("\r\n\r\n");
    if (fin < 0 && tampon.size() <= kTailleRequeteMax) {
        socket->setProperty("tampon", tampon);
        return;
    }
    socket->setProperty("repondu", true);
    socket->setProperty("tampon", QVariant());
    if (fin < 0 || fin > kTailleRequeteMax) {
        envoyer(socket, 413, "text/plain; charset=utf-8", "Requête trop longue", true);
        return;
    }
    const QList<QByteArray> mots = tampon.left(tampon.indexOf("\r\n")).split(' ');
    if (mots.size() != 3 || !mots[2].startsWith("HTTP/1.")) {
        envoyer(socket, 400, "text/plain; charset=utf-8", "Requête invalide", true);
        return;
    }
    const ReponseHttp r = pages_->repondre(mots[0], mots[1]);
    envoyer(socket, r.statut, r.type, r.corps, mots[0] != "HEAD");
}

void ServeurResultats::envoyer(QTcpSocket* socket, int statut, const QByteArray& type,
                               const QByteArray& corps, bool avecCorps) {
    QByteArray entete = "HTTP/1.1 " + QByteArray::number(statut) + ' ' + TexteStatut(statut) + "\r\n";
    entete += "Content-Type: " + type + "\r\n";
    entete += "Content-Length: " + QByteArray::number(corps.size()) + "\r\n";
    entete += "Cache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\n";
    entete += "Content-Security-Policy: default-src 'self'\r\n";
    if (statut == 405) {
        entete += "Allow: GET, HEAD\r\n";
    }
    entete += "Connection: close\r\n\r\n";
    socket->write(entete);
    if (avecCorps) {
        socket->write(corps);
    }
    socket->disconnectFromHost();
}

QStringList AdressesReseau(quint16 port) {
    QStringList adresses;
    for (const QHostAddress& a : QNetworkInterface::allAddresses()) {
        if (a.isLoopback() || a.protocol() != QAbstractSocket::IPv4Protocol) {
            continue;
        }
        adresses << QStringLiteral("http://%1:%2/").arg(a.toString()).arg(port);
    }
    if (adresses.isEmpty()) {
        adresses << QStringLiteral("http://127.0.0.1:%1/").arg(port);
    }
    return adresses;
}

}  // namespace bolidor
