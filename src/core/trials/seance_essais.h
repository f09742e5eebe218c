#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "core/trials/resultat_essai.h"

namespace bolidor {

struct Contexte;
class BaseDeDonnees;
class Invites;

// Weather of a session: the entries of the weather combo, in order, and their stored codes.
QStringList EntreesMeteo();
QString CodeMeteo(int index);         // "P", "V", "M", "S"; "" for another index
int IndexMeteo(const QString& code);  // -1 for another code, Null or ""

// Caption of the session window: "1 ère séance de Monaco", "2 ème séance de Monaco"; "Séance d'essais"
// when the circuit is not among the tournament's circuits.
QString LegendeSeance(const Contexte& contexte);

// A registered, numbered pilot who has no result yet in the session.
struct PiloteRestant {
    long long Numero = 0;
    QString Pseudo;
    QString Nom;
    QString Prenom;
};

// State of the session when its window opens.
struct OuvertureSeance {
    bool reussie = false;
    QString Meteo;  // stored code, "" until chosen
};

// Opens the session of contexte: finds its Essais row, creating it the first time (then
// IDEssaisCourant is set to the new key).
OuvertureSeance OuvrirSeance(Contexte& contexte);

// Stores the weather chosen in the combo (index 0 to 3); the row is found by circuit and session.
bool EnregistrerMeteo(const BaseDeDonnees& base, Invites& invites, const CleSeance& cle, int index);

// Numbered pilots of the tournament who have not yet driven the session, by number.
std::vector<PiloteRestant> PilotesRestants(const BaseDeDonnees& base, const CleSeance& cle);

// The session ranking as printed: positions 1 to n in the session order and the points of each.
struct LigneClassementEssai {
    int Classement = 0;
    int Points = 0;
    ResultatEssai resultat;
};
std::vector<LigneClassementEssai> ClasserSeance(const std::vector<ResultatEssai>& resultats);

// Stores the session rank and trial points of every result, all or nothing; false (with a message)
// when the database refused.
bool EnregistrerClassementSeance(const BaseDeDonnees& base, Invites& invites, const CleSeance& cle,
                                 const std::vector<LigneClassementEssai>& lignes);

// The session ranking's document, named after its session: "Classement séance 1 Monaco".
QString NomDocumentClassementSeance(const QString& circuit, int seance);

// "Impression" of the session window: ranks and points stored, then the ranking document
// (EssaisFusion merged into "Fusion", in the merge files' subfolder) and the session document (ResultatEssais
// merged into "Classement séance <n> <circuit>", opened for the user; a copy keeps the old name
// ClassementEssais in the merge files' subfolder). The folders are read from the settings file.
bool ImprimerSeance(Contexte& contexte);

}  // namespace bolidor
