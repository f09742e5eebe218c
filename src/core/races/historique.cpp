/*
 * Records and reads back a history of changes to race tables and trial results. A SuiviTable or
 * SuiviEssai reads its rows when it is built; its enregistrer reads them again, matches them by
 * pilot with Differences and, when anything changed, writes one Historique row holding both
 * readings as JSON and a French summary. So the object must be built before the change and
 * enregistrer called after it. LireVersions reads those rows back for a table, a trial or a
 * tournament, and LignesDeJson turns a stored reading back into rows. DernierEvenement and
 * MotiverEvenements let a caller put one motive on every event written after a given id.
 */
#include "core/races/historique.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <array>
#include <cmath>
#include <map>

#include "core/platform/base_de_donnees.h"
#include "core/platform/requete.h"
#include "core/platform/texte.h"

namespace bolidor {

namespace {

// A column as Lire reads it: texte picks TexteValeur rather than NombreValeur for its value.
struct Colonne {
    const char* nom;
    bool texte;
};

// Every column of a race row but the race itself, in the order the history shows them.
constexpr Colonne kColonnesCourse[] = {
    {"IDPilote", false},     {"TableCourse", false},  {"OrdreTable", false},
    {"IDEcurie", false},     {"Classement", false},   {"Abandon", true},
    {"TypePneu", true},      {"Pneu", false},         {"Frein", false},
    {"Conso", false},        {"Carro", false},        {"Moteur", false},
    {"TdR", false},          {"Stand", false},        {"Total", false},
    {"NbTourEnTete", false}, {"PPUtilise", false},    {"PEUtilise", false},
    {"Points", false},       {"PointsEssais", false}, {"PointsEssaisCumul", false},
};

// Every column of a trial result but its keys.
constexpr Colonne kColonnesEssai[] = {
    {"IDPilote", false},   {"Minutes", false}, {"Secondes", false},    {"Dixiemes", false},
    {"Temps", false},      {"Coups", false},   {"Pneus", true},        {"Penalites", false},
    {"Erreurs", false},    {"Total", false},   {"TableEssais", false}, {"OrdreTable", false},
    {"Classement", false}, {"Points", false},
};

// The words the history uses for a column.
const std::map<QString, QString>& Libelles() {
    // Built on the first call. A column not listed keeps its own name in LibelleColonne.
    static const std::map<QString, QString> libelles{
        {QStringLiteral("TableCourse"), QStringLiteral("Table")},
        {QStringLiteral("OrdreTable"), QStringLiteral("Grille")},
        {QStringLiteral("IDEcurie"), QStringLiteral("Écurie")},
        {QStringLiteral("Classement"), QStringLiteral("Arrivée")},
        {QStringLiteral("TypePneu"), QStringLiteral("Type de pneu")},
        {QStringLiteral("Carro"), QStringLiteral("Carrosserie")},
        {QStringLiteral("TdR"), QStringLiteral("Tenue de route")},
        {QStringLiteral("NbTourEnTete"), QStringLiteral("Tours en tête")},
        {QStringLiteral("PPUtilise"), QStringLiteral("Point Pilote")},
        {QStringLiteral("PEUtilise"), QStringLiteral("Point Ecurie")},
        {QStringLiteral("PointsEssais"), QStringLiteral("Points d'essais")},
        {QStringLiteral("PointsEssaisCumul"), QStringLiteral("Rang d'essais")},
        {QStringLiteral("Penalites"), QStringLiteral("Pénalités")},
        {QStringLiteral("Dixiemes"), QStringLiteral("Dixièmes")},
        {QStringLiteral("TableEssais"), QStringLiteral("Table d'essais")},
    };
    return libelles;
}

}  // namespace

// "TdR" gives "Tenue de route"; "Pneu", not in the map, stays "Pneu".
QString LibelleColonne(const QString& colonne) {
    const auto l = Libelles().find(colonne);
    return l == Libelles().end() ? colonne : l->second;
}

namespace {

// The query must select the listed columns in array order, then the pseudo as column N. Each row
// becomes a map from column name to value, with texts as strings and the rest as numbers, plus a
// "Pseudo" entry.
template <size_t N>
std::vector<LigneHistorique> Lire(QSqlQuery& q, const Colonne (&colonnes)[N]) {
    // The names made once, then shared by every row: a table save reads its rows twice.
    std::array<QString, N> noms;
    for (size_t i = 0; i < N; ++i) {
        noms[i] = QLatin1String(colonnes[i].nom);
    }
    const QString pseudo = QStringLiteral("Pseudo");
    std::vector<LigneHistorique> lignes;
    while (q.next()) {
        LigneHistorique ligne;
        for (size_t i = 0; i < N; ++i) {
            const QVariant v = q.value(static_cast<int>(i));
            ligne.insert(noms[i], colonnes[i].texte ? QVariant(TexteValeur(v)) : QVariant(NombreValeur(v)));
        }
        ligne.insert(pseudo, TexteValeur(q.value(static_cast<int>(N))));
        lignes.push_back(std::move(ligne));
    }
    return lignes;
}

// Qualified names such as "Course.IDPilote", since the statements join Inscription and Pilote.
template <size_t N>
QString ListeColonnes(const char* table, const Colonne (&colonnes)[N]) {
    QStringList noms;
    for (const Colonne& c : colonnes) {
        noms << QLatin1String(table) + u'.' + QLatin1String(c.nom);
    }
    return noms.join(QStringLiteral(", "));
}

// condition is pasted after WHERE and its ? marks are bound from valeurs in order. Versions come
// oldest first; the value indices 0 to 12 follow the SELECT list.
std::vector<VersionHistorique> LireVersions(const BaseDeDonnees& base, const QString& condition,
                                            const QVariantList& valeurs) {
    QSqlQuery q = base.executer(
        QStringLiteral(
            "SELECT IDHistorique, Moment, Poste, Genre, IDTournoi, IDCourse, TableCourse, IDEssais, "
            "IDPilote, Avant, Apres, Motif, Resume FROM Historique WHERE ") +
            condition + QStringLiteral(" ORDER BY IDHistorique"),
        valeurs);
    std::vector<VersionHistorique> versions;
    while (q.next()) {
        VersionHistorique v;
        v.id = q.value(0).toLongLong();
        v.moment = TexteValeur(q.value(1));
        v.poste = TexteValeur(q.value(2));
        EvenementHistorique& e = v.evenement;
        e.genre = TexteValeur(q.value(3));
        e.idTournoi = q.value(4).toLongLong();
        e.idCourse = q.value(5).toLongLong();
        e.table = q.value(6).toInt();
        e.idEssais = q.value(7).toLongLong();
        e.idPilote = q.value(8).toLongLong();
        e.avant = TexteValeur(q.value(9));
        e.apres = TexteValeur(q.value(10));
        e.motif = TexteValeur(q.value(11));
        e.resume = TexteValeur(q.value(12));
        versions.push_back(std::move(v));
    }
    return versions;
}

// An absent value matches only another absent one. If either side is a string, both compare as
// text, so "" and a missing text match only when both are strings. Otherwise both compare as
// doubles, so a number read from the base and the same number read back from JSON match.
bool MemeValeur(const QVariant& a, const QVariant& b) {
    if (a.isValid() != b.isValid()) {
        return false;
    }
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString) {
        return a.toString() == b.toString();
    }
    return a.toDouble() == b.toDouble();
}

}  // namespace

