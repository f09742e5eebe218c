/*
 * Builds the rows of the workbook's history sheet from the tournament's recorded versions. Two
 * look-ups first map race keys to names and trial keys to session numbers. Each version then
 * becomes one row of ten cells in heading order, left empty where a value is zero or blank. The
 * rows are then written out as one sheet.
 */
#include "core/rankings/velmo_historique.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlQuery>

#include "core/platform/base_de_donnees.h"
#include "core/races/historique.h"
#include "core/rankings/feuille_velmo.h"

namespace bolidor {

namespace {

// Maps race key to name for this tournament's races only; an event naming any other race gets an
// empty cell.
QHash<long long, QString> NomsCircuits(const BaseDeDonnees& base, long long idTournoi) {
    QHash<long long, QString> noms;
    QSqlQuery q =
        base.executer(QStringLiteral("SELECT IDCircuit, Nom FROM Circuit WHERE IDTournoi = ?"), {idTournoi});
    while (q.next()) {
        noms.insert(q.value(0).toLongLong(), TexteValeur(q.value(1)));
    }
    return noms;
}

// Maps trial key to session number, reached through the race so that only this tournament's trials
// are kept.
QHash<long long, int> NumerosSeances(const BaseDeDonnees& base, long long idTournoi) {
    QHash<long long, int> numeros;
    QSqlQuery q =
        base.executer(QStringLiteral("SELECT Essais.IDEssais, Essais.Seance FROM Essais INNER JOIN Circuit "
                                     "ON Circuit.IDCircuit = Essais.IDCircuit WHERE Circuit.IDTournoi = ?"),
                      {idTournoi});
    while (q.next()) {
        numeros.insert(q.value(0).toLongLong(), q.value(1).toInt());
    }
    return numeros;
}

// The pilot an event is about, as its rows name him.
QString Pilote(const EvenementHistorique& e) {
    // A key of 0 means the event concerns no pilot, so the cell stays empty.
    if (e.idPilote == 0) {
        return {};
    }
    // When the change left no rows, the rows from before it give the pseudonym.
    std::vector<LigneHistorique> lignes = LignesDeJson(e.apres);
    if (lignes.empty()) {
        lignes = LignesDeJson(e.avant);
    }
    const QString pseudo =
        lignes.empty() ? QString() : lignes.front().value(QStringLiteral("Pseudo")).toString();
    // Without a pseudonym the pilot is named by his key, e.g. key 42 gives "n° 42".
    return pseudo.isEmpty() ? QStringLiteral("n° %1").arg(e.idPilote) : pseudo;
}

// Zero gives an empty cell; any other number goes out as a double.
QVariant NombreOuVide(long long n) {
    return n != 0 ? QVariant(static_cast<double>(n)) : QVariant();
}

QVariant TexteOuVide(const QString& t) {
    return t.isEmpty() ? QVariant() : QVariant(t);
}

}  // namespace

// These headings fix the order of the ten cells that each row of LignesHistoriqueVelmo fills.
QStringList EntetesHistoriqueVelmo() {
    return {QStringLiteral("Date"),      QStringLiteral("Heure"),   QStringLiteral("Poste"),
            QStringLiteral("Opération"), QStringLiteral("Circuit"), QStringLiteral("Table"),
            QStringLiteral("Séance"),    QStringLiteral("Pilote"),  QStringLiteral("Modification"),
            QStringLiteral("Motif")};
}

std::vector<LigneVelmo> LignesHistoriqueVelmo(const BaseDeDonnees& base, long long idTournoi) {
    const QHash<long long, QString> circuits = NomsCircuits(base, idTournoi);
    const QHash<long long, int> seances = NumerosSeances(base, idTournoi);
    std::vector<LigneVelmo> lignes;
    for (const VersionHistorique& v : HistoriqueTournoi(base, idTournoi)) {
        const EvenementHistorique& e = v.evenement;
        // A moment that does not parse as an ISO date and time leaves the date cell empty and
        // keeps its raw text in the time cell.
        const QDateTime moment = QDateTime::fromString(v.moment, Qt::ISODate);
        lignes.push_back({moment.isValid() ? QVariant(moment.date()) : QVariant(),
                          moment.isValid() ? QVariant(moment.time().toString(QStringLiteral("HH:mm:ss")))
                                           : TexteOuVide(v.moment),
                          TexteOuVide(v.poste), TexteOuVide(e.genre), TexteOuVide(circuits.value(e.idCourse)),
                          NombreOuVide(e.table), NombreOuVide(seances.value(e.idEssais)),
                          TexteOuVide(Pilote(e)), TexteOuVide(e.resume), TexteOuVide(e.motif)});
    }
    return lignes;
}

lxw_error EcrireFeuilleHistorique(lxw_workbook* classeur, const std::vector<LigneVelmo>& lignes) {
    return EcrireFeuilleVelmo(classeur, "Historique",
                              {{0, 0, 11}, {2, 4, 16}, {7, 7, 16}, {8, 8, 80}, {9, 9, 40}},
                              EntetesHistoriqueVelmo(), lignes);
}

}  // namespace bolidor
