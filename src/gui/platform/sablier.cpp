/*
 * Shows the wait cursor for as long as the object lives, and meanwhile stands in as the context's
 * prompts. The constructor saves `contexte.invites`, puts itself there and pushes the wait cursor;
 * the destructor pops the cursor and puts the saved prompts back. Each prompt is passed on to
 * those saved prompts with the normal cursor. Nested objects must therefore end in reverse order
 * of creation.
 */
#include "gui/platform/sablier.h"

#include <QCursor>
#include <QGuiApplication>

#include "core/shell/contexte.h"

namespace bolidor {

Sablier::Sablier(Contexte& contexte) : contexte_(contexte), precedentes_(contexte.invites) {
    contexte_.invites = this;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

Sablier::~Sablier() {
    QGuiApplication::restoreOverrideCursor();
    contexte_.invites = precedentes_;
}

// `restoreOverrideCursor` pops the wait cursor for the prompt. The local `Retour`'s destructor
// pushes it again as the function leaves, even on an exception, so the cursor stack has the same
// depth before and after.
template <typename F>
auto Sablier::sansSablier(F&& invite) {
    QGuiApplication::restoreOverrideCursor();
    struct Retour {
        ~Retour() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    } retour;
    return invite(*precedentes_);
}

void Sablier::informer(const QString& titre, const QString& texte, Icone icone) {
    sansSablier([&](Invites& i) { i.informer(titre, texte, icone); });
}

bool Sablier::demanderOuiNon(const QString& titre, const QString& texte, Icone icone, bool nonParDefaut) {
    return sansSablier([&](Invites& i) { return i.demanderOuiNon(titre, texte, icone, nonParDefaut); });
}

QString Sablier::choisirFichier(const QString& titre, const QString& dossier, const QString& filtre,
                                const QString& nomInitial) {
    return sansSablier([&](Invites& i) { return i.choisirFichier(titre, dossier, filtre, nomInitial); });
}

QString Sablier::demanderTexte(const QString& titre, const QString& texte, const QString& valeurInitiale,
                               bool* ok) {
    return sansSablier([&](Invites& i) { return i.demanderTexte(titre, texte, valeurInitiale, ok); });
}

// Opening a document is passed on as it is, with the cursor left unchanged.
void Sablier::ouvrirDocument(const QString& chemin) {
    precedentes_->ouvrirDocument(chemin);
}

}  // namespace bolidor