// Absent values and empty texts show as "—"; numbers go through NombreEnTexte, trimmed.
QString TexteCaseHistorique(const QVariant& v) {
    if (!v.isValid()) {
        return QStringLiteral("—");
    }
    if (v.typeId() == QMetaType::QString) {
        return v.toString().isEmpty() ? QStringLiteral("—") : v.toString();
    }
    return NombreEnTexte(v.toDouble()).trimmed();
}

// The code is trimmed and uppercased first, so " s" gives "Abandon — Sortie". A code with no
// entry, such as "A" from kCodesAbandon, gives plain "Abandon".
QString TexteAbandon(const QString& code) {
    static const QHash<QString, QString> kGenres = {{QStringLiteral("F"), QStringLiteral("Pneu/Frein")},
                                                    {QStringLiteral("S"), QStringLiteral("Sortie")},
                                                    {QStringLiteral("C"), QStringLiteral("Carro")},
                                                    {QStringLiteral("M"), QStringLiteral("Moteur")},
                                                    {QStringLiteral("T"), QStringLiteral("TdR")},
                                                    {QStringLiteral("P"), QStringLiteral("Surplace")}};
    const QString genre = kGenres.value(code.trimmed().toUpper());
    return genre.isEmpty() ? QStringLiteral("Abandon") : QStringLiteral("Abandon — %1").arg(genre);
}

