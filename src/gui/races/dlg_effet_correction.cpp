/*
 * Decides whether a change of results must be confirmed, and builds the dialog that lists what it
 * moves in the final and team rankings. The two public functions work out the effect under the
 * hourglass, then `Confirmer` picks the case: nothing to ask, or nothing that moves, lets the
 * change go on; an effect that could not be worked out falls back to a plain yes/no prompt;
 * otherwise the dialog decides. `TextesTable` and `TextesEssais` fill the title, reason, subject
 * and question that both the dialog and the fallback prompt put together.
 */
#include "gui/races/dlg_effet_correction.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/platform/invites.h"
#include "core/races/feuille_course.h"
#include "core/shell/contexte.h"
#include "gui/platform/sablier.h"

namespace bolidor {

namespace {

// depuis: what the final ranking was printed after.
QString TexteRaison(const RaisonCorrection& raison,
                    const QString& depuis = QStringLiteral("le dernier enregistrement de cette table")) {
    // Each flag that is set in `raison` adds one sentence, and sentences are joined by a newline.
    // With neither flag set the text is empty; with both it is two lines.
    QStringList raisons;
    if (raison.courseSuivante) {
        raisons << QStringLiteral("Une course suivante a déjà des feuilles enregistrées.");
    }
    if (raison.imprimeDepuis) {
        raisons << QStringLiteral("Le classement final a été imprimé depuis ") + depuis + u'.';
    }
    return raisons.join(u'\n');
}

// The fields follow the order of `TextesCorrection`: titre, raison, sujet, question. For table 3
// this gives "Correction de la table 3" and "Enregistrer quand même la table 3 ?".
TextesCorrection TextesTable(const RaisonCorrection& raison, int table) {
    return {QStringLiteral("Correction de la table %1").arg(table), TexteRaison(raison),
            QStringLiteral("cet enregistrement"),
            QStringLiteral("Enregistrer quand même la table %1 ?").arg(table)};
}

TextesCorrection TextesEssais(const RaisonCorrection& raison, const QString& course, bool suppression) {
    // `suppression` picks both the verb of the question and the subject. For example, true gives
    // "Supprimer quand même ce résultat d'essai ?" and "cette suppression".
    const QString action = suppression ? QStringLiteral("Supprimer") : QStringLiteral("Enregistrer");
    return {QStringLiteral("Correction des essais de %1").arg(course),
            QStringLiteral("La course de %1 est placée : ses points d'essais suivent ce résultat.\n")
                    .arg(course) +
                TexteRaison(raison, QStringLiteral("le placement de la course")),
            suppression ? QStringLiteral("cette suppression") : QStringLiteral("cet enregistrement"),
            action + QStringLiteral(" quand même ce résultat d'essai ?")};
}

// Asks when the change moves a ranking; true when it may go on.
bool Confirmer(Contexte& contexte, const EffetCorrection& effet, const TextesCorrection& textes,
               QWidget* parent) {
    // When the reason gives nothing to ask about, the change goes on without any prompt.
    if (!effet.raison.aDemander()) {
        return true;
    }
    // The last argument makes Non the default answer, as it is in the dialog.
    if (!effet.calcule) {
        // A failed statement has been reported: the user still decides.
        return contexte.invites->demanderOuiNon(
            textes.titre,
            textes.raison + QStringLiteral("\n\nCe que ") + textes.sujet +
                QStringLiteral(" change dans les classements n'a pas pu être calculé.\n\n") + textes.question,
            Icone::Exclamation, true);
    }
    // Nothing any ranking shows moves: nothing to confirm.
    if (effet.changements.empty()) {
        return true;
    }
    // Reached only when the effect was worked out and lists at least one change.
    DlgEffetCorrection dialogue(effet, textes, parent);
    // Échap rejects the dialog, so only Oui returns true.
    return dialogue.exec() == QDialog::Accepted;
}

// The columns match the dialog's headings: ranking kind (team or final), name, places, points. The
// two before → after columns are centred.
QTreeWidgetItem* LigneChangement(const ChangementClassement& c) {
    auto* ligne =
        new QTreeWidgetItem(QStringList{c.ecurie ? QStringLiteral("Écuries") : QStringLiteral("Final"), c.nom,
                                        TextePlaces(c), TextePoints(c)});
    ligne->setTextAlignment(2, Qt::AlignCenter);
    ligne->setTextAlignment(3, Qt::AlignCenter);
    return ligne;
}

}  // namespace

DlgEffetCorrection::DlgEffetCorrection(const EffetCorrection& effet, int table, QWidget* parent)
    : DlgEffetCorrection(effet, TextesTable(effet.raison, table), parent) {}

DlgEffetCorrection::DlgEffetCorrection(const EffetCorrection& effet, const TextesCorrection& textes,
                                       QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("DlgEffetCorrection"));
    setWindowTitle(textes.titre);
    auto* colonne = new QVBoxLayout(this);
    QString sujet = textes.sujet;
    // Capitalises the first letter so that, for example, "cet enregistrement" can open the
    // sentence as "Cet enregistrement".
    sujet[0] = sujet[0].toUpper();
    LblRaison_ = new QLabel(
        textes.raison + QStringLiteral("\n\n") + sujet + QStringLiteral(" change les classements ainsi :"),
        this);
    LblRaison_->setObjectName(QStringLiteral("LblRaison"));
    LblRaison_->setWordWrap(true);
    LstChangements_ = new QTreeWidget(this);
    LstChangements_->setObjectName(QStringLiteral("LstChangements"));
    LstChangements_->setHeaderLabels({QStringLiteral("Classement"), QStringLiteral("Pilote ou écurie"),
                                      QStringLiteral("Place avant → après"),
                                      QStringLiteral("Points avant → après")});
    LstChangements_->setRootIsDecorated(false);
    LstChangements_->setSelectionMode(QAbstractItemView::NoSelection);
    LstChangements_->setFocusPolicy(Qt::NoFocus);
    for (const ChangementClassement& c : effet.changements) {
        LstChangements_->addTopLevelItem(LigneChangement(c));
    }
    LstChangements_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    LblQuestion_ = new QLabel(textes.question, this);
    LblQuestion_->setObjectName(QStringLiteral("LblQuestion"));
    CmdOui_ = new QPushButton(QStringLiteral("&Oui"), this);
    CmdOui_->setObjectName(QStringLiteral("CmdOui"));
    // Without this, Oui would become the default button while it has the focus, and Enter would
    // answer Oui.
    CmdOui_->setAutoDefault(false);
    CmdNon_ = new QPushButton(QStringLiteral("&Non"), this);
    CmdNon_->setObjectName(QStringLiteral("CmdNon"));
    // Non is the default button and holds the focus, so Enter answers Non.
    CmdNon_->setDefault(true);
    CmdNon_->setFocus();
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(CmdOui_);
    boutons->addWidget(CmdNon_);
    colonne->addWidget(LblRaison_);
    colonne->addWidget(LstChangements_, 1);
    colonne->addWidget(LblQuestion_);
    colonne->addLayout(boutons);
    resize(640, 360);
    connect(CmdOui_, &QPushButton::clicked, this, &QDialog::accept);
    connect(CmdNon_, &QPushButton::clicked, this, &QDialog::reject);
}

bool ConfirmerEffetCorrection(Contexte& contexte, const SaisieTable& saisie, QWidget* parent) {
    EffetCorrection effet;
    {
        // The hourglass scope closes before `Confirmer`. The dialog is not shown through the
        // prompts, so it would otherwise appear with the wait cursor.
        const Sablier sablier(contexte);
        effet = ApercuCorrection(contexte, saisie);
    }
    return Confirmer(contexte, effet, TextesTable(effet.raison, saisie.table), parent);
}

bool ConfirmerCorrectionEssais(Contexte& contexte, const QString& nomCourse, bool suppression,
                               const std::function<EffetCorrection()>& apercu, QWidget* parent) {
    EffetCorrection effet;
    {
        const Sablier sablier(contexte);
        // Any prompt `apercu` shows goes through the `Sablier`, with the normal cursor restored
        // for that prompt only.
        effet = apercu();
    }
    return Confirmer(contexte, effet, TextesEssais(effet.raison, nomCourse, suppression), parent);
}

}  // namespace bolidor
