/*
 * Handles one trial session of a circuit: finding or creating its Essais row, storing its weather,
 * listing the pilots still without a result, ranking the results and printing that ranking. Each
 * call addresses the session through a CleSeance that carries the circuit, the session number, the
 * Essais row and the tournament. ImprimerSeance chains the ranking steps. It reads the session's
 * results, ranks them with ClasserSeance and stores every rank and its points in one transaction.
 * It then writes the ranking data file, merged into an intermediate document that the session
 * document takes in through its Resultats field.
 */
#include "core/trials/seance_essais.h"

#include <QSqlQuery>

#include "core/documents/fichier_fusion.h"
#include "core/documents/fusion.h"
#include "core/platform/base_de_donnees.h"
#include "core/platform/invites.h"
#include "core/platform/requete.h"
#include "core/shell/contexte.h"
#include "core/shell/impression.h"
#include "core/shell/menus.h"

namespace bolidor {

namespace {

// Stored weather codes, in the same order as EntreesMeteo. CodeMeteo and IndexMeteo map between
// the two by position, so both lists must keep that order and their four entries.
const char* const kCodesMeteo[] = {"P", "V", "M", "S"};

// Shown when a rank update fails while the transaction is still alive. The database's error text
// is added after a blank line.
const QString kMessageEchec = QStringLiteral(
    "Le classement de la séance n'a pas pu être enregistré : rien n'a été modifié.\n\n"
    "Vérifiez que la base n'est pas utilisée par un autre poste, puis recommencez.");

// Key of the session's row: the one the menu found, else the row of the circuit and session number
// (another copy of the program may have created it meanwhile); 0 when there is none.
long long TrouverLigneSeance(const BaseDeDonnees& base, const CleSeance& cle, QString* meteo) {
    // The ORDER BY puts the row whose key equals cle.IDEssais first (the test gives 1 for it and 0
    // for the others, sorted descending), then the others by key. So a row matched only by session
    // number is used when the menu's key is absent, the lowest key first: with key 7 absent and
    // rows 9 and 12 for session 2, row 9 is returned.
    QSqlQuery q =
        base.executer(QStringLiteral("SELECT IDEssais, Meteo FROM Essais WHERE IDCircuit = ? AND "
                                     "(IDEssais = ? OR Seance = ?) ORDER BY IDEssais = ? DESC, IDEssais"),
                      {cle.IDCircuit, cle.IDEssais, cle.Seance, cle.IDEssais});
    // No row matched: meteo is left as the caller had it.
    if (!q.next()) {
        return 0;
    }
    *meteo = TexteValeur(q.value(1));
    return q.value(0).toLongLong();
}

}  // namespace

QStringList EntreesMeteo() {
    return {QStringLiteral("Pluie"), QStringLiteral("Variable"), QStringLiteral("Variable Mouillé"),
            QStringLiteral("Soleil")};
}

// The range test guards the array read. Any other index gives an empty string, which
// EnregistrerMeteo takes as a refusal.
QString CodeMeteo(int index) {
    return index >= 0 && index < 4 ? QString::fromLatin1(kCodesMeteo[index]) : QString();
}

// Exact, case-sensitive comparison against the four codes, so "p" or " P" gives -1.
int IndexMeteo(const QString& code) {
    for (int i = 0; i < 4; ++i) {
        if (code == QLatin1String(kCodesMeteo[i])) {
            return i;
        }
    }
    return -1;
}

// Falls back to the generic caption when CircuitCourant finds no circuit for the context. The
// label is trimmed of blanks at both ends.
QString LegendeSeance(const Contexte& contexte) {
    if (const CircuitMenu* c = CircuitCourant(contexte)) {
        return LibelleSeance(contexte.SeanceCourante, c->Nom).trimmed();
    }
    return QStringLiteral("Séance d'essais");
}

OuvertureSeance OuvrirSeance(Contexte& contexte) {
    OuvertureSeance o;
    const CleSeance cle = CleSeance::DuContexte(contexte);
    Transaction transaction(contexte.base);
    long long id = TrouverLigneSeance(contexte.base, cle, &o.Meteo);
    // No row yet: it is inserted, and PasserInsertion's key is used, 0 meaning the insert failed
    // and the window must not open.
    if (id == 0) {
        id = PasserInsertion(contexte.base, *contexte.invites,
                             QStringLiteral("INSERT INTO Essais (IDCircuit, Seance) VALUES (?, ?)"),
                             {cle.IDCircuit, cle.Seance});
        if (id == 0) {
            return o;
        }
    }
    // A session row that could not be committed was told by the base, once.
    if (!transaction.valider()) {
        return o;
    }
    // Set only after the commit succeeded, so a failed look-up, insert or commit leaves the
    // context on its previous key and reussie false.
    contexte.IDEssaisCourant = id;
    o.reussie = true;
    return o;
}

bool EnregistrerMeteo(const BaseDeDonnees& base, Invites& invites, const CleSeance& cle, int index) {
    const QString code = CodeMeteo(index);
    // An index outside 0 to 3 is refused before any transaction is opened.
    if (code.isEmpty()) {
        return false;
    }
    Transaction transaction(base, &invites);
    if (!PasserRequete(base, invites,
                       QStringLiteral("UPDATE Essais SET Meteo = ? WHERE IDCircuit = ? AND Seance = ?"),
                       {code, cle.IDCircuit, cle.Seance})) {
        return false;
    }
    return transaction.valider();
}

// NOT EXISTS drops each pilot who already has a result row for this session, this circuit (bound
// to IDCourse) and this tournament. IDInscription <> 0 drops the unnumbered registration. The
// inner joins leave out a registration whose pilot or player row is missing.
std::vector<PiloteRestant> PilotesRestants(const BaseDeDonnees& base, const CleSeance& cle) {
    std::vector<PiloteRestant> pilotes;
    // The unary + keep the look-up on the index of the session and pilot, not on the circuit's.
    QSqlQuery q = base.executer(
        QStringLiteral(
            "SELECT Inscription.IDInscription, Pilote.Pseudo, Joueur.Nom, Joueur.Prenom "
            "FROM Inscription JOIN Pilote ON Pilote.IDPseudo = Inscription.IDPseudo "
            "JOIN Joueur ON Pilote.IDJoueur = Joueur.ID "
            "WHERE Inscription.IDTournoi = ? AND Inscription.IDInscription <> 0 "
            "AND NOT EXISTS (SELECT 1 FROM EssaisPilote WHERE EssaisPilote.IDPilote = "
            "Inscription.IDInscription AND EssaisPilote.IDEssais = ? AND +EssaisPilote.IDCourse = ? "
            "AND +EssaisPilote.IDTournoi = ?) "
            "ORDER BY Inscription.IDInscription, Pilote.Pseudo"),
        {cle.IDTournoi, cle.IDEssais, cle.IDCircuit, cle.IDTournoi});
    while (q.next()) {
        pilotes.push_back({q.value(0).toLongLong(), TexteValeur(q.value(1)), TexteValeur(q.value(2)),
                           TexteValeur(q.value(3))});
    }
    return pilotes;
}

// Works on a copy, so the caller's results keep their order. Positions follow the sorted index, so
// equal results still get distinct positions 1 to n. Each gets PointsDeLaPosition(position, n):
// with three results, positions 1, 2 and 3 get PointsDeLaPosition(1, 3), (2, 3) and (3, 3). An
// empty input gives an empty ranking.
std::vector<LigneClassementEssai> ClasserSeance(const std::vector<ResultatEssai>& resultats) {
    std::vector<ResultatEssai> ordre = resultats;
    TrierOrdreSeance(ordre);
    const int n = static_cast<int>(ordre.size());
    std::vector<LigneClassementEssai> lignes;
    lignes.reserve(ordre.size());
    for (int i = 0; i < n; ++i) {
        // The result is moved out of the local copy, which is not read again.
        lignes.push_back(
            {i + 1, PointsDeLaPosition(i + 1, n), std::move(ordre[static_cast<std::size_t>(i)])});
    }
    return lignes;
}

bool EnregistrerClassementSeance(const BaseDeDonnees& base, Invites& invites, const CleSeance& cle,
                                 const std::vector<LigneClassementEssai>& lignes) {
    // One prepared statement is reused for every line. The first refused update returns before
    // valider, so none of the ranking is committed.
    Transaction transaction(base, &invites);
    QSqlQuery q(base.connexion());
    // Found by the index of the session and pilot (the unary + keep the circuit's index out).
    base.preparer(
        q, QStringLiteral(
               "UPDATE EssaisPilote SET Points = ?, Classement = ? WHERE IDPilote = ? AND IDEssais = ? "
               "AND +IDCourse = ? AND +IDTournoi = ?"));
    for (const LigneClassementEssai& l : lignes) {
        if (!base.executerPreparee(q, {static_cast<double>(l.Points), l.Classement, l.resultat.IDPilote,
                                       cle.IDEssais, cle.IDCircuit, cle.IDTournoi})) {
            // A lost transaction or a damaged file was told by the base already.
            if (transaction.estVivante()) {
                invites.informer(QString(), kMessageEchec + QStringLiteral("\n\n") + q.lastError().text(),
                                 Icone::Exclamation);
            }
            return false;
        }
    }
    // A ranking that could not be committed was told by the base, once.
    return transaction.valider();
}

namespace {

// One row per ranking line, in ranking order. The columns follow the header order, the rank as a
// number and the other values as text.
FichierFusion FichierClassement(const std::vector<LigneClassementEssai>& lignes) {
    FichierFusion f({QStringLiteral("Classement"), QStringLiteral("Pseudo"), QStringLiteral("Ecurie"),
                     QStringLiteral("Total"), QStringLiteral("Temps"), QStringLiteral("Coups"),
                     QStringLiteral("Erreurs"), QStringLiteral("Pénalités"), QStringLiteral("Points")});
    for (const LigneClassementEssai& l : lignes) {
        const ResultatEssai& r = l.resultat;
        f.ajouter({ValeurFusion::Nombre(l.Classement), r.Pseudo, r.Ecurie, TexteTotalEssai(r.Total),
                   TexteTemps(r), QString::number(r.Coups), QString::number(r.Erreurs),
                   QString::number(r.Penalites), QString::number(l.Points)});
    }
    return f;
}

}  // namespace

bool ImprimerSeance(Contexte& contexte) {
    LireCheminsDocuments(contexte);
    const CleSeance cle = CleSeance::DuContexte(contexte);
    const std::vector<LigneClassementEssai> lignes = ClasserSeance(LireResultatsSeance(contexte.base, cle));
    // Ranks and points are stored first: a refusal stops the printing before any document is
    // written.
    if (!EnregistrerClassementSeance(contexte.base, *contexte.invites, cle, lignes)) {
        return false;
    }
    // Without the ranking document the session document would only show a missing inclusion.
    if (!FusionnerIntermediaire(contexte, FichierClassement(lignes), QStringLiteral("EssaisFusion"),
                                QStringLiteral("Fusion"))) {
        return false;
    }

    // The circuit name feeds both the session document's NomCircuit field and the document's file
    // name.
    const QString circuit = NomCircuit(contexte.base, cle.IDCircuit, cle.IDTournoi);
    FichierFusion seance({QStringLiteral("NomTournoi"), QStringLiteral("Annee"), QStringLiteral("NomCircuit"),
                          QStringLiteral("NumEssais"), QStringLiteral("Resultats")});
    seance.ajouter({NomTournoiDocument(contexte.TournoiCourant), contexte.TournoiCourant.Annee, circuit,
                    QString::number(cle.Seance),
                    ValeurFusion::Chemin(
                        CheminDocumentIntermediaire(contexte.CheminDocument, QStringLiteral("Fusion")))});
    const QString nom = NomDocumentClassementSeance(circuit, cle.Seance);
    if (!Fusionner(contexte, seance, QStringLiteral("ResultatEssais"), nom, false)) {
        return false;
    }
    // Keeps a copy of the session document under the name ClassementEssais.
    GarderSousAncienNom(contexte, nom, QStringLiteral("ClassementEssais"));
    return true;
}

// Example: circuit "Monaco", session 2 gives "Classement séance 2 Monaco". When the circuit's
// file-name form is empty, no blank is added: "Classement séance 2".
QString NomDocumentClassementSeance(const QString& circuit, int seance) {
    const QString nom = PourNomDeFichier(circuit);
    return QStringLiteral("Classement séance ") + QString::number(seance) +
           (nom.isEmpty() ? QString() : u' ' + nom);
}

}  // namespace bolidor
