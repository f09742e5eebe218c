#include "core/rankings/classement.h"

#include <algorithm>

#include "core/config/config_tournoi.h"
#include "core/platform/base_de_donnees.h"
#include "core/platform/lecteur_colonnes.h"
#include "core/platform/requete.h"
#include "core/platform/texte.h"
#include "core/platform/tri.h"
#include "core/shell/contexte.h"

namespace bolidor {

namespace {

// Sums of the race rows of one pilot or one team.
struct Sommes {
    long long id = 0;
    double points = 0;
    double pointsEssais = 0;
    double pointsEssaisCumul = 0;
};

// After reading a query to its end: false (into lu, when given) if it failed on the way, so that a
// ranking is never shown from part of its rows.
void NoterLecture(const QSqlQuery& q, bool* lu) {
    if (lu != nullptr && (!q.isActive() || q.lastError().isValid())) {
        *lu = false;
    }
}

std::vector<Sommes> LireSommes(const BaseDeDonnees& base, const QString& sql, const QVariantList& valeurs,
                               bool* lu) {
    std::vector<Sommes> sommes;
    QSqlQuery q = base.executer(sql, valeurs);
    const LecteurColonnes l(q);
    while (q.next()) {
        sommes.push_back({l.entier(QStringLiteral("ID")), l.nombre(QStringLiteral("Points")),
                          l.nombre(QStringLiteral("PointsEssais")),
                          l.nombre(QStringLiteral("PointsEssaisCumul"))});
    }
    NoterLecture(q, lu);
    return sommes;
}

const QString kSommes = QStringLiteral(
    "COALESCE(SUM(Course.Points), 0) AS Points, COALESCE(SUM(Course.PointsEssais), 0) AS PointsEssais, "
    "COALESCE(SUM(Course.PointsEssaisCumul), 0) AS PointsEssaisCumul ");

// One race: the rows of that circuit, per pilot of the tournament (the unary + keeps the join on the
// registrations' index rather than a range of numbers).
std::vector<Sommes> SommesCourse(const BaseDeDonnees& base, long long idTournoi, long long idCircuit,
                                 bool* lu) {
    return LireSommes(
        base,
        QStringLiteral("SELECT Course.IDPilote AS ID, ") + kSommes +
            QStringLiteral("FROM Course JOIN Inscription ON Inscription.IDInscription = "
                           "Course.IDPilote WHERE Inscription.IDTournoi = ? AND Course.IDCourse = "
                           "? AND +Course.IDPilote > 0 GROUP BY Course.IDPilote"),
        {idTournoi, idCircuit}, lu);
}

// Every race of the tournament (a race row belongs to it through its circuit), per pilot or per team.
std::vector<Sommes> SommesTournoi(const BaseDeDonnees& base, long long idTournoi, const QString& colonne,
                                  bool* lu) {
    return LireSommes(base,
                      QStringLiteral("SELECT Course.%1 AS ID, ").arg(colonne) + kSommes +
                          QStringLiteral("FROM Course JOIN Circuit ON Circuit.IDCircuit = Course.IDCourse "
                                         "WHERE Circuit.IDTournoi = ? AND Course.%1 > 0 GROUP BY Course.%1")
                              .arg(colonne),
                      {idTournoi}, lu);
}

// A pilot's (IDInscription) or a team's total in a ranking.
struct Total {
    long long id = 0;
    double points = 0;
};

// Each pilot's total for the ranking: the rows of one race for a race ranking, of every race
// otherwise; the trial parts as the trial mode counts them in that ranking.
std::vector<Total> TotauxPilotes(const BaseDeDonnees& base, long long idTournoi, GenreClassement genre,
                                 long long idCircuit, const QString& essais, bool* lu = nullptr) {
    const std::vector<Sommes> sommes = genre == GenreClassement::Course
                                           ? SommesCourse(base, idTournoi, idCircuit, lu)
                                           : SommesTournoi(base, idTournoi, QStringLiteral("IDPilote"), lu);
    std::vector<Total> totaux;
    totaux.reserve(sommes.size());
    for (const Sommes& s : sommes) {
        totaux.push_back({s.id, genre == GenreClassement::Essais
                                    ? TotalEssais(s.pointsEssais, s.pointsEssaisCumul, essais)
                                    : TotalPilote(s.points, s.pointsEssais, s.pointsEssaisCumul, essais)});
    }
    return totaux;
}

// Each team's total over every race of the tournament, credited to the team of each race row.
std::vector<Total> TotauxEcuries(const BaseDeDonnees& base, long long idTournoi, const QString& essais,
                                 bool* lu = nullptr) {
    std::vector<Total> totaux;
    for (const Sommes& s : SommesTournoi(base, idTournoi, QStringLiteral("IDEcurie"), lu)) {
        totaux.push_back({s.id, TotalEcurie(s.points, s.pointsEssais, s.pointsEssaisCumul, essais)});
    }
    return totaux;
}

void EcrirePointsPilotes(const Contexte& c, const std::vector<Total>& totaux) {
    PasserRequete(c.base, *c.invites, QStringLiteral("UPDATE Inscription SET Points = 0 WHERE IDTournoi = ?"),
                  {c.IDTournoiCourant});
    RequetePreparee maj(
        c.base, *c.invites,
        QStringLiteral("UPDATE Inscription SET Points = ? WHERE IDInscription = ? AND IDTournoi = ?"));
    for (const Total& t : totaux) {
        maj.passer({t.points, t.id, c.IDTournoiCourant});
    }
}

void EcrirePointsEcuries(const Contexte& c, const std::vector<Total>& totaux) {
    // Teams are shared by every tournament: those of this one start from 0, so that a team without race
    // rows shows 0 whatever another tournament's ranking left in its row.
    PasserRequete(
        c.base, *c.invites,
        QStringLiteral("UPDATE Ecurie SET Points = 0 WHERE IDEcurie IN (SELECT IDEcurie FROM "
                       "Inscription WHERE IDTournoi = ?) OR IDEcurie IN (SELECT Course.IDEcurie FROM "
                       "Course JOIN Circuit ON Circuit.IDCircuit = Course.IDCourse WHERE "
                       "Circuit.IDTournoi = ?)"),
        {c.IDTournoiCourant, c.IDTournoiCourant});
    RequetePreparee maj(c.base, *c.invites,
                        QStringLiteral("UPDATE Ecurie SET Points = ? WHERE IDEcurie = ?"));
    for (const Total& t : totaux) {
        maj.passer({t.points, t.id});
    }
}

LigneClassement LigneLue(const LecteurColonnes& q, int position) {
    LigneClassement l;
    l.position = position;
    l.id = q.entier(QStringLiteral("ID"));
    l.nom = q.texte(QStringLiteral("NomLigne"));
    l.ecurie = q.texte(QStringLiteral("NomEcurie"));
    l.points = q.nombre(QStringLiteral("Points"));
    l.numero = q.entier(QStringLiteral("Numero"));
    l.teteDeSerie = q.entier(QStringLiteral("TeteDeSerie"));
    l.classementsAnnexes = q.texte(QStringLiteral("ClassementS"));
    return l;
}

std::vector<LigneClassement> LireClassement(const BaseDeDonnees& base, const QString& sql,
                                            long long idTournoi, bool* lu = nullptr) {
    std::vector<LigneClassement> lignes;
    QSqlQuery q = base.executer(sql, {idTournoi});
    const LecteurColonnes colonnes(q);
    while (q.next()) {
        lignes.push_back(LigneLue(colonnes, static_cast<int>(lignes.size()) + 1));
    }
    NoterLecture(q, lu);
    return lignes;
}

// The lines of the lists, before their order: a pilot without a team is ranked all the same; one not
// yet numbered takes no part.
const QString kLignesPilotes = QStringLiteral(
    "SELECT Pilote.IDPseudo AS ID, Pilote.Pseudo AS NomLigne, COALESCE(Ecurie.Nom, '') AS NomEcurie, "
    "Inscription.Points, Inscription.IDInscription AS Numero, Inscription.TeteDeSerie, "
    "Inscription.ClassementS FROM Inscription JOIN Pilote ON Pilote.IDPseudo = Inscription.IDPseudo "
    "LEFT JOIN Ecurie ON Ecurie.IDEcurie = Inscription.IDEcurie WHERE Inscription.IDTournoi = ? AND "
    "Inscription.IDInscription > 0");
const QString kLignesEcuries = QStringLiteral(
    "SELECT Ecurie.IDEcurie AS ID, Ecurie.Nom AS NomLigne, Ecurie.Nom AS NomEcurie, Ecurie.Points, "
    "0 AS Numero, 0 AS TeteDeSerie, '' AS ClassementS FROM Ecurie WHERE Ecurie.IDEcurie IN (SELECT "
    "IDEcurie FROM Inscription WHERE IDTournoi = ? AND IDInscription > 0)");

// The lines of the ranking with the totals given (by pilot number, or by team), in the lists' order:
// best total, then the name in French order, then the number or the team key. Whatever the stored
// totals hold is neither read nor changed.
std::vector<LigneClassement> Classer(const BaseDeDonnees& base, long long idTournoi, bool ecuries,
                                     const std::vector<Total>& totaux, bool* lu) {
    std::unordered_map<long long, double> parId;
    parId.reserve(totaux.size());
    for (const Total& t : totaux) {
        parId[t.id] = t.points;
    }
    std::vector<LigneClassement> lignes =
        LireClassement(base, ecuries ? kLignesEcuries : kLignesPilotes, idTournoi, lu);
    for (LigneClassement& l : lignes) {
        const auto total = parId.find(ecuries ? l.id : l.numero);
        l.points = total != parId.end() ? total->second : 0;
    }
    std::sort(lignes.begin(), lignes.end(), [ecuries](const LigneClassement& a, const LigneClassement& b) {
        if (a.points != b.points) {
            return a.points > b.points;
        }
        const int noms = ComparerTexteFrancais(a.nom, b.nom);
        if (noms != 0) {
            return noms < 0;
        }
        return ecuries ? a.id < b.id : a.numero < b.numero;
    });
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        lignes[i].position = static_cast<int>(i) + 1;
    }
    return lignes;
}

bool ModeEssais(const QString& essais, char16_t lettre) {
    return LettrePointsEssais(essais) == QChar(lettre);
}

}  // namespace

