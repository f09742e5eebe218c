/*
 * Checks IniFile reading and writing on real files in temporary folders. Reads match sections and
 * keys without regard to case, and missing entries read as empty. Writes keep every other line
 * byte for byte, including comments, blank lines and Windows-1252 bytes, and write CRLF line ends.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/platform/ini_file.h"

using namespace bolidor;

namespace {

// The helpers work on raw bytes, so the tests see line endings and code page exactly.
QByteArray lireOctets(const QString& chemin) {
    QFile f(chemin);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void ecrireOctets(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    f.open(QIODevice::WriteOnly);
    f.write(octets);
}

}  // namespace

// The trailing space after the Base value is dropped. A key that is empty, missing, or present
// only in another section reads as an empty string.
TEST(IniFile, LectureSansEgardALaCasse) {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("t.ini"));
    ecrireOctets(
        chemin,
        "; commentaire\r\n[Chemin]\r\nBase = C:\\Club\\Base \r\nMaquette=\r\n\r\n[OPTION]\r\nword=w10.0\r\n");
    const IniFile ini(chemin);
    const struct {
        const char* section;
        const char* cle;
        const char* attendu;
    } cas[] = {{"Chemin", "Base", "C:\\Club\\Base"},
               {"chemin", "BASE", "C:\\Club\\Base"},
               {"Option", "Word", "w10.0"},
               {"Chemin", "Maquette", ""},
               {"Chemin", "Document", ""},
               {"Absente", "Base", ""},
               {"Option", "Base", ""}};
    for (const auto& c : cas) {
        EXPECT_EQ(ini.lire(QString::fromUtf8(c.section), QString::fromUtf8(c.cle)),
                  QString::fromUtf8(c.attendu))
            << c.section << "/" << c.cle;
    }
}

// Reading an absent file must not create it; the first write creates it with only the new section.
TEST(IniFile, FichierAbsentLitVideEtEstCreeALaPremiereEcriture) {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("nouveau.ini"));
    const IniFile ini(chemin);
    EXPECT_EQ(ini.lire(QStringLiteral("Chemin"), QStringLiteral("Base")), QString());
    EXPECT_FALSE(QFile::exists(chemin));
    ASSERT_TRUE(ini.ecrire(QStringLiteral("Option"), QStringLiteral("Word"), QStringLiteral("w8.0")));
    EXPECT_EQ(lireOctets(chemin), QByteArray("[Option]\r\nWord=w8.0\r\n"));
}

// A replaced key keeps its place but takes the caller's spelling, BASE becoming Base. A new key
// goes after the section's last non-blank line, here "; note", and a new section is appended after
// a blank line.
TEST(IniFile, EcritureRemplaceOuAjouteEtGardeLesAutresLignes) {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("t.ini"));
    ecrireOctets(chemin, "; gardé\r\n[Chemin]\r\nBASE=ancien\r\n; note\r\n\r\n[Option]\r\nWord=w9.0\r\n");
    const IniFile ini(chemin);
    ASSERT_TRUE(ini.ecrire(QStringLiteral("chemin"), QStringLiteral("Base"), QStringLiteral("/club/base")));
    ASSERT_TRUE(
        ini.ecrire(QStringLiteral("Chemin"), QStringLiteral("Document"), QStringLiteral("/club/docs")));
    ASSERT_TRUE(ini.ecrire(QStringLiteral("Autre"), QStringLiteral("X"), QStringLiteral("1")));
    EXPECT_EQ(lireOctets(chemin),
              QByteArray("; gardé\r\n[Chemin]\r\nBase=/club/base\r\n; note\r\nDocument=/club/docs\r\n"
                         "\r\n[Option]\r\nWord=w9.0\r\n\r\n[Autre]\r\nX=1\r\n"));
}

// A 300-character value reads back cut to 254.
TEST(IniFile, ValeursCoupeesA254Caracteres) {
    QTemporaryDir dossier;
    const IniFile ini(dossier.filePath(QStringLiteral("t.ini")));
    ASSERT_TRUE(ini.ecrire(QStringLiteral("Chemin"), QStringLiteral("Base"), QString(300, u'x')));
    EXPECT_EQ(ini.lire(QStringLiteral("Chemin"), QStringLiteral("Base")).size(), 254);
}

TEST(IniFile, FichierWindows1252GardeSaPageDeCode) {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("t.ini"));
    // The five bytes Windows-1252 leaves unassigned come back as they were, on lines left untouched.
    const QByteArray intacte("Note=\x81\x8D\x8F\x90\x9D\x80\r\n");
    ecrireOctets(chemin, QByteArray("[Chemin]\r\nBase=C:\\Club\\\xC9t\xE9\r\n") + intacte);
    const IniFile ini(chemin);
    // The bytes are decoded as Windows-1252 when reading, so the path reads back with É and é.
    EXPECT_EQ(ini.lire(QStringLiteral("Chemin"), QStringLiteral("Base")), QStringLiteral("C:\\Club\\Été"));
    ASSERT_TRUE(ini.ecrire(QStringLiteral("Option"), QStringLiteral("Word"), QStringLiteral("w9.0")));
    const QByteArray attendu = QByteArray("[Chemin]\r\nBase=C:\\Club\\\xC9t\xE9\r\n") + intacte;
    EXPECT_TRUE(lireOctets(chemin).startsWith(attendu));
}

// The write fails on the unwritable folder without crashing, and a read still returns empty.
TEST(IniFile, DossierNonInscriptibleEchoueSansPlanter) {
    const IniFile ini(QStringLiteral("/proc/inexistant/t.ini"));
    EXPECT_FALSE(ini.ecrire(QStringLiteral("Chemin"), QStringLiteral("Base"), QStringLiteral("x")));
    EXPECT_EQ(ini.lire(QStringLiteral("Chemin"), QStringLiteral("Base")), QString());
}
