#include <gtest/gtest.h>

#include <QSqlQuery>

#include "core/config/config_tournoi.h"
#include "core/config/creation_tournoi.h"
#include "core/platform/requete.h"
#include "core/registration/importation_excel.h"
#include "core/registration/inscription_pilote.h"
#include "support/base_test.h"
#include "support/disque_plein.h"

using namespace bolidor;

namespace {

const QString kTitrePerte = QStringLiteral("Enregistrement interrompu");

// A database whose file cannot grow beyond a few more pages: the disk fills up during the operation.
class TransactionPerdueTest : public test::BaseTest {
  protected:
    void SetUp() override {
        BaseTest::SetUp();
        idTournoi = tournoi();
        contexte.IDTournoiCourant = idTournoi;
        ASSERT_TRUE(ChargerConfigTournoi(base, idTournoi, &contexte.TournoiCourant));
    }

    void remplirLeDisque(int pagesLibres = 2) {
        const long long pages = valeur(QStringLiteral("PRAGMA page_count")).toLongLong();
        executer(QStringLiteral("PRAGMA max_page_count = %1").arg(pages + pagesLibres));
    }

    // What the operations write: it must come out the same as before them.
    QString etat() {
        return QStringLiteral("%1 %2 %3 %4 %5 %6")
            .arg(compter(QStringLiteral("Joueur")))
            .arg(compter(QStringLiteral("Pilote")))
            .arg(compter(QStringLiteral("Inscription")))
            .arg(compter(QStringLiteral("Ecurie")))
            .arg(compter(QStringLiteral("Tournoi")))
            .arg(compter(QStringLiteral("Circuit")));
    }

    static QStringList lignesImport(int n) {
        QStringList lignes;
        const QString adresse(300, u'x');
        for (int i = 1; i <= n; ++i) {
            QStringList champs(20);
            champs[2] = QString::number(i);
            champs[6] = QStringLiteral("Ecurie %1").arg(i % 50);
            champs[7] = QStringLiteral("Pseudo %1").arg(i);
            champs[11] = QStringLiteral("Nom%1").arg(i);
            champs[12] = QStringLiteral("Prenom");
            champs[13] = adresse;
            lignes << champs.join(u'\t');
        }
        return lignes;
    }

