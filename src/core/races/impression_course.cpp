/*
 * Builds the merge data of the current race's sheets and prints them. PreparerFeuillesCourse reads
 * the seated race rows in table then grid order and opens a new CourseFusion data file each time
 * the table number changes, so only tables holding pilots get one. It then fills the Tables
 * summary with one row for each table from 1 to NbTables, each pointing at that table's
 * intermediate document. ImprimerFeuillesCourse reads the document paths first, merges each
 * table's file, then merges the summary, reporting progress after each document.
 */
#include "core/races/impression_course.h"

#include <QLocale>

#include "core/config/config_tournoi.h"
#include "core/documents/fusion.h"
#include "core/platform/base_de_donnees.h"
#include "core/platform/lecteur_colonnes.h"
#include "core/platform/texte.h"
#include "core/rankings/classement.h"
#include "core/shell/contexte.h"
#include "core/shell/impression.h"
#include "core/trials/resultat_essai.h"

namespace bolidor {

namespace {

// The field order must match the values appended for each pilot below: grid order, pseudonym,
// seed, total, PP, PE, pactole, écurie.
const QStringList kChampsCourse = {QStringLiteral("Classement"),    QStringLiteral("Pilote"),
                                   QStringLiteral("Tête de série"), QStringLiteral("Points"),
                                   QStringLiteral("Points Pilote"), QStringLiteral("Points Ecurie"),
                                   QStringLiteral("Pactole"),       QStringLiteral("Ecurie")};
const QStringList kChampsTables = {QStringLiteral("NomTournoi"), QStringLiteral("Annee"),
                                   QStringLiteral("NomCircuit"), QStringLiteral("Table"),
                                   QStringLiteral("Resultats"),  QStringLiteral("AdresseResultats")};

// A total with all its decimals (the trial tie-break sits at the twelfth), in the user's form, never in
// exponent form: 12.020000000035, 0.000000000035.
QString TexteTotalPrecis(double total) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Twelve fixed decimals, then trailing zeros are stripped: 12.02 gives "12.020000000000", then
    // "12.02"; 5.0 gives "5.000000000000", then "5.", then "5".
    QString texte = locale.toString(total, 'f', 12);
    while (texte.endsWith(u'0')) {
        texte.chop(1);
    }
    // The separator comes from the user's locale and may be a comma; it is removed only when every
    // decimal was a zero.
    if (texte.endsWith(locale.decimalPoint())) {
        texte.chop(locale.decimalPoint().size());
    }
    return texte;
}

QString NomCircuitCourant(const Contexte& contexte) {
    return NomCircuit(contexte.base, contexte.IDCircuitCourant.toLongLong(), contexte.IDTournoiCourant);
}

QString NomDocumentTable(int table) {
    return QStringLiteral("CourseFusion") + QString::number(table);
}

}  // namespace

