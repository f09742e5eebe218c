#pragma once

#include <QString>
#include <QStringList>

namespace bolidor {

class Invites;

// The subfolder of the documents folder for the documents a print makes only for another one to take
// in, so that the folder itself shows what the club prints.
QString DossierFichiersFusion(const QString& dossierDocuments);

// The Word version codes a merge accepts; any other code turns merges off.
bool EstVersionFusion(const QString& version);

// Outcome of one merge, for callers that want more than success.
struct CompteRenduFusion {
    bool reussi = false;
    QString document;            // path of the result
    QString erreur;              // the message shown on failure
    QStringList avertissements;  // what the result shows as errors (a missing included document ...)
    QStringList champsInconnus;  // fields of the template that the data file does not have
};

enum class GenreFusion;

// The merge type of the template shipped under that base name (catalogue for the detail documents,
// form letters for the final ones); Aucun for a name the program does not ship.
GenreFusion GenreMaquetteLivree(const QString& base);

// Runs one merge: the template cheminMaquette/base.dotx (else base.docx) with the data file
// cheminMaquette/base.txt, saved as cheminDocument/document.docx (replaced). Nothing happens for an
// unknown version code. A missing folder, template or data file, or a template that is not a Word
// document, gives one message and stops. With fermer false the result is opened for the user. The
// template is only read, never written. A template that lost its merge type takes the one of the
// shipped template of its name. Fields of the template that the data file lacks print blank, and the
// user is told their names once for that template and data file.
bool LancerFusion(Invites& invites, const QString& cheminMaquette, const QString& cheminDocument,
                  const QString& base, const QString& version, const QString& document, bool fermer);

// The same, with the outcome; the message is still shown through invites.
CompteRenduFusion ExecuterFusion(Invites& invites, const QString& cheminMaquette,
                                 const QString& cheminDocument, const QString& base, const QString& version,
                                 const QString& document, bool fermer);

}  // namespace bolidor
