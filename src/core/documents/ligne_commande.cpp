/*
 * Parses the arguments that follow --fusion, runs the merge through ExecuterFusion with the chosen
 * folders, and turns its report into an exit code. Problems and warnings go to the standard error,
 * and only the produced document's path goes to the standard output.
 */
#include "core/documents/ligne_commande.h"

#include <QDir>
#include <cstdio>

#include "core/documents/fusion.h"

namespace bolidor {

namespace {

void Erreur(const QString& texte) {
    // Flushed at once so each message appears before the process exits with its code.
    std::fputs(texte.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

const char* const kUsage =
    "Usage : tournoi-bolidor --fusion BASE DOCUMENT [--maquettes DOSSIER] [--documents DOSSIER]\n"
    "  Fusionne la maquette BASE.dotx (ou BASE.docx) avec BASE.txt du dossier des maquettes\n"
    "  et enregistre DOCUMENT.docx dans le dossier des documents (le dossier courant par défaut).";

}  // namespace

int ExecuterFusionLigneCommande(const QStringList& arguments, Invites& invites) {
    QStringList positionnels;
    QString maquettes = QDir::currentPath();
    QString documents = QDir::currentPath();
    // Options may come anywhere. For example, "A --documents out B" gives base A, document B and
    // documents folder out.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QStringLiteral("--maquettes") || a == QStringLiteral("--documents")) {
            // An option given as the last argument has no folder to take, so the command is wrong
            // and returns 2.
            if (i + 1 >= arguments.size()) {
                Erreur(QStringLiteral("L'option %1 attend un dossier.").arg(a));
                Erreur(QString::fromUtf8(kUsage));
                return 2;
            }
            (a == QStringLiteral("--maquettes") ? maquettes : documents) = arguments.at(++i);
        } else if (a.startsWith(QStringLiteral("--"))) {
            Erreur(QStringLiteral("Option inconnue : %1").arg(a));
            Erreur(QString::fromUtf8(kUsage));
            return 2;
        } else {
            positionnels.append(a);
        }
    }
    // Exactly two non-empty names are required. "A" alone or "A B C" print the usage and return 2.
    if (positionnels.size() != 2 || positionnels.at(0).isEmpty() || positionnels.at(1).isEmpty()) {
        Erreur(QString::fromUtf8(kUsage));
        return 2;
    }
    const CompteRenduFusion compte = ExecuterFusion(invites, maquettes, documents, positionnels.at(0),
                                                    QStringLiteral("w9.0"), positionnels.at(1), true);
    if (!compte.reussi) {
        // The reason itself went through the prompts.
        Erreur(QStringLiteral("La fusion n'a pas été faite."));
        return 1;
    }
    // Warnings do not turn success into failure. They stay on the standard error, so the standard
    // output carries only the path.
    for (const QString& avertissement : compte.avertissements) {
        Erreur(avertissement);
    }
    std::fputs(QDir::toNativeSeparators(compte.document).toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    return 0;
}

}  // namespace bolidor
