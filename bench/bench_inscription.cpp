// The registration desk on a large tournament: importing a spreadsheet export of 2,000 and 20,000
// lines, the same work written in plain indexed SQL (the floor the import is measured against), and
// reading the registration list.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "core/platform/base_de_donnees.h"
#include "core/platform/cle.h"
#include "core/platform/invites.h"
#include "core/platform/plans_requetes.h"
#include "core/registration/importation_excel.h"
#include "core/registration/liste_inscription.h"
#include "support/import_excel.h"
#include "support/tournoi_courant.h"

using namespace bolidor;

namespace {

// A fresh database with one tournament; returns the tournament's key.
long long NouvelleBase(BaseDeDonnees& base, const QTemporaryDir& dossier) {
    // The same temporary folder serves every call, so the previous file is removed first. Each
    // iteration then starts from an empty database, into which TournoiAImporter writes the
    // tournament.
    const QString fichier = QDir(dossier.path()).filePath(BaseDeDonnees::nomFichier());
    QFile::remove(fichier);
    base.ouvrir(fichier, nullptr, true);
    return bench::TournoiAImporter(base);
}

// Each iteration times only the import, on a new database. Creating the database and the query
// observer, and checking the plans, run with the timer paused.
void Importation(benchmark::State& state) {
    const QStringList lignes = bench::LignesExcel(state.range(0));
    QTemporaryDir dossier;
    InvitesScriptees invites;
    bool verifie = false;
    for (auto _ : state) {
        state.PauseTiming();
        BaseDeDonnees base(QStringLiteral("bench_import"));
        const long long tournoi = NouvelleBase(base, dossier);
        // Made before the import so that it sees every statement the import runs; its plans are
        // checked on the first iteration only.
        auto observateur = std::make_unique<ObservateurRequetes>(base);
        state.ResumeTiming();
        ImportationExcel import(base, invites, tournoi, lignes);
        import.toutImporter();
        benchmark::DoNotOptimize(import.importees());
        state.PauseTiming();
        if (!verifie) {
            bench::VerifierPlans(state, base, *observateur);
            verifie = true;
        }
        // The observer is released while the connection is still open. The database is then closed
        // before the next iteration removes its file.
        observateur.reset();
        base.fermer();
        state.ResumeTiming();
    }
    // Reports the number of lines in the export, not the number of rows imported.
    state.counters["lignes"] = static_cast<double>(lignes.size());
}
BENCHMARK(Importation)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The statements of the plain-SQL import, prepared once.
struct ImportSql {
    // All eight statements share the connection of base, so they run inside whatever transaction
    // is open on it. They are prepared once per object and rebound for every line.
    explicit ImportSql(const BaseDeDonnees& base)
        : joueur(base.connexion()),
          pilote(base.connexion()),
          ecurie(base.connexion()),
          inscrit(base.connexion()),
          nouveauJoueur(base.connexion()),
          nouveauPilote(base.connexion()),
          nouvelleEcurie(base.connexion()),
          inscription(base.connexion()) {
        joueur.prepare(
            QStringLiteral("SELECT ID FROM Joueur WHERE NomCle = ? AND PrenomCle = ? ORDER BY ID"));
        pilote.prepare(QStringLiteral("SELECT IDPseudo, IDJoueur FROM Pilote WHERE PseudoCle = ?"));
        ecurie.prepare(QStringLiteral("SELECT IDEcurie FROM Ecurie WHERE NomCle = ?"));
        inscrit.prepare(QStringLiteral("SELECT 1 FROM Inscription WHERE IDPseudo = ? AND IDTournoi = ?"));
        nouveauJoueur.prepare(QStringLiteral(
            "INSERT INTO Joueur (Nom, Prenom, Adresse1, Ville, CP, Pays, EMail, Tel, DateNaissance, NomCle, "
            "PrenomCle) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        nouveauPilote.prepare(
            QStringLiteral("INSERT INTO Pilote (IDJoueur, Pseudo, PseudoMajuscule, PseudoCle, Championnat) "
                           "VALUES (?, ?, ?, ?, ?)"));
        nouvelleEcurie.prepare(
            QStringLiteral("INSERT INTO Ecurie (Nom, NomMajuscule, NomCle) VALUES (?, ?, ?)"));
        inscription.prepare(QStringLiteral(
            "INSERT INTO Inscription (IDInscription, IDPseudo, IDTournoi, IDEcurie, Confirmation, "
            "Paiment, Somme, ClassementS) VALUES (?, ?, ?, ?, 'N', ?, ?, ?)"));
    }

    // Binds the values by position, runs the statement and returns the first column of the first
    // row, or an invalid QVariant when no row comes back. finish() releases the result so that the
    // statement can run again for the next line. Callers read an invalid value as key 0 through
    // toLongLong().
    static QVariant premier(QSqlQuery& q, const QVariantList& valeurs) {
        for (int i = 0; i < valeurs.size(); ++i) {
            q.bindValue(i, valeurs[i]);
        }
        q.exec();
        const QVariant v = q.next() ? q.value(0) : QVariant();
        q.finish();
        return v;
    }

    // Binds by position, runs the insert and returns the key the driver reports for the new row.
    static long long inserer(QSqlQuery& q, const QVariantList& valeurs) {
        for (int i = 0; i < valeurs.size(); ++i) {
            q.bindValue(i, valeurs[i]);
        }
        q.exec();
        return q.lastInsertId().toLongLong();
    }

    // One line: the person, the pilot and the team found by their keys or written, then registered.
    void importer(const QString& ligne, long long tournoi) {
        // QStringList::value returns an empty string for a missing column, so a short line yields
        // empty fields rather than a failure.
        const QStringList c = ligne.split(u'\t');
        const QString nom = c.value(11);
        const QString prenom = c.value(12);
        const QString pseudo = c.value(7);
        const QString nomEcurie = c.value(6);
        // Zero means no row was found. The person is matched on the keys of both names, and ORDER
        // BY ID picks the lowest ID among homonyms.
        long long idJoueur = premier(joueur, {CleTexte(nom), CleTexte(prenom)}).toLongLong();
        if (idJoueur == 0) {
            idJoueur = inserer(nouveauJoueur,
                               {nom, prenom, c.value(13), c.value(14), c.value(15), c.value(16), c.value(18),
                                c.value(19), c.value(8), CleTexte(nom), CleTexte(prenom)});
        }
        // A pilot found by its pseudo key keeps the person already stored with it; idJoueur is
        // used only when the pilot is new.
        long long idPseudo = premier(pilote, {CleTexte(pseudo)}).toLongLong();
        if (idPseudo == 0) {
            idPseudo =
                inserer(nouveauPilote, {idJoueur, pseudo, pseudo.toUpper(), CleTexte(pseudo), c.value(17)});
        }
        long long idEcurie = premier(ecurie, {CleTexte(nomEcurie)}).toLongLong();
        if (idEcurie == 0) {
            idEcurie = inserer(nouvelleEcurie, {nomEcurie, nomEcurie.toUpper(), CleTexte(nomEcurie)});
        }
        // A pilot already registered in this tournament is left as is, so a repeated line writes
        // no second registration. Column 3 sets the payment: empty gives "N" and a sum of 0, while
        // "25" gives "OC" and 25.
        if (!premier(inscrit, {idPseudo, tournoi}).isValid()) {
            inserer(inscription, {c.value(2).toLongLong(), idPseudo, tournoi, idEcurie,
                                  c.value(3).isEmpty() ? QStringLiteral("N") : QStringLiteral("OC"),
                                  c.value(3).toDouble(), QString()});
        }
    }

    QSqlQuery joueur, pilote, ecurie, inscrit, nouveauJoueur, nouveauPilote, nouvelleEcurie, inscription;
};

// The floor of the import: the same rows found and written by prepared statements through the key
// indexes, in one transaction, without the import's checks and messages.
void ImportationEnSqlSeul(benchmark::State& state) {
    const QStringList lignes = bench::LignesExcel(state.range(0));
    QTemporaryDir dossier;
    // Same shape as Importation: the fresh database is made with the timer paused, while preparing
    // the statements and importing the lines run timed, in one transaction.
    for (auto _ : state) {
        state.PauseTiming();
        BaseDeDonnees base(QStringLiteral("bench_import_sql"));
        const long long tournoi = NouvelleBase(base, dossier);
        state.ResumeTiming();
        {
            Transaction transaction(base);
            // Built after the transaction, so its statements are destroyed before the transaction
            // object at the end of the block.
            ImportSql sql(base);
            for (const QString& ligne : lignes) {
                sql.importer(ligne, tournoi);
            }
            transaction.valider();
        }
        state.PauseTiming();
        // The run is marked as failed unless there is exactly one registration per line of the
        // export.
        if (base.valeur(QStringLiteral("SELECT count(*) FROM Inscription")).toLongLong() != lignes.size()) {
            state.SkipWithError("import en SQL incomplet");
        }
        base.fermer();
        state.ResumeTiming();
    }
}
BENCHMARK(ImportationEnSqlSeul)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void ListeDesInscriptions(benchmark::State& state) {
    QTemporaryDir dossier;
    InvitesScriptees invites;
    BaseDeDonnees base(QStringLiteral("bench_liste"));
    const long long tournoi = NouvelleBase(base, dossier);
    // The tournament is imported once, untimed; only the loading of the list is measured.
    ImportationExcel import(base, invites, tournoi, bench::LignesExcel(state.range(0)));
    import.toutImporter();
    {
        // Made after the import, the observer sees only the statements of the list loading, and
        // its scope ends before the database is closed.
        ObservateurRequetes observateur(base);
        for (auto _ : state) {
            const DonneesListeInscription d = ChargerListeInscription(base, tournoi);
            benchmark::DoNotOptimize(d.inscrits.size());
        }
        // The list of every pilot ever registered reads the pilots whole by design; the registrations
        // of the tournament are read through its index.
        bench::VerifierPlans(
            state, base, observateur,
            {QStringLiteral("Inscription"), QStringLiteral("Course"), QStringLiteral("EssaisPilote")});
    }
    base.fermer();
}
BENCHMARK(ListeDesInscriptions)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
