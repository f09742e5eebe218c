/*
 * Implements the program's prompts with Qt dialogs: message boxes widened to fit their title, file
 * and text dialogs, and a text question that refuses a blank answer. Each dialog runs modally
 * through exec over fenetre(), which prefers the open modal dialog, then the owner window, and
 * takes either only when it is visible. DemanderTexteRequis uses the GUI version when it can, and
 * otherwise loops over demanderTexte.
 */
#include "gui/platform/invites_gui.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace bolidor {

namespace {

QMessageBox::Icon versQt(Icone icone) {
    switch (icone) {
        case Icone::Information:
            return QMessageBox::Information;
        case Icone::Exclamation:
            return QMessageBox::Warning;
        case Icone::Critique:
            return QMessageBox::Critical;
        case Icone::Question:
            return QMessageBox::Question;
        case Icone::Aucune:
            break;
    }
    // Aucune, or any value not listed, gives a box without an icon.
    return QMessageBox::NoIcon;
}

QString titreOuProgramme(const QString& titre) {
    return titre.isEmpty() ? QStringLiteral("Tournoi de Bolidor") : titre;
}

// A short message in a box as narrow as its text would show its title cut ("Atte…ion"): the box is
// made wide enough for the title, the window's buttons and a margin.
void LargeurDuTitre(QMessageBox& boite) {
    // The spacer is added as a grid row; with another layout the box keeps its width.
    auto* grille = qobject_cast<QGridLayout*>(boite.layout());
    if (grille == nullptr) {
        return;
    }
    // Measured in the font Qt uses for the title bars of sub-windows.
    const int titre =
        QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(boite.windowTitle());
    // About a fifth more than the text, plus 140 pixels: a 100-pixel title asks for 100 + 20 + 140
    // = 260.
    const int largeur = titre + titre / 5 + 140;
    // A zero-height spacer across every column in a new bottom row sets only a minimum width.
    grille->addItem(new QSpacerItem(largeur, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grille->rowCount(),
                    0, 1, grille->columnCount());
}

}  // namespace

QWidget* InvitesGui::fenetre() const {
    // A modal dialog already open takes the prompt, so the new box comes above it rather than
    // behind it.
    QWidget* w = QApplication::activeModalWidget();
    if (w == nullptr) {
        w = parent_.data();
    }
    // Over a window not shown yet (the main window at start-up) the box would sit in its corner;
    // without a parent it is centred on the screen.
    return w != nullptr && w->isVisible() ? w : nullptr;
}

void InvitesGui::informer(const QString& titre, const QString& texte, Icone icone) {
    QMessageBox boite(versQt(icone), titreOuProgramme(titre), texte, QMessageBox::Ok, fenetre());
    LargeurDuTitre(boite);
    boite.exec();
}

bool InvitesGui::demanderOuiNon(const QString& titre, const QString& texte, Icone icone, bool nonParDefaut) {
    QMessageBox boite(versQt(icone), titreOuProgramme(titre), texte, QMessageBox::Yes | QMessageBox::No,
                      fenetre());
    // Enter picks No when nonParDefaut is set, and Yes otherwise.
    boite.setDefaultButton(nonParDefaut ? QMessageBox::No : QMessageBox::Yes);
    LargeurDuTitre(boite);
    return boite.exec() == QMessageBox::Yes;
}

Reponse InvitesGui::demanderOuiNonAnnuler(const QString& titre, const QString& texte, Icone icone) {
    QMessageBox boite(versQt(icone), titreOuProgramme(titre), texte,
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, fenetre());
    boite.setDefaultButton(QMessageBox::Yes);
    // Escape and the window's close button count as Cancel; every result other than Yes or No maps
    // to Annuler.
    boite.setEscapeButton(QMessageBox::Cancel);
    LargeurDuTitre(boite);
    const int r = boite.exec();
    return r == QMessageBox::Yes ? Reponse::Oui : (r == QMessageBox::No ? Reponse::Non : Reponse::Annuler);
}

QString InvitesGui::choisirFichier(const QString& titre, const QString& dossier, const QString& filtre,
                                   const QString& nomInitial) {
    QString depart = dossier;
    // A name holding * is a pattern, not a file, so the dialog starts in the folder; dossier "/d"
    // with "a.txt" starts at "/d/a.txt".
    if (!nomInitial.isEmpty() && !nomInitial.contains(u'*')) {
        depart = dossier.isEmpty() ? nomInitial : dossier + u'/' + nomInitial;
    }
    // Empty when the user cancels.
    return QFileDialog::getOpenFileName(fenetre(), titre, depart, filtre);
}

QString InvitesGui::demanderTexte(const QString& titre, const QString& texte, const QString& valeurInitiale,
                                  bool* ok) {
    return QInputDialog::getText(fenetre(), titreOuProgramme(titre), texte, QLineEdit::Normal, valeurInitiale,
                                 ok);
}

QString InvitesGui::demanderTexteRequis(const QString& titre, const QString& texte, const QString& siVide,
                                        bool* ok) {
    QDialog boite(fenetre());
    boite.setWindowTitle(titreOuProgramme(titre));
    // The children take the dialog as parent and go with it when the stack object ends.
    auto* question = new QLabel(texte, &boite);
    question->setWordWrap(true);
    auto* saisie = new QLineEdit(&boite);
    saisie->setObjectName(QStringLiteral("TxtReponse"));
    question->setBuddy(saisie);
    // Said under the box, where the eye is, while the question stays open.
    auto* manque = new QLabel(siVide, &boite);
    manque->setObjectName(QStringLiteral("LblManque"));
    manque->setWordWrap(true);
    manque->setStyleSheet(QStringLiteral("color: #b00000;"));
    manque->hide();
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &boite);
    auto* colonne = new QVBoxLayout(&boite);
    colonne->addWidget(question);
    colonne->addWidget(saisie);
    colonne->addWidget(manque);
    colonne->addWidget(boutons);
    QObject::connect(boutons, &QDialogButtonBox::rejected, &boite, &QDialog::reject);
    // Capturing by reference holds because the dialog lives until exec returns; a blank or
    // spaces-only answer keeps it open and shows the message.
    QObject::connect(boutons, &QDialogButtonBox::accepted, &boite, [&] {
        if (saisie->text().trimmed().isEmpty()) {
            manque->show();
            saisie->setFocus();
            return;
        }
        boite.accept();
    });
    // Any typing hides the message again until the next refused OK.
    QObject::connect(saisie, &QLineEdit::textEdited, manque, [manque] { manque->hide(); });
    // At least 420 pixels, or half the message's width when that is wider, so a long message wraps
    // over about two lines.
    boite.setMinimumWidth(std::max(420, QFontMetrics(boite.font()).horizontalAdvance(siVide) / 2));
    const bool donne = boite.exec() == QDialog::Accepted;
    if (ok != nullptr) {
        *ok = donne;
    }
    // The text is returned as typed, untrimmed, and is empty when cancelled.
    return donne ? saisie->text() : QString();
}

