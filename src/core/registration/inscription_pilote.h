#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "core/registration/calcul_age.h"
#include "core/registration/version_inscription.h"

namespace bolidor {

class Invites;
struct Contexte;

// The player fields whose edit is tracked, numbered as the change flags.
enum class ChampJoueur { Nom = 1, Prenom, Adresse1, Adresse2, CP, Ville, Responsable, EMail, DateNaissance };

// Everything the pilot registration dialog shows and edits.
struct FichePilote {
    QString Nom;
    QString Prenom;
    QString Pseudo;
    QString Numero;
    QString Ecurie;
    QString PP;
    QString PE;
    std::array<bool, 3> ClassementAnnexe{};  // Féminin, Jeune, Autre
    int TeteSerie = -1;  // entry of the seed list: -1 none chosen, 0 the empty entry, 1..20
    QString Somme;
    int Reglement = -1;  // -1 none, 0 Liquide, 1 Chèque, 2 Exonéré
    bool Regle = false;
    QString DateNaissance;
    QString Championnat;
    QString Adresse1;
    QString Adresse2;
    QString CP;
    QString Ville;
    bool Responsable = false;
    QString EMail;
};

// An entry of a drop-down list with the key it stands for.
struct EntreeListe {
    long long id = 0;
    QString texte;
};

// What the dialog fills its controls with when it opens.
struct OuvertureInscription {
    FichePilote fiche;
    QStringList tarifs;                // every price of the tournament, in order
    std::vector<EntreeListe> ecuries;  // teams that still have room in the tournament
    std::vector<EntreeListe> pseudos;  // the player's pilots
    int pseudoChoisi = -1;             // entry of the current pilot in pseudos
    bool supprimerPermis = false;
    QString texteAge;
};

// NonEnregistree: a row the save depends on could not be written, or the save could not be committed;
// nothing of it was kept. EnregistreeAilleurs: another desk saved or removed the registration since the
// dialog read it; nothing was written and the typed entries stay. MontantIncorrect: the fee is not a decimal
// amount; PointsPiloteIncorrects, PointsEcurieIncorrects: the pilot or team points are not a whole number;
// nothing was written.
enum class RefusInscription {
    Aucun,
    DateIncorrecte,
    MontantIncorrect,
    PointsPiloteIncorrects,
    PointsEcurieIncorrects,
    PseudoUtilise,
    EcurieExistante,
    EcurieComplete,
    NonEnregistree,
    EnregistreeAilleurs
};

// The pilot registration dialog's logic: reading a pilot, the change flags, the save in its order with
// its refusals and the numbering on the day, the removal of a registration. Every save is one
// transaction: a refused save leaves the database as it was.
class InscriptionPilote {
  public:
    // Its messages and questions go through invites (those of the dialog's own window), or through
    // the program's when none is given.
    explicit InscriptionPilote(Contexte& contexte, Invites* invites = nullptr);

    OuvertureInscription ouvrir(const QDate& aujourdhui);

    // Reads the date of birth, writes it back normalised, ticks "Jeune" under 16. "Date incorrecte"
    // is shown for a date that cannot be one.
    ResultatAge calculerAge(FichePilote& fiche, const QDate& aujourdhui);

    void modifierChamp(ChampJoueur champ);
    void modifierPseudo();
    // A pilot of the player chosen in the list; 0 when the list is left without a choice.
    void choisirPseudo(long long idPseudo);
    void modifierEcurie();
    // A team chosen in the list; 0 when the list is left without a choice.
    void choisirEcurie(long long idEcurie, const QString& nom);

    // The save. On a refusal the offending box of the fiche is emptied and its choice cleared.
    RefusInscription enregistrer(FichePilote& fiche, const QDate& aujourdhui);

    // Asks, then removes the registration of the pilot in the tournament; true when removed. A
    // registration another desk saved since the dialog read it is not removed.
    bool supprimer();

    long long idJoueurCourant() const { return idJoueurCourant_; }
    long long idPseudoInitial() const { return idPseudoInitial_; }
    long long idEcurieCourante() const { return idEcurieCourante_; }
    bool joueurModifie() const { return joueurModifie_; }
    bool champModifie(ChampJoueur champ) const { return champModifie_[static_cast<int>(champ) - 1]; }
    bool pseudoModifie() const { return pseudoModifie_; }
    bool ecurieModifiee() const { return ecurieModifiee_; }
    // The number given by the last save in validation mode, 0 when none.
    long long numeroDonne() const { return numeroDonne_; }

  private:
    void effacerIndicateurs();
    void lirePilote(OuvertureInscription& o);
    bool enregistrerJoueur(const FichePilote& fiche, long long* idJoueur);
    RefusInscription resoudrePseudo(const QString& pseudo, long long idJoueur, long long* idPseudo);
    // A typed name that is an existing team: refused when it is full, or when the user would not put
    // the pilot in it (the user told, the team box emptied).
    RefusInscription rejoindreEcurieExistante(FichePilote& fiche, long long* idEcurie);
    void viderEcurie(FichePilote& fiche);
    RefusInscription refuser(FichePilote& fiche, RefusInscription refus);
    RefusInscription resoudreEcurie(const QString& nom, long long idPseudo, long long* idEcurie);
    RefusInscription inscrire(const QString& pseudo, long long idPseudo, long long* numero);
    RefusInscription verifierPoints(const FichePilote& fiche);
    void enregistrerDetails(const FichePilote& fiche, long long idPseudo, long long idEcurie);
    // True when another desk saved or removed the registration since it was read (told to the user).
    bool modifieeAilleurs();

    Contexte& contexte_;
    Invites& invites_;
    long long idJoueurCourant_ = 0;
    long long idPseudoInitial_ = 0;
    long long idEcurieCourante_ = 0;
    QString nomEcurieCourante_;
    bool joueurModifie_ = false;
    std::array<bool, 9> champModifie_{};
    bool pseudoModifie_ = false;
    bool ecurieModifiee_ = false;
    long long numeroDonne_ = 0;
    // What the refusal of a pseudonym says: used in this tournament, or by whom and where.
    QString textePseudoRefuse_;
    // The registration as the dialog read it, so that a save never overwrites another desk's.
    EtatInscription inscriptionChargee_;
    QString pseudoCharge_;
    // How the dialog was opened; kept, as the list resets its own flag each time it refreshes.
    bool piloteDejaInscrit_ = false;
    bool modeValidation_ = false;
};

}  // namespace bolidor
