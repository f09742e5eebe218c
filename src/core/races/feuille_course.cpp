/*
 * Loads one table of a race's sheet and saves what was typed into it. ChargerTable and
 * ChargerDateMeteo read for display. EnregistrerTable checks the input and computes the points,
 * then refuses when another desk saved the table, when the race is validated, or when negative
 * stocks are not confirmed. Within one all-or-nothing transaction it reserves the table, checks
 * again, and reads the previous values. It then writes stocks and results in one statement each,
 * followed by the date and weather, the history, the correction and the table's mark, and finally
 * commits. Each stock moves by the difference between the new box and the value the previous save
 * recorded.
 */
#include "core/races/feuille_course.h"

#include <QDate>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "core/platform/base_de_donnees.h"
#include "core/platform/date_saisie.h"
#include "core/platform/invites.h"
#include "core/platform/lecteur_colonnes.h"
#include "core/platform/listes_liees.h"
#include "core/platform/requete.h"
#include "core/platform/texte.h"
#include "core/races/bareme_course.h"
#include "core/races/historique.h"
#include "core/races/validation_course.h"
#include "core/races/version_table.h"
#include "core/rankings/effet_correction.h"
#include "core/shell/contexte.h"
#include "core/shell/menus.h"
#include "core/shell/sauvegardes.h"

