#include "support/essais_test.h"

#include <QDir>
#include <QFile>

#include "chemins_sources.h"
#include "core/config/config_tournoi.h"
#include "core/platform/ini_file.h"
#include "core/shell/menus.h"

namespace bolidor::test {

void EssaisTest::SetUp() {
    BaseTest::SetUp();
    contexte.IDTournoiCourant = tournoi();
    idCircuit = circuit(contexte.IDTournoiCourant, QStringLiteral("Monaco"), 1);
    ASSERT_TRUE(ChargerTournoiCourant(contexte));
    idSeance1 = seance(1);
    choisirSeance(idSeance1, 1);
}

long long EssaisTest::seance(int numero, const QString& meteo) {
    return base.inserer(QStringLiteral("INSERT INTO Essais (IDCircuit, Seance, Meteo) VALUES (?, ?, ?)"),
                        {idCircuit, numero, meteo.isEmpty() ? QVariant() : QVariant(meteo)});
}

void EssaisTest::resultat(long long idEssais, long long numero, double total, int minutes, int secondes,
                          int dixiemes) {
    executer(
        QStringLiteral(
            "INSERT INTO EssaisPilote (IDPilote, IDEssais, IDCourse, IDTournoi, Minutes, Secondes, Dixiemes, "
            "Temps, Coups, Pneus, Penalites, Erreurs, Total) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'D', 0, 0, "
            "?)"),
        {numero, idEssais, idCircuit, contexte.IDTournoiCourant, minutes, secondes, dixiemes,
         minutes * 6000 + secondes * 100 + dixiemes, static_cast<int>(total) - minutes, total});
}

void EssaisTest::choisirSeance(long long idEssais, int numero) {
    contexte.IDCircuitCourant = QString::number(idCircuit);
    contexte.SeanceCourante = numero;
    contexte.IDEssaisCourant = idEssais;
}

QString EssaisTest::maquettes() const {
    return QDir(dossier()).filePath(QStringLiteral("maquettes"));
}

QString EssaisTest::documents() const {
    return QDir(dossier()).filePath(QStringLiteral("documents"));
}

void EssaisTest::preparerDocuments() {
    ASSERT_TRUE(QDir().mkpath(maquettes()));
    ASSERT_TRUE(QDir().mkpath(documents()));
    const QDir dist(QStringLiteral(BOLIDOR_TEMPLATES_SOURCE_DIR "/dist"));
    for (const QString& nom : dist.entryList({QStringLiteral("*.dotx")}, QDir::Files)) {
        ASSERT_TRUE(QFile::copy(dist.filePath(nom), QDir(maquettes()).filePath(nom)));
    }
    const IniFile ini(contexte.CheminIni);
    ASSERT_TRUE(ini.ecrire(QStringLiteral("Chemin"), QStringLiteral("Maquette"), maquettes()));
    ASSERT_TRUE(ini.ecrire(QStringLiteral("Chemin"), QStringLiteral("Document"), documents()));
    contexte.VersionWord = QStringLiteral("w9.0");
}

}  // namespace bolidor::test
