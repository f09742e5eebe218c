#include <gtest/gtest.h>

#include <QCheckBox>

#include "core/documents/conversion_pdf.h"
#include "core/platform/ini_file.h"
#include "gui/shell/frm_chemin.h"
#include "support/base_test.h"

namespace bolidor::test {
namespace {

class FrmCheminPdfTest : public BaseTest {
  protected:
    void TearDown() override {
        qunsetenv("BOLIDOR_CONVERTISSEUR_PDF");
        BaseTest::TearDown();
    }
};

// The box shows the setting and writes it; without LibreOffice it is offered only to turn it off.
TEST_F(FrmCheminPdfTest, LaCaseSuitLeReglageEtLaPresenceDeLibreOffice) {
    struct Cas {
        bool convertisseur;
        QString reglage;
        bool active;
        bool cochee;
    };
    const Cas cas[] = {
        {true, QString(), true, false},
        {true, QStringLiteral("1"), true, true},
        {false, QString(), false, false},
        {false, QStringLiteral("1"), true, true},
    };
    const IniFile ini(contexte.CheminIni);
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.reglage.toStdString() + (k.convertisseur ? " avec" : " sans"));
        // /bin/true stands for a LibreOffice present; a path that does not exist for none.
        qputenv("BOLIDOR_CONVERTISSEUR_PDF", k.convertisseur ? "/bin/true" : "/absent/soffice");
        ini.ecrire(QStringLiteral("Option"), QStringLiteral("PDF"), k.reglage);
        FrmChemin chemins(contexte);
        auto* pdf = chemins.findChild<QCheckBox*>(QStringLiteral("ChkPdf"));
        ASSERT_NE(pdf, nullptr);
        EXPECT_EQ(pdf->isEnabled(), k.active);
        EXPECT_EQ(pdf->isChecked(), k.cochee);
        if (k.active) {
            pdf->click();
            EXPECT_EQ(PdfDemande(contexte.CheminIni), !k.cochee);
            EXPECT_EQ(ini.lire(QStringLiteral("Option"), QStringLiteral("PDF")),
                      k.cochee ? QStringLiteral("0") : QStringLiteral("1"));
        }
    }
}

}  // namespace
}  // namespace bolidor::test
