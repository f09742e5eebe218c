/*
 * Lets the user set the race's number of tables with one box placed inside a sentence. preparer
 * counts the pilots who drove the trials and fills the box, either with a proposed count or with
 * the count already seated. valider checks the typed count and stores it with the pilots per
 * table. preparer must run before the dialog is shown: it also writes the proposed count into the
 * tournament record, before OK is pressed.
 */
#include "gui/races/frm_nb_tables.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include "core/config/config_tournoi.h"
#include "core/platform/invites.h"
#include "core/races/nombre_tables.h"
#include "core/shell/contexte.h"

namespace bolidor {

namespace {

const QString kPhraseProposee = QStringLiteral("Le programme va créer              tables !");
const QString kPhraseDejaPlacee = QStringLiteral("Le programme a créer               tables !");

}  // namespace

FrmNbTables::FrmNbTables(Contexte& contexte, QWidget* parent) : QDialog(parent), contexte_(contexte) {
    setObjectName(QStringLiteral("FrmNbTables"));
    setWindowTitle(QStringLiteral("Nombre de tables"));
    // Fixed size, with only a title and a close button, so the box keeps its place in the
    // sentence.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);

    LblNbJoueurs_ = new QLabel(QStringLiteral(" x Pilotes ont fait leurs essais."), this);
    LblNbJoueurs_->setObjectName(QStringLiteral("LblNbJoueurs"));
    LblNbTables_ = new QLabel(kPhraseProposee, this);
    LblNbTables_->setObjectName(QStringLiteral("LblNbTables"));
    LblNbTables_->setMinimumHeight(30);
    // The box sits in the blanks of the sentence.
    TxtNbTables_ = new QLineEdit(LblNbTables_);
    TxtNbTables_->setObjectName(QStringLiteral("TxtNbTables"));
    TxtNbTables_->setMaxLength(2);
    TxtNbTables_->setAlignment(Qt::AlignCenter);
    // The validator and the maximum length both cap the entry at two digits, so 0 to 99 can be
    // typed; whether the count is acceptable is left to RefusNbTables.
    TxtNbTables_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), TxtNbTables_));
    LblNbTables_->setBuddy(TxtNbTables_);

    CmdOk_ = new QPushButton(QStringLiteral("OK"), this);
    CmdOk_->setObjectName(QStringLiteral("CmdOk"));
    CmdOk_->setDefault(true);
    CmdAnnuler_ = new QPushButton(QStringLiteral("Annuler"), this);
    CmdAnnuler_->setObjectName(QStringLiteral("CmdAnnuler"));
    connect(CmdOk_, &QPushButton::clicked, this, &FrmNbTables::valider);
    connect(CmdAnnuler_, &QPushButton::clicked, this, &FrmNbTables::reject);

    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(CmdOk_);
    boutons->addWidget(CmdAnnuler_);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(LblNbJoueurs_);
    colonne->addWidget(LblNbTables_);
    colonne->addLayout(boutons);
    setTabOrder(TxtNbTables_, CmdOk_);
    setTabOrder(CmdOk_, CmdAnnuler_);
    // Placed once here, then again in preparer when the sentence changes.
    placerCase();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void FrmNbTables::placerCase() {
    const QFontMetrics fm(LblNbTables_->font());
    const QString phrase = LblNbTables_->text();
    // The box covers the sentence's blanks: x is the width of the text up to and including the
    // first blank, and the width runs from there to two characters before "tables". The box is
    // never narrower than three zeros plus 10 pixels.
    const qsizetype debut = phrase.indexOf(QStringLiteral("  "));
    const qsizetype fin = phrase.indexOf(QStringLiteral("tables"));
    const int x = fm.horizontalAdvance(phrase.left(debut + 1));
    const int largeur = fm.horizontalAdvance(phrase.mid(debut + 1, fin - debut - 2));
    // The label is widened to the whole sentence so the box never sits past its right edge.
    LblNbTables_->setMinimumWidth(fm.horizontalAdvance(phrase) + 8);
    TxtNbTables_->setGeometry(x, 2, std::max(largeur, fm.horizontalAdvance(QStringLiteral("000")) + 10), 26);
}

bool FrmNbTables::preparer() {
    const long long circuit = contexte_.IDCircuitCourant.toLongLong();
    NbPilotesEssais_ = CompterPilotesEssais(contexte_.base, circuit, contexte_.IDTournoiCourant);
    LblNbJoueurs_->setText(QString::number(NbPilotesEssais_) +
                           QStringLiteral(" Pilotes ont fait leurs essais."));
    if (NbPilotesEssais_ == 0) {
        contexte_.invites->informer(QStringLiteral("Course Impossible"),
                                    QStringLiteral("Aucun pilote n'a fait ses essais !"), Icone::Critique);
        return false;
    }
    // Proposed from the number of pilots and the tournament's Tables setting; a race already
    // seated keeps its count instead.
    int proposees = ProposerNbTables(NbPilotesEssais_, contexte_.TournoiCourant.Tables);
    const int dejaPlacees = NbTablesCircuit(contexte_.base, circuit);
    if (dejaPlacees > 0) {
        proposees = dejaPlacees;
        LblNbTables_->setText(kPhraseDejaPlacee);
        // The sentence changed, so its blanks moved and the box is placed again.
        placerCase();
    }
    contexte_.TournoiCourant.NbTables = static_cast<short>(proposees);
    TxtNbTables_->setText(QString::number(proposees));
    TxtNbTables_->selectAll();
    TxtNbTables_->setFocus();
    return true;
}

void FrmNbTables::valider() {
    // A non-empty refusal keeps the dialog open, with the box selected for retyping.
    const QString refus = RefusNbTables(TxtNbTables_->text(), NbPilotesEssais_);
    if (!refus.isEmpty()) {
        contexte_.invites->informer(QStringLiteral("Nombre de tables"), refus, Icone::Exclamation);
        TxtNbTables_->setFocus();
        TxtNbTables_->selectAll();
        return;
    }
    const int tables = TxtNbTables_->text().trimmed().toInt();
    contexte_.TournoiCourant.NbTables = static_cast<short>(tables);
    // Tables is set to the pilots per table that results from the pilot count and the typed number
    // of tables, stored as text.
    contexte_.TournoiCourant.Tables = QString::number(PilotesParTable(NbPilotesEssais_, tables));
    accept();
}

}  // namespace bolidor
