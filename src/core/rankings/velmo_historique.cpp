#include "core/rankings/velmo_historique.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlQuery>

#include "core/platform/base_de_donnees.h"
#include "core/races/historique.h"

namespace bolidor {

namespace {

QHash<long long, QString> NomsCircuits(const BaseDeDonnees& base, long long idTournoi) {
    QHash<long long, QString> noms;
    QSqlQuery q =
        base.executer(QStringLiteral("SELECT IDCircuit, Nom FROM Circuit WHERE IDTournoi = ?"), {idTournoi});
    while (q.next()) {
        noms.insert(q.value(0).toLongLong(), TexteValeur(q.value(1)));
    }
    return noms;
}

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
    if (e.idPilote == 0) {
        return {};
    }
    std::vector<LigneHistorique> lignes = LignesDeJson(e.apres);
    if (lignes.empty()) {
        lignes = LignesDeJson(e.avant);
    }
    const QString pseudo =
        lignes.empty() ? QString() : lignes.front().value(QStringLiteral("Pseudo")).toString();
    return pseudo.isEmpty() ? QStringLiteral("n° %1").arg(e.idPilote) : pseudo;
}

QVariant NombreOuVide(long long n) {
    return n != 0 ? QVariant(static_cast<double>(n)) : QVariant();
}

QVariant TexteOuVide(const QString& t) {
    return t.isEmpty() ? QVariant() : QVariant(t);
}

}  // namespace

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
    lxw_worksheet* feuille = workbook_add_worksheet(classeur, "Historique");
    lxw_format* formatJour = workbook_add_format(classeur);
    if (feuille == nullptr || formatJour == nullptr) {
        return LXW_ERROR_MEMORY_MALLOC_FAILED;
    }
    format_set_num_format(formatJour, "dd/mm/yyyy");
    worksheet_set_column(feuille, 0, 0, 11, nullptr);
    worksheet_set_column(feuille, 2, 4, 16, nullptr);
    worksheet_set_column(feuille, 7, 7, 16, nullptr);
    worksheet_set_column(feuille, 8, 8, 80, nullptr);
    worksheet_set_column(feuille, 9, 9, 40, nullptr);
    const QStringList entetes = EntetesHistoriqueVelmo();
    lxw_error e = LXW_NO_ERROR;
    for (int c = 0; e == LXW_NO_ERROR && c < entetes.size(); ++c) {
        e = worksheet_write_string(feuille, 0, static_cast<lxw_col_t>(c), entetes.at(c).toUtf8().constData(),
                                   nullptr);
    }
    lxw_row_t numero = 1;
    for (const LigneVelmo& ligne : lignes) {
        for (std::size_t c = 0; e == LXW_NO_ERROR && c < ligne.size(); ++c) {
            const QVariant& v = ligne[c];
            const auto colonne = static_cast<lxw_col_t>(c);
            if (v.typeId() == QMetaType::QDate) {
                const QDate d = v.toDate();
                lxw_datetime jour{d.year(), d.month(), d.day(), 0, 0, 0};
                e = worksheet_write_datetime(feuille, numero, colonne, &jour, formatJour);
            } else if (v.typeId() == QMetaType::Double) {
                e = worksheet_write_number(feuille, numero, colonne, v.toDouble(), nullptr);
            } else if (v.typeId() == QMetaType::QString) {
                e = worksheet_write_string(feuille, numero, colonne, v.toString().toUtf8().constData(),
                                           nullptr);
            }
        }
        ++numero;
    }
    return e;
}

}  // namespace bolidor
