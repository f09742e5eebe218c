#pragma once

#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QSet>
#include <QString>
#include <vector>

namespace bolidor {

class BaseDeDonnees;

// A pilot found under a pseudonym's key, with the names' keys of his person (when he has one).
struct PiloteConnu {
    qint64 id = 0;
    qint64 idJoueur = 0;
    bool avecPersonne = false;
    QString cleNom;
    QString clePrenom;
};

// What the base holds of the names of a group of import lines — people, pilots, teams and the
// tournament's registrations they may meet — read in a few statements through the key indexes, then
// kept up to date with what the group's own lines create, so that each line is decided in memory as
// if the lines before it were already written.
class ConnaissancesImportation {
  public:
    // The keys of the group's surnames, pseudonyms, teams, and its registration numbers.
    struct Cles {
        QSet<QString> noms;
        QSet<QString> pseudos;
        QSet<QString> ecuries;
        QSet<qint64> numeros;
    };
    // False when a look-up failed (the base reported it).
    bool lire(const BaseDeDonnees& base, long long idTournoi, const Cles& cles);

    // The first person with these names; 0 when there is none.
    qint64 personne(const QString& cleNom, const QString& clePrenom) const;
    void ajouterPersonne(const QString& cleNom, const QString& clePrenom, qint64 id);
    // The pilots under a pseudonym's key, the oldest first.
    const std::vector<PiloteConnu>& pilotes(const QString& clePseudo) const;
    void ajouterPilote(const QString& clePseudo, const PiloteConnu& pilote);
    qint64 ecurie(const QString& cle) const { return ecuries_.value(cle, 0); }
    void ajouterEcurie(const QString& cle, qint64 id);

    bool estInscrit(qint64 idPseudo) const { return inscriptions_.contains(idPseudo); }
    // The pseudonym of a pilot of the tournament other than idPseudo who has the number; "" if none.
    QString pseudoDuNumero(qint64 numero, qint64 idPseudo) const;
    // The pilot's registration, new or with its new number.
    void inscrire(qint64 idPseudo, qint64 numero, const QString& pseudo);

  private:
    struct InscriptionConnue {
        qint64 numero = 0;
        QString pseudo;
        bool avecPilote = false;
    };
    bool lirePersonnes(const BaseDeDonnees& base, const QSet<QString>& noms);
    bool lirePilotes(const BaseDeDonnees& base, const QSet<QString>& pseudos);
    bool lireEcuries(const BaseDeDonnees& base, const QSet<QString>& ecuries);
    bool lireInscriptions(const BaseDeDonnees& base, long long idTournoi, const QString& colonne,
                          const QVariantList& valeurs);
    void noterInscription(qint64 idPseudo, const InscriptionConnue& inscription);

    QHash<QString, qint64> personnes_;  // surname and first name keys → first person
    QHash<QString, std::vector<PiloteConnu>> pilotes_;
    QHash<QString, qint64> ecuries_;
    QHash<qint64, InscriptionConnue> inscriptions_;  // pilot → registration
    QMultiHash<qint64, qint64> numeros_;             // number → pilots
};

}  // namespace bolidor
