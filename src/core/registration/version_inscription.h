#pragma once

#include <QString>
#include <optional>

#include "core/platform/version_ligne.h"

namespace bolidor {

class BaseDeDonnees;
class Invites;

// Two desks registering pilots of one tournament go one after the other: the next number, a
// pseudonym still free and a team with room are read and written by one desk at a time. The first
// step of every registration save (the key is the tournament); nothing with the file.
void VerrouillerInscriptions(const BaseDeDonnees& base, long long idTournoi);

// The number the next pilot validated in the tournament gets: one more than the highest, 1 for the
// first. Read after VerrouillerInscriptions, so that two desks never give the same one.
long long NumeroSuivant(const BaseDeDonnees& base, long long idTournoi);

// A player's registration in a tournament as a desk read it: whether there is one (through any of
// his pilots: a desk may have moved it to another of his pseudonyms) and its version.
struct EtatInscription {
    bool existe = false;
    VersionLigne version;
};
EtatInscription LireEtatInscription(const BaseDeDonnees& base, long long idJoueur, long long idTournoi);

// What another desk did since the dialog read the registration: saved it (version, desk, time) or
// removed it.
struct ConflitInscription {
    VersionLigne stockee;
    bool supprimee = false;
};
// Inside the save's transaction, after VerrouillerInscriptions: nullopt when the registration is as
// the dialog read it (chargee) and the save may go on.
std::optional<ConflitInscription> VerifierInscription(const BaseDeDonnees& base, long long idJoueur,
                                                      long long idTournoi, const EtatInscription& chargee);

// Stamps the pilot's registration with the version after the one read, this desk and now.
bool MarquerInscription(const BaseDeDonnees& base, Invites& invites, long long idPseudo, long long idTournoi,
                        const EtatInscription& chargee);

// "L'inscription de Chloé a été enregistrée par le poste « Accueil » à 14:32 : rechargez-la avant
// d'enregistrer.", or "… a été supprimée par un autre poste …".
QString TexteConflitInscription(const QString& pseudo, const ConflitInscription& conflit);

}  // namespace bolidor
