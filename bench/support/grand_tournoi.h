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
};

// A large tournament written into a fresh database of a temporary folder: players, pilots, teams,
// numbered registrations, circuits, trial sessions with every pilot's result, race rows seated at
// tables of ten. The same seed gives the same tournament.
class GrandTournoi {
  public:
    explicit GrandTournoi(const TailleTournoi& taille = {}, unsigned graine = 42);

    BaseDeDonnees& base() { return *base_; }
    long long idTournoi() const { return idTournoi_; }
    QString dossier() const { return dossier_.path(); }
    QString fichier() const;

  private:
    QTemporaryDir dossier_;
    std::unique_ptr<BaseDeDonnees> base_;
    long long idTournoi_ = 0;
};

}  // namespace bolidor::bench
