/*
 * Builds the About dialog: the title, the version taken from the `BOLIDOR_VERSION` build macro, a
 * description, and an OK button beside a system-information button. That information is built on
 * demand by the static `InformationsSysteme`. It gives the program, Qt and SQLite versions, the
 * settings file and the base's file, plus the template and document folders read from the settings
 * file.
 */
#include "gui/shell/a_propos.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtGlobal>

#include "core/platform/ini_file.h"
#include "core/platform/invites.h"
#include "core/shell/chemins.h"
#include "core/shell/contexte.h"
#include "core/shell/ouverture.h"
#include "gui/platform/bordure_fixe.h"

namespace bolidor {

APropos::APropos(Contexte& contexte, QWidget* parent) : QDialog(parent), contexte_(contexte) {
    setObjectName(QStringLiteral("FrmAPropos"));
    setWindowTitle(QStringLiteral("À propos de Tournoi de Bolidor"));
    auto* titre = new QLabel(QStringLiteral("<h2>Tournoi de Bolidor</h2>"), this);
    auto* version = new QLabel(QStringLiteral("Version %1").arg(QStringLiteral(BOLIDOR_VERSION)), this);
    version->setObjectName(QStringLiteral("LblVersion"));
    auto* description = new QLabel(
        QStringLiteral(
            "Gestion des tournois de Bolidor : inscriptions, essais, placement aux tables, courses, "
            "classements et documents."),
        this);
    description->setWordWrap(true);
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    auto* infos =
        boutons->addButton(QStringLiteral("&Informations système..."), QDialogButtonBox::ActionRole);
    infos->setObjectName(QStringLiteral("CmdInfoSysteme"));
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // The text is built at each click through the context's prompts, so it shows the paths as they
    // stand at that moment.
    connect(infos, &QPushButton::clicked, this, [this] {
        contexte_.invites->informer(QStringLiteral("Informations système"), InformationsSysteme(contexte_),
                                    Icone::Information);
    });
    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(titre);
    disposition->addWidget(version);
    disposition->addWidget(description);
    disposition->addWidget(boutons);
    setMinimumWidth(420);
    // The dialog is fitted to its content with at least 420 pixels of width first, so that
    // `BordureFixe` receives the size the layout actually needs.
    adjustSize();
    BordureFixe(this, size());
}

QString APropos::InformationsSysteme(const Contexte& c) {
    // The settings file is read at each call, so the folders listed are the ones saved when the
    // button is pressed.
    const IniFile ini(c.CheminIni);
    return QStringLiteral(
               "Tournoi de Bolidor %1\nQt %2\nSQLite %3\n\nParamètres : %4\nBase de données : %5\n"
               "Maquettes : %6\nDocuments : %7")
        .arg(QStringLiteral(BOLIDOR_VERSION), QString::fromLatin1(qVersion()), VersionSqlite(c.base),
             c.CheminIni, c.base.fichier(), ini.lire(kSectionChemin, QStringLiteral("Maquette")),
             ini.lire(kSectionChemin, QStringLiteral("Document")));
}

}  // namespace bolidor
