#pragma once

#include <QString>
#include <optional>

#include "core/platform/parametres_serveur.h"

namespace bolidor::test {

// The throwaway PostgreSQL server the test script starts (BOLIDOR_ESSAI_SERVEUR holds its
// postgresql://user:password@host:port/base address); nullopt when none runs.
std::optional<ParametresServeur> ServeurEssai();

// True when the database tests run against the server rather than a file (BOLIDOR_MOTEUR_ESSAI=serveur).
bool TestsSurServeur();

// A schema of its own on the throwaway server, dropped with everything in it at the end of the test.
class SchemaEssai {
  public:
    SchemaEssai();
    ~SchemaEssai();
    SchemaEssai(const SchemaEssai&) = delete;
    SchemaEssai& operator=(const SchemaEssai&) = delete;

    bool estPret() const { return pret_; }
    const QString& erreur() const { return erreur_; }
    // The server's settings with this schema: every connection opened with them works in it.
    const ParametresServeur& parametres() const { return parametres_; }

  private:
    bool executerAdmin(const QString& sql);

    ParametresServeur parametres_;
    QString erreur_;
    bool pret_ = false;
};

}  // namespace bolidor::test
