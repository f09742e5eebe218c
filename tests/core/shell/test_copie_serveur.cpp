/*
 * Tests copying a base's whole content between a SQLite file and a server schema, and the
 * file-menu commands and server backups built on that copy. contenu turns every row of every table
 * into sorted, engine-neutral text, so two bases can be compared for equality. SchemaServeur
 * creates a randomly named schema on the server given by BOLIDOR_ESSAI_SERVEUR and drops it when
 * destroyed. TournoiACopier fills the test base with awkward values. CopieBase runs its tests once
 * per engine, and CopieServeur moves the program's own connection to the server. Every server case
 * is skipped, not failed, when no server is configured or the schema cannot be created.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <optional>

#include "core/platform/copie_base.h"
#include "core/platform/recalage_cles.h"
#include "core/platform/sauvegarde.h"
#include "core/shell/copie_serveur.h"
#include "core/shell/sauvegardes.h"
#include "core/shell/schema.h"
#include "support/base_test.h"

using namespace bolidor;

namespace {

QString texteValeur(const QVariant& v) {
    if (v.isNull()) {
        return QStringLiteral("NULL");
    }
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Double:
            return QString::number(v.toDouble(), 'g', 17);
        default:
            // Texts and any other non-numeric type are compared as quoted strings.
            return u'\'' + v.toString() + u'\'';
    }
}

// Every row of every table, whatever the engine: names in lower case, numbers by value, rows sorted.
// Two bases holding the same thing give the same list.
QStringList contenu(const BaseDeDonnees& b) {
    QStringList lignes;
    for (const QString& table : b.tables()) {
        QSqlQuery q(b.connexion());
        q.setForwardOnly(true);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM ") + IdentifiantSql(table)));
        while (q.next()) {
            const QSqlRecord r = q.record();
            QStringList champs;
            for (int i = 0; i < r.count(); ++i) {
                champs << r.fieldName(i).toLower() + u'=' + texteValeur(q.value(i));
            }
            // The fields are sorted inside each row, so a different column order between the
            // engines does not change the text.
            champs.sort();
            lignes << table.toLower() + QStringLiteral(": ") + champs.join(QStringLiteral(" | "));
        }
    }
    lignes.sort();
    return lignes;
}

// Counts the rows of all tables except Parametre, which the schema itself fills. A result of 0
// therefore means no copied data reached the target, even though the target's schema rows are
// present.
long long lignesHorsSchema(const BaseDeDonnees& b) {
    long long n = 0;
    for (const QString& table : b.tables()) {
        if (table.compare(QStringLiteral("Parametre"), Qt::CaseInsensitive) != 0) {
            n += b.valeur(QStringLiteral("SELECT count(*) FROM ") + IdentifiantSql(table)).toLongLong();
        }
    }
    return n;
}

// A statement that defines rather than reads or writes (the server prepares neither kind).
bool instruction(const BaseDeDonnees& b, const QString& sql, QSqlError* erreur = nullptr) {
    QSqlQuery q(b.connexion());
    const bool ok = q.exec(sql);
    // The driver's error is handed back only when the caller asks for it.
    if (erreur != nullptr) {
        *erreur = q.lastError();
    }
    return ok;
}

// A fresh, empty schema on the throwaway server named by BOLIDOR_ESSAI_SERVEUR, dropped at the end.
class SchemaServeur {
  public:
    // When the variable is empty or unreadable, parametres stays empty and erreur explains why,
    // which the fixtures print when they skip. The name is "copie_" followed by the low 48 bits of
    // a random number in hexadecimal, at most 12 digits, so separate runs get separate schemas.
    SchemaServeur() {
        const QString url = qEnvironmentVariable("BOLIDOR_ESSAI_SERVEUR");
        if (url.isEmpty()) {
            erreur = QStringLiteral("BOLIDOR_ESSAI_SERVEUR n'est pas défini");
            return;
        }
        const auto lus = ParametresServeur::depuisUrl(url, &erreur);
        if (!lus) {
            return;
        }
        const QString nom =
            QStringLiteral("copie_%1").arg(QRandomGenerator::global()->generate64() & 0xFFFFFFFFFFFF, 0, 16);
        QSqlError e;
        // parametres is set only when both the admin connection and CREATE SCHEMA succeed; the
        // copy then points at the new schema instead of the one named in the URL.
        if (admin_.ouvrirServeur(*lus, &erreur, true) == BaseDeDonnees::Ouverture::Ok &&
            instruction(admin_, QStringLiteral("CREATE SCHEMA ") + nom, &e)) {
            parametres = *lus;
            parametres->schema = nom;
        }
        // erreur collects the open error and the statement error together, for the skip message.
        erreur += e.text();
    }
    ~SchemaServeur() {
        // The schema is dropped only if it was created; CASCADE also removes every table the tests
        // wrote into it.
        if (parametres) {
            instruction(admin_,
                        QStringLiteral("DROP SCHEMA ") + parametres->schema + QStringLiteral(" CASCADE"));
        }
    }
    // Copying is disabled, since two objects would then drop the same schema.
    SchemaServeur(const SchemaServeur&) = delete;
    SchemaServeur& operator=(const SchemaServeur&) = delete;

    std::optional<ParametresServeur> parametres;
    QString erreur;

  private:
    // A separate connection that stays open for the object's lifetime, so the destructor can still
    // drop the schema after the tests have closed theirs.
    BaseDeDonnees admin_{QStringLiteral("admin-essai")};
};

// A small tournament with a row in every table: accents, an apostrophe, Nulls beside empty texts,
// tie-break fractions, keys with a gap.
class TournoiACopier : public test::BaseTest {
  protected:
    // The data helpers come from test::BaseTest and write into its file base.
    void SetUp() override {
        BaseTest::SetUp();
        idTournoi = tournoi(QStringLiteral("Coupe d´Été"));
        const long long monaco = circuit(idTournoi, QStringLiteral("Monaco"), 1);
        circuit(idTournoi, QStringLiteral("Spa"), 2);
        const long long rouge = ecurie(QStringLiteral("Écurie Rouge"));
        for (int i = 1; i <= 4; ++i) {
            // Pilots 1 to 4 are registered with numbers 1 to 4; even ones in team rouge, odd ones
            // with team 0.
            piloteInscrit(idTournoi, QStringLiteral("Pilote %1").arg(i), i, i % 2 == 0 ? rouge : 0);
        }
        // Removing pilot key 2 leaves a hole. The copy must keep the keys as they are, and the
        // next pilot key after the copy is still 5.
        executer(QStringLiteral("DELETE FROM Pilote WHERE IDPseudo = 2"));
        const long long essais = base.inserer(
            QStringLiteral("INSERT INTO Essais (IDCircuit, Seance, Meteo) VALUES (?, 1, 'Pluie')"), {monaco});
        // One EssaisPilote row has an empty Pneus and the other a Null Pneus. Its Total
        // 12.000000000003 checks that a fraction survives on both engines.
        executer(
            QStringLiteral("INSERT INTO EssaisPilote (IDPilote, IDEssais, IDCourse, IDTournoi, Total, Pneus) "
                           "VALUES (1, ?, ?, ?, 12.000000000003, ''), (2, ?, ?, ?, 7.5, NULL)"),
            {essais, monaco, idTournoi, essais, monaco, idTournoi});
        // The race rows repeat the contrast of empty text ('' in Abandon) against Null (TypePneu),
        // and give one Points value with a tiny fraction.
        executer(QStringLiteral("INSERT INTO Course (IDCourse, IDPilote, TableCourse, Classement, Abandon, "
                                "TypePneu, Points) VALUES (?, 1, 1, 1, '', NULL, 25.000000000001), "
                                "(?, 2, 1, 0, 'O', 'Pluie', 0)"),
                 {monaco, monaco});
        executer(QStringLiteral("INSERT INTO Tarif (IDTournoi, Prix) VALUES (?, 15)"), {idTournoi});
    }

    long long idTournoi = 0;
};

enum class Moteur { Fichier, Serveur };

// Each test runs on the file engine and on the server engine.
class CopieBase : public TournoiACopier, public ::testing::WithParamInterface<Moteur> {
  protected:
    // An empty base holding the schema, on the engine under test; nullptr when no server is given.
    std::unique_ptr<BaseDeDonnees> baseVide(const QString& nom, const QString& fichier) {
        // On the server, each call adds a SchemaServeur to schemas_, so the schema lives until the
        // fixture is destroyed. A nullptr is returned only in that branch, when no schema could be
        // made.
        auto b = std::make_unique<BaseDeDonnees>(nom);
        QString erreur;
        if (GetParam() == Moteur::Serveur) {
            schemas_.push_back(std::make_unique<SchemaServeur>());
            if (!schemas_.back()->parametres) {
                return nullptr;
            }
            EXPECT_EQ(b->ouvrirServeur(*schemas_.back()->parametres, &erreur, true),
                      BaseDeDonnees::Ouverture::Ok)
                << erreur.toStdString();
        } else {
            EXPECT_EQ(b->ouvrir(QDir(dossier()).filePath(fichier), &erreur, true),
                      BaseDeDonnees::Ouverture::Ok)
                << erreur.toStdString();
        }
        // The target gets the full schema before any copy, as CopierContenuBase expects a target
        // that already has its tables.
        EXPECT_TRUE(AppliquerSchema(*b, true, &erreur)) << erreur.toStdString();
        return b;
    }

    std::vector<std::unique_ptr<SchemaServeur>> schemas_;
};

// GTEST_SKIP returns from the function it is in, so the macro must be used directly in a test
// body. It reads schemas_.back(), which is filled only on the server path, the only one that
// yields nullptr.
#define BASE_VIDE_OU_PASSER(variable, nom)                                                    \
    auto variable = baseVide(QStringLiteral(nom), QStringLiteral(nom ".db"));                 \
    if (!(variable)) {                                                                        \
        GTEST_SKIP() << "pas de serveur d'essai : " << schemas_.back()->erreur.toStdString(); \
    }

TEST_P(CopieBase, AllerEtRetourGardentChaqueLigneEtLesClesContinuent) {
    const QStringList avant = contenu(base);
    BASE_VIDE_OU_PASSER(milieu, "milieu");
    std::vector<std::pair<qint64, qint64>> etapes;
    QString erreur;
    // The progress callback records each (done, total) pair reported by the copy.
    ASSERT_TRUE(CopierContenuBase(
        base, *milieu, [&etapes](qint64 fait, qint64 total) { etapes.emplace_back(fait, total); }, &erreur))
        << erreur.toStdString();
    EXPECT_EQ(contenu(*milieu), avant);
    ASSERT_FALSE(etapes.empty());
    // Progress counts rows: with N rows in the source, as in avant, the reports run from (0, N) to
    // (N, N).
    EXPECT_EQ(etapes.front(), std::make_pair(qint64{0}, qint64(avant.size())));
    EXPECT_EQ(etapes.back(), std::make_pair(qint64(avant.size()), qint64(avant.size())));

    // And back into a new file, as at the end of the day.
    const QString retour = QDir(dossier()).filePath(QStringLiteral("retour.db"));
    // The server or file base is written into a new file, which is then reopened on its own and
    // compared.
    ASSERT_TRUE(EcrireCopieFichier(*milieu, retour, {}, &erreur)) << erreur.toStdString();
    BaseDeDonnees relue(QStringLiteral("relue"));
    ASSERT_EQ(relue.ouvrir(retour, &erreur), BaseDeDonnees::Ouverture::Ok) << erreur.toStdString();
    EXPECT_EQ(contenu(relue), avant);

    // New rows take keys past the copied ones, on both sides.
    for (const BaseDeDonnees* b : {milieu.get(), &relue}) {
        // Pilot keys 1, 3 and 4 were copied, so a new pilot gets 5 and a new tournament gets
        // idTournoi + 1. On the server this holds only if key generation was moved past the copied
        // keys.
        EXPECT_EQ(b->inserer(QStringLiteral("INSERT INTO Pilote (IDJoueur, Pseudo) VALUES (0, 'Nouveau')")),
                  5);
        EXPECT_EQ(b->inserer(QStringLiteral("INSERT INTO Tournoi (Nom) VALUES ('Autre')")), idTournoi + 1);
    }
}

TEST_P(CopieBase, UnEchecAuMilieuLaisseLaCibleCommeElleEtait) {
    BASE_VIDE_OU_PASSER(cible, "cible");
    // The target takes each race row once; the source holds one twice. Circuit is copied before Course.
    ASSERT_TRUE(
        cible->essayer(QStringLiteral("CREATE UNIQUE INDEX IdxEssaiUnique ON Course (IDCourse, IDPilote)")));
    // A source written before its own unique index, as an older base may be.
    executer(QStringLiteral("DROP INDEX UnqCoursePilote"));
    // Pilot 1's race rows are copied with TableCourse 2, so the source holds two rows with the
    // same (IDCourse, IDPilote).
    executer(
        QStringLiteral("INSERT INTO Course (IDCourse, IDPilote, TableCourse) "
                       "SELECT IDCourse, IDPilote, 2 FROM Course WHERE IDPilote = 1"));
    const QStringList avant = contenu(*cible);
    qint64 ecrites = 0;
    QString erreur;
    // The copy must fail after writing earlier tables, which ecrites > 0 shows, and still leave
    // the target exactly as it was. The message must name the Course table and say nothing was
    // copied.
    EXPECT_FALSE(CopierContenuBase(
        base, *cible, [&ecrites](qint64 fait, qint64) { ecrites = fait; }, &erreur));
    EXPECT_GT(ecrites, 0);
    EXPECT_TRUE(erreur.contains(QStringLiteral("Course"), Qt::CaseInsensitive)) << erreur.toStdString();
    EXPECT_TRUE(erreur.contains(QStringLiteral("Rien n'a été copié"))) << erreur.toStdString();
    EXPECT_EQ(contenu(*cible), avant);
}

TEST_P(CopieBase, UneCibleQuiTientUnTournoiNEstRemplaceeQueSurDemande) {
    BASE_VIDE_OU_PASSER(cible, "cible");
    QString erreur;
    ASSERT_TRUE(CopierContenuBase(base, *cible, {}, &erreur)) << erreur.toStdString();
    piloteInscrit(idTournoi, QStringLiteral("Tardif"), 9);

    // The source gained a pilot, but the target already holds data, so a plain copy is refused.
    // The target keeps its 3 pilots: 4 registered minus key 2.
    EXPECT_FALSE(CopierContenuBase(base, *cible, {}, &erreur));
    EXPECT_TRUE(erreur.contains(QStringLiteral("contient déjà des données"))) << erreur.toStdString();
    EXPECT_EQ(cible->valeur(QStringLiteral("SELECT count(*) FROM Pilote")).toLongLong(), 3);

    // A backup put back replaces everything, keys included.
    ASSERT_TRUE(CopierContenuBase(base, *cible, {}, &erreur, CibleCopie::Remplacee)) << erreur.toStdString();
    EXPECT_EQ(contenu(*cible), contenu(base));
}

TEST_P(CopieBase, CeQueLaCibleNeSauraitGarderRefuseLaCopie) {
    BASE_VIDE_OU_PASSER(cible, "cible");
    // The source gets a column the target's schema lacks. The copy is refused, the message names
    // the column, and no data row lands in the target.
    ASSERT_TRUE(instruction(base, QStringLiteral("ALTER TABLE Pilote ADD COLUMN Surnom TEXT")));
    QString erreur;
    EXPECT_FALSE(CopierContenuBase(base, *cible, {}, &erreur));
    EXPECT_TRUE(erreur.contains(QStringLiteral("Surnom"), Qt::CaseInsensitive)) << erreur.toStdString();
    EXPECT_EQ(lignesHorsSchema(*cible), 0);
}

INSTANTIATE_TEST_SUITE_P(Moteurs, CopieBase, ::testing::Values(Moteur::Fichier, Moteur::Serveur),
                         [](const ::testing::TestParamInfo<Moteur>& info) {
                             // These names become the suffix of each test name, for example
                             // /Fichier.
                             return info.param == Moteur::Fichier ? "Fichier" : "Serveur";
                         });

// The Fichier menu's commands and the backups of a server base, against the throwaway server.
class CopieServeur : public TournoiACopier {
  protected:
    // The source tournament is built first, then the server schema; without a server the whole
    // test is skipped from SetUp.
    void SetUp() override {
        TournoiACopier::SetUp();
        schema_ = std::make_unique<SchemaServeur>();
        if (!schema_->parametres) {
            GTEST_SKIP() << "pas de serveur d'essai : " << schema_->erreur.toStdString();
        }
        serveur = *schema_->parametres;
    }

    // The program's own connection moved to the server, as a desk in server mode has it.
    void passerAuServeur() {
        // The file connection is closed and the same object reopened on the server, so compter,
        // valeur and contenu(base) then read the server.
        base.fermer();
        QString erreur;
        ASSERT_EQ(base.ouvrirServeur(serveur, &erreur), BaseDeDonnees::Ouverture::Ok) << erreur.toStdString();
    }

    ParametresServeur serveur;
    std::unique_ptr<SchemaServeur> schema_;
};

TEST_F(CopieServeur, CreationDUneBaseServeurRefuseUneBaseQuiATables) {
    QString message;
    // The first creation builds the tables in the empty schema; a second one on the same schema is
    // refused.
    ASSERT_TRUE(CreerBaseServeur(serveur, &message)) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Base créée"))) << message.toStdString();
    EXPECT_FALSE(CreerBaseServeur(serveur, &message));
    EXPECT_TRUE(message.contains(QStringLiteral("contient déjà des tables"))) << message.toStdString();

    // A base created so and still without a tournament takes the file's tournaments; once it holds
    // them, a second copy is refused and nothing of it is written there.
    const long long tournois = compter(QStringLiteral("Tournoi"));
    ASSERT_GT(tournois, 0);
    // A base created this way, with tables but no tournament, still accepts the file's content.
    // Once it holds a tournament, a second copy returns Refusee and the last message explains it.
    ASSERT_EQ(CopierVersServeur(contexte, serveur), ResultatCopie::Faite)
        << invites.textesAffiches().join(u'\n').toStdString();
    EXPECT_EQ(CopierVersServeur(contexte, serveur), ResultatCopie::Refusee);
    EXPECT_TRUE(invites.messages.back().texte.contains(QStringLiteral("contient déjà des tables")));
    passerAuServeur();
    // The server holds as many tournaments as the file, showing the refused second copy added
    // nothing, and its version row reads 1.3.
    EXPECT_EQ(compter(QStringLiteral("Tournoi")), tournois);
    EXPECT_EQ(valeur(QStringLiteral("SELECT ParInfoN FROM Parametre WHERE ParCode = 'BASE'")).toDouble(),
              1.3);
}

TEST_F(CopieServeur, VersLeServeurPuisDansUnFichierQuiNeRemplaceRien) {
    const QStringList avant = contenu(base);
    ASSERT_EQ(CopierVersServeur(contexte, serveur), ResultatCopie::Faite)
        << invites.textesAffiches().join(u'\n').toStdString();
    passerAuServeur();
    EXPECT_EQ(contenu(base), avant);

    const QString existant = cheminBase();
    // The file base's own path already exists, so copying the server into it is refused with an
    // "existe déjà" message.
    EXPECT_FALSE(CopierServeurDansFichier(contexte, existant));
    EXPECT_TRUE(invites.messages.back().texte.contains(QStringLiteral("existe déjà")));
    // A new file receives the server's content and must hold exactly what the file base held
    // before the copy to the server.
    const QString soir = QDir(dossier()).filePath(QStringLiteral("soir.db"));
    ASSERT_TRUE(CopierServeurDansFichier(contexte, soir))
        << invites.textesAffiches().join(u'\n').toStdString();
    BaseDeDonnees relue(QStringLiteral("relue"));
    QString erreur;
    ASSERT_EQ(relue.ouvrir(soir, &erreur), BaseDeDonnees::Ouverture::Ok) << erreur.toStdString();
    EXPECT_EQ(contenu(relue), avant);
}

TEST_F(CopieServeur, SauvegardeDuServeurRestaureeApresConfirmation) {
    ASSERT_EQ(CopierVersServeur(contexte, serveur), ResultatCopie::Faite);
    // The snapshot is taken from the file base before the switch; the server received the same
    // content.
    const QStringList sauvegarde = contenu(base);
    passerAuServeur();
    // The current tournament is set before the backup, which is made of the server base.
    contexte.IDTournoiCourant = idTournoi;
    ASSERT_TRUE(SauvegarderAvant(contexte, QStringLiteral("l'importation")))
        << invites.textesAffiches().join(u'\n').toStdString();
    std::vector<ResumeSauvegarde> liste = ResumerSauvegardes(FichierSauvegardes(contexte));
    ASSERT_EQ(liste.size(), 1u);
    // The server's backups go into a "sauvegardes" folder in the test folder. The summary counts 4
    // inscriptions, because deleting pilot 2 removed only its Pilote row.
    EXPECT_EQ(QFileInfo(liste[0].chemin).absolutePath(),
              QDir(dossier()).filePath(QStringLiteral("sauvegardes")));
    EXPECT_EQ(liste[0].inscriptions, 4);
    // The file's own backups are listed apart.
    EXPECT_TRUE(ListerSauvegardes(cheminBase()).empty());

    // A pilot added after the backup, so the restore must visibly remove it.
    piloteInscrit(idTournoi, QStringLiteral("Après"), 5);
    // A single yes is scripted, to answer the restore question.
    invites.reponsesOuiNon = {true};
    ASSERT_TRUE(RestaurerSauvegarde(contexte, liste[0]))
        << invites.textesAffiches().join(u'\n').toStdString();
    // The question is the second-to-last message shown. It warns that every desk must reload, and
    // it has No as the default.
    const auto& question = invites.messages.at(invites.messages.size() - 2);
    EXPECT_TRUE(question.texte.contains(QStringLiteral("Tous les postes devront recharger")));
    EXPECT_TRUE(question.nonParDefaut);
    EXPECT_EQ(contenu(base), sauvegarde);
    // The content replaced was kept first, and keys go on after the restored ones.
    EXPECT_EQ(ResumerSauvegardes(FichierSauvegardes(contexte)).size(), 2u);
    // The late pilot had taken key 5. After the restore the keys are back to 1, 3 and 4, so the
    // next key is 5 again rather than 6.
    EXPECT_EQ(base.inserer(QStringLiteral("INSERT INTO Pilote (IDJoueur, Pseudo) VALUES (0, 'Nouveau')")), 5);
}

}  // namespace
