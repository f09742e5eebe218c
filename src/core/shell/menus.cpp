/*
 * Builds the trial-session, race and ranking menus of the loaded tournament, and turns a click on
 * an entry back into the current circuit, session or ranking mode held in Contexte.
 * ChargerTournoiCourant must run first. The entry builders read TabCircuits and TournoiCourant
 * from it, and the Choisir functions look up a position in the database under IDTournoiCourant.
 * Menu indexes are computed from the circuit's position and the session count, so IndexMenuEssai
 * and SeanceDeLIndex must stay inverse to each other.
 */
#include "core/shell/menus.h"

#include <QSqlQuery>

#include "core/config/config_tournoi.h"
#include "core/platform/base_de_donnees.h"
#include "core/platform/texte.h"
#include "core/shell/contexte.h"

namespace bolidor {

// With n=2 sessions, session 1 of circuit 2 is entry 1 + 3×1 = 4, and entries 3, 6, 9… are the
// separators.
int IndexMenuEssai(int seance, int positionCircuit, int nbSeances) {
    return seance + (nbSeances + 1) * (positionCircuit - 1);
}

// Integer division by n+1 gives back the circuit. For index 4 with n=2, a = 4/3 = 1, which is
// circuit 2 and session 4 − 3 = 1. This holds for session indexes, where the remainder is between
// 1 and n.
SeanceMenu SeanceDeLIndex(int index, int nbSeances) {
    const int a = index / (nbSeances + 1);
    return {a + 1, index - a * (nbSeances + 1)};
}

// The layout is the one EntreesClassements builds: circuits 1..c, separator c+1, final c+2, team
// c+3, trials c+4. With c=3, index 6 is Ecurie and index 5 falls through to Final. Index 0 or
// below also counts as Circuit, and anything past c+4 as Final.
ChoixClassement ClassementDeLIndex(int index, int nbCircuits) {
    if (index < nbCircuits + 1) {
        return ChoixClassement::Circuit;
    }
    if (index == nbCircuits + 1) {
        return ChoixClassement::Separateur;
    }
    if (index == nbCircuits + 3) {
        return ChoixClassement::Ecurie;
    }
    if (index == nbCircuits + 4) {
        return ChoixClassement::Essais;
    }
    return ChoixClassement::Final;
}

// Only session 1 takes "ère"; every other number, 0 included, takes "ème".
QString LibelleSeance(int seance, const QString& circuit) {
    return QString::number(seance) +
           (seance == 1 ? QStringLiteral(" ère séance de ") : QStringLiteral(" ème séance de ")) +
           circuit.trimmed();
}

QString LegendeTournoi(const ConfigTournoi& config) {
    return config.Type + QStringLiteral(" de ") + config.Nom + u' ' + config.Annee;
}

// On failure TabCircuits is left untouched. On success it is rebuilt in OrdreCircuit order, so
// menu position b is element b−1.
bool ChargerTournoiCourant(Contexte& c) {
    if (!ChargerConfigTournoi(c.base, c.IDTournoiCourant, &c.TournoiCourant)) {
        return false;
    }
    c.TabCircuits.clear();
    QSqlQuery q =
        c.base.executer(QStringLiteral("SELECT * FROM Circuit WHERE IDTournoi = ? ORDER BY OrdreCircuit"),
                        {c.IDTournoiCourant});
    while (q.next()) {
        c.TabCircuits.push_back(
            {LireTexte(q, QStringLiteral("Nom")), LireTexte(q, QStringLiteral("IDCircuit"))});
    }
    return true;
}

std::vector<EntreeMenu> EntreesEssais(const Contexte& c) {
    std::vector<EntreeMenu> entrees;
    // A tournament whose trials are not timed gets an empty trials menu.
    if (!EssaisChronometres(c.TournoiCourant.Essais)) {
        return entrees;
    }
    const int n = NombreSeances(c.TournoiCourant.Essais);
    for (size_t b = 1; b <= c.TabCircuits.size(); ++b) {
        const int position = static_cast<int>(b);
        for (int s = 1; s <= n; ++s) {
            entrees.push_back(
                {IndexMenuEssai(s, position, n), LibelleSeance(s, c.TabCircuits[b - 1].Nom), true, false});
        }
        // The separator takes the slot after circuit b's last session: with n=2, circuit 1 uses 1,
        // 2 and separator 3.
        entrees.push_back({(n + 1) * position, QStringLiteral("-"), true, true});
    }
    // The separator after the last circuit is hidden.
    if (!entrees.empty()) {
        entrees.back().visible = false;
    }
    return entrees;
}

std::vector<EntreeMenu> EntreesCourses(const Contexte& c) {
    std::vector<EntreeMenu> entrees;
    for (size_t b = 1; b <= c.TabCircuits.size(); ++b) {
        entrees.push_back({static_cast<int>(b), c.TabCircuits[b - 1].Nom, true, false});
    }
    return entrees;
}

std::vector<EntreeMenu> EntreesClassements(const Contexte& c) {
    // Circuit entries keep indexes 1..n. ClassementDeLIndex counts circuits from the config's
    // NbCircuits, not from this list, so both must hold the same number for the indexes to line
    // up.
    std::vector<EntreeMenu> entrees = EntreesCourses(c);
    const int n = static_cast<int>(entrees.size());
    entrees.push_back({n + 1, QStringLiteral("-"), true, true});
    entrees.push_back({n + 2, QStringLiteral("Classement final"), true, false});
    entrees.push_back({n + 3, QStringLiteral("Classement écurie"), true, false});
    entrees.push_back({n + 4, QStringLiteral("Classement essais"), true, false});
    return entrees;
}

const CircuitMenu* CircuitCourant(const Contexte& contexte) {
    // The trimmed ID is compared exactly. An empty ID, or one not in the loaded list, gives
    // nullptr.
    const QString id = contexte.IDCircuitCourant.trimmed();
    for (const CircuitMenu& c : contexte.TabCircuits) {
        if (c.IDCircuit == id) {
            return &c;
        }
    }
    return nullptr;
}

QString RechercherCircuit(const BaseDeDonnees& base, int position, long long idTournoi) {
    QSqlQuery q = base.executer(
        QStringLiteral("SELECT IDCircuit FROM Circuit WHERE OrdreCircuit = ? AND IDTournoi = ?"),
        {position, idTournoi});
    // Only the first matching row is read. No circuit at that position gives "".
    return q.next() ? LireTexte(q, QStringLiteral("IDCircuit")) : QString();
}

// A race entry's index is the circuit's position, as EntreesCourses numbers them.
void ChoisirCourse(Contexte& c, int index) {
    c.IDCircuitCourant = RechercherCircuit(c.base, index, c.IDTournoiCourant);
}

void ChoisirSeance(Contexte& c, int index) {
    // It is reset first, so a session with no Essais row leaves 0 rather than the previous
    // session's key.
    c.IDEssaisCourant = 0;
    const int n = NombreSeances(c.TournoiCourant.Essais);
    const SeanceMenu choix = SeanceDeLIndex(index, n);
    c.IDCircuitCourant = RechercherCircuit(c.base, choix.positionCircuit, c.IDTournoiCourant);
    c.SeanceCourante = choix.seance;
    // The circuit key is kept as text and turned into an integer here; "" becomes 0, which matches
    // no row.
    QSqlQuery q =
        c.base.executer(QStringLiteral("SELECT IDEssais FROM Essais WHERE Seance = ? AND IDCircuit = ?"),
                        {c.SeanceCourante, c.IDCircuitCourant.toLongLong()});
    if (q.next()) {
        c.IDEssaisCourant = LireEntier(q, QStringLiteral("IDEssais"));
    }
}

void ChoisirClassement(Contexte& c, int index) {
    // Both modes are cleared first, so only the chosen ranking's flag stays set.
    c.ModeClassementEcurie = false;
    c.ModeClassementEssais = false;
    const int nbCircuits = static_cast<int>(ValeurNumerique(c.TournoiCourant.NbCircuits));
    switch (ClassementDeLIndex(index, nbCircuits)) {
        case ChoixClassement::Circuit:
            c.IDCircuitCourant = RechercherCircuit(c.base, index, c.IDTournoiCourant);
            return;
        case ChoixClassement::Ecurie:
            c.ModeClassementEcurie = true;
            break;
        case ChoixClassement::Essais:
            c.ModeClassementEssais = true;
            break;
        case ChoixClassement::Final:
        case ChoixClassement::Separateur:
            break;
    }
    // Final, team and trial rankings, and the separator, leave no current circuit.
    c.IDCircuitCourant.clear();
}

}  // namespace bolidor