QString InvitesGui::demanderMotDePasse(const QString& titre, const QString& texte, bool* ok) {
    return QInputDialog::getText(fenetre(), titreOuProgramme(titre), texte, QLineEdit::Password, QString(),
                                 ok);
}

std::unique_ptr<Invites> InvitesGui::pourFenetre(QObject* fenetre) {
    // A fenetre that is not a widget gives prompts with no owner window, which fall back to an
    // open modal dialog or the centre of the screen.
    return std::make_unique<InvitesGui>(qobject_cast<QWidget*>(fenetre));
}

void InvitesGui::ouvrirDocument(const QString& chemin) {
    // When the variable is set in the environment, nothing is opened and no notice is given.
    if (qEnvironmentVariableIsSet("BOLIDOR_NO_OPEN")) {
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(chemin));
}

QString DemanderTexteRequis(Invites& invites, const QString& titre, const QString& texte,
                            const QString& siVide, bool* ok) {
    // The GUI prompts keep one dialog open; other prompts are asked again in a loop.
    if (auto* gui = dynamic_cast<InvitesGui*>(&invites)) {
        return gui->demanderTexteRequis(titre, texte, siVide, ok);
    }
    QString question = texte;
    for (;;) {
        bool donne = false;
        const QString reponse = invites.demanderTexte(titre, question, QString(), &donne);
        if (!donne || !reponse.trimmed().isEmpty()) {
            if (ok != nullptr) {
                *ok = donne;
            }
            return donne ? reponse : QString();
        }
        // Rebuilt from texte each round, so the note is added once however many blank answers
        // come.
        question = texte + QStringLiteral("\n\n") + siVide;
    }
}

}  // namespace bolidor
