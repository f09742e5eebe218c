#include <gtest/gtest.h>

#include <QFile>
#include <QHash>

#include "chemins_sources.h"
#include "core/documents/moteur_fusion.h"
#include "docx_test.h"

namespace bolidor {
namespace {

using namespace bolidor::test;

QByteArray Hostile(const QString& nom) {
    QFile f(QStringLiteral(BOLIDOR_TEST_DATA "/documents/hostiles/") + nom);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nom.toStdString();
    return f.readAll();
}

DonneesFusion DonneesDe(const QString& nom) {
    return FichierFusion::Analyser(Hostile(nom));
}

// A run holding so many nested elements of a kind the merge does not know.
QByteArray Imbrique(int niveaux) {
    return Docx(Para(Txt("avant") + QStringLiteral("<w:r>") + QStringLiteral("<x:a>").repeated(niveaux) +
                     QStringLiteral("</x:a>").repeated(niveaux) + QStringLiteral("</w:r>") +
                     Simple(QStringLiteral("MERGEFIELD Nom"))));
}

const QString kPasUnDocument = QStringLiteral("La maquette n'est pas un document Word");

// Templates made to hurt the program: each is refused with the usual message, or merged, and none
// brings it down. The damaged one holds fields that overlap; the included document in its data is
// the template itself, as the fuzz target that found it reads it.
TEST(MaquettesHostiles, RefuseesOuFusionneesSansArreterLeProgramme) {
    const struct {
        const char* maquette;
        const char* donnees;
        bool refusee;
        const char* raison;  // in the refusal
    } cas[] = {
        {"imbrication_200000.dotx", "imbrication_200000.txt", true, "illisible"},
        {"partie_250mo.dotx", "partie_250mo.txt", true, "word/document.xml de l'archive est trop grand"},
        {"abandon_copieur.dotx", "abandon_copieur.txt", false, ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.maquette);
        const QByteArray maquette = Hostile(QString::fromUtf8(c.maquette));
        OptionsFusion options;
        options.chargeur = [&](const QString& chemin, QByteArray* octets) {
            *octets = maquette;
            return chemin.endsWith(QStringLiteral("inclus.docx"));
        };
        const ResultatFusion r = FusionnerDocx(maquette, DonneesDe(QString::fromUtf8(c.donnees)), options);
        EXPECT_EQ(r.reussi(), !c.refusee) << r.erreur.toStdString();
        EXPECT_EQ(r.document.isEmpty(), c.refusee);
        if (c.refusee) {
            EXPECT_TRUE(r.erreur.startsWith(kPasUnDocument)) << r.erreur.toStdString();
            EXPECT_TRUE(r.erreur.contains(QString::fromUtf8(c.raison))) << r.erreur.toStdString();
        } else {
            EXPECT_NE(Lignes(r.document).value(0), QStringLiteral("<illisible>"));
        }
    }
    // The fuzz input is the same template's main part, behind the byte that chose that reader.
    PaquetDocx paquet;
    QString e;
    ASSERT_TRUE(paquet.lire(Hostile(QStringLiteral("abandon_copieur.dotx")), &e));
    EXPECT_EQ(Hostile(QStringLiteral("fuzz_abandon_copieur.bin")).mid(1),
              paquet.partie(QStringLiteral("word/document.xml")));
}

// Nesting as deep as real documents go is merged; past the limit the template is refused before any
// node is removed.
TEST(MaquettesHostiles, ProfondeurBornee) {
    const struct {
        int niveaux;
        bool acceptee;
    } cas[] = {{kProfondeurXmlMax - 10, true}, {kProfondeurXmlMax + 1, false}};
    const DonneesFusion donnees = Donnees({"Nom"}, {{"Alpha"}});
    for (const auto& c : cas) {
        const ResultatFusion r = FusionnerDocx(Imbrique(c.niveaux), donnees);
        EXPECT_EQ(r.reussi(), c.acceptee) << c.niveaux;
        if (c.acceptee) {
            EXPECT_EQ(Lignes(r.document), QStringList{"avantAlpha"});
        } else {
            EXPECT_TRUE(r.erreur.startsWith(kPasUnDocument)) << r.erreur.toStdString();
        }
    }
}

// An included document is held to the same limits: it shows the usual line in its place, and the
// rest of the document is made.
TEST(MaquettesHostiles, DocumentsInclusBornesDeMeme) {
    const QHash<QString, QByteArray> inclus = {
        {QStringLiteral("profond.docx"), Hostile(QStringLiteral("imbrication_200000.dotx"))},
        {QStringLiteral("enorme.docx"), Hostile(QStringLiteral("partie_250mo.dotx"))},
        {QStringLiteral("sain.docx"), Docx(Para(Txt("Détail")))},
    };
    OptionsFusion options;
    options.chargeur = [&](const QString& chemin, QByteArray* octets) {
        *octets = inclus.value(chemin);
        return inclus.contains(chemin);
    };
    OptionsDocx o;
    o.genre = QStringLiteral("formLetters");
    const QString corps = Para(Txt("Titre")) + QStringLiteral("<w:p>") + Debut() +
                          Instr(QStringLiteral(" INCLUDETEXT \"")) +
                          Complexe(QStringLiteral(" MERGEFIELD Doc ")) + Instr(QStringLiteral("\" ")) +
                          Separe() + Txt("ancien") + Fin() + QStringLiteral("</w:p>");
    const ResultatFusion r = FusionnerDocx(
        Docx(corps, o), Donnees({"Doc"}, {{"profond.docx"}, {"enorme.docx"}, {"sain.docx"}}), options);
    ASSERT_TRUE(r.reussi()) << r.erreur.toStdString();
    EXPECT_EQ(Lignes(r.document),
              QStringList({"Titre", "Erreur ! Le document profond.docx n'est pas un document Word lisible.",
                           "Titre", "Erreur ! Le document enorme.docx n'est pas un document Word lisible.",
                           "Titre", QStringLiteral("Détail")}));
    EXPECT_EQ(r.avertissements.size(), 2);
}

}  // namespace
}  // namespace bolidor
