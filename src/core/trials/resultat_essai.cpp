/*
 * Reads a circuit's trial results from EssaisPilote with each pilot's pseudonym and, optionally,
 * team, then sorts them into the session order. Both readers build the query with SelectResultats
 * and decode its rows in Lire. The time and total formatters, the order and the points per
 * position are the shared rules that rankings, lists and documents use. CleSeance::DuContexte
 * turns the shell's current selection into the key that the readers and the trial save take.
 */
#include "core/trials/resultat_essai.h"

#include <QSqlQuery>
#include <algorithm>
#include <tuple>

#include "core/platform/base_de_donnees.h"
#include "core/platform/texte.h"
#include "core/shell/contexte.h"

namespace bolidor {

namespace {

// The results with the pilot's pseudonym and, when asked, his team; the team is an outer join, so
// that a pilot without one is still listed. The cross joins keep the results as the outer loop:
// started from the registrations, the engine would scan the circuit's results once per pilot.
QString SelectResultats(bool avecEcurie) {
    // The column order here is the order Lire decodes by position. Without a team the fourth
    // column is the constant '', so every row has the same eleven columns whichever way it is
    // built.
    return QStringLiteral("SELECT EssaisPilote.IDPilote, EssaisPilote.IDEssais, Pilote.Pseudo, ") +
           (avecEcurie ? QStringLiteral("COALESCE(Ecurie.Nom, '')") : QStringLiteral("''")) +
           QStringLiteral(
               " AS NomEcurie, EssaisPilote.Total, EssaisPilote.Minutes, EssaisPilote.Secondes, "
               "EssaisPilote.Dixiemes, EssaisPilote.Coups, EssaisPilote.Penalites, EssaisPilote.Erreurs "
               "FROM EssaisPilote CROSS JOIN Inscription CROSS JOIN Pilote ") +
           (avecEcurie ? QStringLiteral("LEFT JOIN Ecurie ON Inscription.IDEcurie = Ecurie.IDEcurie ")
                       : QString()) +
           QStringLiteral(
               "WHERE EssaisPilote.IDPilote = Inscription.IDInscription "
               "AND Inscription.IDTournoi = EssaisPilote.IDTournoi AND Inscription.IDPseudo = "
               "Pilote.IDPseudo "
               "AND EssaisPilote.IDCourse = ? AND EssaisPilote.IDTournoi = ?");
}

// The values bind in placeholder order: the circuit, the tournament, then any condition the caller
// appends. Rows come back sorted by TrierOrdreSeance rather than by an ORDER BY clause, so every
// reader gets the same order.
std::vector<ResultatEssai> Lire(const BaseDeDonnees& base, const QString& sql, const QVariantList& valeurs) {
    std::vector<ResultatEssai> resultats;
    QSqlQuery q = base.executer(sql, valeurs);
    while (q.next()) {
        ResultatEssai r;
        r.IDPilote = q.value(0).toLongLong();
        r.IDEssais = q.value(1).toLongLong();
        r.Pseudo = TexteValeur(q.value(2));
        r.Ecurie = TexteValeur(q.value(3));
        r.Total = NombreValeur(q.value(4));
        // Time and penalty columns go through NombreValeur and are then truncated to int, so a
        // stored 3.0 reads as 3.
        r.Minutes = static_cast<int>(NombreValeur(q.value(5)));
        r.Secondes = static_cast<int>(NombreValeur(q.value(6)));
        r.Dixiemes = static_cast<int>(NombreValeur(q.value(7)));
        r.Coups = static_cast<int>(NombreValeur(q.value(8)));
        r.Penalites = static_cast<int>(NombreValeur(q.value(9)));
        r.Erreurs = static_cast<int>(NombreValeur(q.value(10)));
        resultats.push_back(std::move(r));
    }
    TrierOrdreSeance(resultats);
    return resultats;
}

// Pads a single digit with a leading zero: 5 gives "05", 12 stays "12".
QString DeuxChiffres(int n) {
    const QString t = QString::number(n);
    return t.size() < 2 ? u'0' + t : t;
}

}  // namespace

CleSeance CleSeance::DuContexte(const Contexte& contexte) {
    CleSeance c;
    c.IDTournoi = contexte.IDTournoiCourant;
    // The context holds the circuit as text. It is trimmed before conversion, and text that does
    // not convert gives 0.
    c.IDCircuit = contexte.IDCircuitCourant.trimmed().toLongLong();
    c.Seance = contexte.SeanceCourante;
    c.IDEssais = contexte.IDEssaisCourant;
    return c;
}

// Traced: 1, 5, 3 gives "1" + "'" + "05" + "''" + "03" = "1'05''03".
QString TexteTemps(int minutes, int secondes, int dixiemes) {
    return QString::number(minutes) + u'\'' + DeuxChiffres(secondes) + QStringLiteral("''") +
           DeuxChiffres(dixiemes);
}

QString TexteTemps(const ResultatEssai& r) {
    return TexteTemps(r.Minutes, r.Secondes, r.Dixiemes);
}

QString TexteTotalEssai(double total) {
    return NombreEnTexte(total).trimmed();
}

bool AvantDansLaSeance(const ResultatEssai& a, const ResultatEssai& b) {
    // The tuples compare field by field. Two results with a total of 12 compare by minutes, then
    // seconds, then tenths. When all four are equal, the lower IDPilote comes first, and IDEssais
    // settles any remaining tie.
    return std::tie(a.Total, a.Minutes, a.Secondes, a.Dixiemes, a.IDPilote, a.IDEssais) <
           std::tie(b.Total, b.Minutes, b.Secondes, b.Dixiemes, b.IDPilote, b.IDEssais);
}

void TrierOrdreSeance(std::vector<ResultatEssai>& resultats) {
    std::sort(resultats.begin(), resultats.end(), AvantDansLaSeance);
}

int PointsDeLaPosition(int position, int nombreResultats) {
    // With 5 results, position 1 scores 5 - 1 + 1 = 5 and position 5 scores 1.
    return nombreResultats - position + 1;
}

std::vector<ResultatEssai> LireResultatsSeance(const BaseDeDonnees& base, const CleSeance& cle) {
    // The appended condition puts the session id third, after the circuit and the tournament that
    // SelectResultats already asks for.
    return Lire(base, SelectResultats(true) + QStringLiteral(" AND EssaisPilote.IDEssais = ?"),
                {cle.IDCircuit, cle.IDTournoi, cle.IDEssais});
}

std::vector<ResultatEssai> LireResultatsCircuit(const BaseDeDonnees& base, const CleSeance& cle) {
    return Lire(base, SelectResultats(false), {cle.IDCircuit, cle.IDTournoi});
}

QString NomCircuit(const BaseDeDonnees& base, long long idCircuit, long long idTournoi) {
    return TexteValeur(
        base.valeur(QStringLiteral("SELECT Nom FROM Circuit WHERE IDCircuit = ? AND IDTournoi = ?"),
                    {idCircuit, idTournoi}));
}

}  // namespace bolidor
