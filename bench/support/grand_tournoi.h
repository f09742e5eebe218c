#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "core/platform/base_de_donnees.h"

namespace bolidor::bench {

struct TailleTournoi {
    int pilotes = 1000;
    int tailleEcurie = 2;
    int circuits = 20;
    int seances = 3;
    bool resultatsEssais = true;
    bool lignesCourse = true;

    // The tournament of the benchmarks at a number of pilots (1,000 once, 10,000 ten times).
    static TailleTournoi DePilotes(long long pilotes) {
        TailleTournoi t;
        t.pilotes = static_cast<int>(pilotes);
        return t;
    }
};

// A large tournament in a fresh database of a temporary folder: players, pilots, teams, numbered
// registrations, circuits, trial sessions with every pilot's result, race rows seated at tables of
// ten. The same size and seed give the same tournament: it is generated once and kept in the
// machine's temporary folder (keyed by the schema, the size and the seed), each instance working
// on its own copy.
class GrandTournoi {
  public:
    explicit GrandTournoi(const TailleTournoi& taille = {}, unsigned graine = 42, bool depuisLeCache = true);

    BaseDeDonnees& base() { return *base_; }
    long long idTournoi() const { return idTournoi_; }
    QString dossier() const { return dossier_.path(); }
    QString fichier() const;

  private:
    void generer(const TailleTournoi& taille, unsigned graine);
    void ouvrir();

    QTemporaryDir dossier_;
    std::unique_ptr<BaseDeDonnees> base_;
    long long idTournoi_ = 0;
};

}  // namespace bolidor::bench
