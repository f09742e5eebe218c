#include <gtest/gtest.h>

#include <QSqlQuery>

#include "core/platform/listes_liees.h"
#include "support/base_test.h"

using namespace bolidor;

namespace {

class ListesLieesTest : public test::BaseTest {};

}  // namespace

TEST_F(ListesLieesTest, LignesEtListesReviennentTellesQuEcrites) {
    // Texts that a hand-written JSON must escape, numbers of both kinds and an absent value.
    const QStringList textes = {QStringLiteral("O'Neil \"le Grand\""), QStringLiteral("C:\\pilotes\\"),
                                QStringLiteral("tab\tet\nligne\x01"), QStringLiteral("Île-de-France 🏁"),
                                QString()};
    QList<QVariantList> lignes;
    for (int i = 0; i < textes.size(); ++i) {
        const QVariant points = i == 4 ? QVariant() : QVariant(i == 3 ? QVariant(7) : QVariant(2.5 * i));
        lignes.append({100 + i, textes.at(i), points, QStringLiteral("cle%1").arg(i)});
    }
    const QStringList colonnes = {QStringLiteral("IDEcurie"), QStringLiteral("Nom"), QStringLiteral("Points"),
                                  QStringLiteral("NomCle")};
    ASSERT_TRUE(base.essayer(InsertionDeLignes(base, QStringLiteral("Ecurie"), colonnes),
                             {ValeurLignes(base, colonnes, lignes)}));

    QSqlQuery q =
        base.executer(QStringLiteral("SELECT IDEcurie, Nom, Points FROM Ecurie WHERE IDEcurie IN ") +
                          ListeLiee(base, GenreListe::Entier) + QStringLiteral(" ORDER BY IDEcurie"),
                      {ValeurListe({100, 101, 102, 103, 104})});
    for (int i = 0; i < textes.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toLongLong(), 100 + i);
        EXPECT_EQ(q.value(1).toString(), textes.at(i));
        if (i == 4) {
            EXPECT_TRUE(q.value(2).isNull());
        } else {
            EXPECT_DOUBLE_EQ(q.value(2).toDouble(), i == 3 ? 7.0 : 2.5 * i);
        }
    }
    EXPECT_FALSE(q.next());

    QSqlQuery n = base.executer(QStringLiteral("SELECT IDEcurie FROM Ecurie WHERE Nom IN ") +
                                    ListeLiee(base, GenreListe::Texte) + QStringLiteral(" ORDER BY IDEcurie"),
                                {ValeurListe({textes.at(0), textes.at(2), QStringLiteral("absent")})});
    QStringList trouves;
    while (n.next()) {
        trouves.append(n.value(0).toString());
    }
    EXPECT_EQ(trouves, QStringList({"100", "102"}));
}
