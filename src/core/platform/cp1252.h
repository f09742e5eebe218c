#pragma once

#include <QByteArray>
#include <QString>

namespace bolidor {

// Windows-1252 text, as the merge data files and old settings files are written.
// Characters the code page cannot hold become '?'.
QByteArray versCp1252(const QString& texte);
QString depuisCp1252(const QByteArray& octets);

// True when the bytes are valid UTF-8 (a BOM is allowed).
bool estUtf8Valide(const QByteArray& octets);

// UTF-8 when the bytes are valid UTF-8 (BOM removed), Windows-1252 otherwise.
QString decoderTexte(const QByteArray& octets);

}  // namespace bolidor
