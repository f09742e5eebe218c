#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

namespace bolidor {

class AvisServeur;
class BaseDeDonnees;

// Keeps a desk's link to the shared server alive by itself: while the desk is idle the connection is
// sounded every kBattementMs, so that a server restarted or a network cut is noticed within seconds
// even when nobody saves anything. A lost connection is opened again, first after one second and then
// after longer and longer delays; once it is back, the desk listens to the other desks again and
// every window that shows shared lists is refreshed once (AvisServeur::changement) for what was
// committed meanwhile. Nothing happens with the file.
class LienServeur : public QObject {
    Q_OBJECT
  public:
    static constexpr int kBattementMs = 2000;
    // The delays between two tries while the server is away, the last one repeated.
    static constexpr int kDelaisS[] = {1, 2, 5, 10, 20, 30};

    enum class Etat { SansServeur, Connecte, Perdu, Reconnecte };

    LienServeur(const BaseDeDonnees& base, AvisServeur& avis, QObject* parent = nullptr);
    LienServeur(const LienServeur&) = delete;
    LienServeur& operator=(const LienServeur&) = delete;

    // Starts watching the base opened now (again after another base was opened); stops with the file.
    void demarrer();
    void arreter();
    Etat etat() const { return etat_; }
    // For the status bar: "Serveur : connecté", "Connexion perdue — nouvel essai dans 5 s",
    // "Reconnecté à 14:32 — listes mises à jour"; "" with the file.
    QString texte() const;
    // One sounding now, as the heartbeat does it (and a try now while the link is lost).
    void sonderMaintenant();

  signals:
    // The text above changed.
    void etatChange(const QString& texte);
    // The connection is back and listens again; the windows were told to refresh.
    void reconnecte();

  private:
    void battre();
    void perdre();
    void essayer();
    void retrouver();
    void changerEtat(Etat etat);

    const BaseDeDonnees& base_;
    AvisServeur& avis_;
    QTimer battement_;
    QTimer essai_;     // the next try while lost
    QTimer decompte_;  // the seconds shown until then
    Etat etat_ = Etat::SansServeur;
    int tentatives_ = 0;
    QDateTime prochainEssai_;
    QDateTime retour_;
};

}  // namespace bolidor