FeuillesCourse PreparerFeuillesCourse(const Contexte& contexte, const QString& cheminDocument) {
    const long long circuit = contexte.IDCircuitCourant.toLongLong();
    // The pilot's total over every race, as the final ranking counts it.
    const auto totaux = TotauxClassement(contexte.base, contexte.IDTournoiCourant, GenreClassement::Final,
                                         contexte.TournoiCourant.Essais);
    QSqlQuery q = contexte.base.executer(
        QStringLiteral("SELECT Course.IDPilote, Inscription.PP, Inscription.PE, Inscription.Pactole, "
                       "Pilote.Pseudo, Ecurie.Nom AS NomEcurie, Course.TableCourse, Course.OrdreTable, "
                       "Inscription.TeteDeSerie FROM Course INNER JOIN Inscription ON Course.IDPilote = "
                       "Inscription.IDInscription AND Inscription.IDTournoi = ? INNER JOIN Pilote ON "
                       "Inscription.IDPseudo = Pilote.IDPseudo LEFT JOIN Ecurie ON Ecurie.IDEcurie = "
                       "Inscription.IDEcurie WHERE Course.IDCourse = ? AND Course.TableCourse > 0 "
                       "ORDER BY Course.TableCourse, Course.OrdreTable, Course.IDPilote"),
        {contexte.IDTournoiCourant, circuit});
    FeuillesCourse feuilles{{}, FichierFusion(kChampsTables)};
    const LecteurColonnes colonnes(q);
    while (q.next()) {
        const int table = static_cast<int>(colonnes.entier(QStringLiteral("TableCourse")));
        // The query sorts by TableCourse, so each table's rows are contiguous. Tables 1, 1, 2 give
        // two files, and a table without rows gets none.
        if (feuilles.tables.empty() || feuilles.tables.back().first != table) {
            feuilles.tables.emplace_back(table, FichierFusion(kChampsCourse));
        }
        // A seed of 0 or less leaves the cell empty.
        const long long tete = colonnes.entier(QStringLiteral("TeteDeSerie"));
        // A pilot missing from the ranking totals is printed with a total of 0.
        const auto total = totaux.find(colonnes.entier(QStringLiteral("IDPilote")));
        feuilles.tables.back().second.ajouter({
            ValeurFusion::Nombre(colonnes.entier(QStringLiteral("OrdreTable"))),
            colonnes.texte(QStringLiteral("Pseudo")),
            tete > 0 ? QString::number(tete) : QString(),
            TexteTotalPrecis(total == totaux.end() ? 0.0 : total->second),
            QString::number(colonnes.entier(QStringLiteral("PP"))),
            QString::number(colonnes.entier(QStringLiteral("PE"))),
            QString::number(colonnes.entier(QStringLiteral("Pactole"))),
            colonnes.texte(QStringLiteral("NomEcurie")),
        });
    }
    const ConfigTournoi& config = contexte.TournoiCourant;
    const QString nomCircuit = NomCircuitCourant(contexte);
    // An address only this computer can open would send the judges' phones nowhere.
    const QString adresse = AdresseImprimable(contexte.AdresseResultats);
    // One summary row is added for every configured table, including tables that have no pilots,
    // each naming its CourseFusion<n> document.
    for (int table = 1; table <= config.NbTables; ++table) {
        feuilles.recapitulatif.ajouter(
            {NomTournoiDocument(config), config.Annee, nomCircuit, QString::number(table),
             ValeurFusion::Chemin(CheminDocumentIntermediaire(cheminDocument, NomDocumentTable(table))),
             adresse});
    }
    return feuilles;
}

QString NomDocumentFeuillesCourse(const QString& circuit) {
    const QString nom = PourNomDeFichier(circuit);
    return nom.isEmpty() ? QStringLiteral("Feuilles de course") : QStringLiteral("Feuilles de course ") + nom;
}

bool ImprimerFeuillesCourse(Contexte& contexte, const std::function<void(int fait, int total)>& avancement) {
    LireCheminsDocuments(contexte);
    const FeuillesCourse feuilles = PreparerFeuillesCourse(contexte, contexte.CheminDocument);
    // The table files plus the summary: three tables with pilots give a total of 4.
    const int documents = static_cast<int>(feuilles.tables.size()) + 1;
    int faits = 0;
    // The counter is incremented before the call, so the first document is reported as 1 of the
    // total.
    const auto signaler = [&] {
        if (avancement) {
            avancement(++faits, documents);
        }
    };
    for (const auto& [table, fichier] : feuilles.tables) {
        if (!FusionnerIntermediaire(contexte, fichier, QStringLiteral("CourseFusion"),
                                    NomDocumentTable(table))) {
            // The first failed table merge stops everything: the summary is not merged and no
            // progress is reported for it.
            return false;
        }
        signaler();
    }
    const QString document = NomDocumentFeuillesCourse(NomCircuitCourant(contexte));
    const bool ok = Fusionner(contexte, feuilles.recapitulatif, QStringLiteral("Tables"), document, false);
    if (ok) {
        // The copy under the old name is made only after a successful merge.
        GarderSousAncienNom(contexte, document, QStringLiteral("TableCourse"));
    }
    // The final step is reported whether the summary merge succeeded or not.
    signaler();
    return ok;
}

}  // namespace bolidor