// A filled retirement box is spelled out through TexteAbandon; every other box falls through to
// the generic form.
QString TexteCaseHistorique(const QString& colonne, const QVariant& v) {
    if (colonne == QLatin1String("Abandon") && v.isValid() && !v.toString().trimmed().isEmpty()) {
        return TexteAbandon(v.toString());
    }
    // A retired pilot, or one whose sheet is not entered yet, has no place.
    if (colonne == QLatin1String("Classement") && v.isValid() && v.toDouble() == 0) {
        return QStringLiteral("—");
    }
    return TexteCaseHistorique(v);
}

namespace {

// The pointers point into lignes, which must outlive the map unchanged. emplace keeps the first
// row when a pilot appears twice.
std::map<long long, const LigneHistorique*> ParPilote(const std::vector<LigneHistorique>& lignes) {
    std::map<long long, const LigneHistorique*> parPilote;
    for (const LigneHistorique& l : lignes) {
        parPilote.emplace(l.value(QStringLiteral("IDPilote")).toLongLong(), &l);
    }
    return parPilote;
}

// The boxes of one pilot's row that differ; a side without the row counts as empty.
void DifferencesLigne(long long idPilote, const LigneHistorique* avant, const LigneHistorique* apres,
                      std::vector<Difference>* differences) {
    // The boxes compared are those of the after row when it exists, else of the before row. A
    // missing side yields absent values, and MemeValeur sets absent against present apart, so a
    // row that appears or goes lists every box.
    const LigneHistorique& modele = apres != nullptr ? *apres : *avant;
    const QString pseudo = modele.value(QStringLiteral("Pseudo")).toString();
    for (auto c = modele.cbegin(); c != modele.cend(); ++c) {
        if (c.key() == QLatin1String("IDPilote") || c.key() == QLatin1String("Pseudo")) {
            continue;
        }
        const QVariant a = avant != nullptr ? avant->value(c.key()) : QVariant();
        const QVariant b = apres != nullptr ? apres->value(c.key()) : QVariant();
        if (!MemeValeur(a, b)) {
            differences->push_back({idPilote, pseudo, c.key(), a, b});
        }
    }
}

}  // namespace

// Stamps the current local time in ISO form and base.poste(). True when PasserInsertion returns a
// nonzero value.
bool EnregistrerHistorique(const BaseDeDonnees& base, Invites& invites, const EvenementHistorique& e) {
    return PasserInsertion(
               base, invites,
               QStringLiteral(
                   "INSERT INTO Historique (Moment, Poste, Genre, IDTournoi, IDCourse, TableCourse, "
                   "IDEssais, IDPilote, Avant, Apres, Motif, Resume) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {QDateTime::currentDateTime().toString(Qt::ISODate), base.poste(), e.genre, e.idTournoi,
                e.idCourse, e.table, e.idEssais, e.idPilote, e.avant, e.apres, e.motif, e.resume}) != 0;
}

// The table's events plus the race's events tied to no table and no trial (TableCourse 0 and
// IDEssais 0).
std::vector<VersionHistorique> HistoriqueTable(const BaseDeDonnees& base, long long idCourse, int table) {
    return LireVersions(
        base, QStringLiteral("IDCourse = ? AND (TableCourse = ? OR (TableCourse = 0 AND IDEssais = 0))"),
        {idCourse, table});
}

