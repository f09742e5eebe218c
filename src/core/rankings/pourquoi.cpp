#include "core/rankings/pourquoi.h"

#include <QSqlQuery>
#include <cmath>

#include "core/config/config_tournoi.h"
#include "core/platform/base_de_donnees.h"
#include "core/platform/lecteur_colonnes.h"

namespace bolidor {

namespace {

constexpr double kDiviseurEssais = 1e12;
constexpr std::size_t kPlaces = 8;

// Places that carry a tie-break fraction on the scale of notation.
int PlacesDepartage(const QString& notation) {
    const QChar lettre = LettreBareme(notation);
    if (lettre == u'C') {
        return 6;
    }
    return lettre == u'N' ? 8 : 0;
}

// The place fractions in whole units of the eighth place's (a place is worth five of the next one).
long long UnitesPlaces(const std::array<int, 8>& places) {
    long long unites = 0;
    long long poids = 1;
    for (std::size_t p = kPlaces; p-- > 0;) {
        unites += places[p] * poids;
        poids *= 5;
    }
    return unites;
}

double FractionPlaces(const std::array<int, 8>& places) {
    return static_cast<double>(UnitesPlaces(places)) * 0.02 / 78125;
}

// Points as they are read: whole when they are, else up to two decimals.
QString TextePoints(double points) {
    const double arrondi = std::round(points * 100) / 100;
    return QString::number(arrondi, 'f', arrondi == std::round(arrondi) ? 0 : 2);
}

QString NomPlaces(std::size_t p) {
    static const char* const kNoms[kPlaces] = {"victoires",         "deuxièmes places",  "troisièmes places",
                                               "quatrièmes places", "cinquièmes places", "sixièmes places",
                                               "septièmes places",  "huitièmes places"};
    return QString::fromUtf8(kNoms[p]);
}

// "1 victoires" reads badly: the counts of the places held, "aucune place" without any.
QString TexteDesPlaces(const std::array<int, 8>& places) {
    QStringList parts;
    for (std::size_t p = 0; p < kPlaces; ++p) {
        if (places[p] > 0) {
            parts << QStringLiteral("%1 : %2").arg(NomPlaces(p)).arg(places[p]);
        }
    }
    return parts.isEmpty() ? QStringLiteral("aucune place") : parts.join(QStringLiteral(", "));
}

QString ParLesPlaces(const PartsClassement& devant, const PartsClassement& derriere) {
    for (std::size_t p = 0; p < kPlaces; ++p) {
        if (devant.places[p] == derriere.places[p]) {
            continue;
        }
        if (devant.places[p] > derriere.places[p]) {
            return QStringLiteral("au nombre de %1 : %2 contre %3.")
                .arg(NomPlaces(p))
                .arg(devant.places[p])
                .arg(derriere.places[p]);
        }
        break;
    }
    // Fewer of the first place where they differ, but more of the next ones.
    return QStringLiteral("par la valeur de ses places, chacune valant cinq fois la suivante (%1 contre %2).")
        .arg(TexteDesPlaces(devant.places), TexteDesPlaces(derriere.places));
}

const PartsClassement& Premier(const PartsClassement& a, const PartsClassement& b, bool aDevant) {
    return aDevant ? a : b;
}

}  // namespace

PartsClassement PartsDeLaLigne(const BaseDeDonnees& base, long long idTournoi, GenreClassement genre,
                               long long idCircuit, const LigneClassement& ligne) {
    PartsClassement parts;
    parts.nom = ligne.nom;
    parts.position = ligne.position;
    parts.total = ligne.points;
    QSqlQuery tournoi = base.executer(
        QStringLiteral("SELECT Essais, Notation FROM Tournoi WHERE IDTournoi = ?"), {idTournoi});
    const QString essais = tournoi.next() ? tournoi.value(0).toString() : QString();
    const QString notation = tournoi.isValid() ? tournoi.value(1).toString() : QString();
    // The trial ranking has neither place fractions nor a trial fraction of its own.
    const int placesDepartage = genre == GenreClassement::Essais ? 0 : PlacesDepartage(notation);
    const bool essaisDepartagent = genre != GenreClassement::Essais && LettrePointsEssais(essais) == u'A';

    const bool ecurie = genre == GenreClassement::Ecurie;
    const QString filtre = genre == GenreClassement::Course ? QStringLiteral("Course.IDCourse = ?")
                                                            : QStringLiteral("Circuit.IDTournoi = ?");
    QSqlQuery q = base.executer(
        QStringLiteral("SELECT Course.Classement, Course.Abandon, Course.PointsEssais FROM Course JOIN "
                       "Circuit ON Circuit.IDCircuit = Course.IDCourse WHERE Course.%1 = ? AND %2")
            .arg(ecurie ? QStringLiteral("IDEcurie") : QStringLiteral("IDPilote"), filtre),
        {ecurie ? ligne.id : ligne.numero, genre == GenreClassement::Course ? idCircuit : idTournoi});
    const LecteurColonnes l(q);
    double sommeEssais = 0;
    while (q.next()) {
        const long long place = l.entier(QStringLiteral("Classement"));
        if (l.texte(QStringLiteral("Abandon")).isEmpty() && place >= 1 && place <= placesDepartage) {
            ++parts.places[static_cast<std::size_t>(place - 1)];
        }
        sommeEssais += l.nombre(QStringLiteral("PointsEssais"));
    }
    double fraction = FractionPlaces(parts.places);
    if (essaisDepartagent) {
        parts.scoreEssais = std::llround(sommeEssais * kDiviseurEssais);
        fraction += sommeEssais;
    }
    // The fractions are far below a hundredth of a point: what is left is the points a user reads.
    parts.points = std::round((parts.total - fraction) * 1000) / 1000;
    return parts;
}

QString ExpliquerOrdre(const PartsClassement& a, const PartsClassement& b) {
    if (std::abs(a.points - b.points) > 0.0005) {
        const PartsClassement& devant = Premier(a, b, a.points > b.points);
        const PartsClassement& derriere = Premier(b, a, a.points > b.points);
        return QStringLiteral("%1 devance %2 aux points : %3 contre %4.")
            .arg(devant.nom, derriere.nom, TextePoints(devant.points), TextePoints(derriere.points));
    }
    const QString egalite = QStringLiteral("À égalité de points (%1)").arg(TextePoints(a.points));
    const long long unitesA = UnitesPlaces(a.places);
    const long long unitesB = UnitesPlaces(b.places);
    if (unitesA != unitesB) {
        const PartsClassement& devant = Premier(a, b, unitesA > unitesB);
        const PartsClassement& derriere = Premier(b, a, unitesA > unitesB);
        return egalite + QStringLiteral(", %1 devance %2 ").arg(devant.nom, derriere.nom) +
               ParLesPlaces(devant, derriere);
    }
    if (a.scoreEssais != b.scoreEssais) {
        const PartsClassement& devant = Premier(a, b, a.scoreEssais > b.scoreEssais);
        const PartsClassement& derriere = Premier(b, a, a.scoreEssais > b.scoreEssais);
        return egalite +
               QStringLiteral(" et de places, %1 devance %2 aux essais : score cumulé %3 contre %4.")
                   .arg(devant.nom, derriere.nom)
                   .arg(devant.scoreEssais)
                   .arg(derriere.scoreEssais);
    }
    // Nothing of the results tells them apart: the list puts them in alphabetical order.
    const PartsClassement& devant = Premier(a, b, a.position <= b.position);
    const PartsClassement& derriere = Premier(b, a, a.position <= b.position);
    return QStringLiteral(
               "%1 et %2 sont à égalité parfaite (%3 points, mêmes places, mêmes essais). "
               "L'ordre alphabétique place %1 devant %2.")
        .arg(devant.nom, derriere.nom, TextePoints(a.points));
}

QString Pourquoi(const BaseDeDonnees& base, long long idTournoi, GenreClassement genre, long long idCircuit,
                 const LigneClassement& a, const LigneClassement& b) {
    return ExpliquerOrdre(PartsDeLaLigne(base, idTournoi, genre, idCircuit, a),
                          PartsDeLaLigne(base, idTournoi, genre, idCircuit, b));
}

}  // namespace bolidor
