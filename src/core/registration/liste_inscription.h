#pragma once

#include <QString>
#include <vector>

namespace bolidor {

class BaseDeDonnees;
class Invites;

// A pilot of the database, for the left list.
struct LignePiloteBase {
    long long IDPseudo = 0;
    QString Pseudo;
    QString Nom;
    QString Prenom;
    QString Championnat;
};

// How a registration is written: blue when present, red when the fee is not paid (red wins).
enum class CouleurInscrit { Normale, Bleue, Rouge };

// A registration of the current tournament, for the right list.
struct LigneInscrit {
    long long IDPseudo = 0;
    QString Numero;  // a single blank when not numbered yet
    QString Pseudo;
    QString Nom;
    QString Prenom;
    QString Ecurie;  // the team in this tournament
    CouleurInscrit couleur = CouleurInscrit::Normale;
};

struct DonneesListeInscription {
    std::vector<LignePiloteBase> pilotes;
    std::vector<LigneInscrit> inscrits;
    float liquide = 0;
    float cheque = 0;
    float total() const { return liquide + cheque; }
};

// Both lists of the registration desk with the colours and the cash and cheque totals.
DonneesListeInscription ChargerListeInscription(const BaseDeDonnees& base, long long idTournoi);

// An amount in its shortest decimal form, with a point and without blanks ("12.5", "0").
QString TexteMontant(float montant);

// "Vérif Présence": every registration of the tournament becomes "not present".
bool RemettreAZeroPresence(const BaseDeDonnees& base, Invites& invites, long long idTournoi);

}  // namespace bolidor
