/*
 * Prepares and runs the document merges used for printing. The template and document folders are
 * read from the settings file into the context, then each merge writes its data file through
 * FichierFusion::enregistrer before the merge runs. ImpressionPdf sets the file-level flag gEnPdf
 * for its lifetime, and Fusionner reads it to keep a shown document closed and turn it into PDF
 * instead. Intermediate documents and old-name copies go to the merge-files folder of the
 * documents folder.
 */
#include "core/shell/impression.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QUrl>

#include "core/config/config_tournoi.h"
#include "core/documents/conversion_pdf.h"
#include "core/documents/fichier_fusion.h"
#include "core/documents/fusion.h"
#include "core/platform/ini_file.h"
#include "core/platform/texte.h"
#include "core/shell/chemins.h"
#include "core/shell/contexte.h"

namespace bolidor {

void LireCheminsDocuments(Contexte& contexte) {
    const IniFile ini(contexte.CheminIni);
    contexte.CheminMaquette = ini.lire(kSectionChemin, QStringLiteral("Maquette"));
    contexte.CheminDocument = ini.lire(kSectionChemin, QStringLiteral("Document"));
}

QString NomTournoiDocument(const ConfigTournoi& tournoi) {
    return tournoi.Type + QStringLiteral(" de ") + tournoi.Nom;
}

QString PourNomDeFichier(QString nom) {
    nom = ApostrophesTypographiques(nom);
    for (QChar& c : nom) {
        if (c.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(c)) {
            c = u'-';
        }
    }
    nom = nom.trimmed();
    while (nom.endsWith(u'.')) {
        nom.chop(1);
        nom = nom.trimmed();
    }
    return nom;
}

QString AdresseImprimable(const QString& adresse) {
    const QString hote = QUrl(adresse).host();
    if (hote.isEmpty() || hote.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) {
        return {};
    }
    const QHostAddress ip(hote);
    return ip.isLoopback() || ip == QHostAddress::AnyIPv4 || ip == QHostAddress::AnyIPv6 ? QString()
                                                                                         : adresse;
}

QString CheminDocumentProduit(const QString& dossierDocuments, const QString& document) {
    return QDir::toNativeSeparators(QDir(dossierDocuments).filePath(document + QStringLiteral(".docx")));
}

namespace {

// Each ImpressionPdf saves the flag's value and restores it when destroyed, so nested guards leave
// it as it was once the outer one ends.
bool gEnPdf = false;

}  // namespace

ImpressionPdf::ImpressionPdf() : avant_(gEnPdf) {
    gEnPdf = true;
}

ImpressionPdf::~ImpressionPdf() {
    gEnPdf = avant_;
}

bool Fusionner(Contexte& contexte, const FichierFusion& donnees, const QString& maquette,
               const QString& document, bool fermer) {
    // A data file that cannot be written stops here: no merge is run.
    if (!donnees.enregistrer(contexte.CheminMaquette, maquette, *contexte.invites)) {
        return false;
    }
    // Under ImpressionPdf a document meant to be shown is merged closed (the merge gets true) and
    // converted to PDF in its place. A document merged with fermer is never converted.
    const bool pdfSeul = gEnPdf && !fermer;
    const CompteRenduFusion compte =
        ExecuterFusion(*contexte.invites, contexte.CheminMaquette, contexte.CheminDocument, maquette,
                       contexte.VersionWord, document, fermer || pdfSeul);
    // Only a document the user gets to see is converted: those kept closed feed other documents.
    if (compte.reussi && !fermer && (pdfSeul || PdfDemande(contexte.CheminIni))) {
        // The prompts are handed over as a function that reads contexte.invites when it is called.
        ConvertisseurPdf::commun().convertir(
            compte.document, [&contexte]() -> Invites& { return *contexte.invites; }, pdfSeul);
    }
    return compte.reussi;
}

// Nothing is copied when the produced document is not a file or the merge-files folder cannot be
// made.
void GarderSousAncienNom(const Contexte& contexte, const QString& document, const QString& ancienNom) {
    const QString source = CheminDocumentProduit(contexte.CheminDocument, document);
    const QString dossier = DossierFichiersFusion(contexte.CheminDocument);
    if (!QFileInfo(source).isFile() || !QDir().mkpath(dossier)) {
        return;
    }
    const QString copie = CheminDocumentProduit(dossier, ancienNom);
    // A copy that cannot be made leaves the old name's last document: the print itself succeeded.
    QFile::remove(copie);
    QFile::copy(source, copie);
}

QString CheminDocumentIntermediaire(const QString& dossierDocuments, const QString& document) {
    return CheminDocumentProduit(DossierFichiersFusion(dossierDocuments), document);
}

bool FusionnerIntermediaire(Contexte& contexte, const FichierFusion& donnees, const QString& maquette,
                            const QString& document) {
    // Only inside a documents folder that exists: a missing one is told as such by the merge.
    QString dossier = contexte.CheminDocument;
    if (!dossier.isEmpty() && QFileInfo(dossier).isDir()) {
        dossier = DossierFichiersFusion(dossier);
        QDir().mkpath(dossier);
    }
    // The merge runs only if the data file was written; its last argument asks for the document to
    // be kept closed.
    return donnees.enregistrer(contexte.CheminMaquette, maquette, *contexte.invites) &&
           LancerFusion(*contexte.invites, contexte.CheminMaquette, dossier, maquette, contexte.VersionWord,
                        document, true);
}

}  // namespace bolidor
