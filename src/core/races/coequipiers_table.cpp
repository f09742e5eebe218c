/*
 * Finds pilots of one écurie seated at the same table and writes the message naming them.
 * CoequipiersALaMemeTable groups the grid's lines by table and écurie, keeps the groups of two or
 * more, and orders their pilots by grid position. TexteCoequipiersALaMemeTable reads each pilot's
 * pseudo and the écurie's name, and builds one line per group. The lines are led by
 * kCoequipiersImpossible or by a fixed sentence, depending on impossible.
 */
#include "core/races/coequipiers_table.h"

#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <map>

#include "core/platform/base_de_donnees.h"
#include "core/platform/lecteur_colonnes.h"

namespace bolidor {

std::vector<TableCoequipiers> CoequipiersALaMemeTable(const Grille& grille) {
    // The std::map's (table, écurie) key yields the groups sorted by table, then by écurie.
    std::map<std::pair<int, long long>, std::vector<const LigneGrille*>> groupes;
    for (const LigneGrille& l : grille.lignes) {
        // Lines with no écurie (0 or below) are never grouped.
        if (l.idEcurie > 0) {
            groupes[{l.table, l.idEcurie}].push_back(&l);
        }
    }
    std::vector<TableCoequipiers> tables;
    for (auto& [cle, lignes] : groupes) {
        if (lignes.size() < 2) {
            continue;
        }
        // A stable sort keeps the grid list's order for lines with the same grid position.
        std::stable_sort(lignes.begin(), lignes.end(),
                         [](const LigneGrille* a, const LigneGrille* b) { return a->ordre < b->ordre; });
        TableCoequipiers t{cle.first, cle.second, {}};
        for (const LigneGrille* l : lignes) {
            t.pilotes.push_back(l->idPilote);
        }
        tables.push_back(std::move(t));
    }
    return tables;
}

namespace {

// "A", "A et B", "A, B et C".
QString Enumeration(const QStringList& noms) {
    // An empty list gives "" and one name gives that name. ["A", "B", "C"] gives "A, B" + " et " +
    // "C".
    if (noms.size() <= 1) {
        return noms.join(QString());
    }
    return noms.mid(0, noms.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" et ") + noms.last();
}

}  // namespace

QString TexteCoequipiersALaMemeTable(const BaseDeDonnees& base, long long idTournoi,
                                     const std::vector<TableCoequipiers>& tables, bool impossible) {
    if (tables.empty()) {
        return {};
    }
    // Few rows, read one by one: only pilots seated with a team-mate are named.
    const auto pseudo = [&](long long numero) {
        QSqlQuery q = base.executer(
            QStringLiteral(
                "SELECT Pilote.Pseudo FROM Inscription INNER JOIN Pilote ON Pilote.IDPseudo = "
                "Inscription.IDPseudo WHERE Inscription.IDTournoi = ? AND Inscription.IDInscription = ?"),
            {idTournoi, numero});
        // A registration not found for this tournament is shown by its number, as in "n° 12".
        return q.next() ? LireTexte(q, QStringLiteral("Pseudo")).trimmed()
                        : QStringLiteral("n° %1").arg(numero);
    };
    QStringList lignes;
    for (const TableCoequipiers& t : tables) {
        QStringList noms;
        for (const long long p : t.pilotes) {
            noms << pseudo(p);
        }
        const QString ecurie =
            base.valeur(QStringLiteral("SELECT Nom FROM Ecurie WHERE IDEcurie = ?"), {t.idEcurie}).toString();
        // Each group makes a line such as "table 2 : Aileron et Faucon (Rouge)", with both names
        // trimmed.
        lignes << QStringLiteral("table %1 : %2 (%3)").arg(t.table).arg(Enumeration(noms), ecurie.trimmed());
    }
    const QString liste = lignes.join(u'\n');
    // impossible selects the lead text. Without it, the message says that the placement's swaps
    // could not separate them.
    if (impossible) {
        return kCoequipiersImpossible + QStringLiteral("\n\n") + liste;
    }
    return QStringLiteral("Des pilotes de la même écurie sont à la même table :\n") + liste +
           QStringLiteral("\n\nLes échanges de places du placement n'ont pas pu les séparer.");
}

}  // namespace bolidor
