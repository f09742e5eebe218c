/*
 * Replaces typed quote characters with the acute accent through an application-wide key filter
 * scoped to one window, and keeps line edits on one line by rewriting what the user edits.
 */
#include "gui/platform/filtre_apostrophes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include "core/platform/texte.h"

namespace bolidor {

FiltreApostrophes::FiltreApostrophes(QWidget* fenetre) : QObject(fenetre), fenetre_(fenetre) {}

bool FiltreApostrophes::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() != QEvent::KeyPress) {
        return false;
    }
    auto* cible = qobject_cast<QWidget*>(objet);
    // Installed on the application, the filter sees keys for every window; keys aimed outside
    // fenetre_ pass untouched.
    if (cible == nullptr || (cible != fenetre_ && !fenetre_->isAncestorOf(cible))) {
        return false;
    }
    auto* touche = static_cast<QKeyEvent*>(evenement);
    const QString texte = touche->text();
    if (texte.size() != 1 || !EstApostrophe(texte.at(0))) {
        return false;
    }
    // The replacement goes straight to the same control, and returning true drops the original
    // key.
    QKeyEvent remplacement(QEvent::KeyPress, Qt::Key_unknown, touche->modifiers(),
                           QString(QChar(kCodeApostrophe)));
    QApplication::sendEvent(cible, &remplacement);
    return true;
}

void GarderSurUneLigne(QLineEdit* texte) {
    // Only what the user types or pastes: a path or a name the program shows keeps its characters.
    QObject::connect(texte, &QLineEdit::textEdited, texte, [texte](const QString& contenu) {
        const QString propre = TexteDUneLigne(contenu);
        if (propre != contenu) {
            // setText puts the cursor at the end, so the position from before is restored.
            const int curseur = texte->cursorPosition();
            texte->setText(propre);
            texte->setCursorPosition(curseur);
        }
    });
}

void InstallerFiltreApostrophes(QWidget* fenetre) {
    qApp->installEventFilter(new FiltreApostrophes(fenetre));
    // Only line edits present now are covered; ones created later need GarderSurUneLigne on their
    // own.
    const QList<QLineEdit*> textes = fenetre->findChildren<QLineEdit*>();
    for (QLineEdit* t : textes) {
        GarderSurUneLigne(t);
    }
}

}  // namespace bolidor
