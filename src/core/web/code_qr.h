#pragma once

#include <QByteArray>
#include <vector>

namespace bolidor {

// The modules of a QR code of the text, row by row (true = dark), without the quiet zone around it;
// empty when the text cannot be encoded.
std::vector<std::vector<bool>> CodeQr(const QByteArray& texte);

}  // namespace bolidor
