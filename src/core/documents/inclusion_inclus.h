#pragma once

#include <QHash>
#include <QString>
#include <pugixml.hpp>
#include <vector>

#include "core/documents/inclusion.h"

namespace bolidor {

// One document taken in, read once for every place that includes it.
struct Inclusions::Inclus {
    pugi::xml_document document;
    std::vector<pugi::xml_node> blocs;
    QString erreur;
    // The included document's numbering, while it is taken in, and its numbers in the result.
    pugi::xml_document numerotation;
    QHash<QString, QString> numeros;
    QHash<QString, QString> abstraits;
};

}  // namespace bolidor
