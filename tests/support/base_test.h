#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <QVariantList>
#include <memory>

#include "core/platform/base_de_donnees.h"
#include "core/platform/invites.h"
#include "core/shell/contexte.h"
#include "support/serveur_test.h"

namespace bolidor::test {

// A fresh database made from the schema in a temporary folder, with scripted prompts and a context
// pointing at it, and small builders for the rows the tests need.
class BaseTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    QString dossier() const { return dossier_.path(); }
    // The database file (with the file engine; on the server it names no file).
    QString cheminBase() const;
    // True when this run's base is on the throwaway server.
    bool surServeur() const { return base.estServeur(); }
    // Opens a second connection (another desk) on the same base, file or server.
    void ouvrirAutreConnexion(BaseDeDonnees& autre);

    // Runs a statement and fails the test when it does not pass.
    void executer(const QString& sql, const QVariantList& valeurs = {});
    QVariant valeur(const QString& sql, const QVariantList& valeurs = {});
    long long compter(const QString& table, const QString& condition = QString(),
                      const QVariantList& valeurs = {});

    // Builders; each returns the new key.
    long long tournoi(const QString& nom = QStringLiteral("PARIS"),
                      const QString& annee = QStringLiteral("2003"),
                      const QString& type = QStringLiteral("O"),
                      const QString& essais = QStringLiteral("C2ABT"),
                      const QString& coequipier = QStringLiteral("2D"), int nbCircuits = 3);
    long long circuit(long long idTournoi, const QString& nom, int ordre);
    long long joueur(const QString& nom, const QString& prenom);
    long long pilote(long long idJoueur, const QString& pseudo);
    long long ecurie(const QString& nom);
    // Registers a pilot with a number (0 = not numbered) and a team (0 = none).
    void inscription(long long idTournoi, long long idPseudo, long long numero, long long idEcurie = 0);
    // A player with one pilot registered under a number; returns the pilot's IDPseudo.
    long long piloteInscrit(long long idTournoi, const QString& pseudo, long long numero,
                            long long idEcurie = 0);

    QTemporaryDir dossier_;
    // The schema of this test on the server, when the tests run there.
    std::unique_ptr<SchemaEssai> schema_;
    InvitesScriptees invites;
    Contexte contexte{invites};
    BaseDeDonnees& base = contexte.base;
};

}  // namespace bolidor::test
