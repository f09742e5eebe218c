/*
 * The pilot registration dialog's logic, reading and removing a pilot's registration in the
 * current tournament. Opening fills an OuvertureInscription with the tournament's prices, default
 * points from the tournament settings and the teams with room. When the context names a pilot, it
 * then loads his player, pilots, team and registration, and keeps the read state for the conflict
 * check. The edit methods only raise change flags or write the chosen ids into the shared context.
 * Removal asks first, then checks for another desk's save and deletes inside one transaction.
 */
#include "core/registration/inscription_pilote.h"

#include "core/config/config_tournoi.h"
#include "core/platform/base_de_donnees.h"
#include "core/platform/invites.h"
#include "core/platform/requete.h"
#include "core/platform/texte.h"
#include "core/shell/contexte.h"

namespace bolidor {

namespace {

// The last letter of the Paiment column, looked up by position: index 0, 1 or 2 becomes
// FichePilote::Reglement.
constexpr char16_t kReglements[] = {u'L', u'C', u'E'};

}  // namespace

// The Invites reference is bound once here, so the object given, or the context's own, must
// outlive this one.
InscriptionPilote::InscriptionPilote(Contexte& contexte, Invites* invites)
    : contexte_(contexte), invites_(invites != nullptr ? *invites : *contexte.invites) {}

void InscriptionPilote::effacerIndicateurs() {
    joueurModifie_ = false;
    champModifie_.fill(false);
    pseudoModifie_ = false;
    ecurieModifiee_ = false;
}

OuvertureInscription InscriptionPilote::ouvrir(const QDate& aujourdhui) {
    const BaseDeDonnees& base = contexte_.base;
    const ConfigTournoi& config = contexte_.TournoiCourant;
    OuvertureInscription o;
    // A new registration defaults to the first means; lirePilote replaces it when the pilot
    // already has a registration here.
    o.fiche.Reglement = 0;

    QSqlQuery tarifs = base.executer(QStringLiteral("SELECT Prix FROM Tarif WHERE IDTournoi = ?"),
                                     {contexte_.IDTournoiCourant});
    while (tarifs.next()) {
        o.tarifs.append(LireTexte(tarifs, QStringLiteral("Prix")));
    }
    // The first price becomes the default fee; with no price row Somme stays empty.
    if (!o.tarifs.isEmpty()) {
        o.fiche.Somme = o.tarifs.first();
    }

    // A setting starting with 'C' leaves its box empty. Pilot points are copied as typed, while
    // team points are rewritten through their numeric value with a decimal point.
    if (!config.PointPilote.startsWith(u'C')) {
        o.fiche.PP = config.PointPilote;
    }
    if (!config.PointEcurie.startsWith(u'C')) {
        o.fiche.PE = TexteDecimalPoint(ValeurNumerique(config.PointEcurie));
    }

    // Teams with room: counted in one pass rather than one statement per team.
    idEcurieCourante_ = 0;
    nomEcurieCourante_.clear();
    const QString coequipier = config.Coequipier.trimmed();
    QSqlQuery ecuries = base.executer(
        QStringLiteral(
            "SELECT Ecurie.IDEcurie, Ecurie.Nom, COALESCE(Compte.NbPilote, 0) AS NbPilote FROM Ecurie "
            "LEFT JOIN (SELECT IDEcurie, count(*) AS NbPilote FROM Inscription WHERE IDTournoi = ? "
            "GROUP BY IDEcurie) Compte ON Compte.IDEcurie = Ecurie.IDEcurie ORDER BY Ecurie.Nom"),
        {contexte_.IDTournoiCourant});
    while (ecuries.next()) {
        const long long nombre = LireEntier(ecuries, QStringLiteral("NbPilote"));
        // A team is listed when the teammate setting is variable, or its number exceeds the team's
        // pilots here: with "3", a team of 2 is shown and a team of 3 is not. Teams with no
        // registration come through the LEFT JOIN with a count of 0.
        if (EcurieVariable(coequipier) || ValeurNumerique(coequipier) > static_cast<double>(nombre)) {
            o.ecuries.push_back(
                {LireEntier(ecuries, QStringLiteral("IDEcurie")), LireTexte(ecuries, QStringLiteral("Nom"))});
        }
    }

    // Reset before any read, so reopening for another pilot, or for none, carries nothing of the
    // previous one.
    idPseudoInitial_ = 0;
    idJoueurCourant_ = 0;
    inscriptionChargee_ = {};
    pseudoCharge_.clear();
    if (contexte_.IDPseudoCourant != 0) {
        lirePilote(o);
    }
    // Copied from the context now, since the list may later reset the context's own flags.
    piloteDejaInscrit_ = contexte_.PiloteDejaInscrit;
    modeValidation_ = contexte_.ModeValidation;
    o.supprimerPermis = piloteDejaInscrit_;
    // Computing the age may normalise the date and raise its change flag; clearing the flags right
    // after keeps the opening from counting as an edit.
    const ResultatAge age = calculerAge(o.fiche, aujourdhui);
    o.texteAge = age.texteAge;
    effacerIndicateurs();
    numeroDonne_ = 0;
    return o;
}

void InscriptionPilote::lirePilote(OuvertureInscription& o) {
    const BaseDeDonnees& base = contexte_.base;
    FichePilote& f = o.fiche;
    // The version is read before what it covers: a save another desk makes meanwhile then shows as
    // a conflict rather than being overwritten.
    const long long joueur = base.valeur(QStringLiteral("SELECT IDJoueur FROM Pilote WHERE IDPseudo = ?"),
                                         {contexte_.IDPseudoCourant})
                                 .toLongLong();
    inscriptionChargee_ = LireEtatInscription(base, joueur, contexte_.IDTournoiCourant);
    QSqlQuery q = base.executer(
        QStringLiteral("SELECT Joueur.ID, Pilote.Pseudo, Pilote.Championnat, Joueur.Nom, Joueur.Prenom, "
                       "Joueur.DateNaissance, Joueur.Adresse1, Joueur.Adresse2, Joueur.CP, Joueur.Ville, "
                       "Joueur.EMail, Joueur.Responsable FROM Joueur, Pilote "
                       "WHERE Pilote.IDJoueur = Joueur.ID AND Pilote.IDPseudo = ?"),
        {contexte_.IDPseudoCourant});
    // With no matching row the fiche keeps its defaults and idJoueurCourant_ stays 0.
    if (q.next()) {
        idJoueurCourant_ = LireEntier(q, QStringLiteral("ID"));
        f.Nom = LireTexte(q, QStringLiteral("Nom"));
        f.Prenom = LireTexte(q, QStringLiteral("Prenom"));
        f.Pseudo = LireTexte(q, QStringLiteral("Pseudo"));
        f.DateNaissance = LireTexte(q, QStringLiteral("DateNaissance"));
        f.Championnat = LireTexte(q, QStringLiteral("Championnat"));
        f.Adresse1 = LireTexte(q, QStringLiteral("Adresse1"));
        f.Adresse2 = LireTexte(q, QStringLiteral("Adresse2"));
        f.CP = LireTexte(q, QStringLiteral("CP"));
        f.Ville = LireTexte(q, QStringLiteral("Ville"));
        f.EMail = LireTexte(q, QStringLiteral("EMail"));
        // Only the exact value "O" marks the player as responsible.
        f.Responsable = LireTexte(q, QStringLiteral("Responsable")) == QStringLiteral("O");
        pseudoCharge_ = f.Pseudo;
    }
    // Set even when no row was found, so supprimer targets the pilot the dialog was opened with.
    idPseudoInitial_ = contexte_.IDPseudoCourant;

    QSqlQuery pseudos = base.executer(
        QStringLiteral("SELECT Pseudo, IDPseudo FROM Pilote WHERE IDJoueur = ? ORDER BY IDPseudo"),
        {idJoueurCourant_});
    while (pseudos.next()) {
        const long long id = LireEntier(pseudos, QStringLiteral("IDPseudo"));
        if (id == contexte_.IDPseudoCourant) {
            // The index is taken before the push, so it is this pilot's position in the list.
            o.pseudoChoisi = static_cast<int>(o.pseudos.size());
        }
        o.pseudos.push_back({id, LireTexte(pseudos, QStringLiteral("Pseudo"))});
    }

    // The team of this tournament when there is one, else the player's last known team.
    QSqlQuery ecurie = base.executer(
        QStringLiteral(
            "SELECT Ecurie.IDEcurie, Ecurie.Nom FROM Ecurie, Inscription, Pilote "
            "WHERE Ecurie.IDEcurie = Inscription.IDEcurie AND Inscription.IDPseudo = Pilote.IDPseudo "
            "AND Pilote.IDJoueur = ? ORDER BY CASE WHEN Inscription.IDTournoi = ? THEN 0 ELSE 1 END, "
            "Inscription.IDTournoi DESC"),
        {idJoueurCourant_, contexte_.IDTournoiCourant});
    // Only the first row is used: by the ORDER BY, a team of this tournament if any, else the one
    // of the latest tournament.
    if (ecurie.next()) {
        idEcurieCourante_ = LireEntier(ecurie, QStringLiteral("IDEcurie"));
        nomEcurieCourante_ = LireTexte(ecurie, QStringLiteral("Nom"));
        f.Ecurie = nomEcurieCourante_;
    }

    // The player's registration in this tournament, through this pilot first, else any of his pilots.
    QSqlQuery insc = base.executer(
        QStringLiteral(
            "SELECT Inscription.* FROM Inscription, Pilote WHERE Inscription.IDPseudo = Pilote.IDPseudo "
            "AND Pilote.IDJoueur = ? AND Inscription.IDTournoi = ? "
            "ORDER BY CASE WHEN Inscription.IDPseudo = ? THEN 0 ELSE 1 END"),
        {idJoueurCourant_, contexte_.IDTournoiCourant, contexte_.IDPseudoCourant});
    if (insc.next()) {
        const long long tete = LireEntier(insc, QStringLiteral("TeteDeSerie"));
        // Seeds outside 1..20 leave TeteSerie at -1, so no entry is chosen.
        if (tete > 0 && tete <= 20) {
            f.TeteSerie = static_cast<int>(tete);
        }
        f.PP = LireTexte(insc, QStringLiteral("PP"));
        f.PE = LireTexte(insc, QStringLiteral("PE"));
        const QString annexes = LireTexte(insc, QStringLiteral("ClassementS"));
        // Each letter ticks its box anywhere in the text: "FA" gives Féminin and Autre.
        f.ClassementAnnexe = {annexes.contains(u'F'), annexes.contains(u'J'), annexes.contains(u'A')};
        const QString paiment = LireTexte(insc, QStringLiteral("Paiment"));
        // A value starting with 'O' marks the fee paid.
        f.Regle = paiment.startsWith(u'O');
        // The means is kept even when the fee is not paid yet, so that a save does not change it.
        if (f.Regle || paiment.size() >= 2) {
            // Starts at -1 so a last letter that matches none leaves no means chosen. "NC" gives
            // unpaid with index 1, while a lone "N" is too short and keeps the 0 set by ouvrir.
            f.Reglement = -1;
            for (int i = 0; i < 3; ++i) {
                if (paiment.endsWith(QChar(kReglements[i]))) {
                    f.Reglement = i;
                }
            }
        }
        const QString somme = LireTexte(insc, QStringLiteral("Somme"));
        if (!somme.isEmpty()) {
            // Stored amounts are rewritten the same way as the team points, through their numeric
            // value.
            f.Somme = TexteDecimalPoint(ValeurNumerique(somme));
        }
        f.Numero = LireTexte(insc, QStringLiteral("IDInscription"));
    }
}

ResultatAge InscriptionPilote::calculerAge(FichePilote& fiche, const QDate& aujourdhui) {
    // Only the Incorrecte and Correcte states act; any other state leaves the fiche and flags
    // untouched.
    const ResultatAge r = CalculAge(fiche.DateNaissance, aujourdhui);
    if (r.etat == ResultatAge::Etat::Incorrecte) {
        invites_.informer(QStringLiteral("Attention"), QStringLiteral("Date incorrecte"), Icone::Question);
    } else if (r.etat == ResultatAge::Etat::Correcte) {
        if (fiche.DateNaissance != r.dateNormalisee) {
            fiche.DateNaissance = r.dateNormalisee;
            modifierChamp(ChampJoueur::DateNaissance);
        }
        // Only ever ticked here, never unticked, so an older date does not clear a box set by
        // hand.
        if (r.jeune) {
            fiche.ClassementAnnexe[1] = true;
        }
    }
    return r;
}

void InscriptionPilote::modifierChamp(ChampJoueur champ) {
    // The enum starts at 1, so DateNaissance (9) lands on index 8, the last of the 9 flags.
    champModifie_[static_cast<int>(champ) - 1] = true;
    joueurModifie_ = true;
}

void InscriptionPilote::modifierPseudo() {
    pseudoModifie_ = true;
}

void InscriptionPilote::choisirPseudo(long long idPseudo) {
    // Written into the shared context, so later reads of the current pilot see the choice.
    contexte_.IDPseudoCourant = idPseudo;
    pseudoModifie_ = true;
}

void InscriptionPilote::modifierEcurie() {
    ecurieModifiee_ = true;
}

void InscriptionPilote::choisirEcurie(long long idEcurie, const QString& nom) {
    idEcurieCourante_ = idEcurie;
    // With id 0 the name is dropped, so no stale team name stays with an empty choice.
    nomEcurieCourante_ = idEcurie != 0 ? nom : QString();
    ecurieModifiee_ = true;
}

bool InscriptionPilote::supprimer() {
    if (!invites_.demanderOuiNon(QStringLiteral("Déinscription d'un pilote"),
                                 QStringLiteral("Etes-vous sur de supprimer ce pilote ?"), Icone::Exclamation,
                                 true)) {
        return false;
    }
    // The pilot the dialog opened with, else the context's current one.
    const long long pilote = idPseudoInitial_ != 0 ? idPseudoInitial_ : contexte_.IDPseudoCourant;
    // Opened before the conflict check, so the check and the delete run in the same transaction;
    // the early return leaves without committing.
    Transaction transaction(contexte_.base, &invites_);
    if (modifieeAilleurs()) {
        return false;
    }
    PasserRequete(contexte_.base, invites_,
                  QStringLiteral("DELETE FROM Inscription WHERE IDPseudo = ? AND IDTournoi = ?"),
                  {pilote, contexte_.IDTournoiCourant});
    // True only when the commit succeeds.
    return transaction.valider();
}

}  // namespace bolidor