GenreClassement GenreDuClassement(const Contexte& contexte) {
    if (contexte.ModeClassementEcurie) {
        return GenreClassement::Ecurie;
    }
    if (contexte.ModeClassementEssais) {
        return GenreClassement::Essais;
    }
    return contexte.IDCircuitCourant.toLongLong() > 0 ? GenreClassement::Course : GenreClassement::Final;
}

double TotalPilote(double points, double pointsEssais, double pointsEssaisCumul, const QString& essais) {
    double total = points;
    if (ModeEssais(essais, u'A') || ModeEssais(essais, u'D')) {
        total += pointsEssais;
    }
    if (BonusCumulEssais(essais)) {
        total += pointsEssaisCumul;
    }
    return total;
}

double TotalEssais(double pointsEssais, double pointsEssaisCumul, const QString& essais) {
    double total = 0;
    if (ModeEssais(essais, u'D')) {
        total += pointsEssais;
    }
    if (BonusCumulEssais(essais)) {
        total += pointsEssaisCumul;
    }
    return total;
}

double TotalEcurie(double points, double pointsEssais, double pointsEssaisCumul, const QString& essais) {
    double total = points;
    if (ModeEssais(essais, u'A')) {
        total += pointsEssais;
    } else if (ModeEssais(essais, u'D')) {
        total += ArrondiPair(pointsEssais);
    }
    if (BonusCumulEssais(essais)) {
        total += ArrondiPair(pointsEssaisCumul);
    }
    return total;
}

