#pragma once

#include <QString>

namespace bolidor {

class FichierFusion;
struct ConfigTournoi;
struct Contexte;

// The folders of the templates and of the documents, read from the settings file into contexte just
// before each print, so that a change made in the paths dialog counts at once.
void LireCheminsDocuments(Contexte& contexte);

// "Open de PARIS" as the documents' title: the kind's text, " de ", the tournament's name.
QString NomTournoiDocument(const ConfigTournoi& tournoi);

// A name (a circuit's) as part of a file name: the characters a file name cannot hold become '-', the
// stored apostrophe the typographic one, and no blank or dot is left at the end.
QString PourNomDeFichier(QString nom);

// The results pages' address as a printed sheet gives it: "" for one that only this computer can open
// (the loopback), which no phone in the room could reach.
QString AdresseImprimable(const QString& adresse);

// Where the merge puts the document of that name in the documents folder, as a data file names it for
// another template to take in.
QString CheminDocumentProduit(const QString& dossierDocuments, const QString& document);

// Writes the data file of a template, then merges the template into the document; false when either
// fails (the user was told). A document opened for the user is also converted to PDF beside it, in the
// background, when the settings ask for it.
bool Fusionner(Contexte& contexte, const FichierFusion& donnees, const QString& maquette,
               const QString& document, bool fermer);

// Keeps a copy of the document just made under the name it had before documents were named after what
// they hold, in the merge files' subfolder: a club's template that takes it in by that name still
// finds it there, while the documents folder keeps one document per race or session.
void GarderSousAncienNom(const Contexte& contexte, const QString& document, const QString& ancienNom);

// While one lives, the documents Fusionner would open are made as PDF and the PDF is opened instead
// (the document itself when the PDF cannot be made), whatever the setting.
class ImpressionPdf {
  public:
    ImpressionPdf();
    ~ImpressionPdf();
    ImpressionPdf(const ImpressionPdf&) = delete;
    ImpressionPdf& operator=(const ImpressionPdf&) = delete;

  private:
    bool avant_;
};

// Where the merge puts a document that is made only for another one to take in (the sheet of one
// table, the body of a ranking): in the subfolder of the documents folder that keeps them apart.
QString CheminDocumentIntermediaire(const QString& dossierDocuments, const QString& document);

// The same as Fusionner for such a document, saved closed in that subfolder (made when missing).
bool FusionnerIntermediaire(Contexte& contexte, const FichierFusion& donnees, const QString& maquette,
                            const QString& document);

}  // namespace bolidor
