#include "core/web/cache_pages.h"

namespace bolidor {

ReponseHttp CachePages::repondre(const QByteArray& methode, const QByteArray& cible, long long idTournoi) {
    if (methode != "GET" && methode != "HEAD") {
        return PagesResultats(base_, idTournoi).repondre(methode, cible);
    }
    const long long version = suivi_.valeur();
    if (version < 0 || version != version_ || idTournoi != idTournoi_ || pages_.size() >= kPagesMax ||
        octets_ >= kOctetsMax) {
        pages_.clear();
        octets_ = 0;
        version_ = version;
        idTournoi_ = idTournoi;
    }
    if (const auto gardee = pages_.constFind(cible); gardee != pages_.constEnd()) {
        return *gardee;
    }
    ++calculees_;
    ReponseHttp r = PagesResultats(base_, idTournoi).repondre("GET", cible);
    // Only a page worth keeping: a version the base could give, an answer that is a page.
    if (version >= 0 && r.statut == 200) {
        pages_.insert(cible, r);
        octets_ += cible.size() + r.corps.size();
    }
    return r;
}

}  // namespace bolidor
