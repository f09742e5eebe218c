#include "core/registration/ecritures_importation.h"

#include <algorithm>
#include <map>

#include "core/platform/base_de_donnees.h"
#include "core/platform/dialecte.h"
#include "core/platform/listes_liees.h"
#include "core/platform/recalage_cles.h"
#include "core/platform/requete.h"
#include "core/registration/usage_pseudo.h"

namespace bolidor {

namespace {

// A line refused by a unique key of the base that the lines did not know taken.
const QString kRaisonDoublon =
    QStringLiteral("un autre poste vient d'enregistrer le même pseudo, la même écurie ou le même numéro");

// Rows per statement: one statement per table for a group of lines.
constexpr std::size_t kLignesParInstruction = 1000;

QString ColonneCleDe(const QString& table) {
    return ClesDesTables().value(table.toLower());
}

QString InsertionSimple(const QString& table, const QStringList& colonnes) {
    return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
           colonnes.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
           QStringList(colonnes.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + u')';
}

}  // namespace

bool EstColonneCle(const QString& colonne) {
    return colonne == QLatin1String("ID") || colonne.startsWith(QLatin1String("ID"));
}

qint64 EcrituresImportation::nouvelleCle(const QString& table) {
    const qint64 cle = --derniere_;
    provisoires_[table].append(cle);
    return cle;
}

void EcrituresImportation::inserer(int ligne, const QString& table, const QStringList& colonnes,
                                   const QVariantList& valeurs) {
    insertions_.push_back({ligne, table, colonnes, valeurs});
}

void EcrituresImportation::passer(int ligne, const QString& sql, const QVariantList& valeurs,
                                  bool essentielle) {
    changements_.push_back({ligne, sql, valeurs, essentielle});
}

bool EcrituresImportation::vivante() const {
    return !base_.transactionRompue() && !base_.estEndommagee() && !base_.estDisparue();
}

// The real keys of the new rows; a table whose keys cannot be drawn writes none of its new rows.
void EcrituresImportation::reserverCles() {
    for (auto it = provisoires_.cbegin(); it != provisoires_.cend(); ++it) {
        const QList<qint64> reelles =
            ReserverCles(base_, it.key(), ColonneCleDe(it.key()), static_cast<int>(it.value().size()));
        for (qsizetype i = 0; i < it.value().size(); ++i) {
            if (i < reelles.size()) {
                cles_.insert(it.value().at(i), reelles.at(i));
            } else {
                clesEchouees_.insert(it.value().at(i));
            }
        }
    }
}

// A change's values with the real keys in place of the provisional ones; false when one of them
// belongs to a row that could not be written.
bool EcrituresImportation::remplacerCles(QVariantList* valeurs) const {
    for (QVariant& v : *valeurs) {
        if (v.typeId() != QMetaType::LongLong || v.toLongLong() >= 0) {
            continue;
        }
        const qint64 cle = v.toLongLong();
        if (clesEchouees_.contains(cle) || !cles_.contains(cle)) {
            return false;
        }
        v = cles_.value(cle);
    }
    return true;
}

// The row's values with the real keys in place of the provisional ones; false when the row relies
// on a row that could not be written.
bool EcrituresImportation::preparerValeurs(const Insertion& i, QVariantList* valeurs) const {
    *valeurs = i.valeurs;
    for (qsizetype c = 0; c < i.colonnes.size(); ++c) {
        if (!EstColonneCle(i.colonnes.at(c))) {
            continue;
        }
        const qint64 cle = valeurs->at(c).toLongLong();
        if (cle >= 0) {
            continue;
        }
        if (clesEchouees_.contains(cle) || !cles_.contains(cle)) {
            return false;
        }
        (*valeurs)[c] = cles_.value(cle);
    }
    return true;
}

void EcrituresImportation::echouer(const Insertion& i) {
    lignesEchouees_.insert(i.ligne);
    const QString cle = ColonneCleDe(i.table);
    const qsizetype c = cle.isEmpty() ? -1 : i.colonnes.indexOf(cle);
    if (c >= 0 && i.valeurs.at(c).toLongLong() < 0) {
        clesEchouees_.insert(i.valeurs.at(c).toLongLong());
    }
}

void EcrituresImportation::refuserDoublon(const Insertion& i) {
    echouer(i);
    const qsizetype cle = i.colonnes.indexOf(QStringLiteral("PseudoCle"));
    if (i.table == QLatin1String("Pilote") && cle >= 0) {
        const QVariant autre = base_.valeur(
            QStringLiteral("SELECT IDPseudo FROM Pilote WHERE PseudoCle = ? ORDER BY IDPseudo LIMIT 1"),
            {i.valeurs.at(cle)});
        if (autre.isValid()) {
            raisons_.insert(i.ligne, QStringLiteral("le pseudo est déjà utilisé par ") +
                                         UsagePilote(base_, autre.toLongLong()));
            return;
        }
    }
    raisons_.insert(i.ligne, kRaisonDoublon);
}

void EcrituresImportation::insererUneAUne(const std::vector<const Insertion*>& groupe) {
    for (const Insertion* i : groupe) {
        QVariantList valeurs;
        if (!preparerValeurs(*i, &valeurs)) {
            echouer(*i);
            continue;
        }
        bool doublon = false;
        if (!PasserRequete(base_, invites_, InsertionSimple(i->table, i->colonnes), valeurs, &doublon)) {
            if (doublon) {
                refuserDoublon(*i);
            } else {
                echouer(*i);
            }
        }
        if (!vivante()) {
            return;
        }
    }
}

// Rows of one table with the same columns, in one statement; row by row when it fails.
void EcrituresImportation::insererGroupe(const std::vector<const Insertion*>& groupe) {
    std::vector<const Insertion*> prets;
    QList<QVariantList> valeurs;
    for (const Insertion* i : groupe) {
        QVariantList ligne;
        if (lignesEchouees_.contains(i->ligne) || !preparerValeurs(*i, &ligne)) {
            echouer(*i);
            continue;
        }
        prets.push_back(i);
        valeurs.append(ligne);
    }
    if (prets.size() < 2) {
        insererUneAUne(prets);
        return;
    }
    const Insertion& premiere = *prets.front();
    const QString sql = InsertionDeLignes(base_, premiere.table, premiere.colonnes);
    if (!base_.essayer(sql, {ValeurLignes(base_, premiere.colonnes, valeurs)}) && vivante()) {
        insererUneAUne(prets);
    }
}

void EcrituresImportation::insererLignes(const std::vector<const Insertion*>& rangees) {
    // Rows with the same columns go together, each group in the order of its lines.
    std::map<QString, std::vector<const Insertion*>> groupes;
    for (const Insertion* i : rangees) {
        groupes[i->colonnes.join(u',')].push_back(i);
    }
    for (const auto& [colonnes, lignes] : groupes) {
        for (std::size_t debut = 0; debut < lignes.size() && vivante(); debut += kLignesParInstruction) {
            const std::size_t fin = std::min(lignes.size(), debut + kLignesParInstruction);
            insererGroupe(std::vector<const Insertion*>(lignes.begin() + debut, lignes.begin() + fin));
        }
    }
}

std::vector<const EcrituresImportation::Insertion*> EcrituresImportation::rangeesDe(
    const QString& table) const {
    std::vector<const Insertion*> rangees;
    for (const Insertion& i : insertions_) {
        if (i.table == table) {
            rangees.push_back(&i);
        }
    }
    return rangees;
}

void EcrituresImportation::passerChangement(const Changement& c) {
    if (lignesEchouees_.contains(c.ligne)) {
        return;
    }
    QVariantList valeurs = c.valeurs;
    if (!remplacerCles(&valeurs)) {
        if (c.essentielle) {
            lignesEchouees_.insert(c.ligne);
        }
        return;
    }
    bool doublon = false;
    if (!PasserRequete(base_, invites_, c.sql, valeurs, &doublon) && (c.essentielle || doublon)) {
        lignesEchouees_.insert(c.ligne);
        if (doublon) {
            raisons_.insert(c.ligne, kRaisonDoublon);
        }
    }
}

bool EcrituresImportation::ecrire(const QStringList& ordreTables) {
    reserverCles();
    const QString derniere = ordreTables.isEmpty() ? QString() : ordreTables.last();
    for (const QString& table : ordreTables) {
        if (!vivante()) {
            return false;
        }
        if (table != derniere) {
            insererLignes(rangeesDe(table));
        }
    }
    // The last table's new rows and the changes to its rows go in the order of their lines, as the
    // lines were decided: a number a line gives up is free before a later line takes it, which the
    // base's unique index checks at each statement.
    const std::vector<const Insertion*> rangees = rangeesDe(derniere);
    auto suivante = rangees.begin();
    const QString changeDerniere = QStringLiteral("UPDATE ") + derniere + u' ';
    for (const Changement& c : changements_) {
        if (!vivante()) {
            return false;
        }
        if (c.sql.startsWith(changeDerniere)) {
            const auto avant = std::find_if(suivante, rangees.end(),
                                            [&c](const Insertion* i) { return i->ligne >= c.ligne; });
            insererLignes(std::vector<const Insertion*>(suivante, avant));
            suivante = avant;
            if (!vivante()) {
                return false;
            }
        }
        passerChangement(c);
    }
    insererLignes(std::vector<const Insertion*>(suivante, rangees.end()));
    return vivante();
}

}  // namespace bolidor
