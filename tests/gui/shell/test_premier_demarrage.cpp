/*
 * Checks that the first-start dialog names the three folders it is given, HTML-escaped in its
 * text, and that creating a new base is its default button. It also checks that each button, or
 * Escape, makes demander return the matching choice. repondre builds a fresh dialog for each case
 * and queues the gesture on a zero-delay timer, so the gesture runs inside the modal loop that
 * demander starts.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "gui/shell/frm_premier_demarrage.h"

using namespace bolidor;

namespace {

// Folders shared by every dialog in this file; the test below reads them back as dossierBase,
// dossierMaquettes and dossierDocuments and compares them only as text.
const LieuxPremierDemarrage kLieux = {QStringLiteral("/home/club/.local/share/tournoi-bolidor"),
                                      QStringLiteral("/home/club/.local/share/tournoi-bolidor/maquettes"),
                                      QStringLiteral("/home/club/Documents/Tournoi de Bolidor")};

// Runs geste on the dialog once it is shown, and returns the user's choice.
FrmPremierDemarrage::Choix repondre(const std::function<void(FrmPremierDemarrage&)>& geste) {
    FrmPremierDemarrage dialogue(kLieux);
    // A zero-delay single shot fires only once an event loop runs, here the one demander opens;
    // with the dialog as context object the lambda is dropped if the dialog goes first.
    QTimer::singleShot(0, &dialogue, [&] { geste(dialogue); });
    return dialogue.demander();
}

}  // namespace

TEST(FrmPremierDemarrage, MontreLesDossiersEtRendLeChoix) {
    FrmPremierDemarrage dialogue(kLieux);
    const QString texte = dialogue.text();
    for (const QString& dossier : {kLieux.dossierBase, kLieux.dossierMaquettes, kLieux.dossierDocuments}) {
        EXPECT_TRUE(texte.contains(dossier.toHtmlEscaped())) << dossier.toStdString();
    }
    // The default button is the one Return presses.
    EXPECT_EQ(dialogue.defaultButton()->text(), QStringLiteral("Créer une nouvelle base"));

    // Each case is a button's objectName, or nullptr for a press of Escape, with the choice that
    // must come back; Escape is expected to answer Quitter like the Quitter button.
    const struct {
        const char* bouton;  // nullptr: Escape
        FrmPremierDemarrage::Choix attendu;
    } cas[] = {
        {"BtnCreer", FrmPremierDemarrage::Choix::Creer},
        {"BtnChercher", FrmPremierDemarrage::Choix::Chercher},
        {"BtnQuitter", FrmPremierDemarrage::Choix::Quitter},
        {nullptr, FrmPremierDemarrage::Choix::Quitter},
    };
    for (const auto& c : cas) {
        const auto choix = repondre([&](FrmPremierDemarrage& d) {
            if (c.bouton == nullptr) {
                QTest::keyClick(&d, Qt::Key_Escape);
                return;
            }
            auto* bouton = d.findChild<QPushButton*>(QString::fromLatin1(c.bouton));
            // ASSERT_NE inside the lambda returns from the lambda only, not from the test.
            ASSERT_NE(bouton, nullptr) << c.bouton;
            bouton->click();
        });
        EXPECT_EQ(choix, c.attendu) << (c.bouton ? c.bouton : "Echap");
    }
}
