#include "support/maquettes_test.h"

#include <QDir>
#include <QFile>

#include "chemins_sources.h"
#include "core/platform/ini_file.h"

namespace bolidor::test {

::testing::AssertionResult PreparerImpression(const QString& cheminIni, const QString& maquettes,
                                              const QString& documents, const QStringList& modeles) {
    if (!QDir().mkpath(maquettes) || !QDir().mkpath(documents)) {
        return ::testing::AssertionFailure() << "dossiers non créés";
    }
    for (const QString& modele : modeles) {
        const QString nom = modele + QStringLiteral(".dotx");
        if (!QFile::copy(QStringLiteral(BOLIDOR_TEMPLATES_SOURCE_DIR "/dist/") + nom,
                         QDir(maquettes).filePath(nom))) {
            return ::testing::AssertionFailure() << "maquette non copiée : " << nom.toStdString();
        }
    }
    const IniFile ini(cheminIni);
    ini.ecrire(QStringLiteral("Chemin"), QStringLiteral("Maquette"), maquettes);
    ini.ecrire(QStringLiteral("Chemin"), QStringLiteral("Document"), documents);
    return ::testing::AssertionSuccess();
}

}  // namespace bolidor::test
