#include "core/races/placement.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "core/config/config_tournoi.h"
#include "core/platform/base_de_donnees.h"
#include "core/platform/invites.h"
#include "core/platform/lecteur_colonnes.h"
#include "core/platform/requete.h"
#include "core/races/coequipiers_table.h"
#include "core/races/feuilles_enregistrees.h"
#include "core/races/nombre_tables.h"
#include "core/races/placement_postes.h"
#include "core/races/report_essais.h"
#include "core/races/suivi_evenements.h"
#include "core/races/validation_course.h"
#include "core/shell/contexte.h"
#include "core/shell/sauvegardes.h"
#include "core/trials/resultat_essai.h"

namespace bolidor {

std::vector<Siege> DistribuerPilotes(int n, int nbTables, int siegesParTable) {
    std::vector<Siege> sieges(static_cast<size_t>(std::max(0, n)));
    if (n <= 0 || nbTables <= 0) {
        return sieges;
    }
    const int s = std::max(siegesParTable, PilotesParTable(n, nbTables));
    for (int table = 1; table <= nbTables; ++table) {
        for (int ordre = 1; ordre < s; ++ordre) {
            const int d = table + (ordre - 1) * nbTables;
            if (d > n) {
                break;
            }
            sieges[static_cast<size_t>(d - 1)] = {table, ordre};
        }
    }
    const int dernierRang = std::min(n - nbTables * (s - 1), nbTables);
    for (int k = 0; k < dernierRang; ++k) {
        sieges[static_cast<size_t>(n - k - 1)] = {nbTables - k, s};
    }
    return sieges;
}

int NbTablesIncompletes(int n, int nbTables, int siegesParTable) {
    if (n <= 0 || nbTables <= 0) {
        return 0;
    }
    const int s = std::max(siegesParTable, PilotesParTable(n, nbTables));
    return std::clamp(nbTables - (n - nbTables * (s - 1)), 0, nbTables);
}

namespace {

// Swaps the rows of two seats, found by their seat alone: the first seat's rows are parked at table 0
// while the second seat's move.
void EchangerSieges(Grille& grille, Siege a, Siege b) {
    for (LigneGrille& l : grille.lignes) {
        if (l.ordre == a.ordre && l.table == a.table) {
            l.table = 0;
        }
    }
    for (LigneGrille& l : grille.lignes) {
        if (l.ordre == b.ordre && l.table == b.table) {
            l.table = a.table;
            l.ordre = a.ordre;
        }
    }
    for (LigneGrille& l : grille.lignes) {
        if (l.ordre == a.ordre && l.table == 0) {
            l.table = b.table;
            l.ordre = b.ordre;
        }
    }
}

}  // namespace

void EchangerPilotes(Grille& grille, int t1, int t2, int ordre) {
    EchangerSieges(grille, {t1, ordre}, {t2, ordre});
}

void EchangerAvecRangSuivant(Grille& grille, int t1, int t2, int ordre) {
    EchangerSieges(grille, {t1, ordre}, {t2, ordre + 1});
}

namespace {

struct Conflit {
    int table = 0;
    long long ecurie = 0;
    int ordre = 0;  // the rearmost team-mate, the one to move
};

// The first écurie with two pilots at one table, by table then écurie; false when there is none.
bool PremierConflit(const Grille& grille, Conflit* conflit) {
    struct Groupe {
        int pilotes = 0;
        int ordreMax = 0;
    };
    std::map<std::pair<int, long long>, Groupe> groupes;
    for (const LigneGrille& l : grille.lignes) {
        if (l.idEcurie > 0) {
            Groupe& g = groupes[{l.table, l.idEcurie}];
            ++g.pilotes;
            g.ordreMax = std::max(g.ordreMax, l.ordre);
        }
    }
    for (const auto& [cle, groupe] : groupes) {
        if (groupe.pilotes > 1) {
            *conflit = {cle.first, cle.second, groupe.ordreMax};
            return true;
        }
    }
    return false;
}

// The table whose pilot at this grid position can come to table t1 (his écurie has nobody there):
// the first one that keeps full tables together, else the last one that qualifies; -1 for none.
int ChoisirPartenaire(const Grille& grille, int t1, int ordre) {
    std::unordered_set<long long> ecuriesT1;
    std::vector<const LigneGrille*> candidats;
    for (const LigneGrille& l : grille.lignes) {
        if (l.idEcurie <= 0) {
            continue;
        }
        if (l.table == t1) {
            ecuriesT1.insert(l.idEcurie);
        }
        if (l.ordre == ordre) {
            candidats.push_back(&l);
        }
    }
    std::stable_sort(candidats.begin(), candidats.end(),
                     [](const LigneGrille* a, const LigneGrille* b) { return a->table < b->table; });
    int dernier = -1;
    for (const LigneGrille* c : candidats) {
        if (ecuriesT1.contains(c->idEcurie)) {
            continue;
        }
        dernier = c->table;
        if (t1 <= grille.nbTablesIncompletes || c->table > grille.nbTablesIncompletes) {
            return c->table;
        }
    }
    return dernier;
}

std::vector<int> EtatGrille(const Grille& grille) {
    std::vector<int> etat;
    etat.reserve(grille.lignes.size() * 2);
    for (const LigneGrille& l : grille.lignes) {
        etat.push_back(l.table);
        etat.push_back(l.ordre);
    }
    return etat;
}

}  // namespace

bool VerifCoequipiers(Grille& grille, bool* impossible) {
    Conflit conflit;
    if (!PremierConflit(grille, &conflit)) {
        return false;
    }
    const int partenaire = ChoisirPartenaire(grille, conflit.table, conflit.ordre);
    if (partenaire >= 0) {
        EchangerPilotes(grille, conflit.table, partenaire, conflit.ordre);
        return true;
    }
    if (conflit.ordre >= grille.siegesParTable) {
        return false;
    }
    const int suivant = ChoisirPartenaire(grille, conflit.table, conflit.ordre + 1);
    if (suivant >= 0) {
        EchangerAvecRangSuivant(grille, conflit.table, suivant, conflit.ordre);
        return true;
    }
    if (impossible != nullptr) {
        *impossible = true;
    }
    return false;
}

RegleCoequipiers AppliquerRegleCoequipiers(Grille& grille) {
    std::set<std::vector<int>> vus{EtatGrille(grille)};
    // The repeat test ends every run (the seatings are finite); the bound only keeps a pathological
    // one short.
    const int limite = 50 * (static_cast<int>(grille.lignes.size()) + 1);
    RegleCoequipiers r;
    while (VerifCoequipiers(grille, &r.impossible)) {
        ++r.echanges;
        if (!vus.insert(EtatGrille(grille)).second || r.echanges >= limite) {
            r.impossible = true;
            break;
        }
    }
    return r;
}

namespace {

// A pilot of the trial order: his écurie as registered (written on a new race row) and as a team the
// rule knows (0 when the écurie does not exist).
struct PiloteEssais {
    long long idPilote = 0;
    long long idEcurie = 0;
    long long equipe = 0;
};

// Pilots of the tournament with a trial result on the circuit, each once, best single result first.
// The trial rows and the registrations are read apart and joined here: joined in one statement, the
// database walks the registrations and scans the circuit's trial rows for each of them.
std::vector<PiloteEssais> LirePilotesEssais(const BaseDeDonnees& base, long long idCircuit,
                                            long long idTournoi) {
    std::unordered_map<long long, PiloteEssais> inscrits;
    QSqlQuery p = base.executer(
        QStringLiteral("SELECT Inscription.IDInscription, Inscription.IDEcurie, Ecurie.IDEcurie AS Equipe "
                       "FROM Inscription INNER JOIN Pilote ON Inscription.IDPseudo = Pilote.IDPseudo "
                       "LEFT JOIN Ecurie ON Ecurie.IDEcurie = Inscription.IDEcurie "
                       "WHERE Inscription.IDTournoi = ? AND Inscription.IDInscription > 0"),
        {idTournoi});
    while (p.next()) {
        const long long id = LireEntier(p, QStringLiteral("IDInscription"));
        inscrits.emplace(id, PiloteEssais{id, LireEntier(p, QStringLiteral("IDEcurie")),
                                          LireEntier(p, QStringLiteral("Equipe"))});
    }
    QSqlQuery q = base.executer(QStringLiteral("SELECT IDPilote FROM EssaisPilote WHERE IDCourse = ? "
                                               "ORDER BY Total, Minutes, Secondes, Dixiemes, IDPilote"),
                                {idCircuit});
    std::vector<PiloteEssais> liste;
    const LecteurColonnes colonnes(q);
    while (q.next()) {
        const auto inscrit = inscrits.find(colonnes.entier(QStringLiteral("IDPilote")));
        if (inscrit != inscrits.end()) {
            liste.push_back(inscrit->second);
            inscrits.erase(inscrit);  // each pilot once, at his best result
        }
    }
    return liste;
}

// The race rows of the circuit with their pilot's team in the tournament.
std::vector<LigneGrille> LireLignesCourse(const BaseDeDonnees& base, long long idCircuit,
                                          long long idTournoi) {
    QSqlQuery q = base.executer(
        QStringLiteral(
            "SELECT Course.IDPilote, Course.TableCourse, Course.OrdreTable, Ecurie.IDEcurie AS Equipe "
            "FROM Course LEFT JOIN Inscription ON Inscription.IDInscription = Course.IDPilote "
            "AND Inscription.IDTournoi = ? LEFT JOIN Ecurie ON Ecurie.IDEcurie = Inscription.IDEcurie "
            "WHERE Course.IDCourse = ? ORDER BY Course.TableCourse, Course.OrdreTable, Course.IDPilote"),
        {idTournoi, idCircuit});
    std::vector<LigneGrille> lignes;
    const LecteurColonnes colonnes(q);
    while (q.next()) {
        lignes.push_back({colonnes.entier(QStringLiteral("IDPilote")),
                          colonnes.entier(QStringLiteral("Equipe")),
                          static_cast<int>(colonnes.entier(QStringLiteral("TableCourse"))),
                          static_cast<int>(colonnes.entier(QStringLiteral("OrdreTable")))});
    }
    return lignes;
}

// Writes the rows whose seat changed and creates the new ones; returns the rows created.
int EcrireGrille(const BaseDeDonnees& base, Invites& invites, long long idCircuit, const Grille& grille,
                 const std::vector<LigneGrille>& avant,
                 const std::unordered_map<long long, long long>& ecuries) {
    RequetePreparee deplacer(
        base, invites,
        QStringLiteral(
            "UPDATE Course SET TableCourse = ?, OrdreTable = ? WHERE IDCourse = ? AND IDPilote = ?"));
    RequetePreparee creer(base, invites,
                          QStringLiteral("INSERT INTO Course (IDCourse, IDPilote, IDEcurie, TableCourse, "
                                         "OrdreTable) VALUES (?, ?, ?, ?, ?)"));
    int creees = 0;
    for (size_t i = 0; i < grille.lignes.size(); ++i) {
        const LigneGrille& l = grille.lignes[i];
        if (i >= avant.size()) {
            const auto e = ecuries.find(l.idPilote);
            creer.passer({idCircuit, l.idPilote, e == ecuries.end() ? 0 : e->second, l.table, l.ordre});
            ++creees;
        } else if (l.table != avant[i].table || l.ordre != avant[i].ordre) {
            deplacer.passer({l.table, l.ordre, idCircuit, l.idPilote});
        }
    }
    return creees;
}

}  // namespace

namespace {

QString QuestionNouveauPlacement(const Contexte& c, const std::vector<FeuilleEnregistree>& feuilles,
                                 int dejaPlace) {
    const std::vector<int> tables = TablesDesFeuilles(feuilles);
    const auto nombre = [](qsizetype n, const QString& un, const QString& plusieurs) -> QString {
        return QString::number(n) + u' ' + (n > 1 ? plusieurs : un);
    };
    const QString feuillesTexte = tables.size() > 1 ? QStringLiteral("des feuilles de course enregistrées")
                                                    : QStringLiteral("une feuille de course enregistrée");
    const QString garde = dejaPlace > 0
                              ? QString(QStringLiteral("son placement sur ") +
                                        nombre(dejaPlace, QStringLiteral("table"), QStringLiteral("tables")))
                              : QStringLiteral("son placement actuel");
    return QStringLiteral(
               "La course de %1 a déjà %2 : %3 (%4).\n\n"
               "La placer de nouveau sur %5 efface toutes ses feuilles : places, points, usure. Ce "
               "qu'elles ont dépensé est rendu aux pilotes (PP, PE, pactole). Une sauvegarde de la base "
               "est faite avant.\n\n"
               "Effacer les feuilles de la course et placer de nouveau les pilotes ?\n\n"
               "Non : la course garde %6 et toutes ses feuilles.")
        .arg(NomCircuit(c.base, c.IDCircuitCourant.toLongLong(), c.IDTournoiCourant), feuillesTexte,
             TexteTables(tables),
             nombre(static_cast<qsizetype>(feuilles.size()), QStringLiteral("pilote"),
                    QStringLiteral("pilotes")),
             nombre(c.TournoiCourant.NbTables, QStringLiteral("table"), QStringLiteral("tables")), garde);
}

// Yes to the question, then a backup (or the user's word to go on without one).
bool ConfirmerNouveauPlacement(Contexte& c, const std::vector<FeuilleEnregistree>& feuilles, int dejaPlace) {
    return c.invites->demanderOuiNon(QStringLiteral("Placement de la course"),
                                     QuestionNouveauPlacement(c, feuilles, dejaPlace), Icone::Exclamation,
                                     true) &&
           SauvegarderAvant(c, QStringLiteral("l'effacement des feuilles de la course"));
}

// The race stays as it is seated; a race whose table count was lost gets back the tables its rows use.
ResultatPlacement GarderPlacement(Contexte& c, int nbPilotes, int dejaPlace) {
    const long long circuit = c.IDCircuitCourant.toLongLong();
    const int tables =
        dejaPlace > 0
            ? dejaPlace
            : c.base
                  .valeur(QStringLiteral("SELECT max(TableCourse) FROM Course WHERE IDCourse = ?"), {circuit})
                  .toInt();
    c.TournoiCourant.NbTables = static_cast<short>(tables);
    c.TournoiCourant.Tables = QString::number(PilotesParTable(nbPilotes, tables));
    ResultatPlacement resultat;
    resultat.nbTablesIncompletes = NbTablesIncompletes(nbPilotes, tables, PilotesParTable(nbPilotes, tables));
    if (dejaPlace == 0 && tables > 0) {
        Transaction transaction(c.base);
        PasserRequete(c.base, *c.invites,
                      QStringLiteral("UPDATE Circuit SET NbTables = ? WHERE IDCircuit = ?"),
                      {tables, circuit});
        resultat.echec = !transaction.valider();
    }
    return resultat;
}

// Deals the pilots in trial order into the race's rows and writes the new seating; when vu found saved
// sheets, they are given back and cleared first, in the same transaction. Nothing when another desk
// seated the race or saved sheets of it since vu was read.
std::optional<ResultatPlacement> Placer(Contexte& contexte, const std::vector<PiloteEssais>& liste,
                                        int sieges, const EtatPlacement& vu) {
    const bool effacer = !vu.feuilles.empty();
    ResultatPlacement resultat;
    const BaseDeDonnees& base = contexte.base;
    Invites& invites = *contexte.invites;
    const long long circuit = contexte.IDCircuitCourant.toLongLong();
    const int nbTables = contexte.TournoiCourant.NbTables;
    const int n = static_cast<int>(liste.size());
    resultat.nbTablesIncompletes = NbTablesIncompletes(n, nbTables, sieges);

    Transaction transaction(base);
    if (!ReserverPlacement(base, circuit, contexte.IDTournoiCourant, vu) || CourseValidee(base, circuit)) {
        return std::nullopt;
    }
    const SuiviPlacement suivi(base, contexte.IDTournoiCourant, circuit, effacer);
    if (effacer && !(RendreStocksCourse(base, invites, circuit, contexte.IDTournoiCourant,
                                        contexte.TournoiCourant.Pactole > 0) &&
                     EffacerResultatsCourse(base, invites, circuit))) {
        // The sheets are cleared all together or not at all.
        resultat.echec = true;
        return resultat;
    }
    Grille grille{LireLignesCourse(base, circuit, contexte.IDTournoiCourant), nbTables, sieges,
                  resultat.nbTablesIncompletes};
    const std::vector<LigneGrille> avant = grille.lignes;
    std::unordered_map<long long, size_t> index;
    for (size_t i = 0; i < grille.lignes.size(); ++i) {
        index.emplace(grille.lignes[i].idPilote, i);
    }
    std::unordered_map<long long, long long> ecuriesNouvelles;
    const std::vector<Siege> places = DistribuerPilotes(n, nbTables, sieges);
    for (size_t k = 0; k < liste.size(); ++k) {
        const auto trouve = index.find(liste[k].idPilote);
        if (trouve != index.end()) {
            grille.lignes[trouve->second].table = places[k].table;
            grille.lignes[trouve->second].ordre = places[k].ordre;
        } else {
            grille.lignes.push_back({liste[k].idPilote, liste[k].equipe, places[k].table, places[k].ordre});
            ecuriesNouvelles.emplace(liste[k].idPilote, liste[k].idEcurie);
        }
    }
    if (RegleCoequipierSepare(contexte.TournoiCourant.Coequipier)) {
        // Team-mates the swaps leave together are named after the seating is saved, on every seating.
        const RegleCoequipiers regle = AppliquerRegleCoequipiers(grille);
        resultat.coequipiers = TexteCoequipiersALaMemeTable(
            base, contexte.IDTournoiCourant, CoequipiersALaMemeTable(grille), regle.impossible);
    }
    resultat.lignesCreees = EcrireGrille(base, invites, circuit, grille, avant, ecuriesNouvelles);
    PasserRequete(base, invites, QStringLiteral("UPDATE Circuit SET NbTables = ? WHERE IDCircuit = ?"),
                  {nbTables, circuit});
    MarquerPlacement(base, invites, circuit);
    // New rows take their trial points now, not at the next choice of the race.
    if (resultat.lignesCreees > 0) {
        ReporterPointsEssaisSansTransaction(base, invites, circuit, contexte.TournoiCourant.Essais);
    }
    // A commit refused or lost has been told by the base: nothing of the seating is saved.
    resultat.echec = !(suivi.enregistrer(invites, nbTables, n) && transaction.valider());
    resultat.place = !resultat.echec;
    return resultat;
}

// Another desk seated the race or saved sheets of it while this one was about to seat it: the race
// keeps what that desk made, and nothing is cleared.
ResultatPlacement PlaceAilleurs(Contexte& c, int nbPilotes) {
    const int tables = NbTablesCircuit(c.base, c.IDCircuitCourant.toLongLong());
    // A race another desk validated meanwhile is said to be so, rather than seated.
    const bool validee = RefuserCourseValidee(c.base, *c.invites, c.IDCircuitCourant.toLongLong());
    if (!validee && tables != c.TournoiCourant.NbTables) {
        c.invites->informer(
            QStringLiteral("Placement de la course"),
            QStringLiteral("Un autre poste vient de placer cette course ou d'en enregistrer des "
                           "feuilles : elle garde son placement actuel et rien n'a été effacé."),
            Icone::Information);
    }
    return GarderPlacement(c, nbPilotes, tables);
}

}  // namespace

ResultatPlacement PlacerPilotes(Contexte& contexte) {
    const BaseDeDonnees& base = contexte.base;
    const long long circuit = contexte.IDCircuitCourant.toLongLong();
    const int nbTables = contexte.TournoiCourant.NbTables;
    if (circuit <= 0 || nbTables <= 0) {
        return {};
    }
    const std::vector<PiloteEssais> liste = LirePilotesEssais(base, circuit, contexte.IDTournoiCourant);
    const int n = static_cast<int>(liste.size());
    const int sieges =
        std::max(JoueursParTable(contexte.TournoiCourant.Tables), PilotesParTable(n, nbTables));
    const int dejaPlace = NbTablesCircuit(base, circuit);
    if (dejaPlace != 0 && dejaPlace == nbTables) {
        ResultatPlacement garde;
        garde.nbTablesIncompletes = NbTablesIncompletes(n, nbTables, sieges);
        return garde;
    }
    if (RefuserCourseValidee(base, *contexte.invites, circuit)) {
        return GarderPlacement(contexte, n, dejaPlace);
    }
    const EtatPlacement vu{dejaPlace, FeuillesEnregistrees(base, circuit, contexte.IDTournoiCourant)};
    if (!vu.feuilles.empty() && !ConfirmerNouveauPlacement(contexte, vu.feuilles, dejaPlace)) {
        return GarderPlacement(contexte, n, dejaPlace);
    }
    if (std::optional<ResultatPlacement> resultat = Placer(contexte, liste, sieges, vu)) {
        // Said once the seating is saved, not while the race is held.
        if (resultat->place && !resultat->coequipiers.isEmpty()) {
            contexte.invites->informer(QStringLiteral("Placement de la course"), resultat->coequipiers,
                                       Icone::Exclamation);
        }
        return *resultat;
    }
    return PlaceAilleurs(contexte, n);
}

}  // namespace bolidor
