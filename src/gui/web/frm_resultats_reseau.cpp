/*
 * Runs the results web pages from a dialog. The constructor lists every IPv4 address behind an
 * all-interfaces entry and restores the saved port and interface. The action button calls basculer
 * to start or stop serveur_, and afficherEtat then brings the labels, button text, enabled state
 * and QR code in line with the server. Each interface entry carries an address string, with
 * QHostAddress::Any's text marking every interface, and adresse() and afficherEtat compare against
 * that text.
 */
#include "gui/web/frm_resultats_reseau.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QNetworkInterface>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "core/platform/ini_file.h"
#include "core/shell/contexte.h"
#include "core/web/code_qr.h"
#include "gui/platform/bordure_fixe.h"

namespace bolidor {

namespace {

const QString kSection = QStringLiteral("Reseau");
const QString kClePort = QStringLiteral("Port");
const QString kCleInterface = QStringLiteral("Interface");
constexpr int kPortParDefaut = 8080;

}  // namespace

FrmResultatsReseau::FrmResultatsReseau(Contexte& contexte, QWidget* parent)
    : QDialog(parent), contexte_(contexte), invitesFenetre_(contexte.invites->pourFenetre(this)) {
    setObjectName(QStringLiteral("frmResultatsReseau"));
    setWindowTitle(QStringLiteral("Résultats sur le réseau"));

    interface_ = new QComboBox(this);
    interface_->setObjectName(QStringLiteral("CmbInterface"));
    // The entry's data is Any's text, so findData and the later comparisons can tell this entry
    // from a real address.
    interface_->addItem(QStringLiteral("Toutes les interfaces"), QHostAddress(QHostAddress::Any).toString());
    for (const QHostAddress& a : QNetworkInterface::allAddresses()) {
        if (a.protocol() == QAbstractSocket::IPv4Protocol) {
            interface_->addItem(a.toString(), a.toString());
        }
    }
    port_ = new QSpinBox(this);
    port_->setObjectName(QStringLiteral("TxtPort"));
    port_->setRange(1024, 65535);
    // The last choice comes back; an interface this machine no longer has gives way to every one.
    const IniFile ini(contexte_.CheminIni);
    const int port = ini.lire(kSection, kClePort).toInt();
    // A missing or unreadable setting reads as 0 and falls back to 8080, as does any saved port
    // outside the spin box's range.
    port_->setValue(port >= 1024 && port <= 65535 ? port : kPortParDefaut);
    // findData returns -1 for an address not in the list, and max turns it into 0, the
    // all-interfaces entry.
    interface_->setCurrentIndex(std::max(0, interface_->findData(ini.lire(kSection, kCleInterface))));

    etat_ = new QLabel(this);
    etat_->setObjectName(QStringLiteral("LblEtat"));
    adresses_ = new QLabel(this);
    adresses_->setObjectName(QStringLiteral("LblAdresses"));
    adresses_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    qr_ = new QLabel(this);
    qr_->setObjectName(QStringLiteral("ImgQr"));
    qr_->setAlignment(Qt::AlignCenter);

    auto* note = new QLabel(
        QStringLiteral(
            "Les pages ne montrent que les pseudos, les écuries et les résultats, en lecture seule. "
            "Avec « Toutes les interfaces », tout appareil du réseau de la salle peut les ouvrir."),
        this);
    note->setWordWrap(true);

    auto* formulaire = new QFormLayout;
    formulaire->addRow(QStringLiteral("&Interface :"), interface_);
    formulaire->addRow(QStringLiteral("&Port :"), port_);
    formulaire->addRow(QStringLiteral("État :"), etat_);
    formulaire->addRow(QStringLiteral("Adresse(s) :"), adresses_);

    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    bouton_ = boutons->addButton(QString(), QDialogButtonBox::ActionRole);
    bouton_->setObjectName(QStringLiteral("CmdDemarrer"));
    connect(bouton_, &QPushButton::clicked, this, &FrmResultatsReseau::basculer);
    // Close only hides the dialog, so the dialog and its serveur_ live on and the pages keep
    // running.
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::hide);

