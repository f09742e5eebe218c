/*
 * Loads what the base already holds under one import group's keys: people, pilots, teams and
 * registrations, each in one statement binding the whole key list. lire must run first. The
 * ajouter and inscrire calls then record what each line creates, so later look-ups see it.
 * Registrations are kept per pilot, with a reverse index from number to pilots.
 */
#include "core/registration/connaissances_importation.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

#include "core/platform/base_de_donnees.h"
#include "core/platform/listes_liees.h"

namespace bolidor {

namespace {

QString ClePersonne(const QString& cleNom, const QString& clePrenom) {
    // A tab never comes out of a line's field, which the file splits at tabs.
    return cleNom + u'\t' + clePrenom;
}

template <typename T>
QVariantList Valeurs(const QSet<T>& ensemble) {
    QVariantList valeurs;
    valeurs.reserve(ensemble.size());
    for (const T& v : ensemble) {
        valeurs.append(v);
    }
    return valeurs;
}

// The rows of a look-up over a list of values, bound as one ("… IN " + the list + fin).
template <typename F>
bool ParcourirDans(const BaseDeDonnees& base, const QString& debut, GenreListe genre, const QString& fin,
                   const QVariantList& avant, const QVariantList& liste, F&& ligne) {
    // An empty list runs nothing and counts as success, so no statement with an empty list is ever
    // built.
    if (liste.isEmpty()) {
        return true;
    }
    // The whole list is bound as one value, expanded by the SQL that ListeLiee gives for this
    // base. The fixed values in avant are bound before it, matching the ? placeholders in debut.
    QSqlQuery q =
        base.executer(debut + ListeLiee(base, genre) + fin, avant + QVariantList{ValeurListe(liste)});
    // A statement that did not run leaves the maps as far as they got and returns false.
    if (!q.isActive()) {
        return false;
    }
    while (q.next()) {
        ligne(q);
    }
    return true;
}

}  // namespace

bool ConnaissancesImportation::lire(const BaseDeDonnees& base, long long idTournoi, const Cles& cles) {
    if (!lirePersonnes(base, cles.noms) || !lirePilotes(base, cles.pseudos) ||
        !lireEcuries(base, cles.ecuries)) {
        return false;
    }
    QVariantList pilotes;
    // Registrations are read twice: once by the pilots just found under the group's pseudonyms,
    // then by the group's numbers. This way both each pilot's own registration and whoever holds a
    // number are known.
    for (const auto& liste : std::as_const(pilotes_)) {
        for (const PiloteConnu& p : liste) {
            pilotes.append(p.id);
        }
    }
    return lireInscriptions(base, idTournoi, QStringLiteral("IDPseudo"), pilotes) &&
           lireInscriptions(base, idTournoi, QStringLiteral("IDInscription"), Valeurs(cles.numeros));
}

bool ConnaissancesImportation::lirePersonnes(const BaseDeDonnees& base, const QSet<QString>& noms) {
    return ParcourirDans(
        base, QStringLiteral("SELECT ID, NomCle, PrenomCle FROM Joueur WHERE NomCle IN "), GenreListe::Texte,
        QStringLiteral(" ORDER BY ID"), {}, Valeurs(noms), [this](const QSqlQuery& q) {
            ajouterPersonne(q.value(1).toString(), q.value(2).toString(), q.value(0).toLongLong());
        });
}

bool ConnaissancesImportation::lirePilotes(const BaseDeDonnees& base, const QSet<QString>& pseudos) {
    return ParcourirDans(
        base,
        QStringLiteral("SELECT Pilote.IDPseudo, Pilote.IDJoueur, Pilote.PseudoCle, Joueur.ID, Joueur.NomCle, "
                       "Joueur.PrenomCle FROM Pilote LEFT JOIN Joueur ON Joueur.ID = Pilote.IDJoueur "
                       "WHERE Pilote.PseudoCle IN "),
        GenreListe::Texte, QStringLiteral(" ORDER BY Pilote.IDPseudo"), {}, Valeurs(pseudos),
        [this](const QSqlQuery& q) {
            PiloteConnu p;
            p.id = q.value(0).toLongLong();
            p.idJoueur = q.value(1).toLongLong();
            // A pilot whose IDJoueur finds no Joueur row keeps his idJoueur but has avecPersonne
            // false.
            p.avecPersonne = !q.value(3).isNull();
            p.cleNom = q.value(4).toString();
            p.clePrenom = q.value(5).toString();
            // Pushed in IDPseudo order, so each key's vector lists the oldest pilot first.
            pilotes_[q.value(2).toString()].push_back(p);
        });
}

bool ConnaissancesImportation::lireEcuries(const BaseDeDonnees& base, const QSet<QString>& ecuries) {
    return ParcourirDans(
        base, QStringLiteral("SELECT IDEcurie, NomCle FROM Ecurie WHERE NomCle IN "), GenreListe::Texte,
        QStringLiteral(" ORDER BY IDEcurie"), {}, Valeurs(ecuries),
        [this](const QSqlQuery& q) { ajouterEcurie(q.value(1).toString(), q.value(0).toLongLong()); });
}

bool ConnaissancesImportation::lireInscriptions(const BaseDeDonnees& base, long long idTournoi,
                                                const QString& colonne, const QVariantList& valeurs) {
    return ParcourirDans(
        base,
        QStringLiteral(
            "SELECT Inscription.IDPseudo, Inscription.IDInscription, Pilote.IDPseudo, Pilote.Pseudo "
            "FROM Inscription LEFT JOIN Pilote ON Pilote.IDPseudo = Inscription.IDPseudo "
            "WHERE Inscription.IDTournoi = ? AND Inscription.") +
            colonne + QStringLiteral(" IN "),
        GenreListe::Entier, QString(), {idTournoi}, valeurs, [this](const QSqlQuery& q) {
            InscriptionConnue i;
            i.numero = q.value(1).toLongLong();
            // The left join leaves Pilote's columns null when the registration's pilot row is
            // missing; avecPilote is then false and the pseudonym empty.
            i.avecPilote = !q.value(2).isNull();
            i.pseudo = q.value(3).toString();
            noterInscription(q.value(0).toLongLong(), i);
        });
}

qint64 ConnaissancesImportation::personne(const QString& cleNom, const QString& clePrenom) const {
    return personnes_.value(ClePersonne(cleNom, clePrenom), 0);
}

void ConnaissancesImportation::ajouterPersonne(const QString& cleNom, const QString& clePrenom, qint64 id) {
    const QString cle = ClePersonne(cleNom, clePrenom);
    if (!personnes_.contains(cle)) {
        personnes_.insert(cle, id);
    }
}

const std::vector<PiloteConnu>& ConnaissancesImportation::pilotes(const QString& clePseudo) const {
    // A static empty vector lets an unknown key return a reference just as a known key does.
    static const std::vector<PiloteConnu> aucun;
    const auto it = pilotes_.constFind(clePseudo);
    return it != pilotes_.cend() ? *it : aucun;
}

void ConnaissancesImportation::ajouterPilote(const QString& clePseudo, const PiloteConnu& pilote) {
    pilotes_[clePseudo].push_back(pilote);
}

void ConnaissancesImportation::ajouterEcurie(const QString& cle, qint64 id) {
    if (!ecuries_.contains(cle)) {
        ecuries_.insert(cle, id);
    }
}

QString ConnaissancesImportation::pseudoDuNumero(qint64 numero, qint64 idPseudo) const {
    // Walks every pilot holding this number, skipping the asking pilot and any registration
    // without a pilot row.
    for (auto it = numeros_.constFind(numero); it != numeros_.cend() && it.key() == numero; ++it) {
        const InscriptionConnue& i = inscriptions_[it.value()];
        if (it.value() != idPseudo && i.avecPilote) {
            return i.pseudo;
        }
    }
    return {};
}

void ConnaissancesImportation::noterInscription(qint64 idPseudo, const InscriptionConnue& inscription) {
    const auto ancienne = inscriptions_.constFind(idPseudo);
    if (ancienne != inscriptions_.cend()) {
        // A pilot has one registration: his old number's entry is dropped before the new one is
        // added. numeros_ therefore never lists him under two numbers, and reading the same
        // registration twice does not duplicate it.
        numeros_.remove(ancienne->numero, idPseudo);
    }
    inscriptions_.insert(idPseudo, inscription);
    numeros_.insert(inscription.numero, idPseudo);
}

void ConnaissancesImportation::inscrire(qint64 idPseudo, qint64 numero, const QString& pseudo) {
    // An unknown pilot starts from a blank registration; a known one keeps his pseudonym when it
    // already had a pilot row.
    InscriptionConnue i = inscriptions_.value(idPseudo);
    i.numero = numero;
    if (!i.avecPilote) {
        i.avecPilote = true;
        i.pseudo = pseudo;
    }
    noterInscription(idPseudo, i);
}

}  // namespace bolidor
