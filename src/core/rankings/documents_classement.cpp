#include "core/rankings/documents_classement.h"

#include "core/config/config_tournoi.h"
#include "core/documents/fusion.h"
#include "core/platform/base_de_donnees.h"
#include "core/shell/contexte.h"
#include "core/shell/impression.h"
#include "core/trials/resultat_essai.h"

namespace bolidor {

namespace {

const QString kFusion = QStringLiteral("Fusion");
const QString kDonnees = QStringLiteral("donnees");

}  // namespace

FichierFusion DonneesClassementPilotes(const std::vector<LigneClassement>& lignes) {
    FichierFusion f({QStringLiteral("Classement"), QStringLiteral("Pseudo"), QStringLiteral("Numero"),
                     QStringLiteral("Tete de serie"), QStringLiteral("Classements Annexes"),
                     QStringLiteral("Points"), QStringLiteral("Ecurie")});
    for (const LigneClassement& l : lignes) {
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
    f.ajouter({NomTournoiDocument(tournoi), tournoi.Annee, nomCircuit, resultats});
    return f;
}

QString NomCircuitClassement(const Contexte& contexte) {
    if (GenreDuClassement(contexte) == GenreClassement::Course) {
        return NomCircuit(contexte.base, contexte.IDCircuitCourant.toLongLong(), contexte.IDTournoiCourant);
    }
    return QStringLiteral("Classement Final");
}

bool ImprimerClassement(Contexte& contexte) {
    LireCheminsDocuments(contexte);
    const bool ecurie = contexte.ModeClassementEcurie;
    const FichierFusion detail =
        ecurie ? DonneesClassementEcuries(ClassementEcuries(contexte.base, contexte.IDTournoiCourant))
               : DonneesClassementPilotes(ClassementPilotes(contexte.base, contexte.IDTournoiCourant));
    const QString base =
        ecurie ? QStringLiteral("ClassementEcurieFusion") : QStringLiteral("ClassementPiloteFusion");
    // The final document takes in the detail one: without a fresh detail it would show an old ranking.
    if (!Fusionner(contexte, detail, base, kFusion, true)) {
        return false;
    }
    const QString resultats = CheminDocumentProduit(contexte.CheminDocument, kFusion);
    const FichierFusion entete =
        DonneesEnteteClassement(contexte.TournoiCourant, NomCircuitClassement(contexte), resultats);
    return Fusionner(contexte, entete,
                     ecurie ? QStringLiteral("ClassementEcurie") : QStringLiteral("Classement"), kDonnees,
                     false);
}

}  // namespace bolidor
