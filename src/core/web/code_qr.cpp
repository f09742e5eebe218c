/*
 * Encodes bytes as a QR code with libqrencode, at error correction level M with the version chosen
 * automatically, and copies its square of modules into rows of booleans.
 */
#include "core/web/code_qr.h"

#include <qrencode.h>

#include <memory>

namespace bolidor {

std::vector<std::vector<bool>> CodeQr(const QByteArray& texte) {
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(texte.constData(), 0, QR_ECLEVEL_M), &QRcode_free);
    std::vector<std::vector<bool>> modules;
    if (!code) {
        return modules;
    }
    const int largeur = code->width;
    modules.assign(largeur, std::vector<bool>(largeur, false));
    for (int y = 0; y < largeur; ++y) {
        for (int x = 0; x < largeur; ++x) {
            // The low bit of each byte marks a dark module.
            modules[y][x] = (code->data[y * largeur + x] & 1) != 0;
        }
    }
    return modules;
}

}  // namespace bolidor
