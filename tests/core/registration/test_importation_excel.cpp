/*
 * Tests the import of tab-separated spreadsheet lines into the Joueur, Pilote, Ecurie and
 * Inscription tables of one tournament. Each line is built with Personne, which puts the number in
 * column 2, the pseudonym in column 7, the surname in column 11 and the first name in column 12.
 * Lines are then fed either one at a time through ImporterLigneExcel, or as a batch through
 * ImportationExcel, whose fini/suivante loop and closing terminer call some tests drive by hand.
 * Results are read back with Colonne, etatDesTables and the BaseTest helpers, and from the
 * messages collected in invites. DecouperFichierImport and LireFichierImport are also checked on
 * raw bytes and on a data file.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlRecord>
#include <map>

#include "chemins_sources.h"
#include "core/platform/cp1252.h"
#include "core/registration/ecritures_importation.h"
#include "core/registration/importation_excel.h"
#include "refus_insertion.h"
#include "support/base_test.h"

using namespace bolidor;

namespace {

// A line of the spreadsheet export with the given fields set, tab-separated, nombre fields long.
QString Ligne(const std::map<int, QString>& champs, int nombre = 20) {
    // Columns missing from champs become empty fields, and keys at or above nombre are dropped
    // because the loop stops at nombre. For example, champs {2:"5"} with nombre 4 gives "\t\t5\t":
    // four fields and three tabs.
    QStringList l;
    for (int i = 0; i < nombre; ++i) {
        const auto it = champs.find(i);
        l.append(it != champs.end() ? it->second : QString());
    }
    return l.join(u'\t');
}

// The four identity columns overwrite whatever autres holds at those indices. With nombre at 12 or
// less, the surname and first name columns fall past the end and vanish; the empty-surname test
// relies on this with nombre 11.
QString Personne(const QString& numero, const QString& pseudo, const QString& nom, const QString& prenom,
                 std::map<int, QString> autres = {}, int nombre = 20) {
    autres[2] = numero;
    autres[7] = pseudo;
    autres[11] = nom;
    autres[12] = prenom;
    return Ligne(autres, nombre);
}

// The first column of every row, joined by commas (the same on both engines).
QString Colonne(const BaseDeDonnees& base, const QString& sql, const QVariantList& valeurs = {}) {
    QStringList textes;
    QSqlQuery q = base.executer(sql, valeurs);
    while (q.next()) {
        textes.append(q.value(0).toString());
    }
    // No row gives an empty string, so an empty result compares equal to QString().
    return textes.join(u',');
}

// Every test starts on a new tournament created in SetUp. importer goes through the single-line
// entry point, while importerTout runs a whole batch through ImportationExcel::toutImporter.
class ImportationTest : public test::BaseTest {
  protected:
    void SetUp() override {
        BaseTest::SetUp();
        idTournoi = tournoi();
    }
    ResultatLigneImport importer(const QString& ligne) {
        return ImporterLigneExcel(base, invites, idTournoi, ligne);
    }
    void importerTout(const QStringList& lignes) {
        ImportationExcel import(base, invites, idTournoi, lignes);
        import.toutImporter();
    }
    // Builds a snapshot of selected columns of the four tables. Fields are joined by '|' and rows
    // by newlines, each table in key order, so two snapshots are equal only if no row was added,
    // removed or changed in those columns.
    QString etatDesTables() {
        QStringList t;
        for (const char* sql :
             {"SELECT ID, Nom, Prenom, Adresse1, Ville, CP, Pays, EMail, Tel, DateNaissance FROM Joueur "
              "ORDER BY ID",
              "SELECT IDPseudo, IDJoueur, Pseudo, PseudoMajuscule, Championnat FROM Pilote ORDER BY IDPseudo",
              "SELECT IDEcurie, Nom FROM Ecurie ORDER BY IDEcurie",
              "SELECT IDInscription, IDPseudo, IDTournoi, IDEcurie, Paiment, Somme, ClassementS, "
              "Confirmation "
              "FROM Inscription ORDER BY IDPseudo"}) {
            QSqlQuery q = base.executer(QString::fromUtf8(sql));
            while (q.next()) {
                QStringList champs;
                // record().count() is the number of selected columns, so every column of the
                // current SELECT is included.
                for (int i = 0; i < q.record().count(); ++i) {
                    champs.append(q.value(i).toString());
                }
                t.append(champs.join(u'|'));
            }
        }
        return t.join(u'\n');
    }
    long long idTournoi = 0;
};

}  // namespace

// Shows where a line is ignored, imported or refused. A 10-field line (9 tabs) is ignored, while
// an 11-field one (10 tabs) is imported even though its surname column is cut off. A line with no
// pseudonym or names is ignored. A number that is empty, text, decimal or negative is refused, but
// surrounding blanks are accepted.
TEST_F(ImportationTest, LignesIgnoreesOuImportees) {
    struct Cas {
        const char* nom;
        QString ligne;
        EtatLigneImport etat;
    };
    const Cas cas[] = {
        {"vide", QString(), EtatLigneImport::Ignoree},
        {"9 tabulations", Personne("1", "Neuf", "N", "P", {}, 10).section(u'\t', 0, 9),
         EtatLigneImport::Ignoree},
        {"10 tabulations", Personne("2", "Onze", "N", "P", {}, 13).section(u'\t', 0, 10),
         EtatLigneImport::Importee},
        {"sans nom ni pseudo", Personne("3", "", "", ""), EtatLigneImport::Ignoree},
        {"25 champs", Personne("4", "Long", "L", "P", {{24, QStringLiteral("x")}}, 25),
         EtatLigneImport::Importee},
        {"numero vide", Personne("", "SansNumero", "S", "P"), EtatLigneImport::Refusee},
        {"numero texte", Personne("12abc", "Texte", "T", "P"), EtatLigneImport::Refusee},
        {"numero decimal", Personne("1.5", "Decimal", "D", "P"), EtatLigneImport::Refusee},
        {"numero negatif", Personne("-3", "Negatif", "N", "P"), EtatLigneImport::Refusee},
        {"numero entoure de blancs", Personne(" 5 ", "Blancs", "B", "P"), EtatLigneImport::Importee},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const ResultatLigneImport r = importer(c.ligne);
        EXPECT_EQ(r.etat, c.etat);
        // A refused line must say so in its display text and give a non-empty reason.
        if (c.etat == EtatLigneImport::Refusee) {
            EXPECT_TRUE(r.affichage.contains(QStringLiteral("refusée")));
            EXPECT_FALSE(r.raison.isEmpty());
        }
    }
    // Refused lines wrote nothing at all.
    EXPECT_EQ(compter(QStringLiteral("Joueur")), 3);
    // Only the lines numbered 2, 4 and " 5 " were written, which gives three players. The blanks
    // around 5 were trimmed, so the number is stored as 5.
    EXPECT_EQ(Colonne(base, QStringLiteral("SELECT IDInscription FROM Inscription ORDER BY IDInscription")),
              QStringLiteral("2,4,5"));
}

// Fills the optional columns: 3 the amount, 6 the team, 8 a blank date mask, 13 the address, 14
// the city, 17 the championship and 19 the phone. The checks below show how each is stored.
TEST_F(ImportationTest, ValeursDeLaLigne) {
    const QString ligne = Personne(QStringLiteral("12"), QStringLiteral(" Zorro "), QStringLiteral("O'Neil"),
                                   QStringLiteral("Jean-Paul"),
                                   {{3, QStringLiteral("15")},
                                    {6, QStringLiteral("Les \"Rapides\"")},
                                    {8, QStringLiteral("_ _ / _ _   / _ _ _ _")},
                                    {9, QStringLiteral("14")},
                                    {10, QStringLiteral(" oui ")},
                                    {13, QStringLiteral("1 rue; des Lilas")},
                                    {14, QStringLiteral("Paris")},
                                    {17, QStringLiteral("Île-de-France")},
                                    {19, QStringLiteral("0102030405")}});
    const ResultatLigneImport r = importer(ligne);
    ASSERT_EQ(r.etat, EtatLigneImport::Importee);
    // The display puts the number ("12" padded to five characters), then the trimmed pseudonym
    // padded, then the team, with its double quotes turned into ´.
    EXPECT_EQ(r.affichage, QStringLiteral("12   Zorro                    Les ´Rapides´"));
    QSqlQuery j = base.executer(QStringLiteral("SELECT * FROM Joueur"));
    ASSERT_TRUE(j.next());
    // The apostrophe in the surname becomes ´ and the hyphen in the first name becomes a space.
    EXPECT_EQ(j.value(QStringLiteral("Nom")).toString(), QStringLiteral("O´Neil"));
    EXPECT_EQ(j.value(QStringLiteral("Prenom")).toString(), QStringLiteral("Jean Paul"));
    EXPECT_EQ(j.value(QStringLiteral("Adresse1")).toString(), QStringLiteral("1 rue; des Lilas"));
    // A date column made only of the underscore mask is stored as NULL, and so is the e-mail when
    // its column is empty.
    EXPECT_TRUE(j.value(QStringLiteral("DateNaissance")).isNull());
    EXPECT_TRUE(j.value(QStringLiteral("EMail")).isNull());
    EXPECT_EQ(j.value(QStringLiteral("Tel")).toString(), QStringLiteral("0102030405"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT Championnat FROM Pilote")).toString(),
              QStringLiteral("Île-de-France"));
    QSqlQuery i = base.executer(QStringLiteral("SELECT * FROM Inscription"));
    ASSERT_TRUE(i.next());
    // The registration key is the number taken from column 2.
    EXPECT_EQ(i.value(QStringLiteral("IDInscription")).toLongLong(), 12);
    EXPECT_EQ(i.value(QStringLiteral("Paiment")).toString(), QStringLiteral("OC"));
    EXPECT_DOUBLE_EQ(i.value(QStringLiteral("Somme")).toDouble(), 15);
    EXPECT_EQ(i.value(QStringLiteral("ClassementS")).toString(), QStringLiteral("JF"));
    EXPECT_EQ(i.value(QStringLiteral("Confirmation")).toString(), QStringLiteral("N"));
    // The team named on the line was created or found, so the registration points to a non-zero
    // team.
    EXPECT_NE(i.value(QStringLiteral("IDEcurie")).toLongLong(), 0);

    // Without amount: not paid, 0; an empty first name becomes "-".
    ASSERT_EQ(
        importer(Personne(QStringLiteral("13"), QStringLiteral("Sans"), QStringLiteral("Vide"), QString()))
            .etat,
        EtatLigneImport::Importee);
    // With no amount, Paiment is "N" and Somme is 0, not NULL. An empty first name is stored as
    // "-".
    QSqlQuery sans =
        base.executer(QStringLiteral("SELECT Paiment, Somme FROM Inscription WHERE IDInscription = 13"));
    ASSERT_TRUE(sans.next());
    EXPECT_EQ(LireTexte(sans, QStringLiteral("Paiment")), QStringLiteral("N"));
    EXPECT_FALSE(sans.value(QStringLiteral("Somme")).isNull());
    EXPECT_EQ(LireNombre(sans, QStringLiteral("Somme")), 0.0);
    EXPECT_EQ(valeur(QStringLiteral("SELECT Prenom FROM Joueur WHERE Nom = 'Vide'")).toString(),
              QStringLiteral("-"));

    // An amount saved by a French spreadsheet.
    ASSERT_EQ(importer(Personne(QStringLiteral("14"), QStringLiteral("Virgule"), QStringLiteral("V"),
                                QStringLiteral("P"), {{3, QStringLiteral("12,5")}}))
                  .etat,
              EtatLigneImport::Importee);
    // The decimal comma of a French spreadsheet is read as a point: "12,5" becomes 12.5.
    EXPECT_DOUBLE_EQ(
        valeur(QStringLiteral("SELECT Somme FROM Inscription WHERE IDInscription = 14")).toDouble(), 12.5);
}

// Five lines, the odd-numbered ones in team "Impairs". Importing them a second time must leave
// every selected column of the four tables unchanged, so players, pilots, the team and
// registrations are found again rather than added.
TEST_F(ImportationTest, ReimporterNeDoublePas) {
    QStringList lignes;
    for (int i = 1; i <= 5; ++i) {
        lignes.append(Personne(QString::number(i), QStringLiteral("Pilote%1").arg(i),
                               QStringLiteral("Nom%1").arg(i), QStringLiteral("P"),
                               {{6, i % 2 ? QStringLiteral("Impairs") : QString()}}));
    }
    importerTout(lignes);
    const QString apresUne = etatDesTables();
    importerTout(lignes);
    EXPECT_EQ(etatDesTables(), apresUne);
    EXPECT_EQ(compter(QStringLiteral("Inscription")), 5);
}

TEST_F(ImportationTest, NomVideStockeCommeChaineVideEtReimportable) {
    // A line that stops before the surname: the person is found again by Nom = '' at the second
    // import, under the same number as under another one.
    const auto ligne = [](const char* numero) {
        // Eleven fields: the line ends before column 11, so it has neither surname nor first name.
        return Personne(QString::fromUtf8(numero), QStringLiteral("Zorro"), QString(), QString(), {}, 11);
    };
    importerTout({ligne("2")});
    const QString apresUne = etatDesTables();
    importerTout({ligne("2")});
    // Streams every collected message into the failure output, so an unexpected message is
    // visible.
    EXPECT_TRUE(invites.messages.empty()) << invites.textesAffiches().join(u'\n').toStdString();
    EXPECT_EQ(etatDesTables(), apresUne);
    // The same person under number 7 still leaves one player, one pilot and one registration, so
    // the registration is reused rather than duplicated.
    importerTout({ligne("7")});
    EXPECT_EQ(compter(QStringLiteral("Joueur")), 1);
    EXPECT_EQ(compter(QStringLiteral("Pilote")), 1);
    EXPECT_EQ(compter(QStringLiteral("Inscription")), 1);
    // COALESCE would show 'NULL' for a null surname. The result "|-" proves the surname is an
    // empty string and the first name is "-".
    EXPECT_EQ(valeur(QStringLiteral("SELECT COALESCE(Nom, 'NULL') || '|' || Prenom FROM Joueur")).toString(),
              QStringLiteral("|-"));
}

TEST_F(ImportationTest, JoueurConnuMisAJourEtPiloteDeLaLigneInscrit) {
    // A player with two pilots, the second one on the line; the desk noted his presence and cash.
    const long long j = joueur(QStringLiteral("Durand"), QStringLiteral("Luc"));
    executer(QStringLiteral("UPDATE Joueur SET EMail = 'luc@exemple.fr', Ville = 'Lyon' WHERE ID = ?"), {j});
    const long long premier = pilote(j, QStringLiteral("Premier"));
    const long long second = pilote(j, QStringLiteral("Second"));
    // Registers the second pilot without a number (0). The UPDATE that follows marks it confirmed
    // and paid at the desk.
    inscription(idTournoi, second, 0);
    executer(QStringLiteral("UPDATE Inscription SET Confirmation = 'O', Paiment = 'OL', Somme = 10"));

    // The surname and pseudonym are given in a different case than the stored ones and still match
    // the existing player and his second pilot.
    const ResultatLigneImport r = importer(
        Personne(QStringLiteral("8"), QStringLiteral("second"), QStringLiteral("durand"),
                 QStringLiteral("Luc"), {{14, QStringLiteral("Paris")}, {17, QStringLiteral("Rhône")}}));
    ASSERT_EQ(r.etat, EtatLigneImport::Importee);
    EXPECT_EQ(r.IDPseudo, second);
    EXPECT_EQ(compter(QStringLiteral("Joueur")), 1);
    EXPECT_EQ(compter(QStringLiteral("Inscription")), 1);
    QSqlQuery q = base.executer(QStringLiteral("SELECT * FROM Joueur"));
    ASSERT_TRUE(q.next());
    // The city on the line replaces the stored one. The e-mail, empty on the line, keeps its
    // stored value.
    EXPECT_EQ(q.value(QStringLiteral("Ville")).toString(), QStringLiteral("Paris"));
    EXPECT_EQ(q.value(QStringLiteral("EMail")).toString(), QStringLiteral("luc@exemple.fr"));
    // The championship from the line goes to the line's pilot only; the player's other pilot keeps
    // none.
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT COALESCE(Championnat, '') FROM Pilote WHERE IDPseudo = ?"), {premier})
            .toString(),
        QString());
    QSqlQuery i =
        base.executer(QStringLiteral("SELECT IDInscription, Confirmation, Paiment, Somme FROM Inscription"));
    ASSERT_TRUE(i.next());
    // The desk's confirmation 'O', payment 'OL' and amount 10 survive; only the number becomes 8,
    // which gives "8OOL10".
    EXPECT_EQ(LireTexte(i, QStringLiteral("IDInscription")) + LireTexte(i, QStringLiteral("Confirmation")) +
                  LireTexte(i, QStringLiteral("Paiment")) +
                  QString::number(LireNombre(i, QStringLiteral("Somme"))),
              QStringLiteral("8OOL10"));
}

// "ZORRO" already belongs to another person's pilot (the match ignores case). The line is still
// imported, under a new pilot named "Anne Martin" from the first name and surname, and a message
// says the pseudonym was taken.
TEST_F(ImportationTest, PseudoPrisParUnAutre) {
    piloteInscrit(idTournoi, QStringLiteral("Zorro"), 1);
    const QString ligne = Personne(QStringLiteral("2"), QStringLiteral("ZORRO"), QStringLiteral("Martin"),
                                   QStringLiteral("Anne"));
    ResultatLigneImport r = importer(ligne);
    ASSERT_EQ(r.etat, EtatLigneImport::Importee);
    EXPECT_EQ(invites.messages.back().texte,
              QStringLiteral("Le Pseudo : 'ZORRO' de Anne Martin est déjà pris !  "));
    EXPECT_EQ(valeur(QStringLiteral("SELECT Pseudo FROM Pilote WHERE IDPseudo = ?"), {r.IDPseudo}).toString(),
              QStringLiteral("Anne Martin"));
    // Again: the same substitute pilot, no second one.
    r = importer(ligne);
    // Importing the line again finds the same substitute pilot. The registrations are then Zorro's
    // and Anne's: two.
    EXPECT_EQ(compter(QStringLiteral("Pilote"), QStringLiteral("PseudoMajuscule = 'ANNE MARTIN'")), 1);
    EXPECT_EQ(compter(QStringLiteral("Inscription")), 2);
}

// Two players share the name Martin Paul. The line's pseudonym picks the second one's pilot with
// no message.
TEST_F(ImportationTest, HomonymeGardeSonPseudo) {
    const long long a = joueur(QStringLiteral("Martin"), QStringLiteral("Paul"));
    pilote(a, QStringLiteral("Alpha"));
    const long long b = joueur(QStringLiteral("Martin"), QStringLiteral("Paul"));
    const long long beta = pilote(b, QStringLiteral("Beta"));
    const ResultatLigneImport r = importer(Personne(QStringLiteral("3"), QStringLiteral("Beta"),
                                                    QStringLiteral("Martin"), QStringLiteral("Paul")));
    EXPECT_EQ(r.IDPseudo, beta);
    EXPECT_TRUE(invites.messages.empty());
}

// Number 4 is already held by another pilot in this tournament, so the line is refused, its reason
// names that pilot, and no pilot is created.
TEST_F(ImportationTest, NumeroDejaPrisEstRefuse) {
    piloteInscrit(idTournoi, QStringLiteral("Premier"), 4);
    const ResultatLigneImport r = importer(
        Personne(QStringLiteral("4"), QStringLiteral("Autre"), QStringLiteral("Nom"), QStringLiteral("P")));
    EXPECT_EQ(r.etat, EtatLigneImport::Refusee);
    EXPECT_EQ(r.raison, QStringLiteral("le numéro 4 est déjà celui de Premier"));
    EXPECT_EQ(compter(QStringLiteral("Pilote")), 1);
}

// Drives the batch by hand. The casts show the values 0 for imported, 1 for ignored and 2 for
// refused: "x" is a refused number and "court" has too few fields to be read.
TEST_F(ImportationTest, ImportContinueApresUneLigneRefusee) {
    ImportationExcel import(base, invites, idTournoi,
                            {Personne("1", "Un", "A", "P"), Personne("x", "Deux", "B", "P"),
                             QStringLiteral("court"), Personne("3", "Trois", "C", "P")});
    QStringList etats;
    while (!import.fini()) {
        etats.append(QString::number(static_cast<int>(import.suivante().etat)));
    }
    // terminer finishes the batch; its result is true here even though one line was refused.
    EXPECT_TRUE(import.terminer());
    EXPECT_EQ(etats, QStringList({"0", "2", "1", "0"}));
    EXPECT_EQ(import.bilan(), QStringLiteral("Lignes importées : 2    ignorées : 1    refusées : 1"));
    EXPECT_EQ(compter(QStringLiteral("Inscription")), 2);
}

// The same three lines must come out of UTF-8, UTF-8 with a BOM, CP1252 and UTF-16 with an FF FE
// mark. CRLF, LF and a lone CR all end a line, and the final CR adds no empty line.
TEST(DecouperFichierImport, Encodages) {
    const QString texte = QStringLiteral("Hélène\tŒuvre\r\nLigne 2\nLigne 3\r");
    QStringList lignes;
    QString erreur;
    const QStringList attendu{QStringLiteral("Hélène\tŒuvre"), QStringLiteral("Ligne 2"),
                              QStringLiteral("Ligne 3")};
    ASSERT_TRUE(DecouperFichierImport(texte.toUtf8(), &lignes, &erreur));
    EXPECT_EQ(lignes, attendu);
    ASSERT_TRUE(DecouperFichierImport(QByteArray("\xEF\xBB\xBF") + texte.toUtf8(), &lignes, &erreur));
    EXPECT_EQ(lignes, attendu);
    ASSERT_TRUE(DecouperFichierImport(versCp1252(texte), &lignes, &erreur));
    EXPECT_EQ(lignes, attendu);
    QByteArray utf16("\xFF\xFE");
    // Appends the raw UTF-16 code units, two bytes each, after the FF FE mark.
    utf16.append(reinterpret_cast<const char*>(texte.utf16()), texte.size() * 2);
    ASSERT_TRUE(DecouperFichierImport(utf16, &lignes, &erreur));
    EXPECT_EQ(lignes, attendu);
    // A NUL inside a name is refused in UTF-16 as in 8 bits.
    const QString avecNul = QStringLiteral("Hél") + QChar(u'\0') + QStringLiteral("ène\tX");
    QByteArray utf16Nul("\xFF\xFE");
    utf16Nul.append(reinterpret_cast<const char*>(avecNul.utf16()), avecNul.size() * 2);
    // A NUL inside the text makes the bytes count as non-text, and the error says so.
    EXPECT_FALSE(DecouperFichierImport(utf16Nul, &lignes, &erreur));
    EXPECT_TRUE(erreur.contains(QStringLiteral("n'est pas un fichier texte")));
    // Empty input succeeds and yields no lines.
    ASSERT_TRUE(DecouperFichierImport(QByteArray(), &lignes, &erreur));
    EXPECT_TRUE(lignes.isEmpty());
    // The explicit length of 12 keeps the embedded NUL bytes, which would otherwise end the
    // literal early. Such bytes must be refused as non-text.
    EXPECT_FALSE(DecouperFichierImport(QByteArray("\x7F"
                                                  "ELF\x02\x01\x00\x00\t\t\t",
                                                  12),
                                       &lignes, &erreur));
    EXPECT_TRUE(erreur.contains(QStringLiteral("n'est pas un fichier texte")));
}

// Reads the 20-line data file from the test data folder. All 20 lines are imported, and the
// accented surname Lefèvre is found exactly once, so decoding kept the accent.
TEST_F(ImportationTest, FichierDeDonnees) {
    QStringList lignes;
    QString erreur;
    ASSERT_TRUE(LireFichierImport(QStringLiteral(BOLIDOR_TEST_DATA "/registration/inscriptions_20.txt"),
                                  &lignes, &erreur))
        << erreur.toStdString();
    ImportationExcel import(base, invites, idTournoi, lignes);
    import.toutImporter();
    EXPECT_EQ(import.importees(), 20);
    EXPECT_EQ(compter(QStringLiteral("Joueur"), QStringLiteral("Nom = 'Lefèvre'")), 1);
    // A missing file fails, and the error names the file.
    EXPECT_FALSE(LireFichierImport(dossier() + QStringLiteral("/absent.txt"), &lignes, &erreur));
    EXPECT_TRUE(erreur.contains(QStringLiteral("absent.txt")));
}

// For each table in turn, ActiverRefus returns statements that make the base refuse rows written
// to it with the message "plein". Every shown outcome must be a refused line with no registration
// and no pilot tied to a player key of 0. RetirerRefus undoes this before the next table.
TEST_F(ImportationTest, LigneNonEcriteEstRefuseeSansRangOrphelin) {
    // A row the line needs cannot be written: the line is refused and nothing is built on a missing key.
    for (const char* table : {"Joueur", "Pilote", "Ecurie", "Inscription"}) {
        SCOPED_TRACE(table);
        for (const QString& sql : test::ActiverRefus(base, QStringLiteral("Refus"), QString::fromUtf8(table),
                                                     QStringLiteral("plein"))) {
            executer(sql);
        }
        const ResultatLigneImport r =
            importer(Personne(QStringLiteral("1"), QStringLiteral("Zorro"), QStringLiteral("Nom"),
                              QStringLiteral("P"), {{6, QStringLiteral("Rouge")}}));
        EXPECT_EQ(r.etat, EtatLigneImport::Refusee);
        EXPECT_EQ(r.raison, QStringLiteral("la ligne n'a pas pu être enregistrée dans la base"));
        EXPECT_EQ(compter(QStringLiteral("Inscription")), 0);
        EXPECT_EQ(compter(QStringLiteral("Pilote"), QStringLiteral("IDJoueur = 0")), 0);
        for (const QString& sql :
             test::RetirerRefus(base, QStringLiteral("Refus"), QString::fromUtf8(table))) {
            executer(sql);
        }
    }
}

TEST_F(ImportationTest, RequeteRefuseeDitEtLesLignesSuivantesPassent) {
    // The statements of an import serve every line: after one of them failed for a line (and was told
    // with its values), the next lines still go through it.
    for (const QString& sql :
         test::ActiverRefus(base, QStringLiteral("RefusPilote"), QStringLiteral("Pilote"),
                            QStringLiteral("refus"), QStringLiteral("NEW.Pseudo = 'Deux'")) +
             test::ActiverRefus(base, QStringLiteral("RefusNumero"), QStringLiteral("Inscription"),
                                QStringLiteral("refus"), QStringLiteral("NEW.IDInscription = 4"))) {
        executer(sql);
    }
    ImportationExcel import(
        base, invites, idTournoi,
        {Personne("1", "Un", "A", "P"), Personne("2", "Deux", "B", "P"), Personne("3", "Trois", "C", "P"),
         Personne("4", "Quatre", "D", "P"), Personne("5", "Cinq", "E", "P")});
    QStringList etats;
    while (!import.fini()) {
        etats.append(QString::number(static_cast<int>(import.suivante().etat)));
    }
    EXPECT_TRUE(import.terminer());
    EXPECT_EQ(etats, QStringList({"0", "2", "0", "2", "0"}));
    // Each failure gives one message titled "Requête non passée", starting with the statement and
    // containing the base's refusal text. The first one also carries the refused value "Deux".
    ASSERT_EQ(invites.messages.size(), 2u) << invites.textesAffiches().join(u'\n').toStdString();
    for (const auto& [message, attendu] :
         {std::pair{0, "INSERT INTO Pilote"}, {1, "INSERT INTO Inscription"}}) {
        const auto& m = invites.messages.at(message);
        EXPECT_EQ(m.titre, QStringLiteral("Requête non passée"));
        EXPECT_TRUE(m.texte.startsWith(QString::fromUtf8(attendu))) << m.texte.toStdString();
        EXPECT_TRUE(m.texte.contains(QStringLiteral("refus"))) << m.texte.toStdString();
    }
    EXPECT_TRUE(invites.messages.at(0).texte.contains(QStringLiteral("Deux")));
    EXPECT_EQ(Colonne(base, QStringLiteral("SELECT IDInscription FROM Inscription ORDER BY IDInscription")),
              QStringLiteral("1,3,5"));
}

TEST_F(ImportationTest, PseudoCreeEntreTempsParUnAutrePosteRefuseLaLigneEnNommantSonPilote) {
    // The lines were decided before another desk created the same pseudonym: the base refuses the row,
    // and the line says why instead of a failed statement.
    piloteInscrit(idTournoi, QStringLiteral("Zorro"), 3);
    const long long idJoueur = joueur(QStringLiteral("Martin"), QStringLiteral("Luc"));
    // Uses the batch writer directly. Rows are queued per line number with inserer and sent by
    // ecrire.
    EcrituresImportation ecrit(base, invites);
    const QStringList colonnes{QStringLiteral("IDPseudo"), QStringLiteral("IDJoueur"),
                               QStringLiteral("Pseudo"), QStringLiteral("PseudoMajuscule"),
                               QStringLiteral("PseudoCle")};
    for (const auto& [ligne, pseudo] : {std::pair{0, "ZORRO"}, {1, "Bernardo"}}) {
        const QString p = QString::fromUtf8(pseudo);
        ecrit.inserer(ligne, QStringLiteral("Pilote"), colonnes,
                      {ecrit.nouvelleCle(QStringLiteral("Pilote")), idJoueur, p, p.toUpper(), p.toLower()});
    }
    ASSERT_TRUE(ecrit.ecrire({QStringLiteral("Pilote")}));
    EXPECT_TRUE(invites.messages.empty()) << invites.textesAffiches().join(u'\n').toStdString();
    EXPECT_TRUE(ecrit.ligneEchouee(0));
    EXPECT_EQ(ecrit.raisonRefus(0),
              QStringLiteral("le pseudo est déjà utilisé par Nom Zorro Prénom dans l'Open de PARIS 2003"));
    EXPECT_FALSE(ecrit.ligneEchouee(1));
    // Only the Bernardo row was written for this player.
    EXPECT_EQ(compter(QStringLiteral("Pilote"), QStringLiteral("IDJoueur = ?"), {idJoueur}), 1);
}

// Traces one batch. Luc makes Alpha and the team Rouge; "ROUGE" joins that same team. "alpha" is
// taken, so Marc gets "Marc Petit". Number 2 is refused because it is Beta's. Luc moves to 5,
// which frees 1 for Delta. Luc's new Epsilon gets 6.
TEST_F(ImportationTest, LignesDUnMemeFichierVoientCellesQuiLesPrecedent) {
    // The lines of a file are looked up and written together: each must still find what the lines
    // before it created or changed, as if they had been written one by one.
    ImportationExcel import(
        base, invites, idTournoi,
        {Personne("1", "Alpha", "Durand", "Luc", {{6, QStringLiteral("Rouge")}}),
         Personne("2", "Beta", "Martin", "Anne", {{6, QStringLiteral("ROUGE")}}),
         Personne("3", "alpha", "Petit", "Marc"),  // the pseudonym is Luc's, made just above
         Personne("2", "Gamma", "Roux", "Eve"),    // Beta's number
         Personne("5", "Alpha", "Durand", "Luc"),  // Luc again, who lets number 1 go
         Personne("1", "Delta", "Blanc", "Jo"), Personne("6", "Epsilon", "Durand", "Luc")});
    QStringList etats;
    while (!import.fini()) {
        etats.append(QString::number(static_cast<int>(import.suivante().etat)));
    }
    ASSERT_TRUE(import.terminer());
    EXPECT_EQ(etats, QStringList({"0", "0", "0", "2", "0", "0", "0"}));
    // Durand, Martin, Petit and Blanc are created; Roux's line was refused, so four players.
    EXPECT_EQ(compter(QStringLiteral("Joueur")), 4);
    EXPECT_EQ(compter(QStringLiteral("Ecurie")), 1);
    // Rows are listed by number, each with its pilot and player id. Alpha and Epsilon share
    // Durand's id, so Luc stays a single player.
    EXPECT_EQ(
        Colonne(base, QStringLiteral("SELECT Pilote.Pseudo || ':' || Inscription.IDInscription || ':' || "
                                     "Pilote.IDJoueur FROM Inscription, Pilote WHERE Inscription.IDPseudo "
                                     "= Pilote.IDPseudo ORDER BY Inscription.IDInscription")),
        Colonne(base, QStringLiteral("SELECT 'Delta:1:' || ID FROM Joueur WHERE Nom = 'Blanc'")) + u',' +
            Colonne(base, QStringLiteral("SELECT 'Beta:2:' || ID FROM Joueur WHERE Nom = 'Martin'")) + u',' +
            Colonne(base, QStringLiteral("SELECT 'Marc Petit:3:' || ID FROM Joueur WHERE Nom = 'Petit'")) +
            u',' + Colonne(base, QStringLiteral("SELECT 'Alpha:5:' || ID FROM Joueur WHERE Nom = 'Durand'")) +
            u',' +
            Colonne(base, QStringLiteral("SELECT 'Epsilon:6:' || ID FROM Joueur WHERE Nom = 'Durand'")));
    // Only Alpha and Beta named a team, and both point to the single Rouge.
    EXPECT_EQ(compter(QStringLiteral("Inscription"), QStringLiteral("IDEcurie <> 0")), 2);
    ASSERT_FALSE(invites.messages.empty());
    EXPECT_EQ(invites.messages.back().texte,
              QStringLiteral("Le Pseudo : 'alpha' de Marc Petit est déjà pris !  "));
}