std::vector<VersionHistorique> HistoriqueEssai(const BaseDeDonnees& base, long long idEssais,
                                               long long idPilote) {
    return LireVersions(base, QStringLiteral("IDEssais = ? AND IDPilote = ?"), {idEssais, idPilote});
}

// Every event of the tournament, whatever race or trial it concerns.
std::vector<VersionHistorique> HistoriqueTournoi(const BaseDeDonnees& base, long long idTournoi) {
    return LireVersions(base, QStringLiteral("IDTournoi = ?"), {idTournoi});
}

// With no event yet, max gives null, which reads as 0, so a later MotiverEvenements with it covers
// every row.
long long DernierEvenement(const BaseDeDonnees& base) {
    return base.valeur(QStringLiteral("SELECT max(IDHistorique) FROM Historique")).toLongLong();
}

// Take DernierEvenement before the changes, make them, then call this: every event written since
// gets motif, replacing the one each was written with.
bool MotiverEvenements(const BaseDeDonnees& base, Invites& invites, long long dernier, const QString& motif) {
    return PasserRequete(base, invites,
                         QStringLiteral("UPDATE Historique SET Motif = ? WHERE IDHistorique > ?"),
                         {motif, dernier});
}

// No rows give an empty text rather than "[]"; LignesDeJson reads that back as no rows.
QString LignesEnJson(const std::vector<LigneHistorique>& lignes) {
    if (lignes.empty()) {
        return {};
    }
    // Written by hand: through QJsonDocument the history took twice as long to record. Only the
    // texts are escaped; the column names are the program's own.
    QString json;
    // About 400 characters per row reserved up front, so the text seldom grows while it is built.
    json.reserve(static_cast<qsizetype>(lignes.size()) * 400);
    json += u'[';
    for (size_t i = 0; i < lignes.size(); ++i) {
        json += i == 0 ? QStringLiteral("{") : QStringLiteral(",{");
        bool premiere = true;
        for (auto c = lignes[i].cbegin(); c != lignes[i].cend(); ++c) {
            // Each entry is written as "name": value, with a comma before every entry but the
            // first.
            json += premiere ? QStringLiteral("\"") : QStringLiteral(",\"");
            premiere = false;
            json += c.key() + QStringLiteral("\":");
            if (c.value().typeId() == QMetaType::QString) {
                AjouterTexteJson(json, c.value().toString());
            } else {
                // Most boxes hold whole numbers, written without the slow exact form of a double.
                const double n = c.value().toDouble();
                // The bound keeps the cast to long long in range and exact: 12.0 is written "12",
                // while 2.5 is written with 17 significant digits so it reads back unchanged.
                const bool entier = std::abs(n) < 1e15 && std::trunc(n) == n;
                json += entier ? QString::number(static_cast<long long>(n)) : QString::number(n, 'g', 17);
            }
        }
        json += u'}';
    }
    json += u']';
    return json;
}

// A text that does not parse gives an empty array, hence no rows. Values come back as JSON types:
// numbers as doubles and texts as strings.
std::vector<LigneHistorique> LignesDeJson(const QString& json) {
    std::vector<LigneHistorique> lignes;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    for (const QJsonValue& v : document.array()) {
        lignes.push_back(v.toObject().toVariantMap());
    }
    return lignes;
}

// Placeholders are bound in order: the tournament in the JOIN, then the table, then the race. Rows
// come in grid order.
std::vector<LigneHistorique> LireLignesTable(const BaseDeDonnees& base, long long idTournoi,
                                             long long idCourse, int table) {
    // Read twice by every save of a table: kept prepared.
    static const QString sql =
        QStringLiteral("SELECT ") + ListeColonnes("Course", kColonnesCourse) +
        QStringLiteral(
            ", Pilote.Pseudo FROM Course LEFT JOIN Inscription ON Inscription.IDInscription = "
            "Course.IDPilote AND Inscription.IDTournoi = ? LEFT JOIN Pilote ON Pilote.IDPseudo = "
            "Inscription.IDPseudo WHERE Course.TableCourse = ? AND Course.IDCourse = ? "
            "ORDER BY Course.OrdreTable, Course.IDPilote");
    std::vector<LigneHistorique> lignes;
    base.lireGardee(sql, {idTournoi, table, idCourse},
                    [&lignes](QSqlQuery& q) { lignes = Lire(q, kColonnesCourse); });
    return lignes;
}

