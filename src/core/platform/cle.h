#pragma once

#include <QString>

namespace bolidor {

// The look-up key of a text: two texts the French comparison calls equal have the same key, and two
// texts it tells apart have different keys. Keys are stored beside the names in binary-collated,
// indexed columns, so that finding a person, a pseudonym or a team reads an index instead of
// comparing every row through the collator (and reads the same way on any database engine).
// The text is put in composed form and case folded; accents, spaces and punctuation stay.
QString CleTexte(const QString& texte);

}  // namespace bolidor
