/*
 * Explains in one French sentence why one ranking line stands before another. PartsDeLaLigne reads
 * the Course rows of a pilot or team and rebuilds the tie-break parts its total carries: place
 * counts weighted by powers of five and the sum of its trial points. It removes them from the
 * total to get the points a user reads. ExpliquerOrdre compares two such parts in the ranking's
 * order (points, then place units, then trial score) and falls back to ParLeNom when all agree,
 * and Pourquoi reads the tournament's rules, builds both parts and asks for the sentence.
 */
#include "core/rankings/pourquoi.h"

#include <QSqlQuery>
#include <cmath>

#include "core/config/config_tournoi.h"
#include "core/platform/base_de_donnees.h"
#include "core/platform/lecteur_colonnes.h"

namespace bolidor {

namespace {

// Trial sums are scaled by 1e12 and rounded so that two scores compare as exact integers.
constexpr double kDiviseurEssais = 1e12;
constexpr std::size_t kPlaces = 8;

// Places that carry a tie-break fraction on the scale of notation.
int PlacesDepartage(const QString& notation) {
    // Scale letter C counts places 1 to 6 and N places 1 to 8; any other letter gives 0, and
    // places then break no ties.
    const QChar lettre = LettreBareme(notation);
    if (lettre == u'C') {
        return 6;
    }
    return lettre == u'N' ? 8 : 0;
}

// The tournament's scale and trial settings, read from its row.
struct ReglesTournoi {
    QString notation;
    QString essais;
};

ReglesTournoi LireRegles(const BaseDeDonnees& base, long long idTournoi) {
    QSqlQuery q = base.executer(QStringLiteral("SELECT Essais, Notation FROM Tournoi WHERE IDTournoi = ?"),
                                {idTournoi});
    // An unknown tournament gives empty rules.
    if (!q.next()) {
        return {};
    }
    // Notation is column 1 and Essais column 0 of the SELECT, swapped here to match the field
    // order.
    return {q.value(1).toString(), q.value(0).toString()};
}

// The place fractions in whole units of the eighth place's (a place is worth five of the next one).
long long UnitesPlaces(const std::array<int, 8>& places) {
    long long unites = 0;
    long long poids = 1;
    // Walks from the eighth place up to the first with weights 1, 5, 25 … 78125: {1, 0, 0, 0, 0,
    // 0, 0, 2} gives 78125 + 2 = 78127.
    for (std::size_t p = kPlaces; p-- > 0;) {
        unites += places[p] * poids;
        poids *= 5;
    }
    return unites;
}

double FractionPlaces(const std::array<int, 8>& places) {
    // 78125 is the first place's weight, so one victory adds 0.02 and one eighth place adds 0.02 /
    // 78125.
    return static_cast<double>(UnitesPlaces(places)) * 0.02 / 78125;
}

// Points as they are read: whole when they are, else up to two decimals.
QString TextePoints(double points) {
    // For example 12.004 rounds to 12.00 and prints "12", 12.345 prints "12.35", and 12.5 prints
    // "12.50".
    const double arrondi = std::round(points * 100) / 100;
    return QString::number(arrondi, 'f', arrondi == std::round(arrondi) ? 0 : 2);
}

QString NomPlaces(std::size_t p) {
    // p runs from 0 (first place) to 7.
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
            // For example {2, 0, 1, 0, …} reads "victoires : 2, troisièmes places : 1".
            parts << QStringLiteral("%1 : %2").arg(NomPlaces(p)).arg(places[p]);
        }
    }
    return parts.isEmpty() ? QStringLiteral("aucune place") : parts.join(QStringLiteral(", "));
}

QString ParLesPlaces(const PartsClassement& devant, const PartsClassement& derriere) {
    // Finds the first place where the counts differ; if devant has more there, that count alone
    // explains the order.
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
        // devant has fewer at the first difference, so only the weighted sum of all its places
        // puts it ahead.
        break;
    }
    // Fewer of the first place where they differ, but more of the next ones.
    return QStringLiteral("par la valeur de ses places, chacune valant cinq fois la suivante (%1 contre %2).")
        .arg(TexteDesPlaces(devant.places), TexteDesPlaces(derriere.places));
}

const PartsClassement& Premier(const PartsClassement& a, const PartsClassement& b, bool aDevant) {
    return aDevant ? a : b;
}

// Nothing the ranking compares tells them apart: the list puts them in alphabetical order. The
// sentence gives what they share and names the rules this ranking does not apply.
QString ParLeNom(const PartsClassement& a, const PartsClassement& b, const Departage& regles) {
    // The lower position is ahead; equal positions keep a in front.
    const PartsClassement& devant = Premier(a, b, a.position <= b.position);
    const PartsClassement& derriere = Premier(b, a, a.position <= b.position);
    // Only the rules this ranking applies are listed as shared, the last one joined with "et".
    QStringList communs{QStringLiteral("le même total (%1 points)").arg(TextePoints(a.points))};
    if (regles.places) {
        communs << QStringLiteral("les mêmes places (%1)").arg(TexteDesPlaces(a.places));
    }
    if (regles.essais) {
        communs << QStringLiteral("le même score d'essais (%1)").arg(a.scoreEssais);
    }
    const QString derniers = communs.takeLast();
    QString texte =
        QStringLiteral("%1 et %2 ont ").arg(devant.nom, derriere.nom) +
        (communs.isEmpty() ? derniers
                           : communs.join(QStringLiteral(", ")) + QStringLiteral(" et ") + derniers);
    const QString ordre =
        QStringLiteral("l'ordre alphabétique place %1 devant %2.").arg(devant.nom, derriere.nom);
    // The trial ranking is tested first, so its sentence names no place or trial rule.
    if (regles.classementEssais) {
        return texte +
               QStringLiteral(". Le classement des essais ne départage pas les égalités : à points égaux, ") +
               ordre;
    }
    if (!regles.places && !regles.essais) {
        return texte +
               QStringLiteral(
                   ". Ce tournoi ne départage pas par les places ni par les essais : à points égaux, ") +
               ordre;
    }
    if (!regles.places) {
        return texte +
               QStringLiteral(". Ce tournoi ne départage pas par les places : à points et essais égaux, ") +
               ordre;
    }
    if (!regles.essais) {
        return texte +
               QStringLiteral(". Ce tournoi ne départage pas par les essais : à points et places égaux, ") +
               ordre;
    }
    // Places and trials both apply and are both equal, so only the names remain.
    return texte + QStringLiteral(" : ") + ordre;
}

}  // namespace

