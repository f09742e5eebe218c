/*
 * Answers prompts without any dialogue. Messages and questions go to the error output in the local
 * 8-bit encoding, and every question is answered No. File and text requests come back cancelled,
 * and the path of a produced document goes to standard output.
 */
#include "core/platform/invites_console.h"

#include <cstdio>

namespace bolidor {

void InvitesConsole::informer(const QString& titre, const QString& texte, Icone) {
    ++messages_;
    const QString ligne = (titre.isEmpty() ? QString() : titre + QStringLiteral(" : ")) + texte + u'\n';
    std::fputs(ligne.toLocal8Bit().constData(), stderr);
}

bool InvitesConsole::demanderOuiNon(const QString& titre, const QString& texte, Icone icone, bool) {
    // Going through informer means the question is counted in nombreMessages, and the printed line
    // shows the answer given.
    informer(titre, texte + QStringLiteral(" (réponse : non)"), icone);
    return false;
}

QString InvitesConsole::choisirFichier(const QString&, const QString&, const QString&, const QString&) {
    return {};
}

QString InvitesConsole::demanderTexte(const QString&, const QString&, const QString&, bool* ok) {
    if (ok != nullptr) {
        *ok = false;
    }
    return {};
}

void InvitesConsole::ouvrirDocument(const QString& chemin) {
    const QString ligne = QStringLiteral("Document : ") + chemin + u'\n';
    std::fputs(ligne.toLocal8Bit().constData(), stdout);
}

}  // namespace bolidor
