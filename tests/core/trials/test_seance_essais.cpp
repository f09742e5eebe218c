// The session window's data: opening, weather, pilots still to pass, ranking and printing.
#include <QDir>
#include <QFile>

#include "core/documents/fichier_fusion.h"
#include "core/trials/seance_essais.h"
#include "support/essais_test.h"

using namespace bolidor;

namespace {

// The fixture adds nothing: the base, context, Monaco circuit and session 1 come from EssaisTest.
class SeanceEssaisTest : public test::EssaisTest {};

}  // namespace

// With session 2 and no key yet, OuvrirSeance inserts an Essais row with a null Meteo. It stores
// the new key in the context, above session 1's key.
TEST_F(SeanceEssaisTest, PremiereOuvertureCreeLaSeanceSansMeteoPuisLaRetrouve) {
    contexte.SeanceCourante = 2;
    contexte.IDEssaisCourant = 0;
    EXPECT_EQ(LegendeSeance(contexte), QStringLiteral("2 ème séance de Monaco"));
    const OuvertureSeance o = OuvrirSeance(contexte);
    ASSERT_TRUE(o.reussie);
    EXPECT_TRUE(o.Meteo.isEmpty());
    const long long id = contexte.IDEssaisCourant;
    EXPECT_GT(id, idSeance1);
    EXPECT_EQ(valeur(QStringLiteral("SELECT Seance FROM Essais WHERE IDEssais = ?"), {id}).toInt(), 2);
    EXPECT_TRUE(valeur(QStringLiteral("SELECT Meteo FROM Essais WHERE IDEssais = ?"), {id}).isNull());

    // Weather stored by circuit and session, read back at the next opening; another desk's row is
    // found rather than created twice.
    ASSERT_TRUE(EnregistrerMeteo(base, invites, cle(), 2));
    // Resetting the key to 0 makes the next opening look the row up by circuit and session. It
    // finds the same key and the "M" saved for index 2, and Essais still holds two rows.
    contexte.IDEssaisCourant = 0;
    EXPECT_EQ(OuvrirSeance(contexte).Meteo, QStringLiteral("M"));
    EXPECT_EQ(contexte.IDEssaisCourant, id);
    EXPECT_EQ(compter(QStringLiteral("Essais")), 2);
    EXPECT_TRUE(invites.messages.empty());

    // An unknown circuit falls back to the plain legend.
    contexte.IDCircuitCourant = QStringLiteral("999");
    EXPECT_EQ(LegendeSeance(contexte), QStringLiteral("Séance d'essais"));
}

TEST_F(SeanceEssaisTest, PilotesRestantsSansLesNonNumerotesNiCeuxQuiOntRoule) {
    const long long id = contexte.IDTournoiCourant;
    piloteInscrit(id, QStringLiteral("Zorro"), 2);
    piloteInscrit(id, QStringLiteral("Sans numéro"), 0);
    piloteInscrit(id, QStringLiteral("Alpha"), 1);
    piloteInscrit(id, QStringLiteral("Déjà passé"), 3);
    // Pilot 3 has driven in this session and pilot 1 only in session 2. So the list keeps pilots 1
    // and 2 by number, and the pilot numbered 0 is left out.
    resultat(idSeance1, 3, 20);
    // A result in another session does not count for this one.
    resultat(seance(2), 1, 20);
    const std::vector<PiloteRestant> r = PilotesRestants(base, cle());
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].Numero, 1);
    EXPECT_EQ(r[0].Pseudo, QStringLiteral("Alpha"));
    EXPECT_EQ(r[0].Nom, QStringLiteral("Nom Alpha"));
    EXPECT_EQ(r[1].Numero, 2);
}

