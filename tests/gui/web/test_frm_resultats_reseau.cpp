/*
 * Drives the network results window from the general window's menu: it starts the pages on a free
 * loopback port, then checks the status text, the address, the QR code and the saved interface and
 * port. It then checks that a live display carries the same code and address, that hiding the
 * window leaves the server answering, and that stopping clears both. PremiereLigne and PortLibre
 * are raw socket helpers: one reads the server's status line, the other picks a port before
 * starting.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>

#include "core/platform/ini_file.h"
#include "gui/shell/frm_gene.h"
#include "gui/trials/frm_visualisation.h"
#include "gui/web/frm_resultats_reseau.h"
#include "support/essais_test.h"

namespace bolidor::test {
namespace {

// The first line of the answer to GET / on the loopback, "" when nothing answers.
QByteArray PremiereLigne(quint16 port) {
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, port);
    QByteArray recu;
    bool ecrit = false;
    const QDeadlineTimer limite(3000);
    // Stops at the first full line, after three seconds, or when the peer closes once the request
    // is out; processEvents lets the socket connect and read without blocking.
    while (!limite.hasExpired() && !recu.contains("\r\n")) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // The request goes out once, and only after the connection is established.
        if (!ecrit && client.state() == QAbstractSocket::ConnectedState) {
            client.write("GET / HTTP/1.1\r\n\r\n");
            ecrit = true;
        }
        recu += client.readAll();
        if (client.state() == QAbstractSocket::UnconnectedState && ecrit) {
            break;
        }
    }
    // With no "\r\n" received, indexOf gives -1 and left(-1) keeps the whole buffer, which is
    // empty when nothing answered.
    return recu.left(recu.indexOf("\r\n"));
}

// Port 0 lets the system choose a free loopback port; the server is destroyed on return, releasing
// it for the pages.
quint16 PortLibre() {
    QTcpServer essai;
    essai.listen(QHostAddress::LocalHost, 0);
    return essai.serverPort();
}

using FrmResultatsReseauTest = EssaisTest;

TEST_F(FrmResultatsReseauTest, LeMenuDemarreEtArreteLesPages) {
    FrmGene gene(contexte);
    gene.reconstruire();
    gene.findChild<QAction*>(QStringLiteral("MnuResultatsReseau"))->trigger();
    auto* frm = gene.findChild<FrmResultatsReseau*>();
    ASSERT_NE(frm, nullptr);
    auto* etat = frm->findChild<QLabel*>(QStringLiteral("LblEtat"));
    EXPECT_EQ(etat->text(), QStringLiteral("La page est arrêtée."));
    EXPECT_EQ(frm->findChild<QSpinBox*>(QStringLiteral("TxtPort"))->value(), 8080);

    const quint16 port = PortLibre();
    auto* interface = frm->findChild<QComboBox*>(QStringLiteral("CmbInterface"));
    interface->setCurrentIndex(interface->findData(QStringLiteral("127.0.0.1")));
    frm->findChild<QSpinBox*>(QStringLiteral("TxtPort"))->setValue(port);
    auto* bouton = frm->findChild<QPushButton*>(QStringLiteral("CmdDemarrer"));
    bouton->click();
    EXPECT_EQ(etat->text(), QStringLiteral("La page est en service sur l'interface 127.0.0.1 seulement."));
    EXPECT_EQ(frm->findChild<QLabel*>(QStringLiteral("LblAdresses"))->text(),
              QStringLiteral("http://127.0.0.1:%1/").arg(port));
    // The window grew to show the whole code.
    const QLabel* qr = frm->findChild<QLabel*>(QStringLiteral("ImgQr"));
    ASSERT_FALSE(qr->pixmap().isNull());
    EXPECT_GE(qr->height(), qr->pixmap().height());
    // The started port is stored in the ini file under Reseau, which is where the next window
    // reads it back.
    EXPECT_EQ(IniFile(contexte.CheminIni).lire(QStringLiteral("Reseau"), QStringLiteral("Port")),
              QString::number(port));
    // The next time, the window offers the same interface and port.
    FrmResultatsReseau suivante(contexte);
    EXPECT_EQ(suivante.findChild<QComboBox*>(QStringLiteral("CmbInterface"))->currentData().toString(),
              QStringLiteral("127.0.0.1"));
    EXPECT_EQ(suivante.findChild<QSpinBox*>(QStringLiteral("TxtPort"))->value(), port);

    // The live display carries the same QR code while the pages run.
    FrmVisualisation vue(contexte);
    ASSERT_TRUE(vue.activer());
    auto* qrVue = vue.findChild<QLabel*>(QStringLiteral("ImgQr"));
    EXPECT_FALSE(qrVue->pixmap().isNull());
    // The printed sheets and the live display give the same address as the code.
    EXPECT_EQ(contexte.AdresseResultats, QStringLiteral("http://127.0.0.1:%1/").arg(port));
    EXPECT_EQ(vue.findChild<QLabel*>(QStringLiteral("LblAdresseQr"))->text(), contexte.AdresseResultats);

    // Closing the window leaves the pages running; the menu shows the same window again.
    frm->hide();
    // The window is only hidden, yet the server still answers GET / with 200.
    EXPECT_EQ(PremiereLigne(port), "HTTP/1.1 200 OK");
    gene.findChild<QAction*>(QStringLiteral("MnuResultatsReseau"))->trigger();
    EXPECT_EQ(gene.findChildren<FrmResultatsReseau*>().size(), 1);

    bouton->click();
    EXPECT_EQ(etat->text(), QStringLiteral("La page est arrêtée."));
    // Once stopped, nothing answers, so the helper returns empty after its deadline.
    EXPECT_EQ(PremiereLigne(port), "");
    EXPECT_EQ(contexte.AdresseResultats, QString());
    // MiseAJour makes the display reread the now-empty address before its code is checked.
    vue.MiseAJour();
    EXPECT_TRUE(qrVue->pixmap().isNull());
}

}  // namespace
}  // namespace bolidor::test
