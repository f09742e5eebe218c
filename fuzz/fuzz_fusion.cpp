// libFuzzer target for the readers of outside files: merge data files and Word templates.
#include <QByteArray>
#include <QCoreApplication>
#include <cstddef>
#include <cstdint>

#include "core/documents/fichier_fusion.h"
#include "core/documents/moteur_fusion.h"

namespace {

bolidor::DonneesFusion donneesDExemple() {
    bolidor::DonneesFusion d;
    d.champs = {QStringLiteral("Tournoi"), QStringLiteral("Pilote"), QStringLiteral("Resultats")};
    d.enregistrements = {
        {QStringLiteral("Open de PARIS"), QStringLiteral("Éric"), QStringLiteral("absent.docx")},
        {QStringLiteral("Open de PARIS"), QStringLiteral("Zoé"), QString()}};
    return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* octets, size_t taille) {
    if (taille == 0) {
        return 0;
    }
    const QByteArray donnees(reinterpret_cast<const char*>(octets) + 1, static_cast<qsizetype>(taille - 1));
    // The first byte chooses the reader, so that one corpus serves both.
    if (octets[0] % 2 == 0) {
        const bolidor::DonneesFusion lues = bolidor::FichierFusion::Analyser(donnees);
        for (const QStringList& enregistrement : lues.enregistrements) {
            if (enregistrement.size() != lues.champs.size()) {
                __builtin_trap();
            }
        }
    } else {
        static const bolidor::DonneesFusion exemple = donneesDExemple();
        bolidor::OptionsFusion options;
        options.chargeur = [](const QString&, QByteArray*) { return false; };
        const bolidor::ResultatFusion resultat = bolidor::FusionnerDocx(donnees, exemple, options);
        if (resultat.reussi() == resultat.document.isEmpty()) {
            __builtin_trap();
        }
    }
    return 0;
}
