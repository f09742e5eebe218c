// Names and texts of the printed documents.
#include <gtest/gtest.h>

#include "core/documents/fichier_fusion.h"
#include "core/platform/texte.h"
#include "core/races/impression_course.h"
#include "core/shell/impression.h"
#include "core/trials/seance_essais.h"
#include "core/trials/verif_essais.h"

namespace bolidor {
namespace {

TEST(AdresseImprimable, SeulementUneAdresseQueDAutresAppareilsJoignent) {
    const struct {
        const char* adresse;
        bool imprimee;
    } cas[] = {{"http://192.168.1.20:8080/", true},
               {"http://10.0.0.5:80/", true},
               {"http://[fe80::1]:8080/", true},
               {"http://127.0.0.1:8080/", false},
               {"http://127.0.1.1:8080/", false},
               {"http://localhost:8080/", false},
               {"http://[::1]:8080/", false},
               {"http://0.0.0.0:8080/", false},
               {"", false}};
    for (const auto& c : cas) {
        const QString adresse = QString::fromUtf8(c.adresse);
        EXPECT_EQ(AdresseImprimable(adresse), c.imprimee ? adresse : QString()) << c.adresse;
    }
}

TEST(NomsDesDocuments, NommesDapresCeQuIlsContiennent) {
    const struct {
        const char* circuit;
        const char* feuilles;
        const char* tables;
        const char* classement;
    } cas[] = {
        {"Monaco", "Feuilles de course Monaco", "Tables d'essais Monaco séance 1",
         "Classement séance 1 Monaco"},
        // What a file name cannot hold, the stored apostrophe, blanks and dots at the end.
        {"Val d´Isère / Tignes: 2*", "Feuilles de course Val d’Isère - Tignes- 2-",
         "Tables d'essais Val d’Isère - Tignes- 2- séance 1", "Classement séance 1 Val d’Isère - Tignes- 2-"},
        {"St. Pierre. ", "Feuilles de course St. Pierre", "Tables d'essais St. Pierre séance 1",
         "Classement séance 1 St. Pierre"},
        {"", "Feuilles de course", "Tables d'essais séance 1", "Classement séance 1"},
    };
    for (const auto& c : cas) {
        const QString circuit = QString::fromUtf8(c.circuit);
        EXPECT_EQ(NomDocumentFeuillesCourse(circuit), QString::fromUtf8(c.feuilles));
        EXPECT_EQ(NomDocumentTablesEssais(circuit, 1), QString::fromUtf8(c.tables));
        EXPECT_EQ(NomDocumentClassementSeance(circuit, 1), QString::fromUtf8(c.classement));
    }
    EXPECT_EQ(NomDocumentTablesEssais(QStringLiteral("Spa"), 2),
              QStringLiteral("Tables d'essais Spa séance 2"));
}

TEST(ApostrophesTypographiques, LAccentStockePourLApostropheSImprimeEnApostrophe) {
    EXPECT_EQ(ApostrophesTypographiques(QStringLiteral("D´HIVER l´été")), QStringLiteral("D’HIVER l’été"));
    EXPECT_EQ(ApostrophesTypographiques(QStringLiteral("Sans")), QStringLiteral("Sans"));
    // In a merge data file the texts print it; a path keeps naming its file.
    FichierFusion f({QStringLiteral("Pilote"), QStringLiteral("Resultats")});
    const QString chemin = QStringLiteral("/docs/Club d´Été/Fusion.docx");
    f.ajouter({QStringLiteral("D´HIVER"), ValeurFusion::Chemin(chemin)});
    EXPECT_EQ(FichierFusion::Analyser(f.contenu()).enregistrements.at(0),
              (QStringList{QStringLiteral("D’HIVER"), chemin}));
}

}  // namespace
}  // namespace bolidor
