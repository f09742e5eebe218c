#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace bolidor {

class BaseDeDonnees;

struct PiloteSansEcurie {
    long long IDPseudo = 0;
    QString Pseudo;
    QString Nom;
    QString Prenom;
};

struct EcurieIncomplete {
    long long IDEcurie = 0;
    QString Nom;
    long long manquants = 0;  // below 0 for a team with more pilots than the team size
    QStringList membres;      // pseudonyms of its pilots in the tournament, by number
    bool enSurnombre() const { return manquants < 0; }
};

struct DonneesVerifEcurie {
    std::vector<PiloteSansEcurie> sansEcurie;
    int colonnesMembres = 0;                    // "Pilote1" .. "PiloteN-1", more when a team is over its size
    std::vector<EcurieIncomplete> incompletes;  // in name order, overfull teams among them
};

// The team check of the tournament: its numbered pilots without a team, and every known team that
// has fewer pilots here than the team size, or more (an import can put them there); none when the size
// is variable.
DonneesVerifEcurie ChargerVerifEcurie(const BaseDeDonnees& base, long long idTournoi,
                                      const QString& coequipier);

// True when the team has no room left in the tournament for this pilot: as many others of it are
// registered as the team size allows. A pilot already in it is not counted twice; a variable size
// never fills.
bool EcuriePleinePour(const BaseDeDonnees& base, long long idTournoi, const QString& coequipier,
                      long long idEcurie, long long idPseudo);

// Said when a team typed by name has no room left, before the user is asked to join it.
QString TexteEcurieComplete(const QString& nomStocke);

}  // namespace bolidor
