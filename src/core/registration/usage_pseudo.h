#pragma once

#include <QString>

namespace bolidor {

class BaseDeDonnees;

// Where a pseudonym is used, for the refusals that name it: "Dupont Jean dans l'Open de PARIS 2003".

// The tournament as a sentence names it: "l'Open de PARIS 2003", "le Championnat de LYON 2004",
// "le tournoi « Coupe de NICE 2005 »"; "" when the tournament is not found.
QString TournoiDansLaPhrase(const BaseDeDonnees& base, long long idTournoi);

// The pilot's owner and his latest tournament: "Dupont Jean dans l'Open de PARIS 2003", or the owner
// alone when the pilot is registered nowhere.
QString UsagePilote(const BaseDeDonnees& base, long long idPseudo);

// The refusal of a pseudonym held by another person, naming him and where he races:
// "Le pseudo est déjà utilisé par Dupont Jean dans l'Open de PARIS 2003." The key is the pseudonym's
// look-up key. A pseudonym registered in the current tournament keeps the words "Le pseudo est déjà
// utilisé pour ce tournoi."
QString TextePseudoUtilise(const BaseDeDonnees& base, const QString& cle, long long idTournoiCourant);

}  // namespace bolidor
