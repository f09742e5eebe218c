/*
 * Reads and writes the server connection settings from the settings file's server section, and the
 * desk name from the options section. Reading normalizes each value. The engine is the server only
 * for "Serveur" in any case, the port falls back to 5432, TLS is required only for "Exiger", and a
 * schema is kept only when it is a plain identifier. Writing flattens typed text onto one line and
 * stops at the first key that cannot be written.
 */
#include "core/shell/reglages_serveur.h"

#include <QRegularExpression>

#include "core/platform/ini_file.h"
#include "core/shell/chemins.h"

namespace bolidor {

namespace {

// A value typed on one line stays on one line of the file.
QString surUneLigne(const QString& valeur) {
    // Line breaks become blanks and the ends are trimmed: "hote\r\n" becomes "hote".
    QString v = valeur;
    v.replace(u'\r', u' ');
    v.replace(u'\n', u' ');
    return v.trimmed();
}

}  // namespace

ReglagesServeur LireReglagesServeur(const QString& cheminIni) {
    const IniFile ini(cheminIni);
    ReglagesServeur r;
    r.actif = ini.lire(kSectionServeur, QStringLiteral("Moteur"))
                  .compare(QLatin1String("Serveur"), Qt::CaseInsensitive) == 0;
    ParametresServeur& p = r.parametres;
    p.hote = ini.lire(kSectionServeur, QStringLiteral("Hote"));
    bool ok = false;
    const int port = ini.lire(kSectionServeur, QStringLiteral("Port")).toInt(&ok);
    // A port that does not parse or lies outside 1..65535, such as "abc" or "70000", becomes 5432.
    p.port = ok && port > 0 && port < 65536 ? port : 5432;
    p.base = ini.lire(kSectionServeur, QStringLiteral("Base"));
    p.utilisateur = ini.lire(kSectionServeur, QStringLiteral("Utilisateur"));
    p.tlsExigee = ini.lire(kSectionServeur, QStringLiteral("TLS"))
                      .compare(QLatin1String("Exiger"), Qt::CaseInsensitive) == 0;
    // Only a plain name: it goes into the connection's options as it stands.
    const QString schema = ini.lire(kSectionServeur, QStringLiteral("Schema"));
    static const QRegularExpression nomSimple(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // A name with a dot, blank or quote is read as "", meaning no schema.
    p.schema = nomSimple.match(schema).hasMatch() ? schema : QString();
    p.poste = ini.lire(kSectionOption, QStringLiteral("NomPoste"));
    return r;
}

bool EcrireReglagesServeur(const QString& cheminIni, const ReglagesServeur& r) {
    const IniFile ini(cheminIni);
    const ParametresServeur& p = r.parametres;
    bool ok = ini.ecrire(kSectionServeur, QStringLiteral("Moteur"),
                         r.actif ? QStringLiteral("Serveur") : QStringLiteral("Fichier")) &&
              ini.ecrire(kSectionServeur, QStringLiteral("Hote"), surUneLigne(p.hote)) &&
              ini.ecrire(kSectionServeur, QStringLiteral("Port"), QString::number(p.port)) &&
              ini.ecrire(kSectionServeur, QStringLiteral("Base"), surUneLigne(p.base)) &&
              ini.ecrire(kSectionServeur, QStringLiteral("Utilisateur"), surUneLigne(p.utilisateur)) &&
              ini.ecrire(kSectionServeur, QStringLiteral("TLS"),
                         p.tlsExigee ? QStringLiteral("Exiger") : QStringLiteral("Si possible")) &&
              ini.ecrire(kSectionOption, QStringLiteral("NomPoste"), surUneLigne(p.poste));
    // A schema of its own (several tournaments in one base) is written only where one is used.
    if (ok && (!p.schema.isEmpty() || !ini.lire(kSectionServeur, QStringLiteral("Schema")).isEmpty())) {
        // An empty schema is written only over one already in the file, clearing it. A file that
        // never had one gets no Schema key.
        ok = ini.ecrire(kSectionServeur, QStringLiteral("Schema"), surUneLigne(p.schema));
    }
    return ok;
}

}  // namespace bolidor
