// A desk logged in with the desks' role works the whole day and cannot change a table.
#include <gtest/gtest.h>

#include <QUuid>

#include "core/platform/recalage_cles.h"
#include "core/races/feuille_course.h"
#include "core/races/placement.h"
#include "core/races/version_table.h"
#include "core/rankings/classement.h"
#include "core/registration/inscription_pilote.h"
#include "core/shell/copie_serveur.h"
#include "core/shell/roles_serveur.h"
#include "core/trials/saisie_essai.h"
#include "support/course_test.h"

namespace bolidor::test {
namespace {

// A fixed date for the registration, so the result does not depend on the day the test runs.
const QDate kAujourdhui(2003, 5, 10);

class RolesServeurTest : public CourseTest {
  protected:
    void SetUp() override {
        CourseTest::SetUp();
        // Roles exist only on the server engine, so the test is skipped when it runs on a local
        // file.
        if (!surServeur()) {
            GTEST_SKIP() << "roles are the server's";
        }
        // A user that is neither superuser nor allowed to create roles could not run
        // DonnerDroitsAuxRoles.
        if (!base.existeLigne(QStringLiteral(
                "SELECT 1 FROM pg_roles WHERE rolname = current_user AND (rolcreaterole OR rolsuper)"))) {
            GTEST_SKIP()
                << "the test server's user may not create roles (scripts/serveur-essai.sh gives it that)";
        }
        // Both role names come from the test schema's name, with the suffixes _poste and _lecture.
        roles = {schema_->parametres().schema + QStringLiteral("_poste"),
                 schema_->parametres().schema + QStringLiteral("_lecture")};
        QStringList compteRendu;
        QString erreur;
        ASSERT_TRUE(DonnerDroitsAuxRoles(base, roles, &compteRendu, &erreur)) << erreur.toStdString();
        // The flag is set only after the grant succeeds, so TearDown drops only roles this test
        // made.
        rolesCrees = true;
        EXPECT_EQ(compteRendu.size(), 2);
        // The report has one line per role, and the first says its role was created.
        EXPECT_TRUE(compteRendu[0].contains(QStringLiteral("créé"))) << compteRendu[0].toStdString();
        motDePasse = QUuid::createUuid().toString(QUuid::Id128);
        for (const QString& role : {roles.poste, roles.lecture}) {
            // A statement about a role takes no bound value: the password is hex digits only.
            executer(QStringLiteral("ALTER ROLE %1 PASSWORD '%2'").arg(IdentifiantSql(role), motDePasse));
        }
        pilotesEssais(8);
        fixerTables(2, 4);
        // The desk connects as the _poste role, then takes the current tournament and circuit from
        // the owner's context, so both work on the same data.
        connecter(poste.base, roles.poste);
        poste.CheminBase = contexte.CheminBase;
        poste.CheminIni = contexte.CheminIni;
        poste.IDTournoiCourant = contexte.IDTournoiCourant;
        poste.IDCircuitCourant = contexte.IDCircuitCourant;
        poste.TournoiCourant = contexte.TournoiCourant;
        // Messages from the desk's base go to invitesPoste, where the test can read them.
        poste.base.signalerPar(&invitesPoste);
    }
    void TearDown() override {
        // The desk's connection is closed before the base teardown drops the schema.
        poste.base.fermer();
        CourseTest::TearDown();
        if (rolesCrees) {
            // The schema and the rights granted in it went first; the roles go now.
            BaseDeDonnees admin(QStringLiteral("admin_roles"));
            // A separate admin connection is opened, because the schema and its rights are already
            // gone when the roles are dropped.
            ASSERT_EQ(admin.ouvrirServeur(*ServeurEssai(), nullptr, true), BaseDeDonnees::Ouverture::Ok);
            for (const QString& role : {roles.poste, roles.lecture}) {
                EXPECT_TRUE(admin.essayer(QStringLiteral("DROP ROLE %1").arg(IdentifiantSql(role))));
            }
        }
    }

    // Copies the owner's connection parameters and swaps in the role and its password, with
    // "Accueil" as the desk name.
    void connecter(BaseDeDonnees& b, const QString& role) {
        ParametresServeur p = schema_->parametres();
        p.utilisateur = role;
        p.motDePasse = motDePasse;
        p.poste = QStringLiteral("Accueil");
        QString erreur;
        ASSERT_EQ(b.ouvrirServeur(p, &erreur), BaseDeDonnees::Ouverture::Ok) << erreur.toStdString();
    }

    // Builds a sheet entry from the table as the desk loads it. Ranks run 1 to n in seat order, or
    // n down to 1 when inverse is set (4, 3, 2, 1 for four seats). The table version read at load
    // time is stored in the entry.
    SaisieTable table(int numero, bool inverse) {
        SaisieTable t;
        t.table = numero;
        const std::vector<LigneTable> lignes = ChargerTable(poste, numero);
        for (size_t i = 0; i < lignes.size(); ++i) {
            SaisieSiege s;
            s.idPilote = lignes[i].idPilote;
            s.ordre = lignes[i].ordre;
            s.classement = QString::number(inverse ? lignes.size() - i : i + 1);
            t.sieges.push_back(s);
        }
        t.versionChargee = VersionTable(poste.base, idCircuit, numero).version;
        return t;
    }

