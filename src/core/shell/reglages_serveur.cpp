#include "core/shell/reglages_serveur.h"

#include "core/platform/ini_file.h"
#include "core/shell/chemins.h"

namespace bolidor {

ReglagesServeur LireReglagesServeur(const QString& cheminIni) {
    const IniFile ini(cheminIni);
    ReglagesServeur r;
    r.actif = ini.lire(kSectionServeur, QStringLiteral("Moteur"))
                  .compare(QLatin1String("Serveur"), Qt::CaseInsensitive) == 0;
    ParametresServeur& p = r.parametres;
    p.hote = ini.lire(kSectionServeur, QStringLiteral("Hote"));
    bool ok = false;
    const int port = ini.lire(kSectionServeur, QStringLiteral("Port")).toInt(&ok);
    p.port = ok && port > 0 && port < 65536 ? port : 5432;
    p.base = ini.lire(kSectionServeur, QStringLiteral("Base"));
    p.utilisateur = ini.lire(kSectionServeur, QStringLiteral("Utilisateur"));
    p.tlsExigee = ini.lire(kSectionServeur, QStringLiteral("TLS"))
                      .compare(QLatin1String("Exiger"), Qt::CaseInsensitive) == 0;
    p.poste = ini.lire(kSectionOption, QStringLiteral("NomPoste"));
    return r;
}

bool EcrireReglagesServeur(const QString& cheminIni, const ReglagesServeur& r) {
    const IniFile ini(cheminIni);
    const ParametresServeur& p = r.parametres;
    return ini.ecrire(kSectionServeur, QStringLiteral("Moteur"),
                      r.actif ? QStringLiteral("Serveur") : QStringLiteral("Fichier")) &&
           ini.ecrire(kSectionServeur, QStringLiteral("Hote"), p.hote) &&
           ini.ecrire(kSectionServeur, QStringLiteral("Port"), QString::number(p.port)) &&
           ini.ecrire(kSectionServeur, QStringLiteral("Base"), p.base) &&
           ini.ecrire(kSectionServeur, QStringLiteral("Utilisateur"), p.utilisateur) &&
           ini.ecrire(kSectionServeur, QStringLiteral("TLS"),
                      p.tlsExigee ? QStringLiteral("Exiger") : QStringLiteral("Si possible")) &&
           ini.ecrire(kSectionOption, QStringLiteral("NomPoste"), p.poste);
}

}  // namespace bolidor
