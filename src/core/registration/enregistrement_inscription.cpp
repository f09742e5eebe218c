// The save of the pilot registration dialog, in its order: player, pseudonym, team, number,
// registration details, team of the registration.
#include "core/config/config_tournoi.h"
#include "core/platform/base_de_donnees.h"
#include "core/platform/cle.h"
#include "core/platform/invites.h"
#include "core/platform/requete.h"
#include "core/platform/texte.h"
#include "core/registration/ecurie_du_nom.h"
#include "core/registration/inscription_pilote.h"
#include "core/registration/usage_pseudo.h"
#include "core/registration/verif_ecurie.h"
#include "core/shell/cles_recherche.h"
#include "core/shell/contexte.h"

namespace bolidor {

namespace {

const QString kTitrePseudo = QStringLiteral("Choix de pseudo");
const QString kTitreEcurie = QStringLiteral("Choix de l'écurie");
const QString kPseudoUtilise = QStringLiteral("Le pseudo est déjà utilisé pour ce tournoi.");

// A typed text as it is stored: on one line, quotes replaced, trimmed.
QString Propre(const QString& texte) {
    return TexteDUneLigne(texte).trimmed();
}

long long EntierSaisi(const QString& texte) {
    return EntierArrondiPair(ValeurNumerique(texte));
}

// A fee typed the French way ("12,5") is 12.5, not 12.
double MontantSaisi(const QString& texte) {
    return ValeurNumerique(QString(texte).replace(u',', u'.'));
}

}  // namespace

RefusInscription InscriptionPilote::enregistrer(FichePilote& fiche, const QDate& aujourdhui) {
    // An unreadable date would be stored as typed: the save stops on it.
    if (calculerAge(fiche, aujourdhui).etat == ResultatAge::Etat::Incorrecte) {
        return RefusInscription::DateIncorrecte;
    }
    // "9e99" or "12 euros" would be stored as a number nobody typed and spoil the totals.
    if (!fiche.Somme.trimmed().isEmpty() && !EstMontant(fiche.Somme)) {
        invites_.informer(QStringLiteral("Montant de l'inscription"),
                          QStringLiteral("Le montant de l'inscription doit être un nombre, avec au "
                                         "plus une virgule : par exemple 15 ou 12,50."),
                          Icone::Exclamation);
        return RefusInscription::MontantIncorrect;
    }
    if (const RefusInscription refus = verifierPoints(fiche); refus != RefusInscription::Aucun) {
        return refus;
    }
    const BaseDeDonnees& base = contexte_.base;
    numeroDonne_ = 0;
    long long idJoueur = idJoueurCourant_;
    long long idPseudo = contexte_.IDPseudoCourant;
    // The chosen team holds while its name is in the box; a name typed over it is a team to find or create.
    long long idEcurie = idEcurieCourante_;
    if (idEcurie != 0 && Majuscules(fiche.Ecurie.trimmed()) != Majuscules(nomEcurieCourante_.trimmed())) {
        idEcurie = 0;
    }
    const QString pseudo = Propre(fiche.Pseudo);
    if (idEcurie == 0) {
        if (const RefusInscription refus = rejoindreEcurieExistante(fiche, &idEcurie);
            refus != RefusInscription::Aucun) {
            return refus;
        }
    }

    RefusInscription refus = RefusInscription::Aucun;
    long long numero = 0;
    textePseudoRefuse_ = kPseudoUtilise;
    {
        Transaction transaction(base, &invites_);
        VerrouillerInscriptions(base, contexte_.IDTournoiCourant);
        if (modifieeAilleurs()) {
            refus = RefusInscription::EnregistreeAilleurs;
        }
        // Without the player's key, every row that follows would belong to nobody.
        if (refus == RefusInscription::Aucun && !enregistrerJoueur(fiche, &idJoueur) && idJoueur == 0) {
            refus = RefusInscription::NonEnregistree;
        }
        if (refus == RefusInscription::Aucun) {
            refus = resoudrePseudo(pseudo, idJoueur, &idPseudo);
        }
        if (refus == RefusInscription::Aucun) {
            refus = resoudreEcurie(Propre(fiche.Ecurie), idPseudo, &idEcurie);
        }
        if (refus == RefusInscription::Aucun) {
            refus = inscrire(pseudo, idPseudo, &numero);
        }
        if (refus == RefusInscription::Aucun) {
            enregistrerDetails(fiche, idPseudo, idEcurie);
            MarquerInscription(base, invites_, idPseudo, contexte_.IDTournoiCourant, inscriptionChargee_);
            transaction.valider();
        }
        // The base lost the save (full disk…) and said so: nothing of it was kept.
        if (!transaction.estVivante()) {
            return RefusInscription::NonEnregistree;
        }
    }
    if (refus == RefusInscription::NonEnregistree) {
        // Everything typed stays in the dialog, so that the save can be tried again.
        invites_.informer(QStringLiteral("Inscription d'un pilote"),
                          QStringLiteral("L'inscription n'a pas pu être enregistrée : rien n'a été "
                                         "modifié dans la base."),
                          Icone::Critique);
        return refus;
    }
    // Told already; what was typed stays on screen for the user to compare after a reload.
    if (refus == RefusInscription::EnregistreeAilleurs) {
        return refus;
    }
    if (refus != RefusInscription::Aucun) {
        return refuser(fiche, refus);
    }

    idJoueurCourant_ = idJoueur;
    contexte_.IDPseudoCourant = idPseudo;
    idEcurieCourante_ = idEcurie;
    if (numero != 0) {
        numeroDonne_ = numero;
        fiche.Numero = QString::number(numero);
        invites_.informer(QStringLiteral("Numéro d'inscription"),
                          pseudo + QStringLiteral(" a le numéro ") + QString::number(numero),
                          Icone::Information);
    }
    return RefusInscription::Aucun;
}

RefusInscription InscriptionPilote::rejoindreEcurieExistante(FichePilote& fiche, long long* idEcurie) {
    const QString nom = Propre(fiche.Ecurie);
    if (!ecurieModifiee_ || nom.isEmpty()) {
        return RefusInscription::Aucun;
    }
    // A team-mate's team typed by name rather than chosen in the list: the pilot joins it when the
    // user says so. A full one is said so first, rather than after the user agreed to join it (the
    // save checks its size again, as for a team chosen in the list).
    const EntreeListe existante = EcurieDuNom(contexte_.base, nom);
    if (existante.id == 0) {
        return RefusInscription::Aucun;
    }
    if (EcuriePleinePour(contexte_.base, contexte_.IDTournoiCourant, contexte_.TournoiCourant.Coequipier,
                         existante.id, contexte_.IDPseudoCourant)) {
        invites_.informer(kTitreEcurie, TexteEcurieComplete(existante.texte), Icone::Exclamation);
        viderEcurie(fiche);
        return RefusInscription::EcurieComplete;
    }
    if (!invites_.demanderOuiNon(kTitreEcurie, QuestionEcurieExistante(existante.texte), Icone::Question)) {
        return refuser(fiche, RefusInscription::EcurieExistante);
    }
    *idEcurie = existante.id;
    fiche.Ecurie = existante.texte;
    return RefusInscription::Aucun;
}

void InscriptionPilote::viderEcurie(FichePilote& fiche) {
    fiche.Ecurie.clear();
    choisirEcurie(0, QString());
}

RefusInscription InscriptionPilote::refuser(FichePilote& fiche, RefusInscription refus) {
    // Nothing of this save was kept; the offending box is emptied and its choice cleared.
    if (refus == RefusInscription::PseudoUtilise) {
        invites_.informer(kTitrePseudo, textePseudoRefuse_, Icone::Exclamation);
        fiche.Pseudo.clear();
        choisirPseudo(0);
    } else {
        invites_.informer(kTitreEcurie,
                          refus == RefusInscription::EcurieExistante
                              ? QStringLiteral("Le nom d'écurie est déjà utilisé.")
                              : QStringLiteral("l'écurie est déjà complète pour ce tournoi."),
                          Icone::Exclamation);
        viderEcurie(fiche);
    }
    return refus;
}

bool InscriptionPilote::enregistrerJoueur(const FichePilote& f, long long* idJoueur) {
    const BaseDeDonnees& base = contexte_.base;
    Invites& invites = invites_;
    const std::array<std::pair<QString, QString>, 9> champs{
        {{QStringLiteral("Nom"), Propre(f.Nom)},
         {QStringLiteral("Prenom"), Propre(f.Prenom)},
         {QStringLiteral("Adresse1"), Propre(f.Adresse1)},
         {QStringLiteral("Adresse2"), Propre(f.Adresse2)},
         {QStringLiteral("CP"), Propre(f.CP)},
         {QStringLiteral("Ville"), Propre(f.Ville)},
         {QStringLiteral("Responsable"), f.Responsable ? QStringLiteral("O") : QStringLiteral("N")},
         {QStringLiteral("EMail"), Propre(f.EMail)},
         {QStringLiteral("DateNaissance"), f.DateNaissance.trimmed()}}};
    QStringList colonnes;
    QVariantList valeurs;
    for (std::size_t i = 0; i < champs.size(); ++i) {
        if (!champModifie_[i]) {
            continue;
        }
        if (champs[i].first == QStringLiteral("DateNaissance") && champs[i].second.isEmpty()) {
            continue;
        }
        colonnes.append(champs[i].first);
        valeurs.append(champs[i].second);
    }
    AjouterCles(QStringLiteral("Joueur"), &colonnes, &valeurs);
    // The dialog's player is updated; a new one is made only when the dialog has none (a refused save
    // must not leave a second copy of the person behind).
    if (*idJoueur == 0) {
        QString sql;
        if (colonnes.isEmpty()) {
            sql = QStringLiteral("INSERT INTO Joueur DEFAULT VALUES");
        } else {
            QStringList marques;
            for (qsizetype i = 0; i < colonnes.size(); ++i) {
                marques.append(QStringLiteral("?"));
            }
            sql = QStringLiteral("INSERT INTO Joueur (") + colonnes.join(QStringLiteral(", ")) +
                  QStringLiteral(") VALUES (") + marques.join(QStringLiteral(", ")) + u')';
        }
        *idJoueur = PasserInsertion(base, invites, sql, valeurs);
        return *idJoueur != 0;
    }
    if (!joueurModifie_ || colonnes.isEmpty()) {
        return true;
    }
    QStringList affectations;
    for (const QString& c : colonnes) {
        affectations.append(c + QStringLiteral(" = ?"));
    }
    valeurs.append(*idJoueur);
    return PasserRequete(base, invites,
                         QStringLiteral("UPDATE Joueur SET ") + affectations.join(QStringLiteral(", ")) +
                             QStringLiteral(" WHERE ID = ?"),
                         valeurs);
}

RefusInscription InscriptionPilote::resoudrePseudo(const QString& pseudo, long long idJoueur,
                                                   long long* idPseudo) {
    const BaseDeDonnees& base = contexte_.base;
    const long long tournoi = contexte_.IDTournoiCourant;
    if (!pseudoModifie_ && *idPseudo != 0) {
        return RefusInscription::Aucun;
    }
    const QString cle = CleTexte(pseudo);
    // The pilot that carries this pseudonym: the dialog's own, another of the player's, or none. A
    // pseudonym of another person is refused, registered or not, so that no two pilots share one.
    long long cible = 0;
    QSqlQuery q = base.executer(
        QStringLiteral("SELECT IDPseudo, IDJoueur FROM Pilote WHERE PseudoCle = ? "
                       "ORDER BY CASE WHEN IDPseudo = ? THEN 0 WHEN IDJoueur = ? THEN 1 ELSE 2 END"),
        {cle, *idPseudo, idJoueur});
    if (q.next()) {
        if (idJoueur == 0 || LireEntier(q, QStringLiteral("IDJoueur")) != idJoueur) {
            textePseudoRefuse_ = TextePseudoUtilise(base, cle, tournoi);
            return RefusInscription::PseudoUtilise;
        }
        cible = LireEntier(q, QStringLiteral("IDPseudo"));
    } else {
        // Another desk may be creating the same pseudonym for another tournament at this very moment:
        // the base's unique key refuses the second one, which is told who has it.
        bool doublon = false;
        cible = PasserInsertion(
            base, invites_,
            QStringLiteral(
                "INSERT INTO Pilote (IDJoueur, Pseudo, PseudoMajuscule, PseudoCle) VALUES (?, ?, ?, ?)"),
            {idJoueur, pseudo, Majuscules(pseudo), cle}, &doublon);
        if (doublon) {
            textePseudoRefuse_ = TextePseudoUtilise(base, cle, tournoi);
            return RefusInscription::PseudoUtilise;
        }
        if (cible == 0) {
            return RefusInscription::NonEnregistree;
        }
    }
    if (idPseudoInitial_ != 0 && cible != idPseudoInitial_) {
        // The registration moves to the pilot now chosen, unless that pilot already has one here.
        if (base.existeLigne(QStringLiteral("SELECT 1 FROM Inscription WHERE IDPseudo = ? AND IDTournoi = ?"),
                             {cible, tournoi})) {
            return RefusInscription::PseudoUtilise;
        }
        PasserRequete(
            base, invites_,
            QStringLiteral("UPDATE Inscription SET IDPseudo = ? WHERE IDPseudo = ? AND IDTournoi = ?"),
            {cible, idPseudoInitial_, tournoi});
    }
    *idPseudo = cible;
    return RefusInscription::Aucun;
}

RefusInscription InscriptionPilote::resoudreEcurie(const QString& nom, long long idPseudo,
                                                   long long* idEcurie) {
    const BaseDeDonnees& base = contexte_.base;
    const long long tournoi = contexte_.IDTournoiCourant;
    if (*idEcurie == 0) {
        if (!ecurieModifiee_ || nom.isEmpty()) {
            return RefusInscription::Aucun;
        }
        if (base.existeLigne(QStringLiteral("SELECT IDEcurie FROM Ecurie WHERE NomCle = ?"),
                             {CleTexte(nom)})) {
            return RefusInscription::EcurieExistante;
        }
        bool doublon = false;
        *idEcurie = PasserInsertion(
            base, invites_, QStringLiteral("INSERT INTO Ecurie (Nom, NomMajuscule, NomCle) VALUES (?, ?, ?)"),
            {nom, Majuscules(nom), CleTexte(nom)}, &doublon);
        if (doublon) {
            return RefusInscription::EcurieExistante;
        }
        return *idEcurie != 0 ? RefusInscription::Aucun : RefusInscription::NonEnregistree;
    }
    // A pilot joining a team (chosen, or the last known one) is counted against its size.
    return EcuriePleinePour(base, tournoi, contexte_.TournoiCourant.Coequipier, *idEcurie, idPseudo)
               ? RefusInscription::EcurieComplete
               : RefusInscription::Aucun;
}

RefusInscription InscriptionPilote::inscrire(const QString& pseudo, long long idPseudo, long long* numero) {
    const BaseDeDonnees& base = contexte_.base;
    Invites& invites = invites_;
    const long long tournoi = contexte_.IDTournoiCourant;
    const long long suivant = NumeroSuivant(base, tournoi);
    QSqlQuery q = base.executer(
        QStringLiteral("SELECT IDInscription FROM Inscription WHERE IDPseudo = ? AND IDTournoi = ?"),
        {idPseudo, tournoi});
    const bool inscrit = q.next();
    if (!piloteDejaInscrit_ || !inscrit) {
        if (base.existeLigne(
                QStringLiteral("SELECT Inscription.IDPseudo FROM Inscription, Pilote "
                               "WHERE Pilote.PseudoCle = ? AND Inscription.IDPseudo = Pilote.IDPseudo "
                               "AND Inscription.IDTournoi = ?"),
                {CleTexte(pseudo), tournoi})) {
            return RefusInscription::PseudoUtilise;
        }
        // The pilot registered here by another desk meanwhile is the refusal above, told by the base.
        bool doublon = false;
        const bool ecrite =
            modeValidation_
                ? PasserRequete(base, invites,
                                QStringLiteral("INSERT INTO Inscription (IDPseudo, IDTournoi, IDInscription) "
                                               "VALUES (?, ?, ?)"),
                                {idPseudo, tournoi, suivant}, &doublon)
                : PasserRequete(base, invites,
                                QStringLiteral("INSERT INTO Inscription (IDPseudo, IDTournoi) VALUES (?, ?)"),
                                {idPseudo, tournoi}, &doublon);
        if (doublon) {
            return RefusInscription::PseudoUtilise;
        }
        if (!ecrite) {
            return RefusInscription::NonEnregistree;
        }
        if (modeValidation_) {
            *numero = suivant;
        }
        return RefusInscription::Aucun;
    }
    if (modeValidation_ && LireEntier(q, QStringLiteral("IDInscription")) == 0) {
        if (PasserRequete(
                base, invites,
                QStringLiteral(
                    "UPDATE Inscription SET IDInscription = ? WHERE IDPseudo = ? AND IDTournoi = ?"),
                {suivant, idPseudo, tournoi})) {
            *numero = suivant;
        }
    }
    return RefusInscription::Aucun;
}

RefusInscription InscriptionPilote::verifierPoints(const FichePilote& fiche) {
    // "9e99" would be stored as a number nobody typed, past what the box shows.
    const struct {
        const QString& texte;
        const char* titre;
        const char* quoi;
        RefusInscription refus;
    } boites[] = {
        {fiche.PP, "Points du pilote", "Les points pilote", RefusInscription::PointsPiloteIncorrects},
        {fiche.PE, "Points de l'écurie", "Les points écurie", RefusInscription::PointsEcurieIncorrects}};
    for (const auto& b : boites) {
        if (!b.texte.trimmed().isEmpty() && !EstEntierSaisi(b.texte)) {
            invites_.informer(QString::fromUtf8(b.titre),
                              QString::fromUtf8(b.quoi) +
                                  QStringLiteral(" doivent être un nombre entier : par exemple 0, 1 ou 12."),
                              Icone::Exclamation);
            return b.refus;
        }
    }
    return RefusInscription::Aucun;
}

bool InscriptionPilote::modifieeAilleurs() {
    const std::optional<ConflitInscription> conflit = VerifierInscription(
        contexte_.base, idJoueurCourant_, contexte_.IDTournoiCourant, inscriptionChargee_);
    if (!conflit) {
        return false;
    }
    invites_.informer(QStringLiteral("Inscription d'un pilote"),
                      TexteConflitInscription(pseudoCharge_, *conflit), Icone::Exclamation);
    return true;
}

void InscriptionPilote::enregistrerDetails(const FichePilote& f, long long idPseudo, long long idEcurie) {
    const ConfigTournoi& config = contexte_.TournoiCourant;
    QStringList parties;
    QVariantList valeurs;
    const long long pp = EntierSaisi(f.PP);
    if (pp != 0) {
        parties.append(QStringLiteral("PP = ?"));
        valeurs.append(pp);
    }
    const long long pe = EntierSaisi(f.PE);
    if (PointsEcuriePersonnels(config.PointEcurie) && pe != 0) {
        parties.append(QStringLiteral("PE = ?"));
        valeurs.append(pe);
    }
    QString annexes;
    for (int i = 0; i < 3; ++i) {
        if (f.ClassementAnnexe[static_cast<std::size_t>(i)]) {
            annexes += QStringLiteral("FJA").at(i);
        }
    }
    if (!annexes.isEmpty()) {
        parties.append(QStringLiteral("ClassementS = ?"));
        valeurs.append(annexes);
    }
    if (f.TeteSerie >= 0) {
        parties.append(QStringLiteral("TeteDeSerie = ?"));
        valeurs.append(f.TeteSerie);
    }
    if (config.Pactole > 0) {
        parties.append(QStringLiteral("Pactole = ?"));
        valeurs.append(static_cast<int>(config.Pactole));
    }
    if (!f.Somme.trimmed().isEmpty()) {
        parties.append(QStringLiteral("Somme = ?"));
        valeurs.append(MontantSaisi(f.Somme));
    }
    QString paiment = f.Regle ? QStringLiteral("O") : QStringLiteral("N");
    if (f.Reglement >= 0 && f.Reglement < 3) {
        paiment += QStringLiteral("LCE").at(f.Reglement);
    }
    parties.append(QStringLiteral("Paiment = ?"));
    valeurs.append(paiment);
    parties.append(QStringLiteral("Confirmation = 'O'"));
    valeurs.append(idPseudo);
    valeurs.append(contexte_.IDTournoiCourant);
    PasserRequete(contexte_.base, invites_,
                  QStringLiteral("UPDATE Inscription SET ") + parties.join(QStringLiteral(", ")) +
                      QStringLiteral(" WHERE IDPseudo = ? AND IDTournoi = ?"),
                  valeurs);

    if (idEcurie != 0) {
        PasserRequete(
            contexte_.base, invites_,
            QStringLiteral("UPDATE Inscription SET IDEcurie = ? WHERE IDPseudo = ? AND IDTournoi = ?"),
            {idEcurie, idPseudo, contexte_.IDTournoiCourant});
    } else if (ecurieModifiee_ && f.Ecurie.trimmed().isEmpty()) {
        // The team box emptied by hand: the pilot leaves his team in this tournament.
        PasserRequete(
            contexte_.base, invites_,
            QStringLiteral("UPDATE Inscription SET IDEcurie = 0 WHERE IDPseudo = ? AND IDTournoi = ?"),
            {idPseudo, contexte_.IDTournoiCourant});
    }
}

}  // namespace bolidor
