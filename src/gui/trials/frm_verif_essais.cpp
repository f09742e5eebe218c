/*
 * Lists one trial table's results for the current session. The combo offers tables 1 to
 * kNombreTablesEssais and starts with none chosen. Choosing one clears the list and refills it
 * from the database, then reapplies the sort and fits the columns. The print button prints every
 * table's sheet under a busy cursor. Quitter and Escape close the window's frame.
 */
#include "gui/trials/frm_verif_essais.h"

#include <algorithm>

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/shell/contexte.h"
#include "core/trials/verif_essais.h"
#include "gui/platform/liste.h"
#include "gui/platform/sablier.h"
#include "gui/platform/sous_fenetre.h"
#include "gui/registration/listes.h"
#include "gui/trials/colonnes.h"

namespace bolidor {

FrmVerifEssais::FrmVerifEssais(Contexte& contexte, QWidget* parent) : QWidget(parent), contexte_(contexte) {
    setObjectName(QStringLiteral("FrmVerifEssais"));
    setWindowTitle(QStringLiteral("Vérification des essais par tables"));

    CboTable_ = new QComboBox(this);
    CboTable_->setObjectName(QStringLiteral("CboTable"));
    for (int t = 1; t <= kNombreTablesEssais; ++t) {
        CboTable_->addItem(QString::number(t), t);
    }
    // With no table chosen, currentData is invalid and gives 0, so listerTable leaves the list
    // empty.
    CboTable_->setCurrentIndex(-1);
    CboTable_->setMinimumContentsLength(4);
    auto* lblTable = new QLabel(QStringLiteral("Table : "), this);
    lblTable->setBuddy(CboTable_);
    LvwResultats_ = CreerListe(
        this, QStringLiteral("LvwResultats"),
        {QStringLiteral("Numero"), QStringLiteral("Pilote"), QStringLiteral("Total"), QStringLiteral("Temps"),
         QStringLiteral("Coups"), QStringLiteral("Pénalité"), QStringLiteral("Erreur")},
        {700, 2000, 700, 800, 700, 700, 700});
    CmdImpression_ = new QPushButton(QStringLiteral("&Impression tables"), this);
    CmdImpression_->setObjectName(QStringLiteral("CmdImpression"));
    CmdQuitter_ = new QPushButton(QStringLiteral("&Quitter"), this);
    CmdQuitter_->setObjectName(QStringLiteral("CmdQuitter"));

    auto* haut = new QHBoxLayout;
    haut->addWidget(lblTable);
    haut->addWidget(CboTable_);
    haut->addStretch();
    auto* bas = new QHBoxLayout;
    bas->addStretch();
    bas->addWidget(CmdImpression_);
    bas->addWidget(CmdQuitter_);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(haut);
    principal->addWidget(LvwResultats_, 1);
    principal->addLayout(bas);

    // activated fires only on a user's choice; other code refreshes through listerTable, which is
    // public.
    connect(CboTable_, &QComboBox::activated, this, &FrmVerifEssais::listerTable);
    connect(CmdImpression_, &QPushButton::clicked, this, &FrmVerifEssais::imprimer);
    connect(CmdQuitter_, &QPushButton::clicked, this, &FrmVerifEssais::quitter);
    // "Quitter" is the cancel button.
    auto* echap = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape works while the focus is anywhere inside this window, and only there.
    echap->setContext(Qt::WidgetWithChildrenShortcut);
    connect(echap, &QShortcut::activated, this, &FrmVerifEssais::quitter);
}

void FrmVerifEssais::listerTable() {
    LvwResultats_->clear();
    const int table = CboTable_->currentData().toInt();
    if (table <= 0) {
        return;
    }
    QList<QTreeWidgetItem*> lignes;
    for (const ResultatEssai& r :
         ResultatsTableEssais(contexte_.base, CleSeance::DuContexte(contexte_), table)) {
        lignes.append(LignePilote(CellulesResultat(QString::number(r.IDPilote), r), r.IDPilote, 1, 1));
    }
    LvwResultats_->addTopLevelItems(lignes);
    // The sort the user chose is kept across each refill.
    ReappliquerTri(LvwResultats_);
    AjusterColonnes(LvwResultats_);
}

void FrmVerifEssais::imprimer() {
    // The busy cursor lasts as long as the printing.
    const Sablier sablier(contexte_);
    ImprimerTablesEssais(contexte_);
}

void FrmVerifEssais::quitter() {
    FermerCadre(this);
}

}  // namespace bolidor
