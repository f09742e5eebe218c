/*
 * Decides whether saving a race table, or changing the trial points of a seated race, corrects
 * results already built on, previews what it would change in the final and team rankings, and
 * records those changes in the history. A save is a correction when a later circuit has saved
 * sheets, or when a print noted in Parametre comes after the table's last save or the race's last
 * seating. ApercuCorrection writes the entries' points in a transaction it never commits and reads
 * both rankings around the writes. SuiviCorrection reads them at construction, inside the save's
 * transaction, and enregistrer compares them with the rankings after the writes. Both compare
 * through ChangementsClassements, by pilot or team id, and moments are compared as ISO text.
 */
#include "core/rankings/effet_correction.h"

#include <QDateTime>
#include <QSqlQuery>
#include <algorithm>
#include <optional>
#include <unordered_map>

#include "core/platform/base_de_donnees.h"
#include "core/platform/requete.h"
#include "core/races/bareme_course.h"
#include "core/races/feuille_course.h"
#include "core/races/feuilles_enregistrees.h"
#include "core/races/historique.h"
#include "core/races/tableau_historique.h"
#include "core/races/validation_course.h"
#include "core/shell/contexte.h"

namespace bolidor {

namespace {

// ParCode of the per-tournament print row; ParNum holds the tournament's id.
const QString kImpression = QStringLiteral("CLASSEMENT_IMPRIME");

// True when a race after the circuit, in the tournament's order of circuits, has a saved sheet. The
// later circuits come from the tournament's index, their rows from the race's.
bool CourseSuivanteEnregistree(const BaseDeDonnees& base, long long idTournoi, long long idCircuit) {
    QSqlQuery q =
        base.executer(QStringLiteral("SELECT OrdreCircuit FROM Circuit WHERE IDCircuit = ?"), {idCircuit});
    // An unknown circuit, or one without an order, has no later race, so this reason never holds
    // for it.
    if (!q.next() || q.value(0).isNull()) {
        return false;
    }
    const long long ordre = q.value(0).toLongLong();
    return base.valeur(
                   QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM Course WHERE Course.IDCourse IN "
                                  "(SELECT IDCircuit FROM Circuit WHERE IDTournoi = ? AND OrdreCircuit > ?) "
                                  "AND ") +
                       ConditionFeuilleEnregistree() + QStringLiteral(") THEN 1 ELSE 0 END"),
                   {idTournoi, ordre})
               .toInt() != 0;
}

// When the table's sheets were last saved (every save stamps all its rows); nullopt when it holds no
// saved sheet. A sheet saved before the rows carried a moment gives "".
std::optional<QString> DernierEnregistrementTable(const BaseDeDonnees& base, long long idCircuit, int table) {
    QSqlQuery q = base.executer(QStringLiteral("SELECT COUNT(*), MAX(Course.Moment) FROM Course WHERE "
                                               "Course.TableCourse = ? AND Course.IDCourse = ? AND ") +
                                    ConditionFeuilleEnregistree(),
                                {table, idCircuit});
    // COUNT tells "no saved sheet" apart from saved sheets without a moment; MAX alone would be
    // null in both cases.
    if (!q.next() || q.value(0).toLongLong() == 0) {
        return std::nullopt;
    }
    return TexteValeur(q.value(1));
}

// When the race was last seated, from its history; "" when the history does not say.
QString DernierPlacement(const BaseDeDonnees& base, long long idCircuit) {
    // Only table 0 rows of the seating genre count; ISO moments make MAX pick the latest.
    return TexteValeur(base.valeur(QStringLiteral("SELECT MAX(Moment) FROM Historique WHERE IDCourse = ? AND "
                                                  "TableCourse = 0 AND Genre = ?"),
                                   {idCircuit, kGenrePlacement}));
}

// The points the entries score, as the save computes them.
std::vector<double> PointsSaisis(const Contexte& c, const SaisieTable& saisie) {
    std::vector<ResultatSiege> resultats;
    for (const SaisieSiege& s : saisie.sieges) {
        // An abandon code counts only as an index inside kCodesAbandon; -1 means the pilot
        // finished. An abandoned seat's place is 0, a finished one's is its trimmed text, so " 3 "
        // gives 3.
        const bool abandon = s.abandon >= 0 && s.abandon < kCodesAbandon.size();
        resultats.push_back({s.ordre, abandon, abandon ? 0 : s.classement.trimmed().toInt(),
                             s.toursEnTete.trimmed().toInt()});
    }
    // EcrirePointsSaisis takes points[i] as the points of saisie.sieges[i].
    return CalculerPointsTable(c.TournoiCourant.Notation, c.TournoiCourant.NbTables, resultats);
}

// Only the race points count in the rankings: the rest of the sheet is left out of the preview.
bool EcrirePointsSaisis(const Contexte& c, const SaisieTable& saisie) {
    const std::vector<double> points = PointsSaisis(c, saisie);
    RequetePreparee maj(c.base, *c.invites,
                        QStringLiteral("UPDATE Course SET Points = ? WHERE IDCourse = ? AND IDPilote = ?"));
    bool ok = true;
    // Stops at the first failed update; the preview is then marked as not computed.
    for (size_t i = 0; ok && i < saisie.sieges.size(); ++i) {
        ok = maj.passer({points[i], c.IDCircuitCourant.toLongLong(), saisie.sieges[i].idPilote});
    }
    return ok;
}

// Compares the shown totals, not the raw values: 10.4 and 9.6 both show "10", so that is no
// change.
bool PointsChanges(const ChangementClassement& c) {
    return TexteTotal(c.pointsAvant) != TexteTotal(c.pointsApres);
}

void Comparer(const std::vector<LigneClassement>& avant, const std::vector<LigneClassement>& apres,
              bool ecurie, std::vector<ChangementClassement>* changements) {
    // Appends to the shared list; debut marks where this ranking's entries begin, so the final
    // partition leaves the other ranking's entries alone.
    const auto debut = static_cast<std::ptrdiff_t>(changements->size());
    std::unordered_map<long long, const LigneClassement*> parId;
    for (const LigneClassement& l : avant) {
        // With a duplicate id, emplace keeps the first line.
        parId.emplace(l.id, &l);
    }
    std::unordered_map<long long, bool> vus;
    for (const LigneClassement& l : apres) {
        const auto a = parId.find(l.id);
        ChangementClassement c{ecurie, l.nom, 0, l.position, 0, l.points};
        if (a != parId.end()) {
            c.placeAvant = a->second->position;
            c.pointsAvant = a->second->points;
            vus.emplace(l.id, true);
        }
        // A newcomer is compared against place 0 and 0 points, so it always counts as moved unless
        // its position is also 0.
        if (c.placeAvant != c.placeApres || PointsChanges(c)) {
            changements->push_back(c);
        }
    }
    // Lines whose id is gone from the new list dropped out: place after 0, points after 0.
    for (const LigneClassement& l : avant) {
        if (vus.count(l.id) == 0) {
            changements->push_back({ecurie, l.nom, l.position, 0, l.points, 0});
        }
    }
    // Those whose points the sheet changes first: the others only moved around them.
    std::stable_partition(changements->begin() + debut, changements->end(), PointsChanges);
}

QString TexteChangement(const ChangementClassement& c) {
    return c.nom + u' ' + TextePlaces(c) + QStringLiteral(" (") + TextePoints(c) + QStringLiteral(" pts)");
}

LigneHistorique LigneDeChangement(const ChangementClassement& c) {
    // These keys must match the ones ChangementDeLigne reads back from the stored event; the team
    // flag is kept as 1 or 0.
    return {{QStringLiteral("Ecurie"), c.ecurie ? 1 : 0},   {QStringLiteral("Nom"), c.nom},
            {QStringLiteral("PlaceAvant"), c.placeAvant},   {QStringLiteral("PlaceApres"), c.placeApres},
            {QStringLiteral("PointsAvant"), c.pointsAvant}, {QStringLiteral("PointsApres"), c.pointsApres}};
}

ChangementClassement ChangementDeLigne(const LigneHistorique& l) {
    return {
        l.value(QStringLiteral("Ecurie")).toInt() != 0,    l.value(QStringLiteral("Nom")).toString(),
        l.value(QStringLiteral("PlaceAvant")).toInt(),     l.value(QStringLiteral("PlaceApres")).toInt(),
        l.value(QStringLiteral("PointsAvant")).toDouble(), l.value(QStringLiteral("PointsApres")).toDouble()};
}

}  // namespace

