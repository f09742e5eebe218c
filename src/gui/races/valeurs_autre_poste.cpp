/*
 * Compares each box of a seat line with the value stored for that seat and marks the boxes that
 * differ. ValeursStockees pairs every box with the text the stored row would display. TexteAffiche
 * reads what the box shows now. MarquerValeursEnregistrees compares the two after trimming, then
 * sets or clears the yellow background and tooltip. EffacerValeursEnregistrees clears both on
 * every box that saisies() returns.
 */
#include "gui/races/valeurs_autre_poste.h"

#include <QComboBox>
#include <QLineEdit>
#include <utility>
#include <vector>

#include "gui/races/ligne_siege.h"

namespace bolidor {

namespace {

const QString kFond = QStringLiteral("background-color: #ffe680;");

// Each box of the line with the text the stored row would put in it.
std::vector<std::pair<QWidget*, QString>> ValeursStockees(const LigneSiege& l, const LigneTable& e) {
    // Turns a stored code into the combo box's text: the code is trimmed and upper-cased, and its
    // position in the code list picks the item. An unknown code or a position past the combo's
    // items gives an empty text.
    const auto article = [](const QComboBox* c, const QStringList& codes, const QString& code) {
        const auto i = codes.indexOf(code.trimmed().toUpper());
        return i >= 0 && i < c->count() ? c->itemText(static_cast<int>(i)) : QString();
    };
    // A place of 0 or less stands for an empty box. The wear, total and point entries are compared
    // as the stored strings.
    return {
        {l.CboType, article(l.CboType, kCodesPneu, e.typePneu)},
        {l.TxtPneus, e.pneu},
        {l.TxtFrein, e.frein},
        {l.TxtConso, e.conso},
        {l.TxtCarro, e.carro},
        {l.TxtMoteur, e.moteur},
        {l.TxtTdR, e.tdr},
        {l.TxtStand, e.stand},
        {l.TxtTotal, e.total},
        {l.TxtClassement, e.classement > 0 ? QString::number(e.classement) : QString()},
        {l.CboCasse, article(l.CboCasse, kCodesAbandon, e.abandon)},
        {l.TxtTourEnTete, e.toursEnTete},
        {l.TxtPointPilote, e.ppUtilise},
        {l.TxtPointEcurie, e.peUtilise},
    };
}

// A box that is neither a line edit nor a combo box reads as empty, so it matches only an empty
// stored value.
QString TexteAffiche(const QWidget* w) {
    if (const auto* c = qobject_cast<const QLineEdit*>(w)) {
        return c->text().trimmed();
    }
    if (const auto* c = qobject_cast<const QComboBox*>(w)) {
        return c->currentText();
    }
    return {};
}

}  // namespace

int MarquerValeursEnregistrees(LigneSiege& ligne, const LigneTable& enregistree) {
    int marquees = 0;
    for (const auto& [w, stockee] : ValeursStockees(ligne, enregistree)) {
        // Both sides are trimmed, so spaces around an entry never mark it. A box that now matches
        // also loses any mark left from an earlier comparison.
        if (TexteAffiche(w) == stockee.trimmed()) {
            w->setStyleSheet({});
            w->setToolTip({});
            continue;
        }
        w->setStyleSheet(kFond);
        // For example, an empty stored brake value shows "(vide)" in the tooltip instead of
        // nothing.
        w->setToolTip(QStringLiteral("Enregistré par l'autre poste : ") +
                      (stockee.trimmed().isEmpty() ? QStringLiteral("(vide)") : stockee.trimmed()));
        ++marquees;
    }
    return marquees;
}

void EffacerValeursEnregistrees(LigneSiege& ligne) {
    for (QWidget* w : ligne.saisies()) {
        w->setStyleSheet({});
        w->setToolTip({});
    }
}

}  // namespace bolidor
