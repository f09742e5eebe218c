/*
 * Welcomes a user who has no base yet, showing the three folders a new base would use. The dialog
 * offers to create that base, to look for an existing one, or to quit. demander runs the message
 * box modally and turns the button that was clicked into a Choix. Because the text is rich text,
 * each folder line is built as HTML.
 */
#include "gui/shell/frm_premier_demarrage.h"

#include <QDir>
#include <QLoggingCategory>
#include <QPushButton>

namespace bolidor {

namespace {

// Said on the error output only when asked for (QT_LOGGING_RULES="bolidor.demarrage.info=true"), so
// that a script starting the program without a screen can tell which window it reached.
Q_LOGGING_CATEGORY(journalDemarrage, "bolidor.demarrage", QtWarningMsg)

QString ligne(const QString& libelle, const QString& dossier) {
    // The folder is converted to native separators and HTML-escaped so that characters such as &
    // or < display as written; the label is inserted unescaped.
    return QStringLiteral("<li>%1 : <b>%2</b></li>")
        .arg(libelle, QDir::toNativeSeparators(dossier).toHtmlEscaped());
}

}  // namespace

FrmPremierDemarrage::FrmPremierDemarrage(const LieuxPremierDemarrage& lieux, QWidget* parent)
    : QMessageBox(parent) {
    setObjectName(QStringLiteral("FrmPremierDemarrage"));
    setWindowTitle(QStringLiteral("Tournoi de Bolidor"));
    setIcon(QMessageBox::Information);
    setTextFormat(Qt::RichText);
    setText(QStringLiteral("<p><b>Bienvenue dans Tournoi de Bolidor.</b></p>"
                           "<p>Aucune base de tournois n'est encore configurée sur cet ordinateur.</p>"
                           "<p>Le programme peut créer une nouvelle base, vide, avec :</p><ul>") +
            ligne(QStringLiteral("la base de tournois dans"), lieux.dossierBase) +
            ligne(QStringLiteral("vos maquettes de documents, modifiables, dans"), lieux.dossierMaquettes) +
            ligne(QStringLiteral("les documents imprimés dans"), lieux.dossierDocuments) +
            QStringLiteral("</ul><p>Si votre club a déjà une base bdTournoiBolidor.db, cherchez-la.</p>"));
    creer_ = addButton(QStringLiteral("Créer une nouvelle base"), QMessageBox::AcceptRole);
    creer_->setObjectName(QStringLiteral("BtnCreer"));
    chercher_ = addButton(QStringLiteral("Chercher une base existante…"), QMessageBox::ActionRole);
    chercher_->setObjectName(QStringLiteral("BtnChercher"));
    QPushButton* quitter = addButton(QStringLiteral("Quitter"), QMessageBox::RejectRole);
    quitter->setObjectName(QStringLiteral("BtnQuitter"));
    // Enter chooses to create; Escape acts as Quitter.
    setDefaultButton(creer_);
    setEscapeButton(quitter);
}

FrmPremierDemarrage::Choix FrmPremierDemarrage::demander() {
    // Writes to the log only when the info level of this category is turned on.
    qCInfo(journalDemarrage) << "premier démarrage : création d'une base proposée";
    exec();
    // The pressed button is compared against the two kept pointers; any other ending, Escape
    // included, falls through to Quitter.
    if (clickedButton() == creer_) {
        return Choix::Creer;
    }
    if (clickedButton() == chercher_) {
        return Choix::Chercher;
    }
    return Choix::Quitter;
}

}  // namespace bolidor
