#pragma once

#include <QByteArray>
#include <QHash>

#include "core/platform/version_donnees.h"
#include "core/web/pages_resultats.h"

namespace bolidor {

class BaseDeDonnees;

// The results pages kept from one change of the data to the next: a room of phones asking for the
// same page costs one computation, and every phone gets the same bytes until a commit of the desk
// changes the base. Each answer first asks the base whether it changed (a cheap look at its version,
// or at the commits the desks announced on a server), so a page is never older than the request.
class CachePages {
  public:
    // Pages and bytes kept at most; beyond, every kept page is dropped, so that targets with made-up
    // queries cannot fill the memory.
    static constexpr int kPagesMax = 256;
    static constexpr qsizetype kOctetsMax = 32 * 1024 * 1024;

    explicit CachePages(const BaseDeDonnees& base) : base_(base), suivi_(base) {}

    ReponseHttp repondre(const QByteArray& methode, const QByteArray& cible, long long idTournoi);
    // How many answers were computed rather than taken from the kept pages.
    long long pagesCalculees() const { return calculees_; }

  private:
    const BaseDeDonnees& base_;
    SuiviVersionDonnees suivi_;
    long long version_ = -1;
    long long idTournoi_ = 0;
    QHash<QByteArray, ReponseHttp> pages_;
    qsizetype octets_ = 0;
    long long calculees_ = 0;
};

}  // namespace bolidor