bool NoterImpressionClassement(const BaseDeDonnees& base, Invites& invites, long long idTournoi) {
    // Deleting first keeps one row per tournament from this desk; validation is reached only when
    // both statements passed. The moment is local ISO time, comparable as text with the rows'
    // Moment.
    Transaction transaction(base, &invites);
    const bool ok =
        PasserRequete(base, invites, QStringLiteral("DELETE FROM Parametre WHERE ParCode = ? AND ParNum = ?"),
                      {kImpression, idTournoi}) &&
        PasserRequete(base, invites,
                      QStringLiteral("INSERT INTO Parametre (ParCode, ParNum, ParInfoT, ParInfoN) "
                                     "VALUES (?, ?, ?, 0)"),
                      {kImpression, idTournoi, QDateTime::currentDateTime().toString(Qt::ISODate)});
    return ok && transaction.valider();
}

void NoterImpressionDuClassement(const Contexte& contexte) {
    const GenreClassement genre = GenreDuClassement(contexte);
    // Only these two rankings are noted: race and trial prints play no part in deciding a
    // correction.
    if (genre == GenreClassement::Final || genre == GenreClassement::Ecurie) {
        NoterImpressionClassement(contexte.base, *contexte.invites, contexte.IDTournoiCourant);
    }
}

QString MomentImpressionClassement(const BaseDeDonnees& base, long long idTournoi) {
    // Two desks printing at once may each have left a row: the latest counts.
    QSqlQuery q =
        base.executer(QStringLiteral("SELECT ParInfoT FROM Parametre WHERE ParCode = ? AND ParNum = ?"),
                      {kImpression, idTournoi});
    QString moment;
    // ISO times compare as text in time order, and the empty start loses to any row.
    while (q.next()) {
        moment = std::max(moment, TexteValeur(q.value(0)));
    }
    return moment;
}