    long long idTournoi = 0;
};

TEST_F(TransactionPerdueTest, ImportSurDisquePleinNEnregistreRienEtLeDitUneFois) {
    const QString avant = etat();
    remplirLeDisque();
    ImportationExcel import(base, invites, idTournoi, lignesImport(400));
    int lues = 0;
    while (!import.fini()) {
        import.suivante();
        ++lues;
    }
    EXPECT_FALSE(import.terminer());
    EXPECT_TRUE(import.interrompue());
    EXPECT_LT(lues, 400) << "the import must stop at the lost transaction";
    EXPECT_EQ(import.bilan(), QStringLiteral("Importation interrompue : aucune ligne n'a été enregistrée."));
    EXPECT_EQ(etat(), avant);
    ASSERT_EQ(invites.messages.size(), 1u) << invites.textesAffiches().join(u'\n').toStdString();
    EXPECT_EQ(invites.messages.front().titre, kTitrePerte);
    EXPECT_TRUE(invites.messages.front().texte.contains(QStringLiteral("Le disque est plein")));
    EXPECT_TRUE(invites.messages.front().texte.contains(QStringLiteral("13 database or disk is full")));

    // The base works again for the next operation once there is room.
    executer(QStringLiteral("PRAGMA max_page_count = 1000000"));
    invites.messages.clear();
    ImportationExcel suivant(base, invites, idTournoi, lignesImport(5));
    suivant.toutImporter();
    EXPECT_EQ(compter(QStringLiteral("Inscription")), 5);
    EXPECT_TRUE(invites.messages.empty());
}

// Every line goes into the transaction, and the disk fills up only for the final commit.
TEST_F(TransactionPerdueTest, ImportDontLaValidationEchoueNeSeDitPasImportee) {
    test::DisquePlein disque;
    base.fermer();
    ASSERT_EQ(base.ouvrir(cheminBase()), BaseDeDonnees::Ouverture::Ok);
    const QString avant = etat();
    ImportationExcel import(base, invites, idTournoi, lignesImport(300));
    while (!import.fini()) {
        import.suivante();
    }
    EXPECT_EQ(import.importees(), 300);
    disque.remplir(true);
    EXPECT_FALSE(import.terminer());
    disque.remplir(false);
    EXPECT_TRUE(import.interrompue());
    EXPECT_EQ(import.bilan(), QStringLiteral("Importation interrompue : aucune ligne n'a été enregistrée."));
    EXPECT_EQ(etat(), avant);
    ASSERT_EQ(invites.nombre(kTitrePerte), 1) << invites.textesAffiches().join(u'\n').toStdString();
}

TEST_F(TransactionPerdueTest, CreationEtInscriptionSurDisquePleinNEnregistrentRien) {
    // Rows that take room, so that the few free pages are used up early.
    ChoixTournoi choix;
    choix.Nom = QStringLiteral("Lyon");
    choix.Genre = GenreTournoi::Open;
    choix.Annee = QStringLiteral("2004");
    choix.PasCoequipierMemeTable = true;
    for (int i = 0; i < 40; ++i) {
        choix.Circuits.push_back({QStringLiteral("Circuit %1 ").arg(i) + QString(200, u'c'), i});
    }
    const QString avant = etat();
    remplirLeDisque(1);
    EXPECT_FALSE(EnregistrerTournoi(base, invites, choix).enregistre);
    EXPECT_EQ(etat(), avant);
    ASSERT_EQ(invites.messages.size(), 1u) << invites.textesAffiches().join(u'\n').toStdString();
    EXPECT_EQ(invites.messages.front().titre, kTitrePerte);

    // The registration table fills its last page: the player and his pilot are written, then the
    // registration fails.
    invites.messages.clear();
    remplirLeDisque(0);
    for (int i = 1; i < 5000; ++i) {
        if (!base.essayer(QStringLiteral("INSERT INTO Inscription (IDPseudo, IDTournoi, IDInscription) "
                                         "VALUES (?, 999, ?)"),
                          {i, i})) {
            break;
        }
    }
    const QString plein = etat();
    contexte.IDPseudoCourant = 0;
    InscriptionPilote dialogue(contexte);
    FichePilote fiche = dialogue.ouvrir(QDate(2003, 5, 10)).fiche;
    fiche.Nom = QStringLiteral("Martin");
    fiche.Prenom = QStringLiteral("Paul");
    fiche.Pseudo = QStringLiteral("Flèche");
    dialogue.modifierChamp(ChampJoueur::Nom);
    dialogue.modifierChamp(ChampJoueur::Prenom);
    dialogue.modifierPseudo();
    EXPECT_EQ(dialogue.enregistrer(fiche, QDate(2003, 5, 10)), RefusInscription::NonEnregistree);
    EXPECT_EQ(etat(), plein);
    ASSERT_EQ(invites.messages.size(), 1u) << invites.textesAffiches().join(u'\n').toStdString();
    EXPECT_EQ(invites.messages.front().titre, kTitrePerte);
}

TEST_F(TransactionPerdueTest, RienNEstEnregistreApresLaPerteDeLaTransaction) {
    const long long id = joueur(QStringLiteral("Avant"), QStringLiteral("x"));
    remplirLeDisque(0);
    {
        Transaction t(base);
        executer(QStringLiteral("UPDATE Joueur SET Nom = 'Pendant' WHERE ID = ?"), {id});
        EXPECT_FALSE(
            base.essayer(QStringLiteral("INSERT INTO Joueur (Nom, Prenom, Responsable) VALUES (?, 'p', 'N')"),
                         {QString(20000, u'n')}));
        EXPECT_FALSE(t.estVivante());
        // A statement that still runs after the loss is not saved on its own.
        EXPECT_TRUE(base.essayer(QStringLiteral("UPDATE Joueur SET Prenom = 'perdu' WHERE ID = ?"), {id}));
        EXPECT_FALSE(t.valider());
    }
    EXPECT_EQ(valeur(QStringLiteral("SELECT Nom || Prenom FROM Joueur WHERE ID = ?"), {id}).toString(),
              QStringLiteral("Avantx"));
    EXPECT_FALSE(base.transactionRompue());
    ASSERT_EQ(invites.messages.size(), 1u);
    EXPECT_EQ(invites.messages[0].titre, kTitrePerte);
}

TEST_F(TransactionPerdueTest, EchecOrdinaireLaisseLaTransactionOuverte) {
    // A refused statement (a text in a number column) does not end the transaction: the operation
    // goes on and what it wrote is saved.
    Transaction t(base);
    joueur(QStringLiteral("Gardé"), QStringLiteral("x"));
    EXPECT_FALSE(PasserRequete(base, invites,
                               QStringLiteral("INSERT INTO Tarif (IDTournoi, Prix) VALUES (1, ?)"),
                               {QStringLiteral("dix")}));
    EXPECT_TRUE(t.estVivante());
    {
        Transaction interieure(base);  // joins the open one
        joueur(QStringLiteral("Aussi"), QStringLiteral("y"));
        EXPECT_TRUE(interieure.valider());
    }
    EXPECT_TRUE(t.valider());
    EXPECT_EQ(compter(QStringLiteral("Joueur")), 2);
    ASSERT_EQ(invites.messages.size(), 1u);
    EXPECT_EQ(invites.messages.front().titre, QStringLiteral("Requête non passée"));
}

// A statement prepared once for many rows (rankings, seating) follows the same rules as the others.
TEST_F(TransactionPerdueTest, RequetePrepareeSurDisquePleinLeDitUneFoisEtNEnregistreRien) {
    const QString avant = etat();
    remplirLeDisque();
    Transaction transaction(base, &invites);
    RequetePreparee insertion(base, invites,
                              QStringLiteral("INSERT INTO Joueur (Nom, Prenom, Adresse1) VALUES (?, ?, ?)"));
    int passees = 0;
    while (transaction.estVivante() && passees < 400) {
        insertion.passer({QStringLiteral("Nom%1").arg(passees), QString(), QString(300, u'x')});
        ++passees;
    }
    EXPECT_FALSE(transaction.estVivante());
    EXPECT_FALSE(transaction.valider());
    EXPECT_EQ(etat(), avant);
    ASSERT_EQ(invites.messages.size(), 1u) << invites.textesAffiches().join(u'\n').toStdString();
    EXPECT_EQ(invites.messages.front().titre, kTitrePerte);
}

// An empty text is written as '', like every other statement's.
TEST_F(TransactionPerdueTest, RequetePrepareeEcritLesTextesVidesCommeChaineVide) {
    RequetePreparee insertion(base, invites,
                              QStringLiteral("INSERT INTO Joueur (Nom, Prenom) VALUES (?, ?)"));
    ASSERT_TRUE(insertion.passer({QStringLiteral("Sans prénom"), QString()}));
    EXPECT_EQ(valeur(QStringLiteral("SELECT count(*) FROM Joueur WHERE Prenom = ''")).toInt(), 1);
}

}  // namespace

