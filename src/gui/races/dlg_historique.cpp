/*
 * Lists the versions returned by `lire_`, newest first. For the current one it shows a grid of its
 * boxes, with changed boxes highlighted. Each list row keeps, under `UserRole`, the index of its
 * version in `versions_`; `choisie` uses it to find the version again, so `remplirListe` always
 * refills `versions_` and the rows together. A restore passes a copy of the chosen version to
 * `retablir_` and then reads the list again. The `setVerrou` callback is read each time a version
 * is shown and again before a restore.
 */
#include "gui/races/dlg_historique.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/platform/invites.h"
#include "core/races/tableau_historique.h"
#include "core/shell/contexte.h"

namespace bolidor {

namespace {

// Background colour of a box that the shown change modified.
const QColor kCaseChangee(255, 226, 128);

// Boxes can be selected but not edited. A changed box is bold on the highlight colour, and its
// tooltip gives the value it had before.
QTableWidgetItem* CaseVersion(const QString& texte, bool changee, const QString& avant) {
    auto* c = new QTableWidgetItem(texte);
    c->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    c->setTextAlignment(Qt::AlignCenter);
    if (changee) {
        c->setBackground(kCaseChangee);
        QFont gras = c->font();
        gras.setBold(true);
        c->setFont(gras);
        c->setToolTip(QStringLiteral("Avant : ") + avant);
    }
    return c;
}

}  // namespace

DlgHistorique::DlgHistorique(Contexte& contexte, const QString& titre, const QString& quoi, Lecture lire,
                             Retablissement retablir, QWidget* parent)
    : QDialog(parent),
      contexte_(contexte),
      quoi_(quoi),
      lire_(std::move(lire)),
      retablir_(std::move(retablir)),
      invitesFenetre_(contexte.invites->pourFenetre(this)) {
    // `construire` must come first, because `remplirListe` ends in `montrerVersion`, which uses
    // every widget.
    construire(titre);
    remplirListe();
}

DlgHistorique::~DlgHistorique() = default;

Invites& DlgHistorique::invites() {
    return invitesFenetre_ != nullptr ? *invitesFenetre_ : *contexte_.invites;
}

void DlgHistorique::construire(const QString& titre) {
    setObjectName(QStringLiteral("DlgHistorique"));
    setWindowTitle(titre);
    auto* colonne = new QVBoxLayout(this);
    LstVersions_ = new QTreeWidget(this);
    LstVersions_->setObjectName(QStringLiteral("LstVersions"));
    LstVersions_->setHeaderLabels({QStringLiteral("Date"), QStringLiteral("Poste"),
                                   QStringLiteral("Opération"), QStringLiteral("Modification"),
                                   QStringLiteral("Motif")});
    LstVersions_->setRootIsDecorated(false);
    LstVersions_->setAllColumnsShowFocus(true);
    LstVersions_->setColumnWidth(0, 150);
    LstVersions_->setColumnWidth(1, 110);
    LstVersions_->setColumnWidth(2, 120);
    LstVersions_->setColumnWidth(3, 420);
    LblVersion_ = new QLabel(this);
    LblVersion_->setObjectName(QStringLiteral("LblVersion"));
    LblVersion_->setWordWrap(true);
    GrdVersion_ = new QTableWidget(this);
    GrdVersion_->setObjectName(QStringLiteral("GrdVersion"));
    GrdVersion_->verticalHeader()->hide();
    GrdVersion_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CmdRetablir_ = new QPushButton(QStringLiteral("&Rétablir cette version"), this);
    CmdRetablir_->setObjectName(QStringLiteral("CmdRetablir"));
    CmdRetablir_->setAutoDefault(false);
    CmdFermer_ = new QPushButton(QStringLiteral("&Fermer"), this);
    CmdFermer_->setObjectName(QStringLiteral("CmdFermer"));
    CmdFermer_->setDefault(true);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(CmdRetablir_);
    boutons->addWidget(CmdFermer_);
    colonne->addWidget(LstVersions_, 2);
    colonne->addWidget(LblVersion_);
    colonne->addWidget(GrdVersion_, 3);
    colonne->addLayout(boutons);
    resize(1100, 640);

    // The signal passes the new and old items; `montrerVersion` takes neither and reads the
    // current item itself.
    connect(LstVersions_, &QTreeWidget::currentItemChanged, this, &DlgHistorique::montrerVersion);
    connect(CmdRetablir_, &QPushButton::clicked, this, &DlgHistorique::retablirChoisie);
    // Fermer only accepts the dialog. The caller reads `retabli()` to learn whether anything was
    // saved.
    connect(CmdFermer_, &QPushButton::clicked, this, &QDialog::accept);
}

void DlgHistorique::remplirListe() {
    versions_ = lire_();
    LstVersions_->clear();
    // Newest first: the list opens on the version the table holds now.
    for (auto v = versions_.crbegin(); v != versions_.crend(); ++v) {
        auto* ligne = new QTreeWidgetItem(LstVersions_);
        ligne->setText(0, TexteMoment(v->moment));
        ligne->setText(1, v->poste);
        ligne->setText(2, v->evenement.genre);
        ligne->setText(3, v->evenement.resume);
        ligne->setToolTip(3, v->evenement.resume);
        ligne->setText(4, v->evenement.motif);
        // The stored index is the forward position in `versions_`. For example, with three
        // versions the first row (the newest) is at distance 3 from `crend`, which gives index 2,
        // the last slot.
        ligne->setData(0, Qt::UserRole, static_cast<qlonglong>(std::distance(v, versions_.crend()) - 1));
    }
    // Selecting the top row shows the newest version at once. With no versions, the label says so,
    // and `montrerVersion` then empties the grid.
    if (LstVersions_->topLevelItemCount() > 0) {
        LstVersions_->setCurrentItem(LstVersions_->topLevelItem(0));
    } else {
        LblVersion_->setText(QStringLiteral("Aucun changement n'a encore été enregistré."));
    }
    montrerVersion();
}

const VersionHistorique* DlgHistorique::choisie() const {
    const QTreeWidgetItem* ligne = LstVersions_->currentItem();
    if (ligne == nullptr) {
        return nullptr;
    }
    // An index outside `versions_` gives null, as does having no current row.
    const auto index = static_cast<size_t>(ligne->data(0, Qt::UserRole).toLongLong());
    return index < versions_.size() ? &versions_[index] : nullptr;
}

void DlgHistorique::montrerVersion() {
    const VersionHistorique* v = choisie();
    // An unset or empty lock means versions can be restored. The lock is read once here, for both
    // the button state and the tooltip.
    const QString verrou = verrou_ ? verrou_() : QString();
    CmdRetablir_->setEnabled(v != nullptr && VersionRetablissable(*v) && verrou.isEmpty());
    // A greyed button says why.
    CmdRetablir_->setToolTip(!verrou.isEmpty() ? verrou
                                               : (v != nullptr ? RaisonNonRetablissable(*v) : QString()));
    // `clear` removes the items and headings but keeps the counts; the row count is reset
    // separately before being set again.
    GrdVersion_->clear();
    GrdVersion_->setRowCount(0);
    if (v == nullptr) {
        GrdVersion_->setColumnCount(0);
        return;
    }
    const TableauVersion t = TableauDeVersion(*v);
    GrdVersion_->setColumnCount(static_cast<int>(t.entetes.size()));
    GrdVersion_->setHorizontalHeaderLabels(t.entetes);
    GrdVersion_->setRowCount(static_cast<int>(t.cases.size()));
    for (size_t r = 0; r < t.cases.size(); ++r) {
        for (qsizetype c = 0; c < t.cases[r].size(); ++c) {
            GrdVersion_->setItem(
                static_cast<int>(r), static_cast<int>(c),
                CaseVersion(t.cases[r].at(c), t.changees[r][static_cast<size_t>(c)], t.avant[r].at(c)));
        }
    }
    GrdVersion_->resizeColumnsToContents();
    // A deletion shows what was erased. A version with no boxes shows its summary alone. Any other
    // version gives its moment and station.
    if (t.suppression) {
        LblVersion_->setText(QStringLiteral("Ce changement a effacé ce qui suit (tel que c'était avant) :"));
    } else if (t.cases.empty()) {
        LblVersion_->setText(v->evenement.resume);
    } else {
        LblVersion_->setText(
            QStringLiteral("Version enregistrée le %1 sur le poste « %2 ». Cases surlignées : "
                           "modifiées par cet enregistrement (survolez-les pour voir "
                           "leur valeur d'avant).")
                .arg(TexteMoment(v->moment), v->poste));
    }
}

void DlgHistorique::setVerrou(std::function<QString()> verrou) {
    verrou_ = std::move(verrou);
    montrerVersion();
}

bool DlgHistorique::retablirChoisie() {
    const VersionHistorique* v = choisie();
    // Checks again what the button state shows, because this method is public and can be called
    // while the button is greyed, and the lock may have changed since the version was shown.
    if (v == nullptr || !VersionRetablissable(*v) || (verrou_ && !verrou_().isEmpty())) {
        return false;
    }
    // The prompt and `retablir_` then work on a copy rather than on an element of `versions_`,
    // which `remplirListe` replaces.
    const VersionHistorique version = *v;
    // The last argument makes Non the default answer.
    if (!invites().demanderOuiNon(QStringLiteral("Rétablir cette version"),
                                  QStringLiteral("Rétablir la version du %1 (poste « %2 ») ?\n\nElle "
                                                 "remplace %3 ; ce qui est enregistré maintenant "
                                                 "reste dans l'historique.")
                                      .arg(TexteMoment(version.moment), version.poste, quoi_),
                                  Icone::Question, true)) {
        return false;
    }
    // When the save fails, `retabli_` and the list stay as they were.
    if (!retablir_(version, invites())) {
        return false;
    }
    retabli_ = true;
    // Reading the list again puts the version just saved at the top and selects it.
    remplirListe();
    return true;
}

}  // namespace bolidor
