/*
 * Adds the "Pourquoi ?" button under a ranking list and answers it. BoutonPourquoi switches the
 * list to extended selection and connects the button to Expliquer. Expliquer maps the two selected
 * rows back to ranking lines through the key each row stores in column 0. It then shows the text
 * Pourquoi returns for them, or asks the user to choose two lines. The lambda holds the context
 * and the line vector by reference, so both must outlive the button.
 */
#include "gui/rankings/pourquoi_classement.h"

#include <QPushButton>
#include <QTreeWidget>
#include <memory>

#include "core/platform/invites.h"
#include "core/rankings/pourquoi.h"
#include "core/shell/contexte.h"

namespace bolidor {

namespace {

const LigneClassement* LigneDeLItem(const QTreeWidgetItem* item, bool ecurie,
                                    const std::vector<LigneClassement>& lignes) {
    // A linear search by key, which ignores the row's position, so any sort order of the list
    // works. A key matching no line gives null.
    const QString cle = item->data(0, Qt::UserRole).toString();
    for (const LigneClassement& l : lignes) {
        if (l.cle(ecurie) == cle) {
            return &l;
        }
    }
    return nullptr;
}

void Expliquer(QWidget* fenetre, const QTreeWidget* liste, Contexte& contexte,
               const std::vector<LigneClassement>& lignes) {
    const GenreClassement genre = GenreDuClassement(contexte);
    const bool ecurie = genre == GenreClassement::Ecurie;
    const QList<QTreeWidgetItem*> choisis = liste->selectedItems();
    // The window's own prompts, or those every window shares when there are none of its own.
    const std::unique_ptr<Invites> propres = contexte.invites->pourFenetre(fenetre);
    Invites& invites = propres != nullptr ? *propres : *contexte.invites;
    // Exactly two rows are needed. With one row, three or more, or a row whose key matches no
    // line, a or b is null and the user is asked again.
    const LigneClassement* a = choisis.size() == 2 ? LigneDeLItem(choisis[0], ecurie, lignes) : nullptr;
    const LigneClassement* b = choisis.size() == 2 ? LigneDeLItem(choisis[1], ecurie, lignes) : nullptr;
    if (a == nullptr || b == nullptr) {
        invites.informer(QStringLiteral("Pourquoi ?"),
                         ecurie ? QStringLiteral("Choisissez deux écuries dans la liste (Ctrl + clic), "
                                                 "puis « Pourquoi ? ».")
                                : QStringLiteral("Choisissez deux pilotes dans la liste (Ctrl + clic), "
                                                 "puis « Pourquoi ? »."),
                         Icone::Information);
        return;
    }
    invites.informer(QStringLiteral("Pourquoi ?"),
                     Pourquoi(contexte.base, contexte.IDTournoiCourant, genre,
                              contexte.IDCircuitCourant.toLongLong(), *a, *b),
                     Icone::Information);
}

}  // namespace

QPushButton* BoutonPourquoi(QWidget* fenetre, QTreeWidget* liste, Contexte& contexte,
                            const std::vector<LigneClassement>& lignes) {
    // Without extended selection the user could not select two rows at once.
    liste->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* bouton = new QPushButton(QStringLiteral("Pour&quoi ?"), fenetre);
    bouton->setObjectName(QStringLiteral("CmdPourquoi"));
    bouton->setToolTip(
        QStringLiteral("Choisissez deux lignes du classement (Ctrl + clic) : la règle qui "
                       "décide de leur ordre."));
    // The window is the connection's context object, so the connection ends when the window is
    // destroyed.
    QObject::connect(bouton, &QPushButton::clicked, fenetre,
                     [fenetre, liste, &contexte, &lignes] { Expliquer(fenetre, liste, contexte, lignes); });
    return bouton;
}

}  // namespace bolidor
