/*
 * Builds the merge data and titles of a ranking document and drives its two-step print. The detail
 * data, one record per ranking line with pilot or team columns, is merged first into an
 * intermediate document. That document's path then goes into the single header record, which is
 * merged into the final document named after the chosen ranking. The columns and templates follow
 * contexte.ModeClassementEcurie, while the titles follow the menu's genre. A print that succeeds
 * is noted, so a later save can tell it came after a printed ranking.
 */
#include "core/rankings/documents_classement.h"

#include "core/config/config_tournoi.h"
#include "core/documents/fusion.h"
#include "core/platform/base_de_donnees.h"
#include "core/rankings/effet_correction.h"
#include "core/shell/contexte.h"
#include "core/shell/impression.h"
#include "core/trials/resultat_essai.h"

namespace bolidor {

namespace {

// Name of the intermediate document, shared by the detail merge and CheminDocumentIntermediaire so
// the header points at the file just written.
const QString kFusion = QStringLiteral("Fusion");

}  // namespace

FichierFusion DonneesClassementPilotes(const std::vector<LigneClassement>& lignes) {
    FichierFusion f({QStringLiteral("Classement"), QStringLiteral("Pseudo"), QStringLiteral("Numero"),
                     QStringLiteral("Tete de serie"), QStringLiteral("Classements Annexes"),
                     QStringLiteral("Points"), QStringLiteral("Ecurie")});
    for (const LigneClassement& l : lignes) {
        // An unseeded pilot (teteDeSerie 0 or less) gets an empty cell rather than "0"; totals are
        // shown through TexteTotal, so 12.5 prints as "12" and 13.5 as "14".
        f.ajouter({ValeurFusion::Nombre(l.position), l.nom, QString::number(l.numero),
                   l.teteDeSerie > 0 ? QString::number(l.teteDeSerie) : QString(), l.classementsAnnexes,
                   TexteTotal(l.points), l.ecurie});
    }
    return f;
}

FichierFusion DonneesClassementEcuries(const std::vector<LigneClassement>& lignes) {
    FichierFusion f({QStringLiteral("Classement"), QStringLiteral("Ecurie"), QStringLiteral("Points")});
    for (const LigneClassement& l : lignes) {
        f.ajouter({ValeurFusion::Nombre(l.position), l.nom, TexteTotal(l.points)});
    }
    return f;
}

FichierFusion DonneesEnteteClassement(const ConfigTournoi& tournoi, const QString& nomCircuit,
                                      const QString& resultats) {
    FichierFusion f({QStringLiteral("NomTournoi"), QStringLiteral("Annee"), QStringLiteral("NomCircuit"),
                     QStringLiteral("Resultats")});
    // A single record; the detail document's path is passed as a path value, not as plain text.
    f.ajouter({NomTournoiDocument(tournoi), tournoi.Annee, nomCircuit, ValeurFusion::Chemin(resultats)});
    return f;
}

QString NomCircuitClassement(const Contexte& contexte) {
    // The genre is asked again at each test; only a race ranking needs the base, and a Final genre
    // falls through to the last return.
    if (GenreDuClassement(contexte) == GenreClassement::Course) {
        return NomCircuit(contexte.base, contexte.IDCircuitCourant.toLongLong(), contexte.IDTournoiCourant);
    }
    if (GenreDuClassement(contexte) == GenreClassement::Ecurie) {
        return QStringLiteral("Classement des écuries");
    }
    if (GenreDuClassement(contexte) == GenreClassement::Essais) {
        return QStringLiteral("Classement des essais");
    }
    return QStringLiteral("Classement Final");
}

QString NomDocumentClassement(const Contexte& contexte) {
    switch (GenreDuClassement(contexte)) {
        case GenreClassement::Course: {
            // If the circuit's name comes out empty once made fit for a file name, a generic name
            // is used rather than a bare "Classement ".
            const QString circuit = PourNomDeFichier(
                NomCircuit(contexte.base, contexte.IDCircuitCourant.toLongLong(), contexte.IDTournoiCourant));
            return circuit.isEmpty() ? QStringLiteral("Classement de la course")
                                     : QStringLiteral("Classement ") + circuit;
        }
        case GenreClassement::Ecurie:
            return QStringLiteral("Classement des écuries");
        case GenreClassement::Essais:
            return QStringLiteral("Classement des essais");
        case GenreClassement::Final:
            break;
    }
    return QStringLiteral("Classement final");
}

bool ImprimerClassement(Contexte& contexte, const std::vector<LigneClassement>& lignes) {
    // Refreshes the documents' paths in the context before any merge; contexte.CheminDocument is
    // read below to locate the detail document.
    LireCheminsDocuments(contexte);
    // Columns and templates follow the list the desk shows (ModeClassementEcurie), while the
    // titles below follow the menu's genre.
    const bool ecurie = contexte.ModeClassementEcurie;
    const FichierFusion detail = ecurie ? DonneesClassementEcuries(lignes) : DonneesClassementPilotes(lignes);
    const QString base =
        ecurie ? QStringLiteral("ClassementEcurieFusion") : QStringLiteral("ClassementPiloteFusion");
    // The final document takes in the detail one: without a fresh detail it would show an old ranking.
    if (!FusionnerIntermediaire(contexte, detail, base, kFusion)) {
        return false;
    }
    const QString resultats = CheminDocumentIntermediaire(contexte.CheminDocument, kFusion);
    const FichierFusion entete =
        DonneesEnteteClassement(contexte.TournoiCourant, NomCircuitClassement(contexte), resultats);
    // The print is noted only when this final merge succeeded; a failed detail merge has already
    // returned false.
    const bool imprime = Fusionner(contexte, entete,
                                   ecurie ? QStringLiteral("ClassementEcurie") : QStringLiteral("Classement"),
                                   NomDocumentClassement(contexte), false);
    if (imprime) {
        NoterImpressionDuClassement(contexte);
    }
    return imprime;
}

bool ImprimerClassement(Contexte& contexte) {
    const ClassementDuPoste classement = CalculerClassement(contexte);
    // Short-circuit: a ranking that could not be computed prints nothing, its failure having been
    // told already.
    return classement.calcule && ImprimerClassement(contexte, classement.lignes);
}

}  // namespace bolidor