PartsClassement PartsDeLaLigne(const BaseDeDonnees& base, long long idTournoi, GenreClassement genre,
                               long long idCircuit, const LigneClassement& ligne) {
    PartsClassement parts;
    parts.nom = ligne.nom;
    parts.position = ligne.position;
    parts.total = ligne.points;
    // The rules are read again for each line, so each call costs a tournament read and a Course
    // query.
    const ReglesTournoi tournoi = LireRegles(base, idTournoi);
    const Departage regles = DepartageDuClassement(tournoi.notation, tournoi.essais, genre);
    const int placesDepartage = regles.places ? PlacesDepartage(tournoi.notation) : 0;
    const bool essaisDepartagent = regles.essais;

    const bool ecurie = genre == GenreClassement::Ecurie;
    // A race ranking keeps one circuit through Course.IDCourse; the other rankings take every
    // circuit of the tournament.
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
        // Only rows with no abandon and a place from 1 to placesDepartage count; with places off,
        // placesDepartage is 0 and nothing is counted.
        if (l.texte(QStringLiteral("Abandon")).isEmpty() && place >= 1 && place <= placesDepartage) {
            ++parts.places[static_cast<std::size_t>(place - 1)];
        }
        // Trial points are summed over every row, abandoned or not, but enter the fraction only
        // when trials break ties.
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

Departage DepartageDuClassement(const QString& notation, const QString& essais, GenreClassement genre) {
    // The trial ranking has neither place fractions nor a trial fraction of its own.
    if (genre == GenreClassement::Essais) {
        return {false, false, true};
    }
    return {PlacesDepartage(notation) > 0, LettrePointsEssais(essais) == u'A', false};
}

QString ExpliquerOrdre(const PartsClassement& a, const PartsClassement& b, const Departage& regles) {
    // 0.0005 is half the thousandth PartsDeLaLigne rounds to, so points equal to three decimals
    // count as a tie.
    if (std::abs(a.points - b.points) > 0.0005) {
        const PartsClassement& devant = Premier(a, b, a.points > b.points);
        const PartsClassement& derriere = Premier(b, a, a.points > b.points);
        return QStringLiteral("%1 devance %2 aux points : %3 contre %4.")
            .arg(devant.nom, derriere.nom, TextePoints(devant.points), TextePoints(derriere.points));
    }
    const QString egalite = QStringLiteral("À égalité de points (%1)").arg(TextePoints(a.points));
    const long long unitesA = UnitesPlaces(a.places);
    const long long unitesB = UnitesPlaces(b.places);
    // Places weigh in only when this ranking applies them; more units puts a line ahead.
    if (regles.places && unitesA != unitesB) {
        const PartsClassement& devant = Premier(a, b, unitesA > unitesB);
        const PartsClassement& derriere = Premier(b, a, unitesA > unitesB);
        return egalite + QStringLiteral(", %1 devance %2 ").arg(devant.nom, derriere.nom) +
               ParLesPlaces(devant, derriere);
    }
    // The higher trial score is ahead.
    if (regles.essais && a.scoreEssais != b.scoreEssais) {
        const PartsClassement& devant = Premier(a, b, a.scoreEssais > b.scoreEssais);
        const PartsClassement& derriere = Premier(b, a, a.scoreEssais > b.scoreEssais);
        const QString avant =
            regles.places ? egalite + QStringLiteral(" et de places (%1)").arg(TexteDesPlaces(a.places))
                          : QStringLiteral("Ce tournoi ne départage pas par les places. ") + egalite;
        return avant + QStringLiteral(", %1 devance %2 aux essais : score cumulé %3 contre %4.")
                           .arg(devant.nom, derriere.nom)
                           .arg(devant.scoreEssais)
                           .arg(derriere.scoreEssais);
    }
    return ParLeNom(a, b, regles);
}

QString Pourquoi(const BaseDeDonnees& base, long long idTournoi, GenreClassement genre, long long idCircuit,
                 const LigneClassement& a, const LigneClassement& b) {
    const ReglesTournoi tournoi = LireRegles(base, idTournoi);
    // Each PartsDeLaLigne reads the rules again; the Departage built here from the same row
    // decides the comparison.
    return ExpliquerOrdre(PartsDeLaLigne(base, idTournoi, genre, idCircuit, a),
                          PartsDeLaLigne(base, idTournoi, genre, idCircuit, b),
                          DepartageDuClassement(tournoi.notation, tournoi.essais, genre));
}

}  // namespace bolidor
