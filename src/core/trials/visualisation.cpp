/*
 * Prepares the live display of a trial session: its title, its weather line, the session ranking,
 * the circuit ranking of each pilot's best result, the table of totals and the refresh period.
 * ChargerVisualisation reads every result of the circuit once and numbers those of the session in
 * the order read. It then hands the whole list to ClasserCircuit, which sorts it and fills the
 * other two lists.
 */
#include "core/trials/visualisation.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "core/platform/base_de_donnees.h"

namespace bolidor {

QString TitreVisualisation(int seance, const QString& circuit) {
    // Only session 1 takes "1ère"; any other number takes "ème", so 2 gives "2ème séance d'essais
    // ...".
    if (seance == 1) {
        return QStringLiteral("1ère séance d'essais du Grand prix de ") + circuit;
    }
    return QString::number(seance) + QStringLiteral("ème séance d'essais du Grand prix de ") + circuit;
}

std::optional<QString> TexteMeteoVisualisation(bool ligneExiste, const QString& code) {
    if (!ligneExiste) {
        return QStringLiteral("Météo : Inconnue");
    }
    if (code == QLatin1String("P")) {
        return QStringLiteral("Météo : Pluie");
    }
    if (code == QLatin1String("V")) {
        return QStringLiteral("Météo : Variable sec");
    }
    if (code == QLatin1String("M")) {
        return QStringLiteral("Météo : Variable mouillé");
    }
    if (code == QLatin1String("S")) {
        return QStringLiteral("Météo : Soleil");
    }
    return std::nullopt;
}

std::optional<QString> MeteoVisualisation(const BaseDeDonnees& base, const CleSeance& cle) {
    QSqlQuery q = base.executer(QStringLiteral("SELECT Meteo FROM Essais WHERE IDCircuit = ? AND Seance = ?"),
                                {cle.IDCircuit, cle.Seance});
    const bool existe = q.next();
    return TexteMeteoVisualisation(existe, existe ? TexteValeur(q.value(0)) : QString());
}

void ClasserCircuit(std::vector<ResultatEssai> resultatsCircuit, DonneesVisualisation* donnees) {
    TrierOrdreSeance(resultatsCircuit);
    donnees->final.clear();
    donnees->coups.clear();
    std::unordered_set<long long> classes;
    int position = 1;
    double seuil = 0;
    for (ResultatEssai& r : resultatsCircuit) {
        // Only each pilot's best result counts.
        if (!classes.insert(r.IDPilote).second) {
            continue;
        }
        // seuil starts at 0, so a total of 0 or less gets no line, and a line is added only when
        // the total rises above the last one kept. Totals met as 7, 7, 9 give 7 at position 1 and
        // 9 at position 3.
        if (r.Total > seuil) {
            donnees->coups.push_back({r.IDPilote, r.Total, position});
            seuil = r.Total;
        }
        donnees->final.push_back({position, std::move(r)});
        ++position;
    }
}

DonneesVisualisation ChargerVisualisation(const BaseDeDonnees& base, const CleSeance& cle) {
    DonneesVisualisation d;
    std::vector<ResultatEssai> circuit = LireResultatsCircuit(base, cle);
    int position = 1;
    for (const ResultatEssai& r : circuit) {
        if (r.IDEssais == cle.IDEssais) {
            d.seance.push_back({position++, r});
        } else {
            // Any result of another session of the circuit clears the flag.
            d.uneSeance = false;
        }
    }
    ClasserCircuit(std::move(circuit), &d);
    return d;
}

std::optional<int> PeriodeActualisation(const BaseDeDonnees& base) {
    const QVariant v =
        base.valeur(QStringLiteral("SELECT ParInfoN FROM Parametre WHERE ParCode = 'CHRONO' AND ParNum = 1"));
    if (!v.isValid()) {
        return std::nullopt;
    }
    const double secondes = NombreValeur(v);
    // Below a second the display would spend its time refreshing; the cap keeps the milliseconds in an int.
    constexpr double kMaximum = std::numeric_limits<int>::max() / 1000;
    // The negated test also sends NaN to the floor: 0.5 gives 1000 ms, 2.4 gives 2400 ms.
    if (!(secondes >= 1)) {
        return 1000;
    }
    return static_cast<int>(std::round(std::min(secondes, kMaximum) * 1000));
}

}  // namespace bolidor
