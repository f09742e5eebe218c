#pragma once

#include <QObject>
#include <QPointer>
#include <QSqlDriver>
#include <QString>
#include <QTimer>

namespace bolidor {

class BaseDeDonnees;

// What the other desks commit on the shared server, heard on this desk's connection: the server tells
// every desk listening on the channel "bolidor" at each commit, with the committing desk's name and a
// subject ("Accueil\tchangement"). The windows that show shared lists refresh on changement() without
// anyone pressing anything. With the file nothing is ever heard: one desk writes it.
//
// A burst of commits (an import, a desk saving tables one after another) gives one changement() at once
// and then at most one per kDelaiRegroupementMs, the last carrying the last commit heard.
//
// A connection the base opened again (the server went away for a while) has forgotten that it listened:
// every kDelaiVeilleMs the subscription is checked and made again, with a changement() for what may have
// been committed meanwhile.
class AvisServeur : public QObject {
    Q_OBJECT
  public:
    static constexpr int kDelaiRegroupementMs = 200;
    static constexpr int kDelaiVeilleMs = 2000;
    static QString canal() { return QStringLiteral("bolidor"); }

    explicit AvisServeur(const BaseDeDonnees& base, QObject* parent = nullptr);
    ~AvisServeur() override;
    AvisServeur(const AvisServeur&) = delete;
    AvisServeur& operator=(const AvisServeur&) = delete;

    // Listens on the base's connection as it is now: again after the base was closed and opened, once
    // only otherwise. False with the file, a closed base, or a server that refused.
    bool ecouter();
    // Stops listening (the connection stays as it is).
    void arreter();
    // True while the base's connection of now listens for this object.
    bool estALEcoute() const;
    // After the connection was opened again (LienServeur): listens on it once more and, for what was
    // committed meanwhile and never heard, emits one changement() ("reconnexion").
    void reprendre();
    // Reads what the server has already sent without waiting for the event loop to notice it, so that a
    // caller about to reuse what it read before knows of every commit made until now.
    void releverMaintenant();
    // How many commits of other desks were heard since the start (each one, before any grouping; a
    // subscription made again counts as one).
    long long recus() const { return recus_; }

  signals:
    // Another desk committed: its name and the subject it gave ("changement" when it gave none). Grouped
    // as said above: what refreshes a window.
    void changement(const QString& poste, const QString& sujet);
    // Each commit of another desk as it is heard, never grouped: for whoever must see every subject.
    void avisRecu(const QString& poste, const QString& sujet);

  private:
    void recevoir(const QString& nom, QSqlDriver::NotificationSource source, const QVariant& charge);
    // Subscribes on the base's connection of now; false when the server refused or is away.
    bool abonner();
    void finRegroupement();
    void veiller();
    // Subscribes again on the connection of now and, when it could, signals the refresh.
    void reabonner();
    // Emits now, or at the end of the grouping under way.
    void signaler();

    const BaseDeDonnees& base_;
    QPointer<QSqlDriver> pilote_;
    QMetaObject::Connection liaison_;
    QTimer regroupement_;
    QTimer veille_;
    bool enAttente_ = false;
    QString poste_;
    QString sujet_;
    long long recus_ = 0;
};

// The desk and the subject of a notification's payload "poste\tsujet"; a payload without a tab is a
// subject alone.
struct ChargeAvis {
    QString poste;
    QString sujet;
};
ChargeAvis LireChargeAvis(const QString& charge);

}  // namespace bolidor
