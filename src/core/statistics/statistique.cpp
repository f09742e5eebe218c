/*
 * Reads the choice lists of a tournament's statistics (circuits, pilots, teams, championships) and
 * averages the seven wear columns over the race sheets that match the criteria. It also formats
 * the labels, captions and a wording of the criteria. CalculerStatistique appends each criterion
 * as an AND clause and pushes its "?" values in the same order, so the clause helpers always take
 * sql and valeurs together. A sheet counts only when Course.Total > 0 and its pilot is registered
 * in the tournament of its circuit.
 */
#include "core/statistics/statistique.h"

#include <QSet>
#include <cmath>

#include "core/config/config_tournoi.h"
#include "core/platform/base_de_donnees.h"
#include "core/platform/lecteur_colonnes.h"
#include "core/races/feuille_course.h"

namespace bolidor {

namespace {

// The text each retirement code (kCodesAbandon, in the same order) shows in the results.
const char* const kTextesCasse[] = {"Pn/fr", "Sortie", "Carro", "Moteur", "TdR", "Surplace", "Abandon"};
// Course columns read for each sheet, in the order of the chart's wear points and of the label
// lists: average i is column kUsures[i].
const char* const kUsures[] = {"Pneu", "Frein", "Conso", "Carro", "Moteur", "TdR", "Stand"};

// The query must alias its columns ID and Texte and take the tournament as its only parameter.
std::vector<EntreeStat> LireEntrees(const BaseDeDonnees& base, const QString& sql, long long idTournoi) {
    std::vector<EntreeStat> entrees;
    QSqlQuery q = base.executer(sql, {idTournoi});
    const LecteurColonnes colonnes(q);
    while (q.next()) {
        entrees.push_back({colonnes.texte(QStringLiteral("Texte")), colonnes.entier(QStringLiteral("ID"))});
    }
    return entrees;
}

// condition is pasted before the tournament filter, so valeurs must hold its own parameters first
// and idTournoi last. The LEFT JOIN keeps pilots without a team.
std::vector<PiloteStat> LirePilotes(const BaseDeDonnees& base, const QString& condition,
                                    const QVariantList& valeurs) {
    std::vector<PiloteStat> pilotes;
    QSqlQuery q = base.executer(
        QStringLiteral(
            "SELECT DISTINCT Inscription.IDInscription, Pilote.Pseudo, Pilote.Championnat, Ecurie.Nom "
            "FROM Inscription JOIN Pilote ON Pilote.IDPseudo = Inscription.IDPseudo "
            "LEFT JOIN Ecurie ON Ecurie.IDEcurie = Inscription.IDEcurie WHERE ") +
            condition +
            QStringLiteral(
                " AND Inscription.IDTournoi = ? AND Inscription.IDInscription > 0 ORDER BY Pilote.Pseudo"),
        valeurs);
    const LecteurColonnes colonnes(q);
    while (q.next()) {
        pilotes.push_back({colonnes.entier(QStringLiteral("IDInscription")),
                           colonnes.texte(QStringLiteral("Pseudo")), colonnes.texte(QStringLiteral("Nom")),
                           colonnes.texte(QStringLiteral("Championnat"))});
    }
    return pilotes;
}

// "a alone", "a to b", "up to b" of the place lists; sansAbandon leaves the retirements (place 0)
// out of "up to b".
void AjouterPlaces(QString& sql, QVariantList& valeurs, const QString& colonne, int de, int a,
                   bool sansAbandon) {
    // Example: de 2 and a 4 give "col <= ? AND col >= ?" with 4 then 2, the order of the
    // placeholders. de 2 alone gives "col = ?", and neither set adds nothing.
    if (de > 0 && a > 0) {
        sql += QStringLiteral(" AND %1 <= ? AND %1 >= ?").arg(colonne);
        valeurs << a << de;
    } else if (de > 0) {
        sql += QStringLiteral(" AND %1 = ?").arg(colonne);
        valeurs << de;
    } else if (a > 0) {
        sql += QStringLiteral(" AND %1 <= ?").arg(colonne);
        valeurs << a;
        // Retirements have place 0, which "<= ?" would otherwise let in.
        if (sansAbandon) {
            sql += QStringLiteral(" AND %1 > 0").arg(colonne);
        }
    }
}

// The one-letter codes compare in upper case rather than through the French collation of the column,
// which costs a thousand times more on every sheet of a large tournament.
void AjouterCasseEtPneu(QString& sql, QVariantList& valeurs, const CriteresStat& c) {
    // casse 1 to 7 pick a code of kCodesAbandon, in the order of EntreesCasse after "Aucune".
    // casse 8 ("Tous") keeps every sheet with any retirement code, and 0 adds no filter.
    if (c.casse >= 1 && c.casse <= 7) {
        sql += QStringLiteral(" AND UPPER(Course.Abandon) = ?");
        valeurs << kCodesAbandon.at(c.casse - 1);
    } else if (c.casse == 8) {
        sql += QStringLiteral(" AND LENGTH(Course.Abandon) > 0");
    }
    // pneu 1 to 3 are Tendre, Dur and Pluie in EntreesPneu; 0 and the empty last entry add no
    // filter.
    if (c.pneu >= 1 && c.pneu <= 3) {
        sql += QStringLiteral(" AND UPPER(Course.TypePneu) = ?");
        valeurs << kCodesPneu.at(c.pneu - 1);
    }
}

// One "?" per number, e.g. three pilots give "IN (?, ?, ?)". An empty list adds no clause, so
// every pilot counts.
void AjouterPilotes(QString& sql, QVariantList& valeurs, const std::vector<long long>& pilotes) {
    if (pilotes.empty()) {
        return;
    }
    QStringList marques;
    for (long long numero : pilotes) {
        marques << QStringLiteral("?");
        valeurs << numero;
    }
    sql += QStringLiteral(" AND Course.IDPilote IN (") + marques.join(QStringLiteral(", ")) + u')';
}

// A place of 1 or more is printed as it is. Otherwise the retirement code's index in kCodesAbandon
// picks its text in kTextesCasse, and an unknown or empty code gives a single space.
QString TexteClassement(const LecteurColonnes& q) {
    const long long place = q.entier(QStringLiteral("Classement"));
    if (place >= 1) {
        return QString::number(place);
    }
    const qsizetype i = kCodesAbandon.indexOf(q.texte(QStringLiteral("Abandon")).toUpper());
    return i >= 0 ? QString::fromUtf8(kTextesCasse[i]) : QStringLiteral(" ");
}

}  // namespace

// Pilots and teams come only from registrations numbered above 0, the same rows the statistics
// count.
ChoixStat ChargerChoixStat(const BaseDeDonnees& base, long long idTournoi) {
    ChoixStat choix;
    choix.circuits = LireEntrees(
        base,
        QStringLiteral(
            "SELECT IDCircuit AS ID, Nom AS Texte FROM Circuit WHERE IDTournoi = ? ORDER BY OrdreCircuit"),
        idTournoi);
    choix.pilotes =
        LireEntrees(base,
                    QStringLiteral("SELECT Inscription.IDInscription AS ID, Pilote.Pseudo AS Texte FROM "
                                   "Inscription JOIN Pilote ON Pilote.IDPseudo = Inscription.IDPseudo "
                                   "WHERE Inscription.IDTournoi = ? AND Inscription.IDInscription > 0 "
                                   "ORDER BY Pilote.Pseudo"),
                    idTournoi);
    choix.ecuries =
        LireEntrees(base,
                    QStringLiteral("SELECT DISTINCT Ecurie.IDEcurie AS ID, Ecurie.Nom AS Texte FROM "
                                   "Inscription JOIN Ecurie ON Ecurie.IDEcurie = Inscription.IDEcurie "
                                   "WHERE Inscription.IDTournoi = ? AND Inscription.IDInscription > 0 "
                                   "ORDER BY Ecurie.Nom"),
                    idTournoi);
    // A pilot without a team is a full participant: his sheets can be asked for together too.
    if (base.existeLigne(QStringLiteral("SELECT 1 FROM Inscription LEFT JOIN Ecurie ON Ecurie.IDEcurie = "
                                        "Inscription.IDEcurie WHERE Inscription.IDTournoi = ? AND "
                                        "Inscription.IDInscription > 0 AND Ecurie.IDEcurie IS NULL"),
                         {idTournoi})) {
        // Appended after the teams sorted by name, under the kSansEcurie identifier that
        // PilotesDeLEcurie recognises.
        choix.ecuries.push_back({QStringLiteral("Sans écurie"), kSansEcurie});
    }
    QSqlQuery q = base.executer(
        QStringLiteral("SELECT DISTINCT Pilote.Championnat FROM Inscription JOIN Pilote ON Pilote.IDPseudo = "
                       "Inscription.IDPseudo WHERE Inscription.IDTournoi = ? AND Pilote.Championnat <> '' "
                       "ORDER BY Pilote.Championnat"),
        {idTournoi});
    const LecteurColonnes colonnes(q);
    while (q.next()) {
        choix.championnats << colonnes.texte(QStringLiteral("Championnat"));
    }
    choix.championnats.removeAll(QString());
    return choix;
}

QStringList EntreesCasse() {
    return {QStringLiteral("Aucune"),   QStringLiteral("Pneu/Frein"), QStringLiteral("Sortie"),
            QStringLiteral("Carro"),    QStringLiteral("Moteur"),     QStringLiteral("TdR"),
            QStringLiteral("Surplace"), QStringLiteral("Abandon"),    QStringLiteral("Tous")};
}

QStringList EntreesPneu() {
    return {QStringLiteral("Tous"), QStringLiteral("Tendre"), QStringLiteral("Dur"), QStringLiteral("Pluie"),
            QString()};
}

int PlacesParTable(const ConfigTournoi& tournoi) {
    // With a min–max table setting, the larger seat count is the one offered.
    const int places =
        TablesMinMax(tournoi.Tables) ? JoueursParTableMax(tournoi.Tables) : JoueursParTable(tournoi.Tables);
    // A race window holds 14 seats: a setting that cannot be read offers those.
    return places > 0 ? places : 14;
}

// The number and pseudonym come from the choice entry; a registration not found leaves team and
// championship empty.
PiloteStat PiloteDuNumero(const BaseDeDonnees& base, long long idTournoi, const EntreeStat& entree) {
    PiloteStat p{entree.id, entree.texte, {}, {}};
    QSqlQuery q = base.executer(
        QStringLiteral(
            "SELECT Pilote.Championnat, Ecurie.Nom FROM Inscription JOIN Pilote ON Pilote.IDPseudo = "
            "Inscription.IDPseudo LEFT JOIN Ecurie ON Ecurie.IDEcurie = Inscription.IDEcurie "
            "WHERE Inscription.IDInscription = ? AND Inscription.IDTournoi = ?"),
        {entree.id, idTournoi});
    if (q.next()) {
        p.ecurie = LireTexte(q, QStringLiteral("Nom"));
        p.championnat = LireTexte(q, QStringLiteral("Championnat"));
    }
    return p;
}

std::vector<PiloteStat> PilotesDeLEcurie(const BaseDeDonnees& base, long long idTournoi, long long idEcurie) {
    // Selects the registrations whose team row is missing, through the null left by the LEFT JOIN.
    if (idEcurie == kSansEcurie) {
        return LirePilotes(base, QStringLiteral("Ecurie.IDEcurie IS NULL"), {idTournoi});
    }
    return LirePilotes(base, QStringLiteral("Ecurie.IDEcurie = ?"), {idEcurie, idTournoi});
}

std::vector<PiloteStat> PilotesDuChampionnat(const BaseDeDonnees& base, long long idTournoi,
                                             const QString& championnat) {
    return LirePilotes(base, QStringLiteral("Pilote.Championnat = ?"), {championnat, idTournoi});
}

ResultatStat CalculerStatistique(const BaseDeDonnees& base, long long idTournoi,
                                 const CriteresStat& criteres) {
    // Race rows name no tournament: the circuit ties them to this one, the number to its pilot. The
    // joins are written in the order they should run (SQLite keeps the order of a CROSS JOIN): the
    // sheets of each circuit are filtered first, and only those kept look up their pilot. The team
    // plays no part: a pilot without one counts like any other.
    QString sql = QStringLiteral(
        "SELECT Course.IDPilote, Pilote.Pseudo, Course.Classement, Course.Abandon, Course.TypePneu, "
        "Course.Pneu, "
        "Course.Frein, "
        "Course.Conso, Course.Moteur, Course.Carro, Course.TdR, Course.Stand FROM Circuit CROSS JOIN Course "
        "CROSS JOIN Inscription CROSS JOIN Pilote WHERE Course.IDCourse = Circuit.IDCircuit "
        "AND Inscription.IDInscription = Course.IDPilote AND Inscription.IDTournoi = Circuit.IDTournoi "
        "AND Pilote.IDPseudo = Inscription.IDPseudo AND Circuit.IDTournoi = ? AND Course.Total > 0");
    // idTournoi binds Circuit.IDTournoi; each helper below appends its own values after it, in
    // clause order.
    QVariantList valeurs{idTournoi};
    if (criteres.idCircuit > 0) {
        sql += QStringLiteral(" AND Course.IDCourse = ?");
        valeurs << criteres.idCircuit;
    }
    // Start places filter on OrdreTable and keep place 0, while arrival places filter on
    // Classement and drop retirements for "up to".
    AjouterPlaces(sql, valeurs, QStringLiteral("Course.OrdreTable"), criteres.departDe, criteres.departA,
                  false);
    AjouterPlaces(sql, valeurs, QStringLiteral("Course.Classement"), criteres.arriveeDe, criteres.arriveeA,
                  true);
    AjouterCasseEtPneu(sql, valeurs, criteres);
    AjouterPilotes(sql, valeurs, criteres.pilotes);
    // Race by race in grid order: numbers only, so that thousands of sheets sort at once.
    sql += QStringLiteral(
        " ORDER BY Circuit.OrdreCircuit, Course.TableCourse, Course.OrdreTable, Course.IDPilote");

    ResultatStat resultat;
    std::array<double, 7> sommes{};
    QSqlQuery q = base.executer(sql, valeurs);
    const LecteurColonnes l(q);
    std::array<QString, 7> usures;
    for (std::size_t i = 0; i < 7; ++i) {
        usures[i] = QString::fromLatin1(kUsures[i]);
    }
    // Registration numbers, so a pilot with several sheets counts once in resultat.pilotes.
    QSet<long long> pilotes;
    while (q.next()) {
        pilotes.insert(l.entier(QStringLiteral("IDPilote")));
        LigneStat ligne{
            l.texte(QStringLiteral("Pseudo")), l.texte(QStringLiteral("TypePneu")), {}, TexteClassement(l)};
        ligne.usures.reserve(7);
        for (std::size_t i = 0; i < 7; ++i) {
            // Each wear value gives both the sheet's shown text and an amount added to its
            // column's sum.
            const QVariant v = l.valeur(usures[i]);
            ligne.usures << TexteValeur(v);
            sommes[i] += NombreValeur(v);
        }
        resultat.lignes.push_back(std::move(ligne));
    }
    resultat.pilotes = static_cast<int>(pilotes.size());
    // With no sheet, the division is skipped. Otherwise each sum is divided by the sheet count:
    // Pneu values 1, 2, 0 and 3 on four sheets average 1.5.
    if (!resultat.lignes.empty()) {
        for (std::size_t i = 0; i < sommes.size(); ++i) {
            resultat.moyennes[i] = sommes[i] / static_cast<double>(resultat.lignes.size());
        }
    }
    return resultat;
}

QString TexteMoyenne(double moyenne, const QLocale& locale) {
    // A copy of the caller's locale with grouping turned off, so 1234.5 prints "1234,50" in French
    // and not with a separator.
    QLocale l(locale);
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    // Rounded first, so that a tiny negative error never prints "-0,00".
    const double arrondie = std::round(moyenne * 100) / 100;
    // Example: 2.456 prints "2,46", and -0.001 rounds to a negative zero that compares equal to 0
    // and so prints "0,00".
    return l.toString(arrondie == 0 ? 0.0 : arrondie, 'f', 2);
}

QStringList LibellesMoyennes(const ResultatStat& resultat, const QLocale& locale) {
    // Built on the reset labels, which end with a space, giving e.g. "Pneu : 1,50".
    QStringList libelles = LibellesRemisAZero();
    for (int i = 0; i < 7; ++i) {
        libelles[i] += TexteMoyenne(resultat.moyennes[static_cast<std::size_t>(i)], locale);
    }
    return libelles;
}

QStringList LibellesInitiaux() {
    return {QStringLiteral("Pneu :"),  QStringLiteral("Frein :"),  QStringLiteral("Conso :"),
            QStringLiteral("Carro :"), QStringLiteral("Moteur :"), QStringLiteral("TdR :"),
            QStringLiteral("Stand :")};
}

QStringList LibellesRemisAZero() {
    // Each label ends with a space, so that a value can be appended as it is.
    return {QStringLiteral("Pneu : "),  QStringLiteral("Frein : "),  QStringLiteral("Conso : "),
            QStringLiteral("Carro : "), QStringLiteral("Moteur : "), QStringLiteral("Tdr : "),
            QStringLiteral("Stand : ")};
}

namespace {

QString Compte(int nombre, const QString& singulier, const QString& pluriel) {
    // The singular covers 0 and 1, as French counts: "0 pilote", "2 pilotes".
    return QString::number(nombre) + u' ' + (nombre > 1 ? pluriel : singulier);
}

// "départ 2", "départ de 1 à 3", "départ jusqu'à 3"; "" for "Tous" in both lists.
QString TextePlaces(const QString& nom, int de, int a) {
    // Example: départ from 1 to 3 gives "départ de 1 à 3", while 0 for both gives an empty string.
    if (de > 0 && a > 0) {
        return QStringLiteral("%1 de %2 à %3").arg(nom).arg(de).arg(a);
    }
    if (de > 0) {
        return QStringLiteral("%1 %2").arg(nom).arg(de);
    }
    return a > 0 ? QStringLiteral("%1 jusqu'à %2").arg(nom).arg(a) : QString();
}

}  // namespace

QString LegendeMoyenne(const ResultatStat& resultat) {
    // E.g. "Moyenne sur 12 feuilles de course, 5 pilotes".
    return QStringLiteral("Moyenne sur ") +
           Compte(static_cast<int>(resultat.lignes.size()), QStringLiteral("feuille de course"),
                  QStringLiteral("feuilles de course")) +
           QStringLiteral(", ") +
           Compte(resultat.pilotes, QStringLiteral("pilote"), QStringLiteral("pilotes"));
}

QString TexteCriteres(const CriteresStat& criteres, const QString& circuit, const QStringList& pilotes) {
    QStringList parties;
    // circuit is used only when a circuit is chosen, so the caller may pass any text otherwise.
    if (criteres.idCircuit > 0) {
        parties << circuit;
    }
    parties << TextePlaces(QStringLiteral("départ"), criteres.departDe, criteres.departA)
            << TextePlaces(QStringLiteral("arrivée"), criteres.arriveeDe, criteres.arriveeA);
    const QStringList casses = EntreesCasse();
    // The last casse entry ("Tous") reads "toutes les casses", entries 1 to 7 read e.g. "casse
    // Sortie", and 0 adds nothing.
    if (criteres.casse == casses.size() - 1) {
        parties << QStringLiteral("toutes les casses");
    } else if (criteres.casse > 0 && criteres.casse < casses.size()) {
        parties << QStringLiteral("casse ") + casses.at(criteres.casse);
    }
    if (criteres.pneu >= 1 && criteres.pneu <= 3) {
        parties << QStringLiteral("pneus ") + EntreesPneu().at(criteres.pneu);
    }
    // A long list would fill the image: past three names, how many.
    if (pilotes.size() == 1) {
        parties << QStringLiteral("pilote : ") + pilotes.first();
    } else if (pilotes.size() > 1 && pilotes.size() <= 3) {
        parties << QStringLiteral("pilotes : ") + pilotes.join(QStringLiteral(", "));
    } else if (pilotes.size() > 3) {
        parties << QStringLiteral("%1 pilotes choisis").arg(pilotes.size());
    }
    // Unset places come back from TextePlaces as empty strings and are removed here, so the join
    // has no empty parts.
    parties.removeAll(QString());
    return parties.isEmpty() ? QStringLiteral("toutes les feuilles de course")
                             : parties.join(QStringLiteral(", "));
}

}  // namespace bolidor
