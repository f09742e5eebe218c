#include "core/web/serveur_resultats.h"

#include <QHash>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <future>

#include "core/platform/base_de_donnees.h"

#include "core/web/cache_pages.h"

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

// Where the request's head ends (just past its empty line) in what was received, -1 while it is
// incomplete. Lines may end in CR LF or in a bare LF, as some clients send them.
qsizetype FinEntete(const QByteArray& recu) {
    const qsizetype lf = recu.indexOf("\n\n");
    const qsizetype crlf = recu.indexOf("\n\r\n");
    if (lf < 0 && crlf < 0) {
        return -1;
    }
    if (crlf < 0 || (lf >= 0 && lf < crlf)) {
        return lf + 2;
    }
    return crlf + 3;
}

// The request line's words (method, target, version), without the line's end.
QList<QByteArray> MotsRequete(const QByteArray& recu) {
    QByteArray ligne = recu.left(recu.indexOf('\n'));
    if (ligne.endsWith('\r')) {
        ligne.chop(1);
    }
    return ligne.split(' ');
}

// The pages' side, made and destroyed in the pages' thread: the listening socket, the read-only
// connection and the phones' connections all live there.
class Service : public QObject {
  public:
    explicit Service(ServeurResultats::Etat& etat)
        : etat_(etat),
          base_(QStringLiteral("bolidor-web-%1").arg(reinterpret_cast<quintptr>(this))),
          pages_(base_) {
        serveur_->setMaxPendingConnections(ServeurResultats::kConnexionsMax);
        connect(serveur_, &QTcpServer::newConnection, this, &Service::accepter);
    }
    ~Service() override {
        serveur_->close();
        etat_.connexions.store(0);
    }
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    bool ouvrir(const ServeurResultats::Source& source, const QHostAddress& adresse, quint16 port,
                QString* erreur) {
        if (!ouvrirBase(source, erreur)) {
            return false;
        }
        if (!serveur_->listen(adresse, port)) {
            *erreur = QStringLiteral("Le port %1 ne peut pas être ouvert : %2")
                          .arg(port)
                          .arg(serveur_->errorString());
            return false;
        }
        return true;
    }
    quint16 port() const { return serveur_->serverPort(); }

  private:
    bool ouvrirBase(const ServeurResultats::Source& source, QString* erreur) {
        QString detail;
        if (!source.serveur) {
            if (base_.ouvrirLecture(source.fichier, &detail)) {
                return true;
            }
        } else if (base_.ouvrirServeur(*source.serveur, &detail) == BaseDeDonnees::Ouverture::Ok) {
            // The pages never write, on the server no more than in the file.
            QSqlError echec;
            if (base_.essayer(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"), {},
                              &echec)) {
                return true;
            }
            detail = echec.text();
        }
        *erreur = QStringLiteral("La base de données ne peut pas être lue : %1").arg(detail);
        return false;
    }
    void accepter();
    // A place for the new connection: false when its device, or the room, already holds all of theirs.
    bool admettre(QTcpSocket* socket);
    void lire(QTcpSocket* socket);
    // Frees the connection's place, once.
    void liberer(QTcpSocket* socket);
    void envoyer(QTcpSocket* socket, int statut, const QByteArray& type, const QByteArray& corps,
                 bool avecCorps);

    ServeurResultats::Etat& etat_;
    BaseDeDonnees base_;
    CachePages pages_;
    QTcpServer* serveur_ = new QTcpServer(this);
    // Open connections per client address.
    QHash<QString, int> parAdresse_;
};