ClassementDuPoste CalculerClassement(Contexte& contexte) {
    const BaseDeDonnees& base = contexte.base;
    const GenreClassement genre = GenreDuClassement(contexte);
    const bool ecuries = genre == GenreClassement::Ecurie;
    // Only the file keeps the totals: on a server, another desk would show or print this desk's.
    const bool stocker = !base.estServeur();
    // With the file the stored totals are all or nothing; on a server the transaction only holds the
    // reads together and is rolled back.
    Transaction transaction(base);
    bool lu = true;
    // At a team ranking the pilots' totals are the final ones, stored with the file only.
    std::vector<Total> pilotes;
    if (!ecuries || stocker) {
        pilotes = TotauxPilotes(base, contexte.IDTournoiCourant, genre,
                                contexte.IDCircuitCourant.toLongLong(), contexte.TournoiCourant.Essais, &lu);
    }
    std::vector<Total> equipes;
    if (ecuries) {
        equipes = TotauxEcuries(base, contexte.IDTournoiCourant, contexte.TournoiCourant.Essais, &lu);
    }
    ClassementDuPoste classement;
    classement.lignes = Classer(base, contexte.IDTournoiCourant, ecuries, ecuries ? equipes : pilotes, &lu);
    if (stocker) {
        EcrirePointsPilotes(contexte, pilotes);
        if (ecuries) {
            EcrirePointsEcuries(contexte, equipes);
        }
        classement.calcule = lu && transaction.valider();
    } else {
        classement.calcule = lu && transaction.estVivante();
    }
    if (!classement.calcule) {
        classement.lignes.clear();
    }
    return classement;
}

