#include "gui/platform/invites_gui.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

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
    return QMessageBox::NoIcon;
}

QString titreOuProgramme(const QString& titre) {
    return titre.isEmpty() ? QStringLiteral("Tournoi de Bolidor") : titre;
}

}  // namespace

QWidget* InvitesGui::fenetre() const {
    if (QWidget* actif = QApplication::activeModalWidget()) {
        return actif;
    }
    return parent_.data();
}

void InvitesGui::informer(const QString& titre, const QString& texte, Icone icone) {
    QMessageBox boite(versQt(icone), titreOuProgramme(titre), texte, QMessageBox::Ok, fenetre());
    boite.exec();
}

bool InvitesGui::demanderOuiNon(const QString& titre, const QString& texte, Icone icone, bool nonParDefaut) {
    QMessageBox boite(versQt(icone), titreOuProgramme(titre), texte, QMessageBox::Yes | QMessageBox::No,
                      fenetre());
    boite.setDefaultButton(nonParDefaut ? QMessageBox::No : QMessageBox::Yes);
    return boite.exec() == QMessageBox::Yes;
}

QString InvitesGui::choisirFichier(const QString& titre, const QString& dossier, const QString& filtre,
                                   const QString& nomInitial) {
    QString depart = dossier;
    if (!nomInitial.isEmpty() && !nomInitial.contains(u'*')) {
        depart = dossier.isEmpty() ? nomInitial : dossier + u'/' + nomInitial;
    }
    return QFileDialog::getOpenFileName(fenetre(), titre, depart, filtre);
}

QString InvitesGui::demanderTexte(const QString& titre, const QString& texte, const QString& valeurInitiale,
                                  bool* ok) {
    return QInputDialog::getText(fenetre(), titreOuProgramme(titre), texte, QLineEdit::Normal, valeurInitiale,
                                 ok);
}

void InvitesGui::ouvrirDocument(const QString& chemin) {
    if (qEnvironmentVariableIsSet("BOLIDOR_NO_OPEN")) {
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(chemin));
}

}  // namespace bolidor
