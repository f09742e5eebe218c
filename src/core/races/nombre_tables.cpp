/*
 * Derives table counts for a race: it counts the tournament's pilots with trial results, proposes
 * a table count from the pilots-per-table setting, reads a circuit's stored count, computes seats
 * per table, and checks a typed count.
 */
#include "core/races/nombre_tables.h"

#include <algorithm>

#include "core/config/config_tournoi.h"
#include "core/platform/base_de_donnees.h"
#include "core/platform/texte.h"

namespace bolidor {

int CompterPilotesEssais(const BaseDeDonnees& base, long long idCircuit, long long idTournoi) {
    return base
        .valeur(QStringLiteral(
                    "SELECT count(DISTINCT IDPilote) FROM EssaisPilote WHERE IDCourse = ? "
                    "AND IDPilote IN (SELECT Inscription.IDInscription FROM Inscription INNER JOIN "
                    "Pilote ON Inscription.IDPseudo = Pilote.IDPseudo WHERE Inscription.IDTournoi = ?)"),
                {idCircuit, idTournoi})
        .toInt();
}

int ProposerNbTables(int nbPilotes, const QString& tables) {
    if (nbPilotes <= 0) {
        return 0;
    }
    // Clamping to 1 keeps a setting without a positive number from dividing by zero.
    const int parTable = std::max(1, JoueursParTable(tables));
    const auto proposees = EntierArrondiPair(static_cast<double>(nbPilotes) / parTable);
    // A quotient that rounds to 0 still gives one table: 1 pilot at 4 per table gives 0.25, which
    // rounds to 0 and becomes 1.
    return static_cast<int>(std::max(1LL, proposees));
}

int NbTablesCircuit(const BaseDeDonnees& base, long long idCircuit) {
    return base.valeur(QStringLiteral("SELECT NbTables FROM Circuit WHERE IDCircuit = ?"), {idCircuit})
        .toInt();
}

int PilotesParTable(int nbPilotes, int nbTables) {
    if (nbTables <= 0) {
        return 0;
    }
    // Ceiling division: 10 pilots on 3 tables gives 3, plus 1 for the remainder, so 4.
    return nbPilotes / nbTables + (nbPilotes % nbTables != 0 ? 1 : 0);
}

QString RefusNbTables(const QString& saisie, int nbPilotes) {
    const QString t = saisie.trimmed();
    // Zero is refused together with anything that is not a positive integer.
    if (!EstEntierPositif(t) || t.toInt() == 0) {
        return QStringLiteral("Indiquez un nombre de tables supérieur à 0.");
    }
    // With nbPilotes at 0, every positive count is refused here.
    if (t.toInt() > nbPilotes) {
        return QStringLiteral("Il ne peut pas y avoir plus de tables que de pilotes (%1).").arg(nbPilotes);
    }
    return {};
}

}  // namespace bolidor
