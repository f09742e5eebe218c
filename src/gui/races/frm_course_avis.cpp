#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

#include "core/races/nombre_tables.h"
#include "core/races/version_table.h"
#include "core/shell/contexte.h"
#include "gui/races/frm_course.h"

namespace bolidor {

// What another desk commits on the server while the race window is open: the table list follows the
// race's number of tables, and the table on screen, when another desk saved it, is read again if nothing
// was typed in it, or marked where it differs while the typed values stay as they are.
void FrmCourse::avisAutrePoste(const QString& poste) {
    if (tableAffichee_ <= 0) {
        return;
    }
    // The link came back (or the base answers again): the table that could not be read is read now.
    if (lectureEchouee_) {
        chargerTable(tableAffichee_);
        if (lectureEchouee_) {
            return;
        }
    }
    actualiserListeTables();
    appliquerValidation();
    const VersionLigne stockee =
        VersionTable(contexte_.base, contexte_.IDCircuitCourant.toLongLong(), tableAffichee_);
    if (stockee.version == versionChargee_) {
        return;
    }
    const QString note = QStringLiteral("La table %1 vient d'être enregistrée par le poste « %2 ».")
                             .arg(tableAffichee_)
                             .arg(stockee.poste.isEmpty() ? poste : stockee.poste);
    if (!modifie_) {
        // Nothing typed: its values are shown, the focus left where the user had it.
        const QPointer<QWidget> focus = QApplication::focusWidget();
        chargerTable(tableAffichee_);
        if (focus != nullptr && focus->isVisible()) {
            focus->setFocus();
        }
        LblAutrePoste_->setText(note);
        CmdRecharger_->hide();
        AutrePoste_->show();
        return;
    }
    montrerAutrePoste();
    LblAutrePoste_->setText(note + u' ' + LblAutrePoste_->text());
    CmdRecharger_->show();
    AutrePoste_->show();
}

void FrmCourse::actualiserListeTables() {
    const int nombre = NbTablesCircuit(contexte_.base, contexte_.IDCircuitCourant.toLongLong());
    if (nombre <= 0 || nombre == CboTable_->count()) {
        return;
    }
    // Another desk seated the race again with another number of tables.
    contexte_.TournoiCourant.NbTables = static_cast<short>(nombre);
    CboTable_->clear();
    for (int t = 1; t <= nombre; ++t) {
        CboTable_->addItem(QString::number(t));
    }
    if (tableAffichee_ > nombre && !modifie_) {
        CboTable_->setCurrentIndex(0);
        chargerTable(1);
        return;
    }
    CboTable_->setCurrentIndex(std::min(tableAffichee_, nombre) - 1);
}

}  // namespace bolidor
