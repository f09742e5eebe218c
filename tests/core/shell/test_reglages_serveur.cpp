/*
 * Checks the [Serveur] section of the settings file. EcrireReglagesServeur writes the on/off
 * switch and the connection parameters, but not the password, and leaves every other line of the
 * file as it was. LireReglagesServeur reads them back and puts defaults in place of values it
 * cannot use. A value holding line breaks is flattened, so it cannot add keys or sections.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "core/platform/ini_file.h"
#include "core/shell/reglages_serveur.h"

using namespace bolidor;

namespace {

// An unreadable file reads as an empty string, which makes the later checks fail rather than
// crash.
QString contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// What is written is read back, the other lines of the file stay as they were, and the password
// (which the settings carry in memory) never reaches the file.
TEST(ReglagesServeur, AllerRetourSansMotDePasseNiAutreLigneChangee) {
    struct Cas {
        const char* quoi;
        ReglagesServeur reglages;
    };
    ReglagesServeur complet;
    complet.actif = true;
    complet.parametres = {
        QStringLiteral("192.168.1.10"), 5433, QStringLiteral("tournoi"), QStringLiteral("bolidor"),
        QStringLiteral("secret-42"),    true, QStringLiteral("Accueil"), QStringLiteral("club")};
    // The second case keeps the default, inactive settings but still carries a password, so even
    // an unused server setup must not write it.
    ReglagesServeur fichier;
    fichier.parametres.motDePasse = QStringLiteral("secret-42");
    const Cas cas[] = {{"serveur", complet}, {"fichier", fichier}};
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.quoi);
        QTemporaryDir dossier;
        const QString ini = dossier.filePath(QStringLiteral("TournoiBolidor.ini"));
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A comment, a [Chemin] key, an unrelated key inside [Serveur] and an [Option] section,
        // all with CRLF endings, must survive the write.
        f.write(
            "; mes réglages\r\n[Chemin]\r\nBase=/club/base\r\n[Serveur]\r\nAutre=garde\r\n[Option]\r\n"
            "Word=w10.0\r\n");
        f.close();
        ASSERT_TRUE(EcrireReglagesServeur(ini, k.reglages));
        const ReglagesServeur lu = LireReglagesServeur(ini);
        const ParametresServeur& e = k.reglages.parametres;
        EXPECT_EQ(lu.actif, k.reglages.actif);
        EXPECT_EQ(lu.parametres.hote, e.hote);
        EXPECT_EQ(lu.parametres.port, e.port);
        EXPECT_EQ(lu.parametres.base, e.base);
        EXPECT_EQ(lu.parametres.utilisateur, e.utilisateur);
        EXPECT_EQ(lu.parametres.tlsExigee, e.tlsExigee);
        EXPECT_EQ(lu.parametres.poste, e.poste);
        EXPECT_EQ(lu.parametres.schema, e.schema);
        // The password comes back empty: it lives only in memory.
        EXPECT_TRUE(lu.parametres.motDePasse.isEmpty());
        const QString texte = contenu(ini);
        // No part of the password text may appear anywhere in the file.
        EXPECT_FALSE(texte.contains(QStringLiteral("secret"))) << texte.toStdString();
        // When the schema is empty, no Schema key may be written at all.
        EXPECT_FALSE(texte.contains(QStringLiteral("Schema"), Qt::CaseInsensitive) && e.schema.isEmpty());
        // The lines before [Serveur] stay byte for byte, including the comment and the CRLF
        // endings.
        EXPECT_TRUE(texte.startsWith(QStringLiteral("; mes réglages\r\n[Chemin]\r\nBase=/club/base\r\n")));
        const IniFile lecture(ini);
        // A key the settings do not know, inside the same section, is kept.
        EXPECT_EQ(lecture.lire(QStringLiteral("Serveur"), QStringLiteral("Autre")), QStringLiteral("garde"));
        EXPECT_EQ(lecture.lire(QStringLiteral("Option"), QStringLiteral("Word")), QStringLiteral("w10.0"));
    }
}

// What a hand-edited file may hold: the defaults stand in for what cannot be used.
TEST(ReglagesServeur, ValeursInutilisablesLuesCommeParDefaut) {
    struct Cas {
        const char* cle;
        const char* valeur;
        std::function<bool(const ReglagesServeur&)> attendu;
    };
    // Each case writes one key: a non-numeric port or one above 65535 gives 5432; Moteur=serveur
    // turns the server on and an empty value leaves it off; TLS=exiger requires TLS; a schema
    // holding ';' and blanks is dropped.
    const Cas cas[] = {
        {"Port", "abc", [](const ReglagesServeur& r) { return r.parametres.port == 5432; }},
        {"Port", "70000", [](const ReglagesServeur& r) { return r.parametres.port == 5432; }},
        {"Moteur", "serveur", [](const ReglagesServeur& r) { return r.actif; }},
        {"Moteur", "", [](const ReglagesServeur& r) { return !r.actif; }},
        {"TLS", "exiger", [](const ReglagesServeur& r) { return r.parametres.tlsExigee; }},
        {"Schema", "club; -c x=1", [](const ReglagesServeur& r) { return r.parametres.schema.isEmpty(); }},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(std::string(k.cle) + "=" + k.valeur);
        QTemporaryDir dossier;
        const QString ini = dossier.filePath(QStringLiteral("TournoiBolidor.ini"));
        // Only the tested key is written, so every other field shows its default.
        IniFile(ini).ecrire(QStringLiteral("Serveur"), QString::fromLatin1(k.cle),
                            QString::fromUtf8(k.valeur));
        EXPECT_TRUE(k.attendu(LireReglagesServeur(ini)));
    }
}

// A value pasted with a line break cannot add a line (a key, a section) to the file.
TEST(ReglagesServeur, UnSautDeLigneNAjouteRienAuFichier) {
    QTemporaryDir dossier;
    const QString ini = dossier.filePath(QStringLiteral("TournoiBolidor.ini"));
    ReglagesServeur r;
    r.actif = true;
    // The host holds two line breaks, which would add a [Chemin] section and a Base key if written
    // as they are.
    r.parametres.hote = QStringLiteral("hote\n[Chemin]\nBase=/ailleurs");
    ASSERT_TRUE(EcrireReglagesServeur(ini, r));
    // No Base key appears under [Chemin].
    EXPECT_EQ(IniFile(ini).lire(QStringLiteral("Chemin"), QStringLiteral("Base")), QString());
    // Each line break is read back as a single space.
    EXPECT_EQ(LireReglagesServeur(ini).parametres.hote, QStringLiteral("hote [Chemin] Base=/ailleurs"));
}

}  // namespace