namespace bolidor {

std::vector<LigneTable> ChargerTable(const Contexte& contexte, int table, bool* lue) {
    // One row per seat, joined with the pilot's registration in the current tournament. The écurie
    // is left-joined so that seats without one still appear. Rows are ordered by grid position,
    // then by pilot.
    QSqlQuery q = contexte.base.executer(
        QStringLiteral(
            "SELECT Course.IDPilote, Course.OrdreTable, Course.TypePneu, Course.Pneu, Course.Frein, "
            "Course.Conso, Course.Carro, Course.Moteur, Course.TdR, Course.Stand, Course.Total, "
            "Course.Classement, Course.Abandon, Course.NbTourEnTete, Course.PPUtilise, Course.PEUtilise, "
            "Pilote.Pseudo, Inscription.TeteDeSerie, Inscription.Pactole, Inscription.PP, Inscription.PE, "
            "Ecurie.Nom AS NomEcurie "
            "FROM Course INNER JOIN Inscription ON Course.IDPilote = Inscription.IDInscription "
            "AND Inscription.IDTournoi = ? INNER JOIN Pilote ON Inscription.IDPseudo = Pilote.IDPseudo "
            "LEFT JOIN Ecurie ON Ecurie.IDEcurie = Inscription.IDEcurie "
            "WHERE Course.IDCourse = ? AND Course.TableCourse = ? ORDER BY Course.OrdreTable, "
            "Course.IDPilote"),
        {contexte.IDTournoiCourant, contexte.IDCircuitCourant.toLongLong(), table});
    std::vector<LigneTable> lignes;
    // Set from whether the statement ran: an empty table reads as true with no rows.
    if (lue != nullptr) {
        *lue = q.isActive();
    }
    // Columns are looked up by name, through one reader built before the loop.
    const LecteurColonnes colonnes(q);
    while (q.next()) {
        LigneTable l;
        const auto texte = [&colonnes](const char* colonne) {
            return colonnes.texte(QString::fromLatin1(colonne));
        };
        l.idPilote = colonnes.entier(QStringLiteral("IDPilote"));
        l.ordre = static_cast<int>(colonnes.entier(QStringLiteral("OrdreTable")));
        l.pseudo = texte("Pseudo");
        l.teteDeSerie = static_cast<int>(colonnes.entier(QStringLiteral("TeteDeSerie")));
        l.ecurie = texte("NomEcurie");
        l.typePneu = texte("TypePneu");
        l.pneu = texte("Pneu");
        l.frein = texte("Frein");
        l.conso = texte("Conso");
        l.carro = texte("Carro");
        l.moteur = texte("Moteur");
        l.tdr = texte("TdR");
        l.stand = texte("Stand");
        l.total = texte("Total");
        l.classement = static_cast<int>(colonnes.entier(QStringLiteral("Classement")));
        l.abandon = texte("Abandon");
        l.toursEnTete = texte("NbTourEnTete");
        l.ppUtilise = texte("PPUtilise");
        l.peUtilise = texte("PEUtilise");
        l.pactole = colonnes.entier(QStringLiteral("Pactole"));
        l.pp = colonnes.entier(QStringLiteral("PP"));
        l.pe = colonnes.entier(QStringLiteral("PE"));
        lignes.push_back(l);
    }
    return lignes;
}

DateMeteo ChargerDateMeteo(const BaseDeDonnees& base, long long idCircuit) {
    QSqlQuery q = base.executer(QStringLiteral("SELECT Meteo, DateCircuit FROM Circuit WHERE IDCircuit = ?"),
                                {idCircuit});
    DateMeteo d;
    // An unknown circuit leaves both date and weather empty.
    if (q.next()) {
        d.date = LireTexte(q, QStringLiteral("DateCircuit"));
        d.meteo = LireTexte(q, QStringLiteral("Meteo"));
    }
    return d;
}

namespace {

// The number boxes of a seat with their column, in the order the statement writes them.
struct Case {
    // Column name used in the statements.
    const char* colonne;
    // Label used in the input error message.
    const char* libelle;
    // Pointer to the seat's box, read with s.*champ.
    QString SaisieSiege::*champ;
};
// ColonnesResultat and LigneResultat both loop over this table, so their columns and values stay
// in the same order.
constexpr Case kCases[] = {
    {"Pneu", "Pneu", &SaisieSiege::pneu},
    {"Frein", "Frein", &SaisieSiege::frein},
    {"Conso", "Conso", &SaisieSiege::conso},
    {"Carro", "Carrosserie", &SaisieSiege::carro},
    {"Moteur", "Moteur", &SaisieSiege::moteur},
    {"TdR", "Tenue de route", &SaisieSiege::tdr},
    {"Stand", "Stand", &SaisieSiege::stand},
    {"Total", "Total", &SaisieSiege::total},
    {"NbTourEnTete", "Nombre de tours en tête", &SaisieSiege::toursEnTete},
    {"PPUtilise", "Point Pilote", &SaisieSiege::ppUtilise},
    {"PEUtilise", "Point Ecurie", &SaisieSiege::peUtilise},
};

// Boxes take at most four digits: "12345" is refused.
constexpr int kChiffresMax = 4;

bool NombreValide(const QString& texte) {
    const QString t = texte.trimmed();
    // An empty box is valid and means "keep what the sheet held". Anything else must pass
    // EstEntierPositif after trimming.
    return t.isEmpty() || (EstEntierPositif(t) && t.size() <= kChiffresMax);
}

int Nombre(const QString& texte) {
    // QString::toInt gives 0 for an empty or non-numeric text, so an empty box counts as 0
    // wherever a number is needed.
    return texte.trimmed().toInt();
}

// The values a save started from: what the previous save recorded on the row, and the stocks left.
struct Avant {
    long long ppUtilise = 0;
    long long peUtilise = 0;
    long long total = 0;
    long long pactole = 0;
    long long pp = 0;
    long long pe = 0;
    QString pseudo;
};

// The seats' saved values and stocks; nullopt when they could not be read (a server out of reach).
std::optional<std::unordered_map<long long, Avant>> LireAvant(const Contexte& c, int table) {
    // Keyed by pilot. emplace keeps the first row if a pilot appears twice.
    std::unordered_map<long long, Avant> avant;
    // Read twice by every save of a table: kept prepared.
    const bool lu = c.base.lireGardee(
        QStringLiteral(
            "SELECT Course.IDPilote, Course.PPUtilise, Course.PEUtilise, Course.Total, "
            "Inscription.Pactole, Inscription.PP, Inscription.PE, Pilote.Pseudo FROM Course "
            "LEFT JOIN Inscription ON Inscription.IDInscription = Course.IDPilote "
            "AND Inscription.IDTournoi = ? LEFT JOIN Pilote ON Pilote.IDPseudo = Inscription.IDPseudo "
            "WHERE Course.IDCourse = ? AND Course.TableCourse = ?"),
        {c.IDTournoiCourant, c.IDCircuitCourant.toLongLong(), table}, [&avant](QSqlQuery& q) {
            const LecteurColonnes colonnes(q);
            while (q.next()) {
                avant.emplace(
                    colonnes.entier(QStringLiteral("IDPilote")),
                    Avant{colonnes.entier(QStringLiteral("PPUtilise")),
                          colonnes.entier(QStringLiteral("PEUtilise")),
                          colonnes.entier(QStringLiteral("Total")),
                          colonnes.entier(QStringLiteral("Pactole")), colonnes.entier(QStringLiteral("PP")),
                          colonnes.entier(QStringLiteral("PE")), colonnes.texte(QStringLiteral("Pseudo"))});
            }
        });
    // nullopt means the read failed. An empty map means it succeeded, but the table has no seats.
    return lu ? std::optional(std::move(avant)) : std::nullopt;
}

// The stocks a save of the seat leaves, each only when its box changed since the last save: the stock
// moves by that change.
struct Stocks {
    std::optional<long long> pactole;
    std::optional<long long> pp;
    std::optional<long long> pe;
};

Stocks NouveauxStocks(const Contexte& c, const SaisieSiege& s, const Avant& avant) {
    // Returns no stock when the box is empty or unchanged. Otherwise the used amount is handed
    // back and the new amount spent. With PP stock 5, a previous save of 2 used and a box of 3,
    // the result is 5 + 2 − 3 = 4.
    const auto apres = [](const QString& saisie, long long stock, long long enregistre) {
        return saisie.trimmed().isEmpty() || Nombre(saisie) == enregistre
                   ? std::nullopt
                   : std::optional<long long>(stock + enregistre - Nombre(saisie));
    };
    Stocks n;
    // The pactole moves with the Total box only in tournaments whose Pactole is above 0; otherwise
    // it stays unset.
    if (c.TournoiCourant.Pactole > 0) {
        n.pactole = apres(s.total, avant.pactole, avant.total);
    }
    n.pp = apres(s.ppUtilise, avant.pp, avant.ppUtilise);
    n.pe = apres(s.peUtilise, avant.pe, avant.peUtilise);
    return n;
}

// The pilot's stocks moved by what changed since the last save of the seat, as a row of
// (IDInscription, IDTournoi, Pactole, PP, PE) with null where a stock stays; none when all stay.
std::optional<QVariantList> LigneStocks(const Contexte& c, const SaisieSiege& s, const Avant& avant) {
    const Stocks n = NouveauxStocks(c, s, avant);
    // A seat whose three stocks all stay writes no row, so the stock statement may not run at all.
    if (!n.pactole && !n.pp && !n.pe) {
        return std::nullopt;
    }
    const auto valeur = [](const std::optional<long long>& v) { return v ? QVariant(*v) : QVariant(); };
    return QVariantList{s.idPilote, c.IDTournoiCourant, valeur(n.pactole), valeur(n.pp), valeur(n.pe)};
}

// The pilots whose stocks the save would take below 0, or further below it: "Pilote1 : PP -2".
QStringList StocksSousZero(const Contexte& c, const SaisieTable& saisie,
                           const std::unordered_map<long long, Avant>& avant) {
    QStringList lignes;
    for (const SaisieSiege& s : saisie.sieges) {
        const auto a = avant.find(s.idPilote);
        // A seat missing from the saved values starts from zeros, so any amount spent shows as a
        // negative stock.
        const Avant depart = a == avant.end() ? Avant{} : a->second;
        const Stocks n = NouveauxStocks(c, s, depart);
        QStringList stocks;
        for (const auto& [nom, valeur, stock] :
             {std::tuple{"pactole", n.pactole, depart.pactole}, std::tuple{"PP", n.pp, depart.pp},
              std::tuple{"PE", n.pe, depart.pe}}) {
            // Reported only when the new stock is below 0 and below the old one. A stock moving
            // from −2 to −1 is not reported; one moving from 1 to −1 is.
            if (valeur && *valeur < 0 && *valeur < stock) {
                stocks << QString::fromLatin1(nom) + u' ' + QString::number(*valeur);
            }
        }
        if (!stocks.isEmpty()) {
            const QString pilote =
                depart.pseudo.isEmpty() ? QStringLiteral("Grille %1").arg(s.ordre) : depart.pseudo;
            lignes << pilote + QStringLiteral(" : ") + stocks.join(QStringLiteral(", "));
        }
    }
    return lignes;
}

// A save that leaves a stock below 0 keeps its arithmetic, but only once the user has said so.
bool AccepterStocksSousZero(const Contexte& c, const SaisieTable& saisie) {
    // Unread stocks would all look empty: the save's own operation then says what is wrong.
    const auto avant = LireAvant(c, saisie.table);
    // When the read fails, no question is asked and true is returned.
    const QStringList lignes = avant ? StocksSousZero(c, saisie, *avant) : QStringList();
    if (lignes.isEmpty()) {
        return true;
    }
    return c.invites->demanderOuiNon(
        QStringLiteral("Stocks insuffisants"),
        QStringLiteral("Cet enregistrement laisse des stocks en dessous de 0 :\n\n") + lignes.join(u'\n') +
            QStringLiteral("\n\nEnregistrer quand même la table %1 ?").arg(saisie.table),
        Icone::Exclamation, true);
}

// The columns a seat's result writes, after the keys IDCourse and IDPilote.
QStringList ColonnesResultat() {
    // With the two keys, this makes 2 + 4 + 11 = 17 columns, matching the values LigneResultat
    // builds per seat.
    QStringList colonnes{QStringLiteral("Abandon"), QStringLiteral("Classement"), QStringLiteral("Points"),
                         QStringLiteral("TypePneu")};
    for (const Case& k : kCases) {
        colonnes.append(QString::fromLatin1(k.colonne));
    }
    return colonnes;
}

// The seat's row for ColonnesResultat: an empty box (or no tyre chosen) is null and keeps what the
// sheet held; a finished race stores an empty code, never Null.
QVariantList LigneResultat(const Contexte& c, const SaisieSiege& s, double points) {
    // An index inside kCodesAbandon means retired. Any other index (such as −1) means the race was
    // finished.
    const bool abandon = s.abandon >= 0 && s.abandon < kCodesAbandon.size();
    // A retired seat stores place 0 and its code. A finished seat stores an empty code and its
    // typed place (0 when the box is empty).
    QVariantList ligne{c.IDCircuitCourant.toLongLong(), s.idPilote,
                       abandon ? kCodesAbandon.at(s.abandon) : QStringLiteral(""),
                       abandon ? 0 : Nombre(s.classement), points};
    // A tyre index outside kCodesPneu is written as null.
    ligne << (s.typePneu >= 0 && s.typePneu < kCodesPneu.size() ? QVariant(kCodesPneu.at(s.typePneu))
                                                                : QVariant());
    for (const Case& k : kCases) {
        const QString& texte = s.*(k.champ);
        // Empty boxes are null and keep what the row held, per the comment above.
        ligne << (texte.trimmed().isEmpty() ? QVariant() : QVariant(Nombre(texte)));
    }
    return ligne;
}

// The seats' stocks and results, each table of rows written by one statement.
bool EnregistrerSieges(const Contexte& c, const SaisieTable& saisie,
                       const std::unordered_map<long long, Avant>& avant, const std::vector<double>& points) {
    QList<QVariantList> stocks;
    QList<QVariantList> resultats;
    // points[i] belongs to saisie.sieges[i]: CalculerPointsTable returns them in the seats' order.
    for (size_t i = 0; i < saisie.sieges.size(); ++i) {
        const SaisieSiege& s = saisie.sieges[i];
        const auto a = avant.find(s.idPilote);
        if (std::optional<QVariantList> l = LigneStocks(c, s, a == avant.end() ? Avant{} : a->second)) {
            stocks.append(*l);
        }
        resultats.append(LigneResultat(c, s, points[i]));
    }
    // Both statements look only at the rows of the table's pilots.
    const long long course = c.IDCircuitCourant.toLongLong();
    const QStringList clesStocks{QStringLiteral("IDInscription"), QStringLiteral("IDTournoi")};
    const QStringList colonnesStocks{QStringLiteral("Pactole"), QStringLiteral("PP"), QStringLiteral("PE")};
    // The stock update only touches registrations of this tournament whose pilot sits at this
    // table of this race.
    const QString pilotesDeLaTable = QStringLiteral(
        "Inscription.IDTournoi = ? AND Inscription.IDInscription IN (SELECT IDPilote FROM Course WHERE "
        "IDCourse = ? AND TableCourse = ?)");
    // Stocks are written first, then results. On the first failure the function returns false, and
    // the all-or-nothing transaction discards what was already written.
    if (!stocks.isEmpty() && !PasserRequete(c.base, *c.invites,
                                            MiseAJourDeLignes(c.base, QStringLiteral("Inscription"),
                                                              clesStocks, colonnesStocks, pilotesDeLaTable),
                                            {ValeurLignes(c.base, clesStocks + colonnesStocks, stocks),
                                             c.IDTournoiCourant, course, saisie.table})) {
        return false;
    }
    const QStringList clesCourse{QStringLiteral("IDCourse"), QStringLiteral("IDPilote")};
    const QStringList colonnesCourse = ColonnesResultat();
    // With no seats there is nothing to write, and the save counts as done.
    return resultats.isEmpty() ||
           PasserRequete(
               c.base, *c.invites,
               MiseAJourDeLignes(c.base, QStringLiteral("Course"), clesCourse, colonnesCourse,
                                 QStringLiteral("Course.IDCourse = ? AND Course.TableCourse = ?")),
               {ValeurLignes(c.base, clesCourse + colonnesCourse, resultats), course, saisie.table});
}

bool EnregistrerDateMeteo(const Contexte& c, const SaisieTable& saisie) {
    QStringList parties;
    QVariantList valeurs;
    // An empty date box leaves the stored date unchanged.
    if (!saisie.date.trimmed().isEmpty()) {
        // Stored as every date box shows it back: "13122026" is 13/12/2026.
        parties << QStringLiteral("DateCircuit = ?");
        valeurs << DateSaisieNormalisee(saisie.date, QDate::currentDate());
    }
    // A weather index outside kCodesMeteo leaves the stored weather unchanged.
    if (saisie.meteo >= 0 && saisie.meteo < kCodesMeteo.size()) {
        parties << QStringLiteral("Meteo = ?");
        valeurs << kCodesMeteo.at(saisie.meteo);
    }
    // Nothing to change means no statement is run.
    if (parties.isEmpty()) {
        return true;
    }
    // The circuit's id is bound last, to match the WHERE placeholder that follows the SET parts.
    valeurs << c.IDCircuitCourant.toLongLong();
    return PasserRequete(c.base, *c.invites,
                         QStringLiteral("UPDATE Circuit SET ") + parties.join(QStringLiteral(", ")) +
                             QStringLiteral(" WHERE IDCircuit = ?"),
                         valeurs);
}

}  // namespace

RefusSaisie VerifierSaisie(const SaisieTable& saisie) {
    const QString date = saisie.date.trimmed();
    // The date is checked only when date or weather was changed, and an empty date passes. Its
    // refusal carries −1, since it belongs to no seat.
    if (saisie.dateMeteoModifiee && !date.isEmpty() &&
        !LireDateSaisie(date, QDate::currentDate()).isValid()) {
        return {QStringLiteral("La date « %1 » n'est pas valide : tapez-la sous la forme jj/mm/aaaa, par "
                               "exemple 14/06/2003.")
                    .arg(date),
                -1};
    }
    // The first faulty box wins. Its seat's index is returned so the caller can point at that
    // seat.
    for (size_t i = 0; i < saisie.sieges.size(); ++i) {
        const SaisieSiege& s = saisie.sieges[i];
        for (const Case& k : kCases) {
            if (!NombreValide(s.*(k.champ))) {
                return {QStringLiteral(
                            "Grille %1, %2 : « %3 » n'est pas un nombre entier de %4 chiffres au plus.")
                            .arg(s.ordre)
                            .arg(QString::fromUtf8(k.libelle), (s.*(k.champ)).trimmed())
                            .arg(kChiffresMax),
                        static_cast<int>(i)};
            }
        }
        // The finishing place follows the same rule as the boxes: empty, or an integer of at most
        // four digits.
        if (!NombreValide(s.classement)) {
            return {QStringLiteral("Grille %1 : l'arrivée « %2 » n'est pas un nombre.")
                        .arg(s.ordre)
                        .arg(s.classement.trimmed()),
                    static_cast<int>(i)};
        }
    }
    return {};
}

bool EnregistrerTable(Contexte& contexte, const SaisieTable& saisie) {
    const RefusSaisie refus = VerifierSaisie(saisie);
    if (refus.refuse()) {
        contexte.invites->informer(QStringLiteral("Saisie incorrecte"), refus.texte, Icone::Exclamation);
        return false;
    }
    std::vector<ResultatSiege> resultats;
    for (const SaisieSiege& s : saisie.sieges) {
        // The same retirement rule as LigneResultat, so the points and the stored place agree.
        const bool abandon = s.abandon >= 0 && s.abandon < kCodesAbandon.size();
        // An empty laps-led box counts as 0 laps.
        resultats.push_back({s.ordre, abandon, abandon ? 0 : Nombre(s.classement), Nombre(s.toursEnTete)});
    }
    const std::vector<double> points =
        CalculerPointsTable(contexte.TournoiCourant.Notation, contexte.TournoiCourant.NbTables, resultats);
    const long long circuit = contexte.IDCircuitCourant.toLongLong();
    // Checked in this order, and the stock question is asked only when the first two checks pass.
    if (TableEnregistreeAilleurs(contexte, saisie) ||
        RefuserCourseValidee(contexte.base, *contexte.invites, circuit) ||
        !AccepterStocksSousZero(contexte, saisie)) {
        return false;
    }

    Transaction transaction(contexte.base);
    // Any statement that fails leaves the table as it was ("Rien n'a été enregistré…").
    transaction.toutOuRien();
    const CircuitMenu* courant = CircuitCourant(contexte);
    contexte.base.decrireOperation(
        courant != nullptr && !courant->Nom.isEmpty()
            ? QStringLiteral("La table %1 de %2").arg(saisie.table).arg(courant->Nom)
            : QStringLiteral("La table %1").arg(saisie.table));
    // Checked again once the other desks' saves of the race are committed.
    if (!ReserverTable(contexte, saisie) || RefuserCourseValidee(contexte.base, *contexte.invites, circuit)) {
        return false;
    }
    // Read before the first write: what a correction moves in the rankings goes into the history.
    const SuiviCorrection correction(contexte, saisie.table);
    const SuiviTable suivi(contexte.base, contexte.IDTournoiCourant, contexte.IDCircuitCourant.toLongLong(),
                           saisie.table);
    // Stocks moved from unread values would be wrong: nothing is saved then.
    const auto avant = LireAvant(contexte, saisie.table);
    // When the previous values can't be read, ok is false and nothing is written.
    bool ok = avant && EnregistrerSieges(contexte, saisie, *avant, points);
    if (ok && saisie.dateMeteoModifiee) {
        ok = EnregistrerDateMeteo(contexte, saisie);
    }
    // Each step runs only if every earlier one succeeded.
    ok = ok && suivi.enregistrer(*contexte.invites, kGenreFeuille, saisie.motif);
    ok = ok && correction.enregistrer(*contexte.invites, saisie.motif);
    ok = ok && MarquerTable(contexte, saisie);
    if (ok) {
        // A commit refused by SQLite has already been told by the base.
        if (!transaction.valider()) {
            return false;
        }
        // The post-save step runs only after a successful commit.
        SauvegarderApresFeuille(contexte);
        return true;
    }
    // The "Rien n'a été enregistré" message is shown only while the transaction is still alive.
    if (!transaction.estVivante()) {
        return false;
    }
    contexte.invites->informer(QStringLiteral("Enregistrement"),
                               QStringLiteral("Rien n'a été enregistré pour la table %1.").arg(saisie.table),
                               Icone::Critique);
    return false;
}

}  // namespace bolidor