namespace {

// The disk fills up at the commit itself: the reason, and what to do about it, reach the user.
// A full disk is told as one, whether SQLite says so or reports an I/O error on a disk with a few
// bytes left.
TEST_F(TransactionPerdueTest, DisquePleinALaValidationDonneSaRaison) {
    test::DisquePlein disque;
    base.fermer();
    ASSERT_EQ(base.ouvrir(cheminBase()), BaseDeDonnees::Ouverture::Ok);
    const QString avant = etat();
    const struct {
        bool enPartie;
        const char* erreur;
    } cas[] = {{false, "Erreur SQLite : 13 "}, {true, "Erreur SQLite : 10 "}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.erreur);
        invites.messages.clear();
        c.enPartie ? disque.remplirEnPartie(true) : disque.remplir(true);
        {
            Transaction operation(base);
            joueur(QStringLiteral("Perdu"), QStringLiteral("x"));
            EXPECT_FALSE(operation.valider());
        }
        disque.remplir(false);
        EXPECT_EQ(etat(), avant);
        ASSERT_EQ(invites.messages.size(), 1u) << invites.textesAffiches().join(u'\n').toStdString();
        EXPECT_EQ(invites.messages[0].titre, kTitrePerte);
        EXPECT_TRUE(invites.messages[0].texte.contains(
            QStringLiteral("Le disque est plein : libérez de la place, puis recommencez.")));
        EXPECT_TRUE(invites.messages[0].texte.contains(QString::fromUtf8(c.erreur)));
    }
}

}  // namespace
