/*
 * Builds the configuration tabs' controls so each one carries an object name, with an array index
 * in parentheses for options, and keeps radio groups usable from the keyboard. AjouterOption
 * registers an option with its index as its id and wires its focus rule; ChoisirOption later
 * selects by that same id, or clears the group when no option has it.
 */
#include "gui/config/controles_config.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace bolidor {

// For example NomIndice("OptNbEssais", 3) gives "OptNbEssais(3)".
QString NomIndice(const QString& nom, int indice) {
    return nom + u'(' + QString::number(indice) + u')';
}

QRadioButton* AjouterOption(QButtonGroup* groupe, const QString& nom, int indice, const QString& texte) {
    auto* option = new QRadioButton(texte);
    option->setObjectName(NomIndice(nom, indice));
    groupe->addButton(option, indice);
    // Tab enters a group on its chosen option, as users expect, not on its first one.
    QObject::connect(option, &QAbstractButton::toggled, option, [option, groupe](bool coche) {
        // Only the option that becomes checked and is enabled acts; the unchecking of the previous
        // option is ignored, so the loop runs once per change.
        if (!coche || !option->isEnabled()) {
            return;
        }
        // Every button loses Tab focus except the checked one, which gains it; the OR and AND NOT
        // keep the other focus bits, such as click focus.
        for (QAbstractButton* b : groupe->buttons()) {
            const int politique =
                b == option ? b->focusPolicy() | Qt::TabFocus : b->focusPolicy() & ~Qt::TabFocus;
            b->setFocusPolicy(static_cast<Qt::FocusPolicy>(politique));
        }
    });
    return option;
}

QLineEdit* CreerZone(const QString& nom, int longueurMax, int largeur) {
    auto* zone = new QLineEdit;
    zone->setObjectName(nom);
    if (longueurMax > 0) {
        zone->setMaxLength(longueurMax);
    }
    if (largeur > 0) {
        // The box fits largeur zeros in its own font plus a fixed 14-pixel margin: largeur 4 gives
        // the advance of "0000" plus 14.
        const int marge = 14;
        zone->setFixedWidth(zone->fontMetrics().horizontalAdvance(QString(largeur, u'0')) + marge);
    }
    return zone;
}

QCheckBox* CreerCase(const QString& nom, const QString& texte) {
    auto* c = new QCheckBox(texte);
    c->setObjectName(nom);
    return c;
}

QGroupBox* CreerCadre(const QString& nom, const QString& titre) {
    auto* cadre = new QGroupBox(titre);
    cadre->setObjectName(nom);
    return cadre;
}

QLabel* CreerEtiquette(const QString& nom, const QString& texte) {
    auto* e = new QLabel(texte);
    e->setObjectName(nom);
    return e;
}

void ChoisirOption(QButtonGroup* groupe, int id) {
    if (QAbstractButton* option = groupe->button(id)) {
        option->setChecked(true);
        return;
    }
    // An exclusive group cannot be emptied while it is exclusive.
    groupe->setExclusive(false);
    // With exclusivity off, -1 or any id without a button leaves the whole group blank;
    // exclusivity comes back afterwards so that clicks still pick exactly one option.
    for (QAbstractButton* b : groupe->buttons()) {
        b->setChecked(false);
    }
    groupe->setExclusive(true);
}

}  // namespace bolidor