RaisonCorrection RaisonDeCorrection(const BaseDeDonnees& base, long long idTournoi, long long idCircuit,
                                    int table) {
    RaisonCorrection r;
    // A later saved race is always checked; the print test is made only when a print was noted.
    r.courseSuivante = CourseSuivanteEnregistree(base, idTournoi, idCircuit);
    const QString imprime = MomentImpressionClassement(base, idTournoi);
    if (!imprime.isEmpty()) {
        // A table never saved was not in the printed ranking: its first save completes it.
        const std::optional<QString> enregistre = DernierEnregistrementTable(base, idCircuit, table);
        // A table whose sheets carry no moment gives "", which any noted print exceeds: its saves
        // count as before the print. A table never saved stays false.
        r.imprimeDepuis = enregistre && imprime > *enregistre;
    }
    return r;
}

RaisonCorrection RaisonDeCorrectionEssais(const BaseDeDonnees& base, long long idTournoi,
                                          long long idCircuit) {
    RaisonCorrection r;
    r.courseSuivante = CourseSuivanteEnregistree(base, idTournoi, idCircuit);
    const QString imprime = MomentImpressionClassement(base, idTournoi);
    if (!imprime.isEmpty()) {
        // A race seated before the history was kept counts as seated long ago.
        r.imprimeDepuis = imprime > DernierPlacement(base, idCircuit);
    }
    return r;
}

ClassementsFinals LireClassementsFinals(const BaseDeDonnees& base, long long idTournoi) {
    // Both come from ClassementCalcule, which sums the race rows, so uncommitted points written in
    // the same transaction show in the "after" rankings.
    return {ClassementCalcule(base, idTournoi, GenreClassement::Final),
            ClassementCalcule(base, idTournoi, GenreClassement::Ecurie)};
}

std::vector<ChangementClassement> ChangementsClassements(const ClassementsFinals& avant,
                                                         const ClassementsFinals& apres) {
    std::vector<ChangementClassement> changements;
    // Pilots first, then teams; each call partitions only its own entries.
    Comparer(avant.pilotes, apres.pilotes, false, &changements);
    Comparer(avant.ecuries, apres.ecuries, true, &changements);
    return changements;
}

QString TextePlace(int place) {
    // Place 0 means "not in that list".
    if (place <= 0) {
        return QStringLiteral("—");
    }
    // 1 gives "1er", 2 gives "2e", 11 gives "11e".
    return place == 1 ? QStringLiteral("1er") : QStringLiteral("%1e").arg(place);
}

QString TextePlaces(const ChangementClassement& c) {
    return c.placeAvant == c.placeApres
               ? TextePlace(c.placeApres)
               : TextePlace(c.placeAvant) + QStringLiteral(" → ") + TextePlace(c.placeApres);
}

QString TextePoints(const ChangementClassement& c) {
    const QString avant = TexteTotal(c.pointsAvant);
    const QString apres = TexteTotal(c.pointsApres);
    // Compared as shown: 6.2 to 6.4 gives just "6".
    return avant == apres ? apres : avant + QStringLiteral(" → ") + apres;
}

QString TexteChangements(const std::vector<ChangementClassement>& changements) {
    QStringList pilotes;
    QStringList ecuries;
    for (const ChangementClassement& c : changements) {
        (c.ecurie ? ecuries : pilotes) << TexteChangement(c);
    }
    QStringList parties;
    if (!pilotes.isEmpty()) {
        parties << QStringLiteral("Classement final : ") + pilotes.join(QStringLiteral(", "));
    }
    if (!ecuries.isEmpty()) {
        parties << QStringLiteral("Classement des écuries : ") + ecuries.join(QStringLiteral(", "));
    }
    // With no change at all, the result is "".
    return parties.join(QStringLiteral(" ; "));
}