// The tournament is taken from the EssaisPilote row itself, so the function needs no tournament
// parameter.
std::vector<LigneHistorique> LireLigneEssai(const BaseDeDonnees& base, long long idEssais,
                                            long long idPilote) {
    QSqlQuery q = base.executer(
        QStringLiteral("SELECT ") + ListeColonnes("EssaisPilote", kColonnesEssai) +
            QStringLiteral(
                ", Pilote.Pseudo FROM EssaisPilote LEFT JOIN Inscription ON Inscription.IDInscription = "
                "EssaisPilote.IDPilote AND Inscription.IDTournoi = EssaisPilote.IDTournoi LEFT JOIN Pilote "
                "ON Pilote.IDPseudo = Inscription.IDPseudo WHERE EssaisPilote.IDEssais = ? "
                "AND EssaisPilote.IDPilote = ?"),
        {idEssais, idPilote});
    return Lire(q, kColonnesEssai);
}

// The after rows come in their own order, then pilots found only before, so each pilot's
// differences sit together. TexteDifferences and TexteResultat group by that.
std::vector<Difference> Differences(const std::vector<LigneHistorique>& avant,
                                    const std::vector<LigneHistorique>& apres) {
    const auto parPiloteAvant = ParPilote(avant);
    const auto parPiloteApres = ParPilote(apres);
    std::vector<Difference> differences;
    for (const LigneHistorique& l : apres) {
        const long long id = l.value(QStringLiteral("IDPilote")).toLongLong();
        const auto a = parPiloteAvant.find(id);
        DifferencesLigne(id, a == parPiloteAvant.end() ? nullptr : a->second, &l, &differences);
    }
    for (const LigneHistorique& l : avant) {
        const long long id = l.value(QStringLiteral("IDPilote")).toLongLong();
        if (parPiloteApres.count(id) == 0) {
            DifferencesLigne(id, &l, nullptr, &differences);
        }
    }
    return differences;
}

namespace {

// A pilot's result before and after, from the place and the retirement among his differences (from
// debut); "" at the second of the two, already said at the first.
QString TexteResultat(const std::vector<Difference>& differences, size_t debut, size_t i) {
    // Scans the pilot's run from debut and speaks only at the first place or retirement
    // difference; if that one is not i, it returns "". For example, place 3 → 0 and retirement ""
    // → "M" give "Arrivée 3 → Abandon — Moteur" once. A box that did not change counts as place 0,
    // shown "—".
    const Difference* place = nullptr;
    const Difference* abandon = nullptr;
    for (size_t k = debut; k < differences.size() && differences[k].idPilote == differences[debut].idPilote;
         ++k) {
        const Difference& d = differences[k];
        if (d.colonne == QLatin1String("Classement") || d.colonne == QLatin1String("Abandon")) {
            if (place == nullptr && abandon == nullptr && k != i) {
                return {};
            }
            (d.colonne == QLatin1String("Classement") ? place : abandon) = &d;
        }
    }
    // A side shows the retirement when it has a code, else the place.
    const auto cote = [&](bool avant) {
        const QVariant a = abandon != nullptr ? (avant ? abandon->avant : abandon->apres) : QVariant();
        if (a.isValid() && !a.toString().trimmed().isEmpty()) {
            return TexteAbandon(a.toString());
        }
        return TexteCaseHistorique(QStringLiteral("Classement"),
                                   place != nullptr ? (avant ? place->avant : place->apres) : QVariant(0.0));
    };
    return LibelleColonne(QStringLiteral("Classement")) + u' ' + cote(true) + QStringLiteral(" → ") +
           cote(false);
}

}  // namespace

