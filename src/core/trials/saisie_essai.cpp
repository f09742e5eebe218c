/*
 * Saves, reads and deletes one pilot's trial result in a session, and previews what a save or a
 * deletion would move in the rankings. A save or a removal opens a Transaction and checks the
 * row's version against other desks. It then builds a CorrectionEssais before any write, which
 * refuses the change when the race is validated. After writing the EssaisPilote row, it records
 * the change in the history, carries the points into the race and commits. The previews hand the
 * same row writers, EcrireSaisie and EffacerResultat, to ApercuCorrectionEssais. The tyre, total
 * and time helpers turn the typed boxes into the values stored.
 */
#include "core/trials/saisie_essai.h"

#include <QSqlQuery>

#include "core/platform/base_de_donnees.h"
#include "core/platform/invites.h"
#include "core/platform/requete.h"
#include "core/platform/texte.h"
#include "core/races/feuilles_enregistrees.h"
#include "core/races/nombre_tables.h"
#include "core/races/suivi_evenements.h"
#include "core/races/validation_course.h"
#include "core/trials/correction_essais.h"
#include "core/trials/version_essai.h"

namespace bolidor {

namespace {

// Stored codes in the Pneus column, indexed like the EntreesPneus list: 0 Pluie, 1 Durs, 2
// Tendres.
const char* const kCodesPneus[] = {"P", "D", "T"};

// A box's value for the statement: its digits as a number; anything else goes in as text, which the
// number column refuses rather than store.
QVariant ValeurBoite(const QString& texte) {
    // Surrounding spaces are dropped first, so "12 " binds as the number 12, while "abc" binds as
    // the text "abc".
    const QString t = texte.trimmed();
    if (EstEntierPositif(t)) {
        return t.toLongLong();
    }
    return t;
}

QVariant ValeurTotal(const QString& texte) {
    bool ok = false;
    const double d = texte.trimmed().toDouble(&ok);
    return ok ? QVariant(d) : QVariant(texte.trimmed());
}

// One pilot's result: the unary + keep the look-up on the index of the session and pilot (the
// circuit's index would scan every result of the circuit).
bool ResultatExiste(const BaseDeDonnees& base, const CleSeance& cle, long long numero) {
    return base.existeLigne(
        QStringLiteral("SELECT IDPilote FROM EssaisPilote WHERE IDPilote = ? AND +IDCourse = ? "
                       "AND IDEssais = ? AND +IDTournoi = ?"),
        {numero, cle.IDCircuit, cle.IDEssais, cle.IDTournoi});
}

// The columns a typed result writes, with their values; the trial table and place only when typed.
struct ColonnesSaisie {
    QStringList noms;
    QVariantList valeurs;
};

ColonnesSaisie ColonnesDeLaSaisie(const SaisieEssai& s) {
    // Names and values are paired by position, so an entry added to one list needs its match at
    // the same place in the other. The Sorties box is stored in the Penalites column, and Temps is
    // the hundredths that TempsEssai computes.
    ColonnesSaisie c{{QStringLiteral("Minutes"), QStringLiteral("Secondes"), QStringLiteral("Dixiemes"),
                      QStringLiteral("Temps"), QStringLiteral("Coups"), QStringLiteral("Pneus"),
                      QStringLiteral("Penalites"), QStringLiteral("Erreurs"), QStringLiteral("Total")},
                     {ValeurBoite(s.Minutes), ValeurBoite(s.Secondes), ValeurBoite(s.Dixiemes),
                      TempsEssai(s.Minutes, s.Secondes, s.Dixiemes), ValeurBoite(s.Coups), CodePneu(s.Pneu),
                      ValeurBoite(s.Sorties), ValeurBoite(s.Erreurs), ValeurTotal(s.Total)}};
    if (!s.Table.trimmed().isEmpty()) {
        c.noms << QStringLiteral("TableEssais");
        c.valeurs << ValeurBoite(s.Table);
        // OrdreTable is nested under TableEssais: an order typed without a table is not written.
        if (!s.Ordre.trimmed().isEmpty()) {
            c.noms << QStringLiteral("OrdreTable");
            c.valeurs << ValeurBoite(s.Ordre);
        }
    }
    return c;
}

bool MettreAJour(const BaseDeDonnees& base, Invites& invites, const CleSeance& cle, long long numero,
                 const SaisieEssai& s) {
    ColonnesSaisie c = ColonnesDeLaSaisie(s);
    // The key values follow the SET values in the WHERE clause's order. For example, noms Minutes
    // and Secondes give "SET Minutes = ?, Secondes = ? WHERE IDPilote = ? ...", with the values
    // ending in numero, IDEssais, IDCircuit, IDTournoi.
    c.valeurs << numero << cle.IDEssais << cle.IDCircuit << cle.IDTournoi;
    return PasserRequete(base, invites,
                         QStringLiteral("UPDATE EssaisPilote SET ") + c.noms.join(QStringLiteral(" = ?, ")) +
                             QStringLiteral(" = ? WHERE IDPilote = ? AND IDEssais = ? AND +IDCourse = ? "
                                            "AND +IDTournoi = ?"),
                         c.valeurs);
}

// doublon turns true when another desk wrote the pilot's result between the check and this row.
bool Inserer(const BaseDeDonnees& base, Invites& invites, const CleSeance& cle, long long numero,
             const SaisieEssai& s, bool* doublon) {
    const ColonnesSaisie c = ColonnesDeLaSaisie(s);
    const QStringList noms = QStringList{QStringLiteral("IDPilote"), QStringLiteral("IDEssais"),
                                         QStringLiteral("IDCourse"), QStringLiteral("IDTournoi")} +
                             c.noms;
    // There is one "?" per column: 4 keys plus the 9 fixed columns make 13, or 15 with the table
    // and its order.
    const QStringList marques(noms.size(), QStringLiteral("?"));
    return PasserRequete(base, invites,
                         QStringLiteral("INSERT INTO EssaisPilote (%1) VALUES (%2)")
                             .arg(noms.join(QStringLiteral(", ")), marques.join(QStringLiteral(", "))),
                         QVariantList{numero, cle.IDEssais, cle.IDCircuit, cle.IDTournoi} + c.valeurs,
                         doublon);
}

void SignalerDejaSaisi(Invites& invites, long long numero) {
    invites.informer(
        QString(),
        QStringLiteral("Le pilote n° %1 a déjà un résultat pour cette séance (saisi depuis un autre "
                       "poste ?).\n\nRien n'a été enregistré : ouvrez son résultat depuis le "
                       "classement de la séance pour le modifier.")
            .arg(numero),
        Icone::Exclamation);
}

// The result typed, written as the save writes it.
bool EcrireSaisie(const BaseDeDonnees& base, Invites& invites, const CleSeance& cle, long long numero,
                  const SaisieEssai& s) {
    // A row another desk wrote meanwhile makes the insert fail: nothing to preview then.
    bool doublon = false;
    // The row is updated when the pilot already has one and inserted otherwise. The preview runs
    // this same logic inside ApercuCorrectionEssais.
    return ResultatExiste(base, cle, numero) ? MettreAJour(base, invites, cle, numero, s)
                                             : Inserer(base, invites, cle, numero, s, &doublon);
}

// The result removed; when the race is seated, the pilot's race row goes with it.
bool EffacerResultat(const BaseDeDonnees& base, Invites& invites, const CleSeance& cle, long long numero) {
    // The && order means the race row is deleted only after the trial row is gone, and only when
    // the circuit has tables.
    return PasserRequete(base, invites,
                         QStringLiteral("DELETE FROM EssaisPilote WHERE IDPilote = ? AND IDEssais = ?"),
                         {numero, cle.IDEssais}) &&
           (NbTablesCircuit(base, cle.IDCircuit) == 0 ||
            PasserRequete(base, invites,
                          QStringLiteral("DELETE FROM Course WHERE IDPilote = ? AND IDCourse = ?"),
                          {numero, cle.IDCircuit}));
}

// What the race's history says made its trial points move.
QString OrigineCorrection(const CleSeance& cle, long long numero, bool suppression) {
    // For example: "correction du résultat d'essai du pilote n° 12 (séance 2)".
    return QStringLiteral("%1 du résultat d'essai du pilote n° %2 (séance %3)")
        .arg(suppression ? QStringLiteral("suppression") : QStringLiteral("correction"))
        .arg(numero)
        .arg(cle.Seance);
}

}  // namespace

QStringList EntreesPneus() {
    return {QStringLiteral("Pluie"), QStringLiteral("Durs"), QStringLiteral("Tendres")};
}

QString CodePneu(int index) {
    // An index outside 0 to 2, such as -1 for no tyre chosen, gives an empty code.
    return index >= 0 && index < 3 ? QString::fromLatin1(kCodesPneus[index]) : QString();
}

int IndexPneu(const QString& code) {
    for (int i = 0; i < 3; ++i) {
        // The stored code is trimmed before comparison. A code matching none of the three gives
        // -1.
        if (code.trimmed() == QLatin1String(kCodesPneus[i])) {
            return i;
        }
    }
    return -1;
}

int FacteurSortiesDuPneu(int indexPneu) {
    if (indexPneu < 0) {
        return 0;
    }
    // Tendres doubles the sorties, the other two tyres count them once, and no tyre counts them
    // zero times.
    return indexPneu == 2 ? 2 : 1;
}

int PneuPropose(int indexMeteo) {
    switch (indexMeteo) {
        case 0:  // Pluie
        case 2:  // Variable Mouillé
            return 0;
        case 1:  // Variable
        case 3:  // Soleil
            return 2;
        default:
            return -1;
    }
}

double TotalEssai(const QString& minutes, const QString& coups, const QString& sorties,
                  const QString& erreurs, int facteurSorties) {
    // Traced: minutes 3, coups 2, one sortie on Tendres (factor 2) and one erreur give 3 + 2 + 1*2
    // + 1*10 = 17.
    return ValeurNumerique(minutes) + ValeurNumerique(coups) + ValeurNumerique(sorties) * facteurSorties +
           ValeurNumerique(erreurs) * 10;
}

QString TexteTotalSaisi(double total) {
    return NombreEnTexte(total);
}

long long TempsEssai(const QString& minutes, const QString& secondes, const QString& dixiemes) {
    // Traced: 1, 5, 3 gives 6000 + 500 + 3 = 6503.
    return static_cast<long long>(ValeurNumerique(minutes) * 6000 + ValeurNumerique(secondes) * 100 +
                                  ValeurNumerique(dixiemes));
}

std::vector<PiloteNumerote> PilotesNumerotes(const BaseDeDonnees& base, long long idTournoi) {
    std::vector<PiloteNumerote> pilotes;
    // The inner joins keep only registrations whose pseudonym has a Pilote row linked to a Joueur
    // row. IDInscription 0 is left out, and the list is ordered by number.
    QSqlQuery q =
        base.executer(QStringLiteral("SELECT Inscription.IDInscription, Pilote.Pseudo "
                                     "FROM Inscription JOIN Pilote ON Pilote.IDPseudo = Inscription.IDPseudo "
                                     "JOIN Joueur ON Pilote.IDJoueur = Joueur.ID "
                                     "WHERE Inscription.IDTournoi = ? AND Inscription.IDInscription <> 0 "
                                     "ORDER BY Inscription.IDInscription, Pilote.Pseudo"),
                      {idTournoi});
    while (q.next()) {
        pilotes.push_back({q.value(0).toLongLong(), TexteValeur(q.value(1))});
    }
    return pilotes;
}

bool LireSaisieEssai(const BaseDeDonnees& base, const CleSeance& cle, long long numero, SaisieEssai* saisie) {
    QSqlQuery q = base.executer(
        QStringLiteral(
            "SELECT TableEssais, OrdreTable, Minutes, Secondes, Dixiemes, Coups, Pneus, Penalites, "
            "Erreurs, Version FROM EssaisPilote WHERE IDPilote = ? AND +IDCourse = ? AND IDEssais = ? "
            "AND +IDTournoi = ?"),
        {numero, cle.IDCircuit, cle.IDEssais, cle.IDTournoi});
    // When there is no row, false is returned and *saisie is left as the caller passed it.
    if (!q.next()) {
        return false;
    }
    SaisieEssai s;
    s.Table = TexteValeur(q.value(0));
    s.Ordre = TexteValeur(q.value(1));
    s.Minutes = TexteValeur(q.value(2));
    s.Secondes = TexteValeur(q.value(3));
    s.Dixiemes = TexteValeur(q.value(4));
    s.Coups = TexteValeur(q.value(5));
    s.Pneu = IndexPneu(TexteValeur(q.value(6)));
    s.Sorties = TexteValeur(q.value(7));
    s.Erreurs = TexteValeur(q.value(8));
    // Total is not read back here. Version is kept so a later save or removal can detect a change
    // made on another desk since this read.
    s.Version = q.value(9).toLongLong();
    *saisie = s;
    return true;
}

EnregistrementEssai EnregistrerSaisieEssai(const BaseDeDonnees& base, Invites& invites, const CleSeance& cle,
                                           long long numero, const SaisieEssai& saisie, bool modification) {
    // The session is ranked by the total: a result without one would rank first.
    if (saisie.Total.trimmed().isEmpty()) {
        invites.informer(
            QString(),
            QStringLiteral("Le total est vide : saisissez-le, ou modifiez une case pour qu'il soit "
                           "recalculé.\n\nRien n'a été enregistré."),
            Icone::Exclamation);
        return EnregistrementEssai::Refuse;
    }
    // The existence check, the version check and the writes all run inside this transaction. Every
    // return before valider() leaves without committing it.
    Transaction transaction(base, &invites);
    const bool existe = ResultatExiste(base, cle, numero);
    // A new entry for a pilot who already has a result is refused; only a modification may replace
    // a row.
    if (!modification && existe) {
        SignalerDejaSaisi(invites, numero);
        return EnregistrementEssai::DejaSaisi;
    }
    // This version check applies only to an existing row, so a first entry is never tested against
    // another desk's version.
    if (existe && ResultatEssaiEnregistreAilleurs(base, invites, cle, numero, saisie.Version)) {
        return EnregistrementEssai::AutrePoste;
    }
    // Once the race is seated the result is a correction of it: refused while it is validated.
    const CorrectionEssais correction(base, invites, cle);
    if (correction.refusee()) {
        return EnregistrementEssai::Refuse;
    }
    // The history tracker is built before the row is written, and its record is written only once
    // the write has succeeded.
    const SuiviEssai suivi(base, cle.IDTournoi, cle.IDCircuit, cle.IDEssais, numero);
    // Two desks typing the same pilot's first result: the base keeps the first one written.
    bool doublon = false;
    const bool ecrit = existe ? MettreAJour(base, invites, cle, numero, saisie)
                              : Inserer(base, invites, cle, numero, saisie, &doublon);
    // The duplicate is checked before ecrit, so a row inserted meanwhile by another desk reports
    // DejaSaisi rather than a plain refusal.
    if (doublon) {
        SignalerDejaSaisi(invites, numero);
        return EnregistrementEssai::DejaSaisi;
    }
    const bool ok = ecrit && suivi.enregistrer(invites);
    if (!ok) {
        return EnregistrementEssai::Refuse;
    }
    // The result is marked and the points carried only after the trial row is written, which is
    // the order CorrectionEssais::reporter expects.
    if (!MarquerResultatEssai(base, invites, cle, numero) ||
        !correction.reporter(OrigineCorrection(cle, numero, false))) {
        return EnregistrementEssai::Refuse;
    }
    // A save that could not be committed was told by the base, once.
    if (!transaction.valider()) {
        return EnregistrementEssai::Refuse;
    }
    return EnregistrementEssai::Enregistre;
}

QString QuestionSuppressionEssai(const BaseDeDonnees& base, const CleSeance& cle, long long numero) {
    const QString question = QStringLiteral("Etes-vous sur de supprimer la séance d'essai de ce joueur ?");
    // Before the race is seated, or when the pilot has no saved sheet, only the bare question is
    // asked.
    if (NbTablesCircuit(base, cle.IDCircuit) == 0) {
        return question;
    }
    const std::vector<FeuilleEnregistree> feuilles =
        FeuillesEnregistrees(base, cle.IDCircuit, cle.IDTournoi, numero);
    if (feuilles.empty()) {
        return question;
    }
    const QString pilote =
        feuilles.front().pseudo.isEmpty() ? QStringLiteral("Ce pilote") : feuilles.front().pseudo;
    return QStringLiteral(
               "%1 a déjà une feuille de course enregistrée : %2, %3.\n\n"
               "Supprimer sa séance d'essai le retire de la course et efface cette feuille "
               "(place, points, usure) ; ce qu'elle a dépensé lui est rendu (PP, PE, pactole). "
               "Les autres pilotes de la course gardent leur table et leur feuille.\n\n")
               .arg(pilote, NomCircuit(base, cle.IDCircuit, cle.IDTournoi),
                    TexteTables(TablesDesFeuilles(feuilles))) +
           question;
}

bool ConfirmerSuppressionEssai(const BaseDeDonnees& base, Invites& invites, const CleSeance& cle,
                               long long numero) {
    return invites.demanderOuiNon(QStringLiteral("Déinscription d'un pilote"),
                                  QuestionSuppressionEssai(base, cle, numero), Icone::Exclamation, true);
}

bool SupprimerSaisieEssai(const BaseDeDonnees& base, Invites& invites, const CleSeance& cle, long long numero,
                          bool avecPactole, std::optional<long long> version) {
    Transaction transaction(base, &invites);
    if (ResultatEssaiEnregistreAilleurs(base, invites, cle, numero, version,
                                        QStringLiteral("avant de le supprimer"))) {
        return false;
    }
    // Once the race is seated the removal is a correction of it: refused while it is validated.
    const CorrectionEssais correction(base, invites, cle);
    if (correction.refusee()) {
        return false;
    }
    const SuiviSuppressionEssai suivi(base, cle.IDTournoi, cle.IDCircuit, cle.IDEssais, numero);
    // The seating is read before any deletion, because the rows removed below could change what
    // NbTablesCircuit counts.
    const bool placee = NbTablesCircuit(base, cle.IDCircuit) != 0;
    // What the pilot's race sheet spent goes back to him before his race row goes.
    if ((placee && !RendreStocksCourse(base, invites, cle.IDCircuit, cle.IDTournoi, avecPactole, numero)) ||
        !EffacerResultat(base, invites, cle, numero)) {
        return false;
    }
    // Seated again, the race would deal every pilot afresh under the sheets already saved.
    if (placee && FeuillesEnregistrees(base, cle.IDCircuit, cle.IDTournoi).empty() &&
        !PasserRequete(base, invites, QStringLiteral("UPDATE Circuit SET NbTables = 0 WHERE IDCircuit = ?"),
                       {cle.IDCircuit})) {
        return false;
    }
    // The points are carried only after the deletion, so the session is ranked without the removed
    // pilot.
    if (!correction.reporter(OrigineCorrection(cle, numero, true))) {
        return false;
    }
    // A removal that could not be committed was told by the base, once.
    return suivi.enregistrer(invites) && transaction.valider();
}

}  // namespace bolidor

namespace bolidor {

EffetCorrection ApercuEnregistrementEssai(const BaseDeDonnees& base, Invites& invites, const CleSeance& cle,
                                          long long numero, const SaisieEssai& saisie) {
    // A result the save refuses moves nothing.
    if (saisie.Total.trimmed().isEmpty()) {
        return {};
    }
    // The lambda captures by reference and is called only within ApercuCorrectionEssais, before
    // the caller's arguments go out of scope.
    return ApercuCorrectionEssais(base, invites, cle,
                                  [&] { return EcrireSaisie(base, invites, cle, numero, saisie); });
}

EffetCorrection ApercuSuppressionEssai(const BaseDeDonnees& base, Invites& invites, const CleSeance& cle,
                                       long long numero) {
    // The preview deletes the trial row, plus the race row when the race is seated, through the
    // same EffacerResultat the removal uses.
    return ApercuCorrectionEssais(base, invites, cle,
                                  [&] { return EffacerResultat(base, invites, cle, numero); });
}

}  // namespace bolidor