bool Classement(Contexte& contexte) {
    return CalculerClassement(contexte).calcule;
}

QString LigneClassement::cle(bool ecurie) const {
    return (ecurie ? QStringLiteral("E") : QStringLiteral("P")) + QString::number(id);
}

std::vector<LigneClassement> ClassementPilotes(const BaseDeDonnees& base, long long idTournoi) {
    return LireClassement(base,
                          kLignesPilotes + QStringLiteral(" ORDER BY Inscription.Points DESC, Pilote.Pseudo, "
                                                          "Inscription.IDInscription"),
                          idTournoi);
}

std::vector<LigneClassement> ClassementEcuries(const BaseDeDonnees& base, long long idTournoi) {
    return LireClassement(
        base, kLignesEcuries + QStringLiteral(" ORDER BY Ecurie.Points DESC, Ecurie.Nom, Ecurie.IDEcurie"),
        idTournoi);
}

std::unordered_map<long long, double> TotauxClassement(const BaseDeDonnees& base, long long idTournoi,
                                                       GenreClassement genre, const QString& essais,
                                                       long long idCircuit) {
    std::unordered_map<long long, double> totaux;
    for (const Total& t : genre == GenreClassement::Ecurie
                              ? TotauxEcuries(base, idTournoi, essais)
                              : TotauxPilotes(base, idTournoi, genre, idCircuit, essais)) {
        totaux[t.id] = t.points;
    }
    return totaux;
}

std::vector<LigneClassement> ClassementCalcule(const BaseDeDonnees& base, long long idTournoi,
                                               GenreClassement genre, long long idCircuit) {
    const QString essais =
        base.valeur(QStringLiteral("SELECT Essais FROM Tournoi WHERE IDTournoi = ?"), {idTournoi}).toString();
    const bool ecuries = genre == GenreClassement::Ecurie;
    return Classer(base, idTournoi, ecuries,
                   ecuries ? TotauxEcuries(base, idTournoi, essais)
                           : TotauxPilotes(base, idTournoi, genre, idCircuit, essais),
                   nullptr);
}

QString TexteTotal(double points) {
    return QString::number(EntierArrondiPair(points));
}

}  // namespace bolidor