// Consumes the differences pilot by pilot, each run being contiguous, for instance "n° 12 : Pneu 2
// → 3 ; n° 7 : ajouté". The number stands in when the pseudo is empty.
QString TexteDifferences(const std::vector<Difference>& differences) {
    QStringList pilotes;
    size_t i = 0;
    while (i < differences.size()) {
        const Difference& premiere = differences[i];
        const QString nom =
            premiere.pseudo.isEmpty() ? QStringLiteral("n° %1").arg(premiere.idPilote) : premiere.pseudo;
        QStringList cases;
        const size_t debut = i;
        for (; i < differences.size() && differences[i].idPilote == premiere.idPilote; ++i) {
            const Difference& d = differences[i];
            if (d.colonne == QLatin1String("Abandon") || d.colonne == QLatin1String("Classement")) {
                // Said once, where the place comes, whichever of the two boxes changed.
                const QString resultat = TexteResultat(differences, debut, i);
                if (!resultat.isEmpty()) {
                    cases << resultat;
                }
                continue;
            }
            cases << LibelleColonne(d.colonne) + u' ' + TexteCaseHistorique(d.colonne, d.avant) +
                         QStringLiteral(" → ") + TexteCaseHistorique(d.colonne, d.apres);
        }
        // A row that appears or goes is said in a word rather than box by box.
        if (!premiere.avant.isValid()) {
            // The first box has no before value, which in rows read by Lire means the pilot had no
            // row before.
            cases = QStringList{QStringLiteral("ajouté")};
        } else if (!premiere.apres.isValid()) {
            cases = QStringList{QStringLiteral("retiré")};
        }
        pilotes << nom + QStringLiteral(" : ") + cases.join(QStringLiteral(", "));
    }
    return pilotes.join(QStringLiteral(" ; "));
}

// The rows are read here, so the object must be built before the table changes.
SuiviTable::SuiviTable(const BaseDeDonnees& base, long long idTournoi, long long idCourse, int table)
    : base_(base),
      idTournoi_(idTournoi),
      idCourse_(idCourse),
      table_(table),
      avant_(LireLignesTable(base, idTournoi, idCourse, table)) {}

// Nothing changed writes no event and still returns true; otherwise true only when the event was
// inserted.
bool SuiviTable::enregistrer(Invites& invites, const QString& genre, const QString& motif) const {
    const std::vector<LigneHistorique> apres = LireLignesTable(base_, idTournoi_, idCourse_, table_);
    const std::vector<Difference> differences = Differences(avant_, apres);
    if (differences.empty()) {
        return true;
    }
    EvenementHistorique e;
    e.genre = genre;
    e.idTournoi = idTournoi_;
    e.idCourse = idCourse_;
    e.table = table_;
    e.avant = LignesEnJson(avant_);
    e.apres = LignesEnJson(apres);
    e.motif = motif;
    e.resume = TexteDifferences(differences);
    return EnregistrerHistorique(base_, invites, e);
}

// Reads the pilot's trial row now, before the change it follows.
SuiviEssai::SuiviEssai(const BaseDeDonnees& base, long long idTournoi, long long idCourse, long long idEssais,
                       long long idPilote)
    : base_(base),
      idTournoi_(idTournoi),
      idCourse_(idCourse),
      idEssais_(idEssais),
      idPilote_(idPilote),
      avant_(LireLigneEssai(base, idEssais, idPilote)) {}

bool SuiviEssai::enregistrer(Invites& invites, const QString& motif) const {
    const std::vector<LigneHistorique> apres = LireLigneEssai(base_, idEssais_, idPilote_);
    const std::vector<Difference> differences = Differences(avant_, apres);
    if (differences.empty()) {
        return true;
    }
    EvenementHistorique e;
    e.genre = kGenreEssai;
    e.idTournoi = idTournoi_;
    e.idCourse = idCourse_;
    e.idEssais = idEssais_;
    e.idPilote = idPilote_;
    e.avant = LignesEnJson(avant_);
    e.apres = LignesEnJson(apres);
    e.motif = motif;
    // A trial row that is gone is summed up in one phrase rather than box by box.
    e.resume = apres.empty() ? QStringLiteral("Résultat supprimé") : TexteDifferences(differences);
    return EnregistrerHistorique(base_, invites, e);
}

}  // namespace bolidor
