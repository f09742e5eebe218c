/*
 * Converts between QString and Windows-1252 bytes by hand: bytes below 0x80 and from 0xA0 map to
 * the code point of the same value, and the 0x80..0x9F row goes through kPlage80 in both
 * directions. decoderTexte picks UTF-8 when estUtf8Valide accepts the bytes, the code page
 * otherwise.
 */
#include "core/platform/cp1252.h"

#include <QStringDecoder>
#include <array>

namespace bolidor {

namespace {

// 0x80..0x9F of Windows-1252; 0 marks the five unassigned bytes.
constexpr std::array<char16_t, 32> kPlage80 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

QByteArray versCp1252(const QString& texte) {
    QByteArray sortie;
    sortie.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const char16_t c = texte.at(i).unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            sortie.append(static_cast<char>(c));
            continue;
        }
        char octet = '?';
        // The five unassigned bytes were read as U+0081… and go back as they came.
        if (c >= 0x80 && c <= 0x9F && kPlage80[c - 0x80] == 0) {
            octet = static_cast<char>(c);
        }
        // A character found at index k of the table is written as byte 0x80 + k; zero entries are
        // skipped so no character matches an unassigned slot.
        for (size_t k = 0; k < kPlage80.size(); ++k) {
            if (kPlage80[k] != 0 && kPlage80[k] == c) {
                octet = static_cast<char>(0x80 + k);
                break;
            }
        }
        // A surrogate pair is one character: one '?' for both halves.
        if (texte.at(i).isHighSurrogate() && i + 1 < texte.size() && texte.at(i + 1).isLowSurrogate()) {
            ++i;
        }
        sortie.append(octet);
    }
    return sortie;
}

QString depuisCp1252(const QByteArray& octets) {
    QString sortie;
    sortie.reserve(octets.size());
    for (const char octet : octets) {
        const auto b = static_cast<unsigned char>(octet);
        if (b >= 0x80 && b <= 0x9F) {
            const char16_t c = kPlage80[b - 0x80];
            // An unassigned byte becomes the code point of its own value, which versCp1252 writes
            // back unchanged.
            sortie.append(QChar(c != 0 ? c : char16_t(b)));
        } else {
            sortie.append(QChar(char16_t(b)));
        }
    }
    return sortie;
}

bool estUtf8Valide(const QByteArray& octets) {
    auto decodeur = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString resultat = decodeur.decode(octets);
    return !decodeur.hasError();
}

QString decoderTexte(const QByteArray& octets) {
    // Plain ASCII is valid UTF-8 and gives the same text either way.
    if (estUtf8Valide(octets)) {
        QString texte = QString::fromUtf8(octets);
        // A leading U+FEFF is the byte-order mark, dropped so it is not read as text.
        if (texte.startsWith(QChar(0xFEFF))) {
            texte.remove(0, 1);
        }
        return texte;
    }
    return depuisCp1252(octets);
}

}  // namespace bolidor
