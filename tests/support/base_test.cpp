/*
 * Sets up each test's database, either in a schema on the test server or as a file in the test's
 * temporary folder, applies the schema, and points the context's paths at that folder. SetUp picks
 * the engine with TestsSurServeur, and schema_ is filled only in the server case, so its presence
 * later tells ouvrirAutreConnexion which engine to open. The row builders insert through the
 * context's shared BaseDeDonnees and return what inserer returns. executer turns a refused
 * statement into a test failure. TearDown closes the connection before dropping the schema object.
 */
#include "support/base_test.h"

#include <QDir>

#include "core/platform/cle.h"
#include "core/shell/schema.h"

namespace bolidor::test {

// Each ASSERT returns from SetUp on failure, so an invalid temporary folder or an unready schema
// stops setup before the base is touched.
void BaseTest::SetUp() {
    ASSERT_TRUE(dossier_.isValid());
    QString erreur;
    if (TestsSurServeur()) {
        schema_ = std::make_unique<SchemaEssai>();
        ASSERT_TRUE(schema_->estPret()) << schema_->erreur().toStdString();
        ASSERT_EQ(base.ouvrirServeur(schema_->parametres(), &erreur, true), BaseDeDonnees::Ouverture::Ok)
            << erreur.toStdString();
    } else {
        ASSERT_EQ(base.ouvrir(cheminBase(), &erreur, true), BaseDeDonnees::Ouverture::Ok)
            << erreur.toStdString();
    }
    // The same call runs after either branch, so file and server tests start from one schema.
    ASSERT_TRUE(AppliquerSchema(base, true, &erreur)) << erreur.toStdString();
    // The context's paths name the temporary folder, so anything reached through CheminBase or
    // CheminIni stays inside it.
    contexte.CheminBase = dossier();
    contexte.CheminIni = QDir(dossier()).filePath(QStringLiteral("TournoiBolidor.ini"));
}

// The connection is closed while the schema object still exists. On the file engine schema_ is
// empty and reset does nothing.
void BaseTest::TearDown() {
    base.fermer();
    schema_.reset();
}

// schema_ is set only when SetUp opened the server, so the second connection always uses the same
// engine and the same base as the first.
void BaseTest::ouvrirAutreConnexion(BaseDeDonnees& autre) {
    QString erreur;
    if (schema_) {
        ASSERT_EQ(autre.ouvrirServeur(schema_->parametres(), &erreur), BaseDeDonnees::Ouverture::Ok)
            << erreur.toStdString();
    } else {
        ASSERT_EQ(autre.ouvrir(cheminBase(), &erreur), BaseDeDonnees::Ouverture::Ok) << erreur.toStdString();
    }
}

QString BaseTest::cheminBase() const {
    return QDir(dossier()).filePath(BaseDeDonnees::nomFichier());
}

// On failure the message carries both the statement and the driver's error text.
void BaseTest::executer(const QString& sql, const QVariantList& valeurs) {
    QSqlError e;
    ASSERT_TRUE(base.essayer(sql, valeurs, &e)) << sql.toStdString() << " : " << e.text().toStdString();
}

QVariant BaseTest::valeur(const QString& sql, const QVariantList& valeurs) {
    return base.valeur(sql, valeurs);
}

// For example, compter("Pilote", "IDJoueur = ?", {j}) runs "SELECT count(*) FROM Pilote WHERE
// IDJoueur = ?" with j. An empty condition counts every row of the table.
long long BaseTest::compter(const QString& table, const QString& condition, const QVariantList& valeurs) {
    QString sql = QStringLiteral("SELECT count(*) FROM ") + table;
    if (!condition.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + condition;
    }
    return base.valeur(sql, valeurs).toLongLong();
}

// NbCircuits is stored as text, Tables is fixed at '10', and NomCle is derived from the name with
// CleTexte.
long long BaseTest::tournoi(const QString& nom, const QString& annee, const QString& type,
                            const QString& essais, const QString& coequipier, int nbCircuits) {
    return base.inserer(
        QStringLiteral(
            "INSERT INTO Tournoi (Nom, Annee, Type, TypeAutre, Coequipier, Tables, NbCircuits, "
            "ClassementAnnexe, ClassementAutre, Notation, PointPilote, PointEcurie, Essais, Pactole, "
            "DerniereModif, NomCle) VALUES (?, ?, ?, '', ?, '10', ?, '', '', 'TPL', '0', '0', ?, 0, "
            "'01/01/2003', "
            "?)"),
        {nom, annee, type, coequipier, QString::number(nbCircuits), essais, CleTexte(nom)});
}

long long BaseTest::circuit(long long idTournoi, const QString& nom, int ordre) {
    return base.inserer(
        QStringLiteral("INSERT INTO Circuit (Nom, IDTournoi, OrdreCircuit, NumCircuit) VALUES (?, ?, ?, 0)"),
        {nom, idTournoi, ordre});
}

long long BaseTest::joueur(const QString& nom, const QString& prenom) {
    return base.inserer(
        QStringLiteral(
            "INSERT INTO Joueur (Nom, Prenom, Responsable, NomCle, PrenomCle) VALUES (?, ?, 'N', ?, ?)"),
        {nom, prenom, CleTexte(nom), CleTexte(prenom)});
}

// PseudoMajuscule and PseudoCle are both derived from the pseudo, so callers pass only the pseudo.
long long BaseTest::pilote(long long idJoueur, const QString& pseudo) {
    return base.inserer(QStringLiteral("INSERT INTO Pilote (IDJoueur, Pseudo, PseudoMajuscule, Championnat, "
                                       "PseudoCle) VALUES (?, ?, ?, '', ?)"),
                        {idJoueur, pseudo, pseudo.toUpper(), CleTexte(pseudo)});
}

long long BaseTest::ecurie(const QString& nom) {
    return base.inserer(
        QStringLiteral("INSERT INTO Ecurie (Nom, NomMajuscule, Points, NomCle) VALUES (?, ?, 0, ?)"),
        {nom, nom.toUpper(), CleTexte(nom)});
}

// The number becomes IDInscription. Confirmation and Paiment are 'N', and PP and PE are left to
// the table's defaults.
void BaseTest::inscription(long long idTournoi, long long idPseudo, long long numero, long long idEcurie) {
    executer(
        QStringLiteral("INSERT INTO Inscription (IDInscription, IDPseudo, IDTournoi, IDEcurie, Confirmation, "
                       "Paiment, Somme) VALUES (?, ?, ?, ?, 'N', 'N', 0)"),
        {numero, idPseudo, idTournoi, idEcurie});
}

// The player is named "Nom " plus the pseudo. The pilot key, not the player key, is returned,
// since that is what Inscription.IDPseudo holds.
long long BaseTest::piloteInscrit(long long idTournoi, const QString& pseudo, long long numero,
                                  long long idEcurie) {
    const long long j = joueur(QStringLiteral("Nom ") + pseudo, QStringLiteral("Prénom"));
    const long long p = pilote(j, pseudo);
    inscription(idTournoi, p, numero, idEcurie);
    return p;
}

}  // namespace bolidor::test
