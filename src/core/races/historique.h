#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <vector>

namespace bolidor {

class BaseDeDonnees;
class Invites;

// What an event of the history is about.
inline const QString kGenreFeuille = QStringLiteral("Feuille");
inline const QString kGenreSuppression = QStringLiteral("Suppression");
inline const QString kGenreEssai = QStringLiteral("Essai");
inline const QString kGenrePlacement = QStringLiteral("Placement");
inline const QString kGenreReport = QStringLiteral("Report des essais");
inline const QString kGenreValidation = QStringLiteral("Validation");
inline const QString kGenreDeverrouillage = QStringLiteral("Déverrouillage");
inline const QString kGenreCorrection = QStringLiteral("Correction");

// One recorded row: column → value (the race rows also carry the pilot's "Pseudo", for reading).
using LigneHistorique = QVariantMap;

// One change, recorded in the transaction that makes it. Avant and Apres hold the rows the change
// touched as JSON (LignesEnJson); "" when there were none (a first save, a deletion).
struct EvenementHistorique {
    QString genre;
    long long idTournoi = 0;
    long long idCourse = 0;  // the circuit of the race or of the trial session
    int table = 0;           // 0 for a change of the whole race
    long long idEssais = 0;  // the trial session, for a trial result
    long long idPilote = 0;  // the pilot, for a trial result
    QString avant;
    QString apres;
    QString motif;   // why, when the user said so
    QString resume;  // what changed, in words
};

// An event as it was recorded.
struct VersionHistorique {
    long long id = 0;
    QString moment;  // ISO date and time
    QString poste;   // the desk that made the change
    EvenementHistorique evenement;
};

// Records the event with the moment and this desk's name. False when the statement did not pass
// (already reported): the caller's operation then saves nothing.
bool EnregistrerHistorique(const BaseDeDonnees& base, Invites& invites, const EvenementHistorique& evenement);

// The events of a race table (and those of the whole race: seating, validation), oldest first.
std::vector<VersionHistorique> HistoriqueTable(const BaseDeDonnees& base, long long idCourse, int table);
// The events of a pilot's trial result in a session, oldest first.
std::vector<VersionHistorique> HistoriqueEssai(const BaseDeDonnees& base, long long idEssais,
                                               long long idPilote);
// Every event of the tournament, oldest first.
std::vector<VersionHistorique> HistoriqueTournoi(const BaseDeDonnees& base, long long idTournoi);

// The key of the last event recorded (0 when none).
long long DernierEvenement(const BaseDeDonnees& base);
// Gives the events recorded after the event dernier the reason the user gave for them.
bool MotiverEvenements(const BaseDeDonnees& base, Invites& invites, long long dernier, const QString& motif);

QString LignesEnJson(const std::vector<LigneHistorique>& lignes);
std::vector<LigneHistorique> LignesDeJson(const QString& json);

// The race rows of a table in grid order, every column, with the pilot's pseudonym.
std::vector<LigneHistorique> LireLignesTable(const BaseDeDonnees& base, long long idTournoi,
                                             long long idCourse, int table);
// The pilot's trial row in the session (none when he has no result).
std::vector<LigneHistorique> LireLigneEssai(const BaseDeDonnees& base, long long idEssais,
                                            long long idPilote);

// One box that differs between two recordings of the same rows (rows matched by IDPilote; a row
// present on one side only differs in every column).
struct Difference {
    long long idPilote = 0;
    QString pseudo;
    QString colonne;
    QVariant avant;  // invalid when the row did not exist
    QVariant apres;
};
std::vector<Difference> Differences(const std::vector<LigneHistorique>& avant,
                                    const std::vector<LigneHistorique>& apres);
// "Pseudo : Arrivée 2 → 1, Total 12 → 10 ; Autre : …"; "" when nothing differs. A place and a
// retirement are one result: "Arrivée 3 → Abandon — Moteur".
QString TexteDifferences(const std::vector<Difference>& differences);
// The words for a recorded column ("TdR": "Tenue de route"), and a recorded value as a box shows it
// ("—" for nothing).
QString LibelleColonne(const QString& colonne);
QString TexteCaseHistorique(const QVariant& valeur);
// The same for a value of that column: a retirement in words ("Abandon — Moteur"), no place as "—".
QString TexteCaseHistorique(const QString& colonne, const QVariant& valeur);
// A retirement code in words: "Abandon — Pneu/Frein" … "Abandon — Surplace", "Abandon" for A or an
// unknown code.
QString TexteAbandon(const QString& code);

// The rows of a race table read before a change; enregistrer() reads them again after it and records
// the change when something differs. Used inside the change's transaction.
class SuiviTable {
  public:
    SuiviTable(const BaseDeDonnees& base, long long idTournoi, long long idCourse, int table);
    // False when the event could not be recorded (already reported).
    bool enregistrer(Invites& invites, const QString& genre, const QString& motif = QString()) const;

  private:
    const BaseDeDonnees& base_;
    long long idTournoi_;
    long long idCourse_;
    int table_;
    std::vector<LigneHistorique> avant_;
};

// The same for a pilot's trial result in a session.
class SuiviEssai {
  public:
    SuiviEssai(const BaseDeDonnees& base, long long idTournoi, long long idCourse, long long idEssais,
               long long idPilote);
    bool enregistrer(Invites& invites, const QString& motif = QString()) const;

  private:
    const BaseDeDonnees& base_;
    long long idTournoi_;
    long long idCourse_;
    long long idEssais_;
    long long idPilote_;
    std::vector<LigneHistorique> avant_;
};

}  // namespace bolidor
