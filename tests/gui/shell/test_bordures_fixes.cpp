// The dialogs keep a fixed border: a window manager then draws no resize handle under them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <functional>
#include <memory>

#include "core/config/config_tournoi.h"
#include "gui/config/frm_config.h"
#include "gui/registration/frm_fichier_excel.h"
#include "gui/registration/frm_inscription_pilote.h"
#include "gui/shell/a_propos.h"
#include "gui/shell/frm_sauvegardes.h"
#include "gui/web/frm_resultats_reseau.h"
#include "support/base_test.h"

using namespace bolidor;

namespace {

// Needs nothing beyond the base fixture; the tournament is made in the test.
class BorduresFixesTest : public test::BaseTest {};

TEST_F(BorduresFixesTest, LesDialoguesNeSeRedimensionnentPas) {
    contexte.IDTournoiCourant = tournoi();
    ASSERT_TRUE(ChargerConfigTournoi(base, contexte.IDTournoiCourant, &contexte.TournoiCourant));
    const long long tournoiOuvert = contexte.IDTournoiCourant;
    // Each dialog is built by a factory so a new one is created at every turn of the loop.
    const std::pair<const char*, std::function<QDialog*()>> dialogues[] = {
        {"configuration", [&] { return new FrmConfig(contexte); }},
        {"inscription d'un pilote", [&] { return new FrmInscriptionPilote(contexte); }},
        {"à propos", [&] { return new APropos(contexte); }},
        {"sauvegardes", [&] { return new FrmSauvegardes(contexte); }},
        {"importation", [&] { return new FrmFichierExcel(contexte, {}); }},
        {"résultats sur le réseau", [&] { return new FrmResultatsReseau(contexte); }},
    };
    for (const auto& [quoi, creer] : dialogues) {
        // The tournament id is set again before each dialog so every one opens on the same
        // tournament, whatever the previous dialog did to contexte.
        contexte.IDTournoiCourant = tournoiOuvert;
        std::unique_ptr<QDialog> d(creer());
        d->show();
        // Pending events are processed so the size limits are checked after showing and layout.
        QApplication::processEvents();
        // Equal minimum and maximum sizes mean a fixed border; a size grip would still offer
        // resizing, so it is checked too.
        EXPECT_EQ(d->minimumSize(), d->maximumSize()) << quoi;
        EXPECT_FALSE(d->isSizeGripEnabled()) << quoi;
        d->hide();
    }
}

}  // namespace
