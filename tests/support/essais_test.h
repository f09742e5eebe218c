#pragma once

#include <QString>

#include "core/trials/resultat_essai.h"
#include "support/base_test.h"

namespace bolidor::test {

// A tournament with one circuit and its first trial session open, and builders of trial results.
class EssaisTest : public BaseTest {
  protected:
    void SetUp() override;

    // Creates the Essais row of a session of the circuit; returns its key.
    long long seance(int numero, const QString& meteo = QString());
    // A result in a session: total and time; the other columns follow the total.
    void resultat(long long idEssais, long long numero, double total, int minutes = 1, int secondes = 0,
                  int dixiemes = 0);
    // Points into the current session (IDEssaisCourant) of contexte.
    void choisirSeance(long long idEssais, int numero);
    CleSeance cle() const { return CleSeance::DuContexte(contexte); }
    // Templates folder (the shipped templates) and documents folder, written into the settings file.
    void preparerDocuments();
    QString maquettes() const;
    QString documents() const;

    long long idCircuit = 0;
    long long idSeance1 = 0;
};

}  // namespace bolidor::test