EffetCorrection ApercuCorrection(const Contexte& contexte, const SaisieTable& saisie) {
    EffetCorrection effet;
    const long long idCircuit = contexte.IDCircuitCourant.toLongLong();
    // Entries the save refuses, or a validated race, are told by the save itself: nothing to ask.
    if (VerifierSaisie(saisie).refuse() || CourseValidee(contexte.base, idCircuit)) {
        return effet;
    }
    effet.raison = RaisonDeCorrection(contexte.base, contexte.IDTournoiCourant, idCircuit, saisie.table);
    if (!effet.raison.aDemander()) {
        return effet;
    }
    // Never committed: the points are written, the rankings read after them, and the whole is rolled
    // back when the transaction ends here.
    const Transaction essai(contexte.base);
    const ClassementsFinals avant = LireClassementsFinals(contexte.base, contexte.IDTournoiCourant);
    const bool ecrit = EcrirePointsSaisis(contexte, saisie);
    const ClassementsFinals apres = LireClassementsFinals(contexte.base, contexte.IDTournoiCourant);
    // Changes are listed only when every write passed and the transaction is still alive;
    // otherwise calcule stays false with no list.
    effet.calcule = ecrit && essai.estVivante();
    if (effet.calcule) {
        effet.changements = ChangementsClassements(avant, apres);
    }
    return effet;
}

SuiviCorrection::SuiviCorrection(const Contexte& contexte, int table)
    : SuiviCorrection(contexte.base, contexte.IDTournoiCourant, contexte.IDCircuitCourant.toLongLong(), table,
                      RaisonDeCorrection(contexte.base, contexte.IDTournoiCourant,
                                         contexte.IDCircuitCourant.toLongLong(), table)
                          .aDemander()) {}

SuiviCorrection::SuiviCorrection(const BaseDeDonnees& base, long long idTournoi, long long idCircuit,
                                 int table, bool correction)
    : base_(base), idTournoi_(idTournoi), idCircuit_(idCircuit), table_(table), correction_(correction) {
    // Rankings are read only for a correction, so an ordinary save costs no extra reads and avant_
    // stays empty.
    if (correction_) {
        avant_ = LireClassementsFinals(base, idTournoi);
    }
}

bool SuiviCorrection::enregistrer(Invites& invites, const QString& motif) const {
    // Not a correction: nothing to record, reported as success.
    if (!correction_) {
        return true;
    }
    const std::vector<ChangementClassement> changements =
        ChangementsClassements(avant_, LireClassementsFinals(base_, idTournoi_));
    if (changements.empty()) {
        return true;
    }
    std::vector<LigneHistorique> lignes;
    for (const ChangementClassement& c : changements) {
        lignes.push_back(LigneDeChangement(c));
    }
    EvenementHistorique e;
    e.genre = kGenreCorrection;
    e.idTournoi = idTournoi_;
    e.idCourse = idCircuit_;
    e.table = table_;
    // Apres holds the changes as JSON lines, which TableauDeCorrection reads back; Resume holds
    // the same changes as one readable text.
    e.apres = LignesEnJson(lignes);
    e.motif = motif;
    e.resume = TexteChangements(changements);
    return EnregistrerHistorique(base_, invites, e);
}

TableauVersion TableauDeCorrection(const VersionHistorique& version) {
    TableauVersion t;
    t.entetes = QStringList{QStringLiteral("Classement"), QStringLiteral("Pilote ou écurie"),
                            QStringLiteral("Place"), QStringLiteral("Points")};
    for (const LigneHistorique& l : LignesDeJson(version.evenement.apres)) {
        const ChangementClassement c = ChangementDeLigne(l);
        // These flags mark only the place and points cells as changed; the old value is shown only
        // where it differs, and the first two columns are never marked.
        const bool place = c.placeAvant != c.placeApres;
        const bool points = TexteTotal(c.pointsAvant) != TexteTotal(c.pointsApres);
        t.cases.push_back({c.ecurie ? QStringLiteral("Écuries") : QStringLiteral("Final"), c.nom,
                           TextePlaces(c), TextePoints(c)});
        t.avant.push_back({QString(), QString(), place ? TextePlace(c.placeAvant) : QString(),
                           points ? TexteTotal(c.pointsAvant) : QString()});
        t.changees.push_back({false, false, place, points});
    }
    return t;
}

}  // namespace bolidor
