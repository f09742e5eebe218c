#pragma once

#include <QString>

namespace bolidor {

class BaseDeDonnees;

// Two desks opening an older base on a server at once: the first one upgrades it, the other waits
// for that upgrade (its check comes after) and opens the base as upgraded. A lock of the server held
// by this connection for the check and the upgrade, nothing on a file (one program opens it at a time).
class VerrouMiseANiveau {
  public:
    // Waits up to attente milliseconds for the desk that holds it.
    explicit VerrouMiseANiveau(const BaseDeDonnees& base, int attente = 10 * 60 * 1000);
    ~VerrouMiseANiveau();
    VerrouMiseANiveau(const VerrouMiseANiveau&) = delete;
    VerrouMiseANiveau& operator=(const VerrouMiseANiveau&) = delete;

    // False when another desk still held it at the end of the wait (or the server could not be asked).
    bool obtenu() const { return obtenu_; }
    // Said when it was not obtained.
    static QString texteAttenteTropLongue();

  private:
    const BaseDeDonnees& base_;
    bool obtenu_ = false;
    bool tenu_ = false;
};

}  // namespace bolidor
