#include "core/shell/cles_recherche.h"

#include <QSqlQuery>
#include <utility>
#include <vector>

#include "core/platform/base_de_donnees.h"
#include "core/platform/cle.h"
#include "core/platform/requete.h"
#include "core/races/feuilles_enregistrees.h"
#include "core/shell/colonnes_ajoutees.h"

namespace bolidor {

namespace {

struct NomCherche {
    const char* table;
    const char* identifiant;
    const char* colonne;
};

// Every text a statement looks up by equality.
constexpr NomCherche kNomsCherches[] = {
    {"Joueur", "ID", "Nom"},       {"Joueur", "ID", "Prenom"},      {"Pilote", "IDPseudo", "Pseudo"},
    {"Ecurie", "IDEcurie", "Nom"}, {"Tournoi", "IDTournoi", "Nom"}, {"Tournoi", "IDTournoi", "TypeAutre"},
};

// The indexes the look-ups read through, as the schema declares them (name, then definition).
constexpr std::pair<const char*, const char*> kIndex[] = {
    {"IdxJoueurCle", "Joueur (NomCle, PrenomCle)"},
    {"IdxPiloteCle", "Pilote (PseudoCle)"},
    {"IdxEcurieCle", "Ecurie (NomCle)"},
    {"IdxTournoiCle", "Tournoi (NomCle)"},
    {"IdxCourseTable", "Course (TableCourse, IDCourse)"},
    {"IdxInscriptionEcurie", "Inscription (IDEcurie, IDTournoi)"},
};

QString cleDe(const NomCherche& n) {
    return QLatin1String(n.colonne) + QStringLiteral("Cle");
}

// The key columns, which bases made before them lack.
std::vector<ColonneAjoutee> ColonnesCles() {
    std::vector<ColonneAjoutee> colonnes;
    for (const NomCherche& n : kNomsCherches) {
        colonnes.push_back({QLatin1String(n.table), cleDe(n), QStringLiteral("TEXT NOT NULL DEFAULT ''")});
    }
    return colonnes;
}

// The indexes an upgrade adds: "name ON table (columns)", the saved sheets' with its condition.
QStringList IndexAjoutes() {
    QStringList index;
    for (const auto& [nom, definition] : kIndex) {
        index << QLatin1String(nom) + QStringLiteral(" ON ") + QLatin1String(definition);
    }
    index << IndexDesFeuilles();
    return index;
}

bool indexExiste(const BaseDeDonnees& base, const QString& definition) {
    const QString nom = definition.section(u' ', 0, 0);
    // The server keeps index names in lower case.
    if (base.estServeur()) {
        return base.existeLigne(
            QStringLiteral("SELECT 1 FROM pg_indexes WHERE schemaname = current_schema() AND indexname = ?"),
            {nom.toLower()});
    }
    return base.existeLigne(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?"),
                            {nom});
}

// Reads every row's name first, then writes the keys: rows are not updated under a running scan.
void remplirColonne(const BaseDeDonnees& base, Invites& invites, const NomCherche& n) {
    const QString table = QLatin1String(n.table);
    const QString id = QLatin1String(n.identifiant);
    std::vector<std::pair<QVariant, QString>> lignes;
    {
        QSqlQuery q =
            base.executer(QStringLiteral("SELECT %1, %2 FROM %3").arg(id, QLatin1String(n.colonne), table));
        while (q.next()) {
            lignes.emplace_back(q.value(0), q.value(1).toString());
        }
    }
    RequetePreparee ecrire(base, invites,
                           QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(table, cleDe(n), id));
    for (const auto& [identifiant, nom] : lignes) {
        ecrire.passer({CleTexte(nom), identifiant});
    }
}

}  // namespace

QString ColonneCle(const QString& table, const QString& colonne) {
    for (const NomCherche& n : kNomsCherches) {
        if (table.compare(QLatin1String(n.table), Qt::CaseInsensitive) == 0 &&
            colonne.compare(QLatin1String(n.colonne), Qt::CaseInsensitive) == 0) {
            return cleDe(n);
        }
    }
    return {};
}

void AjouterCles(const QString& table, QStringList* colonnes, QVariantList* valeurs) {
    const qsizetype nombre = colonnes->size();
    for (qsizetype i = 0; i < nombre; ++i) {
        const QString cle = ColonneCle(table, colonnes->at(i));
        if (!cle.isEmpty()) {
            colonnes->append(cle);
            valeurs->append(CleTexte(valeurs->at(i).toString()));
        }
    }
}

bool ClesARemplir(const BaseDeDonnees& base) {
    if (ColonnesAAjouter(base, ColonnesCles())) {
        return true;
    }
    for (const NomCherche& n : kNomsCherches) {
        const QString table = QLatin1String(n.table);
        // Through the key's index where the key leads one (the first name's key does not: Joueur is
        // read whole for it, a few milliseconds at 10,000 players); a key is compared before its name.
        if (base.existeLigne(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = '' AND %3 <> ''")
                                 .arg(table, cleDe(n), QLatin1String(n.colonne)))) {
            return true;
        }
    }
    for (const QString& definition : IndexAjoutes()) {
        if (!indexExiste(base, definition)) {
            return true;
        }
    }
    return false;
}

void RemplirCles(const BaseDeDonnees& base, Invites& invites) {
    AjouterColonnes(base, invites, ColonnesCles());
    for (const QString& sql : InstructionsIndex()) {
        PasserRequete(base, invites, sql);
    }
    for (const NomCherche& n : kNomsCherches) {
        remplirColonne(base, invites, n);
    }
}

QStringList InstructionsIndex() {
    QStringList instructions;
    for (const QString& definition : IndexAjoutes()) {
        instructions << QStringLiteral("CREATE INDEX IF NOT EXISTS ") + definition;
    }
    return instructions;
}

}  // namespace bolidor