TEST_F(SeanceEssaisTest, ImpressionClasseToutLeMondeEtFaitLesDeuxDocuments) {
    preparerDocuments();
    const long long id = contexte.IDTournoiCourant;
    const long long lac = ecurie(QStringLiteral("Écurie du Lac"));
    piloteInscrit(id, QStringLiteral("Éclair"), 1, lac);
    piloteInscrit(id, QStringLiteral("Solo"), 2);          // no team
    piloteInscrit(id, QStringLiteral("Fantôme"), 3, 999);  // a team that no longer exists
    piloteInscrit(id, QStringLiteral("Mistral"), 4, lac);
    piloteInscrit(id, QStringLiteral("Lent"), 5, lac);
    // Pilots 1 and 3 both total 25, and pilot 3 ranks ahead, so the tie falls to the fourth
    // argument of resultat: 2 before 3.
    resultat(idSeance1, 1, 25, 3);
    resultat(idSeance1, 2, 20, 1);
    resultat(idSeance1, 3, 25, 2);
    resultat(idSeance1, 4, 30);
    resultat(idSeance1, 5, 31);
    resultat(seance(2), 5, 10);  // another session is not ranked here

    // Printing twice gives the same five ranks and points, so a second print rewrites the ranking
    // rather than adding to it.
    for (int fois = 0; fois < 2; ++fois) {
        ASSERT_TRUE(ImprimerSeance(contexte)) << invites.textesAffiches().join(u'\n').toStdString();
        QSqlQuery q = base.executer(QStringLiteral("SELECT IDPilote, Classement, Points FROM EssaisPilote "
                                                   "WHERE IDEssais = ? ORDER BY Classement"),
                                    {idSeance1});
        std::vector<std::tuple<long long, int, int>> lignes;
        while (q.next()) {
            lignes.emplace_back(q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toInt());
        }
        EXPECT_EQ(lignes, (std::vector<std::tuple<long long, int, int>>{
                              {2, 1, 5}, {3, 2, 4}, {1, 3, 3}, {4, 4, 2}, {5, 5, 1}}));
    }
    EXPECT_TRUE(invites.messages.empty()) << invites.textesAffiches().join(u'\n').toStdString();

    // EssaisFusion.txt holds one record per ranked pilot. Its third field, the team, is empty both
    // for no team and for a team key with no row.
    DonneesFusion classement;
    ASSERT_TRUE(
        FichierFusion::Lire(QDir(maquettes()).filePath(QStringLiteral("EssaisFusion.txt")), &classement));
    ASSERT_EQ(classement.enregistrements.size(), 5u);
    EXPECT_EQ(classement.enregistrements[0],
              (QStringList{"1", "Solo", "", "20", "1'00''00", "19", "0", "0", "5"}));
    EXPECT_EQ(classement.enregistrements[1][1], QStringLiteral("Fantôme"));
    EXPECT_EQ(classement.enregistrements[1][2], QString());
    EXPECT_EQ(classement.enregistrements[2][2], QStringLiteral("Écurie du Lac"));

    // ResultatEssais.txt holds one record: tournament, year, circuit, session, and the native path
    // of the merge folder's Fusion.docx.
    DonneesFusion seance;
    ASSERT_TRUE(
        FichierFusion::Lire(QDir(maquettes()).filePath(QStringLiteral("ResultatEssais.txt")), &seance));
    EXPECT_EQ(
        seance.enregistrements.at(0),
        (QStringList{"Open de PARIS", "2003", "Monaco", "1",
                     QDir::toNativeSeparators(
                         QDir(documents()).filePath(QStringLiteral("Fichiers de fusion/Fusion.docx")))}));
    // The folder shows the document to print; the ranking it takes in lies in the merge files' subfolder.
    const QString nom = QStringLiteral("Classement séance 1 Monaco.docx");
    // Only the printed document lies in the folder itself, and it was opened once per print.
    EXPECT_EQ(QDir(documents()).entryList(QDir::Files), QStringList{nom});
    EXPECT_EQ(invites.documentsOuverts, QStringList(2, QDir(documents()).filePath(nom)));
    // Under its old name in the merge files' subfolder too, for a club's template that takes it in.
    EXPECT_TRUE(QFile::exists(
        QDir(documents()).filePath(QStringLiteral("Fichiers de fusion/ClassementEssais.docx"))));
}

TEST_F(SeanceEssaisTest, SeanceSansResultatImprimeUnClassementVide) {
    // With no result, the ranking file still has its 9 fields but no record, and the document is
    // still made.
    preparerDocuments();
    piloteInscrit(contexte.IDTournoiCourant, QStringLiteral("Alpha"), 1);
    ASSERT_TRUE(ImprimerSeance(contexte));
    DonneesFusion classement;
    ASSERT_TRUE(
        FichierFusion::Lire(QDir(maquettes()).filePath(QStringLiteral("EssaisFusion.txt")), &classement));
    EXPECT_EQ(classement.champs.size(), 9);
    EXPECT_TRUE(classement.enregistrements.empty());
    EXPECT_TRUE(QFile::exists(QDir(documents()).filePath(QStringLiteral("Classement séance 1 Monaco.docx"))));
}

TEST_F(SeanceEssaisTest, ClassementRefuseNeLaisseRienAMoitie) {
    piloteInscrit(contexte.IDTournoiCourant, QStringLiteral("Alpha"), 1);
    piloteInscrit(contexte.IDTournoiCourant, QStringLiteral("Beta"), 2);
    resultat(idSeance1, 1, 20);
    resultat(idSeance1, 2, 21);
    // The second update fails: the first must not stay written.
    executer(
        QStringLiteral("CREATE TRIGGER refus BEFORE UPDATE OF Classement ON EssaisPilote "
                       "WHEN NEW.IDPilote = 2 BEGIN SELECT RAISE(ABORT, 'refus'); END"));
    const auto lignes = ClasserSeance(LireResultatsSeance(base, cle()));
    // The ranking's writes are all or nothing: after the refusal, no row keeps a non-zero
    // Classement or Points, and exactly one message is shown.
    EXPECT_FALSE(EnregistrerClassementSeance(base, invites, cle(), lignes));
    EXPECT_EQ(compter(QStringLiteral("EssaisPilote"), QStringLiteral("Classement <> 0 OR Points <> 0")), 0);
    EXPECT_EQ(invites.messages.size(), 1u);
}