    RolesServeur roles;
    bool rolesCrees = false;
    QString motDePasse;
    InvitesScriptees invitesPoste;
    Contexte poste{invitesPoste, QStringLiteral("poste")};
};

}  // namespace

TEST_F(RolesServeurTest, LeRoleDesPostesFaitLaJourneeSansPouvoirChangerLesTables) {
    // The connection SetUp opened is the owner; the desk role is not.
    EXPECT_TRUE(EstProprietaire(base));
    EXPECT_FALSE(EstProprietaire(poste.base));

    // Registration on the day: a new person gets the next number.
    poste.ModeValidation = true;
    InscriptionPilote inscription(poste);
    FichePilote fiche = inscription.ouvrir(kAujourdhui).fiche;
    fiche.Nom = QStringLiteral("Dupont");
    fiche.Prenom = QStringLiteral("Jean");
    fiche.Pseudo = QStringLiteral("Éclair");
    inscription.modifierChamp(ChampJoueur::Nom);
    inscription.modifierChamp(ChampJoueur::Prenom);
    inscription.modifierPseudo();
    ASSERT_EQ(inscription.enregistrer(fiche, kAujourdhui), RefusInscription::Aucun)
        << invitesPoste.textesAffiches().join(u'\n').toStdString();
    // The new person gets number 9, the next after the eight pilots SetUp made.
    EXPECT_EQ(inscription.numeroDonne(), 9);

    // A trial result, the seating, two race tables, a correction of one of them, the ranking.
    const CleSeance cle{
        idTournoi, idCircuit, 1,
        valeur(QStringLiteral("SELECT IDEssais FROM Essais WHERE IDCircuit = ?"), {idCircuit}).toLongLong()};
    // The session key is session 1 of the current circuit, with that circuit's Essais row.
    SaisieEssai essai;
    ASSERT_TRUE(LireSaisieEssai(poste.base, cle, 2, &essai));
    essai.Coups = QStringLiteral("30");
    essai.Pneu = 1;
    essai.Total = QStringLiteral("31");
    EXPECT_EQ(EnregistrerSaisieEssai(poste.base, invitesPoste, cle, 2, essai, true),
              EnregistrementEssai::Enregistre);
    ASSERT_FALSE(PlacerPilotes(poste).echec) << invitesPoste.textesAffiches().join(u'\n').toStdString();
    // Seating gives one Course row for each of the eight pilots.
    EXPECT_EQ(compter(QStringLiteral("Course")), 8);
    ASSERT_TRUE(EnregistrerTable(poste, table(1, false)));
    ASSERT_TRUE(EnregistrerTable(poste, table(2, false)));
    // Four yes answers are scripted for the questions the correction of table 1 may ask.
    invitesPoste.reponsesOuiNon.assign(4, true);
    // Table 1 is saved again with its ranks reversed, a correction made by the desk role.
    ASSERT_TRUE(EnregistrerTable(poste, table(1, true)))
        << invitesPoste.textesAffiches().join(u'\n').toStdString();
    EXPECT_TRUE(Classement(poste));
    // No query failed on the desk's side during the whole day.
    for (const auto& m : invitesPoste.messages) {
        EXPECT_NE(m.titre, QStringLiteral("Requête non passée")) << m.texte.toStdString();
    }

    // What changes the tables is refused to the desks, and to the read-only role any write.
    for (const char* sql : {"DROP TABLE Course", "ALTER TABLE Course ADD COLUMN Essai INTEGER",
                            "CREATE TABLE Autre (Colonne INTEGER)"}) {
        // Dropping, altering or creating a table fails for the desk role.
        EXPECT_FALSE(poste.base.essayer(QString::fromLatin1(sql))) << sql;
    }
    BaseDeDonnees lecture(QStringLiteral("lecture"));
    connecter(lecture, roles.lecture);
    // The read-only role sees the eight rows but cannot update or delete.
    EXPECT_EQ(lecture.valeur(QStringLiteral("SELECT count(*) FROM Course")).toLongLong(), 8);
    EXPECT_FALSE(lecture.essayer(QStringLiteral("UPDATE Course SET Points = 0")));
    EXPECT_FALSE(lecture.essayer(QStringLiteral("DELETE FROM Inscription")));

    // Restoring a backup needs the owner, and says so.
    QString erreur;
    // The backup file named here does not exist, yet the refusal that comes back is about
    // ownership.
    EXPECT_FALSE(RestaurerDansServeur(poste.base, dossier() + QStringLiteral("/rien.db"), {}, &erreur));
    EXPECT_TRUE(erreur.contains(QStringLiteral("ne peut être faite que par le propriétaire de la base")))
        << erreur.toStdString();
}

}  // namespace bolidor::test
