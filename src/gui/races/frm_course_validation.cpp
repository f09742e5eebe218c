// The race window's validation: a validated race is shown read-only until it is unlocked with a reason.

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/platform/invites.h"
#include "core/races/validation_course.h"
#include "core/shell/contexte.h"
#include "core/shell/menus.h"
#include "gui/platform/invites_gui.h"
#include "gui/platform/sablier.h"
#include "gui/races/frm_course.h"
#include "gui/races/ligne_siege.h"

namespace bolidor {

void FrmCourse::construireValidation(QVBoxLayout* colonne, QHBoxLayout* boutons) {
    LblValidee_ = new QLabel(QStringLiteral("Course validée"), this);
    LblValidee_->setObjectName(QStringLiteral("LblValidee"));
    LblValidee_->setToolTip(
        QStringLiteral("Les feuilles de cette course ne peuvent plus être modifiées : "
                       "« Déverrouiller » les rouvre, en disant pourquoi."));
    LblValidee_->setStyleSheet(
        QStringLiteral("background-color: #c8eac8; color: #14501e; font-weight: bold; padding: 4px;"));
    LblValidee_->hide();
    // Just under the table and weather line, where it is seen first.
    colonne->insertWidget(1, LblValidee_);
    CmdValider_ = new QPushButton(QStringLiteral("Valider la course"), this);
    CmdValider_->setObjectName(QStringLiteral("CmdValider"));
    CmdValider_->setAutoDefault(false);
    boutons->addSpacing(24);
    boutons->addWidget(CmdValider_);
    connect(CmdValider_, &QPushButton::clicked, this, &FrmCourse::basculerValidation);
    // Boxes that cannot be typed in look it.
    const QString lectureSeule =
        QStringLiteral("QLineEdit:read-only { background-color: #e8e8e8; color: #333; }");
    feuille_->setStyleSheet(lectureSeule);
    TxtDate_->setStyleSheet(lectureSeule);
}

void FrmCourse::appliquerValidation() {
    validee_ = CourseValidee(contexte_.base, contexte_.IDCircuitCourant.toLongLong());
    const bool modifiable = !validee_;
    for (LigneSiege* l : lignes_) {
        for (QWidget* w : l->saisies()) {
            if (auto* case_ = qobject_cast<QLineEdit*>(w)) {
                case_->setReadOnly(!modifiable);
            } else {
                w->setEnabled(modifiable);
            }
        }
    }
    TxtDate_->setReadOnly(!modifiable);
    CboMeteo_->setEnabled(modifiable);
    CmdEnregistrer_->setEnabled(modifiable);
    LblValidee_->setVisible(validee_);
    CmdValider_->setText(validee_ ? QStringLiteral("Déverrouiller") : QStringLiteral("Valider la course"));
    CmdValider_->setEnabled(tableAffichee_ > 0);
}

void FrmCourse::basculerValidation() {
    if (tableAffichee_ <= 0) {
        return;
    }
    ValidationCourse validation(contexte_.base, *contexte_.invites, contexte_.IDTournoiCourant,
                                contexte_.IDCircuitCourant.toLongLong());
    if (!validee_) {
        // What is typed is saved first, or dropped: the race is validated as it is stored.
        if (!proposerEnregistrement(true, true)) {
            return;
        }
        Sablier sablier(contexte_);
        validation.valider();
    } else {
        const CircuitMenu* courant = CircuitCourant(contexte_);
        bool ok = false;
        // An empty reason keeps the question open, said under the box.
        const QString motif = DemanderTexteRequis(
            *contexte_.invites, QStringLiteral("Déverrouiller"),
            QStringLiteral("Pourquoi déverrouiller la course%1 ? La raison est gardée dans l'historique.")
                .arg(courant != nullptr ? QStringLiteral(" « ") + courant->Nom + QStringLiteral(" »")
                                        : QString()),
            kRaisonDeverrouillageManquante, &ok);
        if (!ok) {
            return;
        }
        Sablier sablier(contexte_);
        validation.deverrouiller(motif);
    }
    // Whatever happened (another desk may have done it first), the window shows the race as stored.
    chargerTable(tableAffichee_);
}

}  // namespace bolidor