void Service::accepter() {
    while (QTcpSocket* socket = serveur_->nextPendingConnection()) {
        if (!admettre(socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { lire(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { liberer(socket); });
        connect(socket, &QTcpSocket::errorOccurred, this, [this, socket] { liberer(socket); });
        // A client that does not send its request at once does not hold a place: phones send theirs
        // in one go, idle or dribbling connections are what takes a server down.
        QTimer::singleShot(ServeurResultats::kDelaiRequeteMs, socket, [this, socket] {
            if (!socket->property("repondu").toBool()) {
                socket->abort();
                liberer(socket);
            }
        });
        // An answer a phone does not take within this time is dropped as well.
        QTimer::singleShot(ServeurResultats::kDelaiReponseMs, socket, [this, socket] {
            socket->abort();
            liberer(socket);
        });
    }
}

bool Service::admettre(QTcpSocket* socket) {
    const QString adresse = socket->peerAddress().toString();
    if (etat_.connexions.load() >= ServeurResultats::kConnexionsMax ||
        parAdresse_.value(adresse) >= ServeurResultats::kConnexionsParAdresseMax) {
        return false;
    }
    ++etat_.connexions;
    ++parAdresse_[adresse];
    socket->setProperty("adresse", adresse);
    return true;
}

void Service::liberer(QTcpSocket* socket) {
    if (socket->property("libere").toBool()) {
        return;
    }
    socket->setProperty("libere", true);
    --etat_.connexions;
    const QString adresse = socket->property("adresse").toString();
    if (--parAdresse_[adresse] <= 0) {
        parAdresse_.remove(adresse);
    }
    socket->deleteLater();
}

void Service::lire(QTcpSocket* socket) {
    if (socket->property("repondu").toBool()) {
        socket->readAll();
        return;
    }
    QByteArray tampon = socket->property("tampon").toByteArray() + socket->readAll();
    const qsizetype fin = FinEntete(tampon);
    if (fin < 0 && tampon.size() <= ServeurResultats::kTailleRequeteMax) {
        socket->setProperty("tampon", tampon);
        return;
    }
    socket->setProperty("repondu", true);
    socket->setProperty("tampon", QVariant());
    if (fin < 0 || fin > ServeurResultats::kTailleRequeteMax) {
        envoyer(socket, 413, "text/plain; charset=utf-8", "Requête trop longue", true);
        return;
    }
    const QList<QByteArray> mots = MotsRequete(tampon);
    if (mots.size() != 3 || !mots[2].startsWith("HTTP/1.")) {
        envoyer(socket, 400, "text/plain; charset=utf-8", "Requête invalide", true);
        return;
    }
    const ReponseHttp r = pages_.repondre(mots[0], mots[1], etat_.idTournoi.load());
    etat_.pagesCalculees.store(pages_.pagesCalculees());
    envoyer(socket, r.statut, r.type, r.corps, mots[0] != "HEAD");
}

void Service::envoyer(QTcpSocket* socket, int statut, const QByteArray& type, const QByteArray& corps,
                      bool avecCorps) {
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

}  // namespace

// The pages' thread: it opens the service, tells demarrer() how that went, then serves until quit().
class ServeurResultats::Fil : public QThread {
  public:
    Fil(ServeurResultats::Etat& etat, ServeurResultats::Source source, QHostAddress adresse, quint16 port)
        : etat_(etat), source_(std::move(source)), adresse_(std::move(adresse)), portDemande_(port) {
        setObjectName(QStringLiteral("PagesResultats"));
    }

    // Waits until the service listens or failed.
    bool attendreOuverture(quint16* port, QString* erreur) {
        const Ouverture o = ouverture_.get_future().get();
        *port = o.port;
        *erreur = o.erreur;
        return o.ouvert;
    }
    // Waits until the service, its connections and its database connection are gone.
    void attendreFin() { fin_.get_future().wait(); }

  protected:
    void run() override {
        {
            Service service(etat_);
            Ouverture o;
            o.ouvert = service.ouvrir(source_, adresse_, portDemande_, &o.erreur);
            o.port = service.port();
            const bool ouvert = o.ouvert;
            ouverture_.set_value(std::move(o));
            if (ouvert) {
                exec();
            }
        }
        fin_.set_value();
    }

  private:
    struct Ouverture {
        bool ouvert = false;
        quint16 port = 0;
        QString erreur;
    };

    ServeurResultats::Etat& etat_;
    ServeurResultats::Source source_;
    QHostAddress adresse_;
    quint16 portDemande_;
    std::promise<Ouverture> ouverture_;
    std::promise<void> fin_;
};

ServeurResultats::ServeurResultats() = default;

ServeurResultats::~ServeurResultats() {
    arreter();
}

bool ServeurResultats::demarrer(const QString& fichierBase, long long idTournoi, const QHostAddress& adresse,
                                quint16 port, QString* erreur) {
    return lancer({fichierBase, std::nullopt}, idTournoi, adresse, port, erreur);
}

bool ServeurResultats::demarrer(const BaseDeDonnees& base, long long idTournoi, const QHostAddress& adresse,
                                quint16 port, QString* erreur) {
    if (base.estServeur()) {
        return lancer({QString(), base.serveur()}, idTournoi, adresse, port, erreur);
    }
    return lancer({base.fichier(), std::nullopt}, idTournoi, adresse, port, erreur);
}

bool ServeurResultats::lancer(Source source, long long idTournoi, const QHostAddress& adresse, quint16 port,
                              QString* erreur) {
    arreter();
    etat_.idTournoi.store(idTournoi);
    auto fil = std::make_unique<Fil>(etat_, std::move(source), adresse, port);
    fil->start();
    if (!fil->attendreOuverture(&port_, erreur)) {
        fil->attendreFin();
        fil->wait();
        port_ = 0;
        return false;
    }
    fil_ = std::move(fil);
    return true;
}

void ServeurResultats::arreter() {
    if (fil_ == nullptr) {
        return;
    }
    fil_->quit();
    fil_->attendreFin();
    fil_->wait();
    fil_.reset();
    port_ = 0;
}

QStringList AdressesReseau(quint16 port) {
    // The room's network first: a Wi-Fi or wired interface that is up comes before a virtual one (a
    // container bridge, a VPN), whose address a phone could not reach; the first one makes the QR code.
    QStringList reelles;
    QStringList autres;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        const auto drapeaux = i.flags();
        if (!drapeaux.testFlag(QNetworkInterface::IsUp) || !drapeaux.testFlag(QNetworkInterface::IsRunning) ||
            drapeaux.testFlag(QNetworkInterface::IsLoopBack)) {
            continue;
        }
        static const QStringList kVirtuelles = {QStringLiteral("docker"), QStringLiteral("br-"),
                                                QStringLiteral("veth"),   QStringLiteral("virbr"),
                                                QStringLiteral("vmnet"),  QStringLiteral("vboxnet")};
        const bool reelle =
            (i.type() == QNetworkInterface::Ethernet || i.type() == QNetworkInterface::Wifi) &&
            std::none_of(kVirtuelles.begin(), kVirtuelles.end(),
                         [&i](const QString& debut) { return i.name().startsWith(debut); });
        for (const QNetworkAddressEntry& e : i.addressEntries()) {
            const QHostAddress a = e.ip();
            if (a.isLoopback() || a.protocol() != QAbstractSocket::IPv4Protocol) {
                continue;
            }
            (reelle ? reelles : autres) << QStringLiteral("http://%1:%2/").arg(a.toString()).arg(port);
        }
    }
    QStringList adresses = reelles + autres;
    if (adresses.isEmpty()) {
        adresses << QStringLiteral("http://127.0.0.1:%1/").arg(port);
    }
    return adresses;
}

}  // namespace bolidor
