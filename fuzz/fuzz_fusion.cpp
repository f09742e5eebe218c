// libFuzzer target for the readers of outside files: merge data files and Word templates.
#include <QByteArray>
#include <QCoreApplication>
#include <cstddef>
#include <cstdint>

#include "core/documents/fichier_fusion.h"
#include "core/documents/format_champ.h"
#include "core/documents/instruction_champ.h"
#include "core/documents/moteur_fusion.h"
#include "core/documents/paquet_docx.h"

namespace {

// Two records over three fields, built once by the static below and shared by every run. One pilot
// name carries a control character. The last field names one file that the default case's loader
// supplies (inclus.docx) and one that it refuses.
bolidor::DonneesFusion donneesDExemple() {
    bolidor::DonneesFusion d;
    d.champs = {QStringLiteral("Tournoi"), QStringLiteral("Pilote"), QStringLiteral("Resultats")};
    d.enregistrements = {
        {QStringLiteral("Open de PARIS"), QStringLiteral("Éric"), QStringLiteral("absent.docx")},
        {QStringLiteral("Open de PARIS"), QStringLiteral("Zoé\u0001"), QStringLiteral("inclus.docx")}};
    return d;
}

// A sound package around a main part taken from the input: mutations of a zip mostly break its
// checksums, so the field parser is reached this way.
QByteArray paquetAutour(const QByteArray& document, bool catalogue) {
    // Static, so the declaration is built once for all fuzz runs; it is prefixed to each fixed
    // part.
    static const QByteArray decl = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
    bolidor::PaquetDocx p;
    // The fixed parts form a minimal package: the content types, the root relationship pointing at
    // word/document.xml, and the document's relationships to its settings and styles. Only the
    // main part varies.
    p.definir(QStringLiteral("[Content_Types].xml"),
              decl +
                  "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                  "<Default Extension=\"rels\" "
                  "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                  "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>");
    p.definir(QStringLiteral("_rels/.rels"),
              decl +
                  "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                  "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                  "relationships/officeDocument\" Target=\"word/document.xml\"/></Relationships>");
    p.definir(QStringLiteral("word/_rels/document.xml.rels"),
              decl +
                  "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                  "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                  "relationships/settings\" Target=\"settings.xml\"/><Relationship Id=\"rId2\" "
                  "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
                  "Target=\"styles.xml\"/></Relationships>");
    // The merge type comes from the caller's flag: catalog when it is set, form letters otherwise.
    // This lets one corpus reach both merge modes.
    p.definir(QStringLiteral("word/settings.xml"),
              decl +
                  "<w:settings xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                  "<w:mailMerge><w:mainDocumentType w:val=\"" +
                  (catalogue ? QByteArray("catalog") : QByteArray("formLetters")) +
                  "\"/></w:mailMerge></w:settings>");
    p.definir(QStringLiteral("word/styles.xml"),
              decl + "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"/>");
    p.definir(QStringLiteral("word/document.xml"), document);
    // The error text is never read; whatever bytes ecrire returns are merged as they stand.
    QString erreur;
    return p.ecrire(&erreur);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* octets, size_t taille) {
    // An empty input has no selector byte, so it is dropped before octets[0] is read.
    if (taille == 0) {
        return 0;
    }
    // The payload is the input minus its selector byte; a 5-byte input gives a 4-byte payload.
    const QByteArray donnees(reinterpret_cast<const char*>(octets) + 1, static_cast<qsizetype>(taille - 1));
    static const bolidor::DonneesFusion exemple = donneesDExemple();
    // The first byte chooses the reader, so that one corpus serves all: a data file, a whole template,
    // the main part of a template, or a field instruction with the value it formats.
    switch (octets[0] % 4) {
        case 0: {
            const bolidor::DonneesFusion lues = bolidor::FichierFusion::Analyser(donnees);
            for (const QStringList& enregistrement : lues.enregistrements) {
                // Invariant under test: every record read has exactly as many values as there are
                // field names. A mismatch traps, and the fuzzer records it as a crash.
                if (enregistrement.size() != lues.champs.size()) {
                    __builtin_trap();
                }
            }
            break;
        }
        case 1: {
            bolidor::OptionsFusion options;
            // This loader refuses every file, so any include field in the template takes the
            // merge's failure path.
            options.chargeur = [](const QString&, QByteArray*) { return false; };
            const bolidor::ResultatFusion resultat = bolidor::FusionnerDocx(donnees, exemple, options);
            // Success must come with a non-empty document, and failure with an empty one. The
            // check traps when reussi() equals isEmpty(), meaning success with nothing or failure
            // with content.
            if (resultat.reussi() == resultat.document.isEmpty()) {
                __builtin_trap();
            }
            break;
        }
        case 3: {
            // "instruction TAB value": the switches, pictures and IF comparisons of one field.
            const QString texte = QString::fromUtf8(donnees);
            // With no tab, indexOf gives -1 and left(-1) keeps the whole text, so all of it
            // becomes the instruction and the value stays empty.
            const qsizetype tab = texte.indexOf(u'\t');
            const bolidor::InstructionChamp instruction = bolidor::AnalyserInstruction(texte.left(tab));
            const QString valeur = tab < 0 ? QString() : texte.mid(tab + 1);
            // The next bit of the selector picks the decimal separator. Selector 7 (7 % 4 = 3, 7 /
            // 4 = 1) gives '.'; selector 3 gives ','.
            bolidor::ValeurAffichee(instruction, valeur, (octets[0] / 4) % 2 == 1 ? u'.' : u',');
            // The results of these calls are thrown away; they run only to see whether they crash.
            bolidor::EvaluerCondition(instruction.arguments);
            bolidor::FormaterNombre(valeur, instruction.argument, u',');
            bolidor::FormaterDate(valeur, instruction.argument);
            break;
        }
        default: {
            // Remainder 2 lands here. Selector 6 (6 / 4 = 1) builds a catalog package; selector 2
            // builds form letters.
            const QByteArray paquet = paquetAutour(donnees, (octets[0] / 4) % 2 == 1);
            bolidor::OptionsFusion options;
            // The included document is the input again: its body is spliced in as it stands.
            options.chargeur = [&paquet](const QString& chemin, QByteArray* lu) {
                // Only paths ending in inclus.docx are supplied, so the sample's absent.docx takes
                // the refusal path in the same merge.
                if (!chemin.endsWith(QStringLiteral("inclus.docx"))) {
                    return false;
                }
                *lu = paquet;
                return true;
            };
            // The lambda holds paquet by reference; both live in this block, so the package
            // outlives the merge call.
            const bolidor::ResultatFusion resultat = bolidor::FusionnerDocx(paquet, exemple, options);
            if (resultat.reussi() == resultat.document.isEmpty()) {
                __builtin_trap();
            }
            break;
        }
    }
    return 0;
}
