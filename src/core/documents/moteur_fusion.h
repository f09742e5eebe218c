#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/documents/fichier_fusion.h"
#include "core/documents/inclusion.h"

namespace bolidor {

// How the template lays the records out, from its mail-merge settings.
enum class GenreFusion {
    Aucun,     // not a merge document: the first record only
    Lettres,   // form letters (and labels, envelopes, e-mail): one copy per record, each from a new page
    Catalogue  // one copy per record, one after the other
};

struct OptionsFusion {
    // Folder that relative INCLUDETEXT paths are read from (the documents folder).
    QString dossierInclusions;
    // Reads an included document; the file system when empty.
    ChargeurDocument chargeur;
    // How to lay out the records of a template that has merge fields but no merge type (saved by a
    // program that drops it); with Aucun such a template fed several records is refused.
    GenreFusion genreSansReglages = GenreFusion::Aucun;
};

struct ResultatFusion {
    QByteArray document;         // the .docx bytes; empty on failure
    QString erreur;              // French reason of a failure
    QStringList avertissements;  // things the result shows as errors (a missing included document ...)
    QStringList champsInconnus;  // merge fields of the template that the data file does not have
    GenreFusion genre = GenreFusion::Aucun;
    bool reussi() const { return erreur.isEmpty(); }
};

// Merges a Word template (.dotx or .docx bytes) with the records of a data file. MERGEFIELD (simple or
// complex, nested, spread over runs, with their \b \f \* \# \@ switches), IF, NEXT, MERGEREC and
// INCLUDETEXT are filled; other fields stay as they are. Paragraphs whose merge fields are all empty and that
// show nothing else are left out. The result is a plain document: its merge settings and their link to the
// data file are gone.
ResultatFusion FusionnerDocx(const QByteArray& maquette, const DonneesFusion& donnees,
                             const OptionsFusion& options = {});

}  // namespace bolidor
