#pragma once

#include <memory>

namespace bolidor {

class AvisServeur;
class BaseDeDonnees;

// A number that changes whenever another connection has committed a change to the base since this
// connection last looked (SQLite's data_version): what was read from it before may be kept while the
// number stays the same. -1 when the engine cannot tell: then nothing read may be kept.
long long VersionDonnees(const BaseDeDonnees& base);

// The same number for a connection that keeps what it read (the results pages' own), on either engine:
// with the file, SQLite's data_version; on a server, which keeps no such number, a digest of the
// server's list of running transactions (it changes at every commit, whoever made it) and of the
// commits the desks announced on the connection. -1 while it cannot tell (the connection lost):
// nothing may be kept then.
class SuiviVersionDonnees {
  public:
    explicit SuiviVersionDonnees(const BaseDeDonnees& base);
    ~SuiviVersionDonnees();
    SuiviVersionDonnees(const SuiviVersionDonnees&) = delete;
    SuiviVersionDonnees& operator=(const SuiviVersionDonnees&) = delete;

    long long valeur();

  private:
    const BaseDeDonnees& base_;
    std::unique_ptr<AvisServeur> avis_;
};

}  // namespace bolidor
