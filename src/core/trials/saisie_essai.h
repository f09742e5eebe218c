#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/rankings/effet_correction.h"
#include "core/trials/resultat_essai.h"

namespace bolidor {

class BaseDeDonnees;
class Invites;

// Tyres of a trial: the entries of the tyre combo, in order, with their codes.
QStringList EntreesPneus();
QString CodePneu(int index);         // "P", "D", "T"; "" for another index
int IndexPneu(const QString& code);  // -1 for another code

// Multiplier of the "Sorties" in the total for a chosen tyre: 2 on soft tyres ("Tendres"), 1 on the
// others; 0 while no tyre is chosen.
int FacteurSortiesDuPneu(int indexPneu);
// Tyres proposed for the session's weather (index of EntreesMeteo): rain or wet variable proposes
// "Pluie", variable or sun proposes "Tendres"; -1 when no weather is chosen.
int PneuPropose(int indexMeteo);

// What the boxes of the entry dialog hold, as typed.
struct SaisieEssai {
    QString Minutes;
    QString Secondes;
    QString Dixiemes;
    QString Coups;
    int Pneu = -1;  // index in EntreesPneus, -1 when none is chosen
    QString Sorties = QStringLiteral("0");
    QString Erreurs = QStringLiteral("0");
    QString Total;
    QString Table;  // shown read-only for a stored result
    QString Ordre;
    // The stored result's version when it was read (LireSaisieEssai): a change or deletion of a result
    // another desk saved since is refused. Empty for a new result.
    std::optional<long long> Version;
};

// The trial total: minutes + moves + Sorties x factor + errors x 10, each box read from its leading
// digits (a blank box counts 0). Seconds and tenths only break ties.
double TotalEssai(const QString& minutes, const QString& coups, const QString& sorties,
                  const QString& erreurs, int facteurSorties);
// The total box's text: the number with one blank in front (" 29").
QString TexteTotalSaisi(double total);
// The time in tenths-of-second units: minutes x 6000 + seconds x 100 + tenths.
long long TempsEssai(const QString& minutes, const QString& secondes, const QString& dixiemes);

// A numbered pilot of the tournament, for the pilot list of the dialog.
struct PiloteNumerote {
    long long Numero = 0;
    QString Pseudo;
};
std::vector<PiloteNumerote> PilotesNumerotes(const BaseDeDonnees& base, long long idTournoi);

// The stored result of a pilot in the session; false when there is none.
bool LireSaisieEssai(const BaseDeDonnees& base, const CleSeance& cle, long long numero, SaisieEssai* saisie);

// AutrePoste: another desk saved the result since it was read; nothing was written, the user was told.
enum class EnregistrementEssai { Enregistre, DejaSaisi, Refuse, AutrePoste };

// Saves the result of pilot numero in the session, in one transaction: an update of the stored result
// when modification is set (an insert if another desk deleted it meanwhile), else an insert. A new
// result for a pilot who already has one is not written twice: DejaSaisi, with a message. A
// statement the database refuses is reported and nothing is written: Refuse. Once the circuit's race
// is seated the result corrects it (CorrectionEssais): refused while the race is validated, otherwise
// the session is ranked again and its points carried into the race in the same transaction.
EnregistrementEssai EnregistrerSaisieEssai(const BaseDeDonnees& base, Invites& invites, const CleSeance& cle,
                                           long long numero, const SaisieEssai& saisie, bool modification);

// What saving the result, or deleting it, would move in the final and team rankings, for the question
// asked first (see ApercuCorrectionEssais); nothing is kept.
EffetCorrection ApercuEnregistrementEssai(const BaseDeDonnees& base, Invites& invites, const CleSeance& cle,
                                          long long numero, const SaisieEssai& saisie);
EffetCorrection ApercuSuppressionEssai(const BaseDeDonnees& base, Invites& invites, const CleSeance& cle,
                                       long long numero);

// The question asked before the result of pilot numero is deleted. When the circuit's race is seated
// and the pilot already has a saved sheet in it, the question names that sheet (race and table), what
// its deletion loses and what it gives back.
QString QuestionSuppressionEssai(const BaseDeDonnees& base, const CleSeance& cle, long long numero);
// Asks it, No being the default answer; true for Yes.
bool ConfirmerSuppressionEssai(const BaseDeDonnees& base, Invites& invites, const CleSeance& cle,
                               long long numero);

// Deletes the result of pilot numero in the session. When the circuit's race was already seated (its
// table count is not 0), also takes the pilot out of the race, giving him back what his race sheet
// spent (pilot and team points, and the pot when avecPactole); the table count goes back to 0 so that
// the race is seated again, unless other sheets of the race are saved: then the race keeps its
// seating. Refused, with nothing changed, while the race is validated; otherwise the session's ranking
// and the race's trial points follow. One transaction; false when nothing was changed. A result another desk
// saved since version (the one read) is not deleted: the user is told which desk and when.
bool SupprimerSaisieEssai(const BaseDeDonnees& base, Invites& invites, const CleSeance& cle, long long numero,
                          bool avecPactole, std::optional<long long> version = std::nullopt);

}  // namespace bolidor