    auto* mise = new QVBoxLayout(this);
    mise->addLayout(formulaire);
    mise->addWidget(qr_, 1);
    mise->addWidget(note);
    mise->addWidget(boutons);
    BordureFixe(this);
    // Gives the action button its first text, left empty when it was added.
    afficherEtat();
    bouton_->setFocus();
}

void FrmResultatsReseau::basculer() {
    if (serveur_.estDemarre()) {
        serveur_.arreter();
        contexte_.AdresseResultats.clear();
        afficherEtat();
        return;
    }
    const quint16 port = static_cast<quint16>(port_->value());
    // The port and interface are saved before the start is tried, so a choice that fails to start
    // is still kept.
    IniFile ini(contexte_.CheminIni);
    ini.ecrire(kSection, kClePort, QString::number(port));
    ini.ecrire(kSection, kCleInterface, interface_->currentData().toString());
    QString erreur;
    if (!serveur_.demarrer(contexte_.base, contexte_.IDTournoiCourant,
                           QHostAddress(interface_->currentData().toString()), port, &erreur)) {
        // Falls back to the program's prompts when the window got none of its own.
        Invites& invites = invitesFenetre_ != nullptr ? *invitesFenetre_ : *contexte_.invites;
        invites.informer(QStringLiteral("Résultats sur le réseau"), erreur, Icone::Exclamation);
    }
    // The printed table sheets and the live display carry it while the pages run.
    contexte_.AdresseResultats = adresse();
    // After a failed start the server is not running, so adresse() gave "" and this shows the
    // stopped state.
    afficherEtat();
}

void FrmResultatsReseau::suivreTournoi() {
    serveur_.suivreTournoi(contexte_.IDTournoiCourant);
}

QString FrmResultatsReseau::adresse() const {
    if (!serveur_.estDemarre()) {
        return {};
    }
    const QString choisie = interface_->currentData().toString();
    return choisie == QHostAddress(QHostAddress::Any).toString()
               ? AdressesReseau(serveur_.port()).constFirst()
               : QStringLiteral("http://%1:%2/").arg(choisie).arg(serveur_.port());
}

QPixmap ImageCodeQr(const QString& adresse, int taille) {
    if (adresse.isEmpty()) {
        return {};
    }
    const auto modules = CodeQr(adresse.toUtf8());
    const int n = static_cast<int>(modules.size());
    // Four blank modules on each side make the quiet zone. With n = 25 and taille = 6, the image
    // is 33 × 6 = 198 pixels square and module (0, 0) starts at pixel (24, 24).
    QPixmap image((n + 8) * taille, (n + 8) * taille);
    image.fill(Qt::white);
    QPainter peintre(&image);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            if (modules[y][x]) {
                peintre.fillRect((x + 4) * taille, (y + 4) * taille, taille, taille, Qt::black);
            }
        }
    }
    return image;
}

void FrmResultatsReseau::afficherEtat() {
    const bool marche = serveur_.estDemarre();
    const QString choisie = interface_->currentData().toString();
    const bool partout = choisie == QHostAddress(QHostAddress::Any).toString();
    // Where it listens is said plainly: on every interface, any device of the room's network reaches it.
    etat_->setText(!marche ? QStringLiteral("La page est arrêtée.")
                   : partout
                       ? QStringLiteral("La page est en service sur toutes les interfaces.")
                       : QStringLiteral("La page est en service sur l'interface %1 seulement.").arg(choisie));
    bouton_->setText(marche ? QStringLiteral("&Arrêter") : QStringLiteral("&Démarrer"));
    // adresse() reads the combo box's current choice, so the interface and port stay locked while
    // the server runs, keeping them matched to what it listens on.
    interface_->setEnabled(!marche);
    port_->setEnabled(!marche);
    if (!marche) {
        adresses_->clear();
        qr_->clear();
        qr_->setMinimumSize(0, 0);
    } else {
        adresses_->setText(partout ? AdressesReseau(serveur_.port()).join('\n') : contexte_.AdresseResultats);
        // Drawn at 6 pixels per module; the minimum size set next keeps the layout from squeezing
        // the image.
        const QPixmap code = ImageCodeQr(contexte_.AdresseResultats, 6);
        qr_->setPixmap(code);
        qr_->setMinimumSize(code.size());
    }
    // The window grows to show the whole code, and shrinks back once the pages stop.
    adjustSize();
}

}  // namespace bolidor
