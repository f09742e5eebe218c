/*
 * Spreads the tournament's numbered pilots over trial tables by the last digit of their number,
 * and prints one sheet per table. ImprimerTablesEssais reads the pilots once. For each table 1 to
 * 10 it writes a data file holding only that table's pilots and merges it into its own
 * intermediate document. Each table also adds one line to a file whose Resultats field holds that
 * document's path, and this file is finally merged into the session's document.
 * ResultatsTableEssais applies the same digit split to a session's stored results.
 */
#include "core/trials/verif_essais.h"

#include <QSqlQuery>
#include <algorithm>

#include "core/documents/fichier_fusion.h"
#include "core/documents/fusion.h"
#include "core/platform/base_de_donnees.h"
#include "core/shell/contexte.h"
#include "core/shell/impression.h"
#include "core/trials/seance_essais.h"

namespace bolidor {

int TableEssaisDuNumero(long long numero) {
    // The absolute value is taken first because % of a negative number gives a negative remainder
    // in C++. Examples: 23 gives table 3, 40 gives table 10, -17 gives table 7.
    const int chiffre = static_cast<int>((numero < 0 ? -numero : numero) % 10);
    return chiffre == 0 ? kNombreTablesEssais : chiffre;
}

std::vector<ResultatEssai> ResultatsTableEssais(const BaseDeDonnees& base, const CleSeance& cle, int table) {
    std::vector<ResultatEssai> resultats;
    // Keeps only the session's results at this table. They are sorted by number afterwards,
    // whatever order LireResultatsSeance returned them in.
    for (ResultatEssai& r : LireResultatsSeance(base, cle)) {
        if (TableEssaisDuNumero(r.IDPilote) == table) {
            resultats.push_back(std::move(r));
        }
    }
    std::sort(resultats.begin(), resultats.end(),
              [](const ResultatEssai& a, const ResultatEssai& b) { return a.IDPilote < b.IDPilote; });
    return resultats;
}

std::vector<PiloteTableEssais> PilotesTablesEssais(const BaseDeDonnees& base, long long idTournoi) {
    std::vector<PiloteTableEssais> pilotes;
    // DISTINCT collapses identical rows the join might repeat. IDInscription > 0 leaves out the
    // unnumbered registration and any negative number.
    QSqlQuery q = base.executer(
        QStringLiteral("SELECT DISTINCT Pilote.Pseudo, Inscription.TeteDeSerie, Inscription.IDInscription "
                       "FROM Inscription JOIN Pilote ON Inscription.IDPseudo = Pilote.IDPseudo "
                       "WHERE Inscription.IDTournoi = ? AND Inscription.IDInscription > 0 "
                       "ORDER BY Inscription.IDInscription"),
        {idTournoi});
    while (q.next()) {
        pilotes.push_back({q.value(2).toLongLong(), TexteValeur(q.value(0)),
                           static_cast<long long>(NombreValeur(q.value(1)))});
    }
    return pilotes;
}

FichierFusion FichierTableEssais(const std::vector<PiloteTableEssais>& pilotes, int table) {
    FichierFusion f({QStringLiteral("Numero"), QStringLiteral("Pilote"), QStringLiteral("Tête de série")});
    for (const PiloteTableEssais& p : pilotes) {
        if (TableEssaisDuNumero(p.Numero) == table) {
            // A seeding of 0 or below prints as an empty cell.
            f.ajouter({ValeurFusion::Nombre(p.Numero), p.Pseudo,
                       p.TeteDeSerie > 0 ? QString::number(p.TeteDeSerie) : QString()});
        }
    }
    return f;
}

bool ImprimerTablesEssais(Contexte& contexte) {
    LireCheminsDocuments(contexte);
    const CleSeance cle = CleSeance::DuContexte(contexte);
    const std::vector<PiloteTableEssais> pilotes = PilotesTablesEssais(contexte.base, cle.IDTournoi);
    // With no circuit (key 0 or below) the name stays empty, and NomDocumentTablesEssais then
    // leaves it out of the file name.
    const QString circuit =
        cle.IDCircuit > 0 ? NomCircuit(contexte.base, cle.IDCircuit, cle.IDTournoi) : QString();

    FichierFusion feuilles({QStringLiteral("NomTournoi"), QStringLiteral("Annee"),
                            QStringLiteral("NomCircuit"), QStringLiteral("Séance"), QStringLiteral("Table"),
                            QStringLiteral("Resultats"), QStringLiteral("AdresseResultats")});
    for (int t = 1; t <= kNombreTablesEssais; ++t) {
        const QString document = QStringLiteral("TableEssaisFusion%1").arg(t);
        // A merge that fails would fail alike for every table: one message is enough.
        if (!FusionnerIntermediaire(contexte, FichierTableEssais(pilotes, t),
                                    QStringLiteral("TableEssaisFusion"), document)) {
            return false;
        }
        feuilles.ajouter(
            {NomTournoiDocument(contexte.TournoiCourant), contexte.TournoiCourant.Annee, circuit,
             QString::number(cle.Seance), QString::number(t),
             ValeurFusion::Chemin(CheminDocumentIntermediaire(contexte.CheminDocument, document)),
             AdresseImprimable(contexte.AdresseResultats)});
    }
    const QString nom = NomDocumentTablesEssais(circuit, cle.Seance);
    if (!Fusionner(contexte, feuilles, QStringLiteral("TableEssais"), nom, false)) {
        return false;
    }
    GarderSousAncienNom(contexte, nom, QStringLiteral("TableEssais"));
    return true;
}

// Example: "Monaco", session 1 gives "Tables d'essais Monaco séance 1". An empty file-name form
// gives "Tables d'essais séance 1".
QString NomDocumentTablesEssais(const QString& circuit, int seance) {
    const QString nom = PourNomDeFichier(circuit);
    return QStringLiteral("Tables d'essais ") + (nom.isEmpty() ? QString() : nom + u' ') +
           QStringLiteral("séance ") + QString::number(seance);
}

}  // namespace bolidor
