/*
 * Keeps the prepared statements of an import, keyed by their SQL text, so that each line reuses
 * them. Look-ups are stored as QSqlQuery and actions as RequetePreparee, both owned by the maps
 * for the object's lifetime. Each public method tries the cached statement first and falls back to
 * the one-off call of BaseDeDonnees, PasserRequete or PasserInsertion when it cannot be prepared.
 */
#include "core/registration/requetes_importation.h"

#include "core/platform/base_de_donnees.h"

namespace bolidor {

QSqlQuery* RequetesImportation::lecture(const QString& sql) {
    auto trouvee = lectures_.find(sql);
    if (trouvee != lectures_.end()) {
        return trouvee->second.get();
    }
    auto q = std::make_unique<QSqlQuery>(base_.connexion());
    // Forward-only reading is asked for except when estServeur is true.
    q->setForwardOnly(!base_.estServeur());
    // A statement that fails to prepare is not stored, so every later call with the same SQL tries
    // to prepare it again.
    if (!base_.preparer(*q, sql)) {
        return nullptr;
    }
    return lectures_.emplace(sql, std::move(q)).first->second.get();
}

RequetePreparee* RequetesImportation::action(const QString& sql) {
    auto trouvee = actions_.find(sql);
    if (trouvee != actions_.end()) {
        return trouvee->second.get();
    }
    auto r = std::make_unique<RequetePreparee>(base_, invites_, sql);
    if (!r->preparee()) {
        return nullptr;
    }
    return actions_.emplace(sql, std::move(r)).first->second.get();
}

QVariantList RequetesImportation::premiereLigne(const QString& sql, const QVariantList& valeurs,
                                                int colonnes) {
    const auto lire = [colonnes](QSqlQuery& q) {
        QVariantList ligne;
        // isActive guards against a query that did not run; no row gives an empty list, which
        // existe reads as false and valeur as an invalid QVariant.
        if (q.isActive() && q.next()) {
            for (int i = 0; i < colonnes; ++i) {
                ligne.append(q.value(i));
            }
        }
        return ligne;
    };
    QSqlQuery* q = lecture(sql);
    if (q == nullptr) {
        QSqlQuery seule = base_.executer(sql, valeurs);
        return lire(seule);
    }
    // A failed run returns the same empty list as a look-up that found no row.
    if (!base_.executerPreparee(*q, valeurs)) {
        return {};
    }
    const QVariantList ligne = lire(*q);
    // The statement is reset so that it holds nothing open until its next line.
    q->finish();
    return ligne;
}

bool RequetesImportation::passer(const QString& sql, const QVariantList& valeurs) {
    RequetePreparee* r = action(sql);
    return r != nullptr ? r->passer(valeurs) : PasserRequete(base_, invites_, sql, valeurs);
}

qint64 RequetesImportation::inserer(const QString& sql, const QVariantList& valeurs) {
    RequetePreparee* r = action(sql);
    return r != nullptr ? r->inserer(valeurs) : PasserInsertion(base_, invites_, sql, valeurs);
}

}  // namespace bolidor
