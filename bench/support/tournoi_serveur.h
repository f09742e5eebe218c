#pragma once

#include <QCoreApplication>
#include <QSqlError>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/platform/base_de_donnees.h"
#include "core/platform/copie_base.h"
#include "core/platform/invites.h"
#include "core/platform/parametres_serveur.h"
#include "core/shell/contexte.h"
#include "core/shell/menus.h"
#include "core/shell/schema.h"
#include "support/grand_tournoi.h"

namespace bolidor::bench {

// The server to measure on: BOLIDOR_ESSAI_SERVEUR holds its postgresql://user@host:port/base address
// (scripts/serveur-essai.sh --url prints it); nullopt when it is not set.
inline std::optional<ParametresServeur> ServeurDeMesure() {
    const QString url = qEnvironmentVariable("BOLIDOR_ESSAI_SERVEUR");
    if (url.isEmpty()) {
        return std::nullopt;
    }
    return ParametresServeur::depuisUrl(url);
}

// The generated tournament copied into a schema of its own on the server and opened there as the
// current one, as a desk connected to the server has it. The schema is dropped at the end.
struct TournoiSurServeur {
    GrandTournoi tournoi;
    InvitesScriptees invites;
    Contexte contexte{invites, QStringLiteral("bench-serveur")};
    ParametresServeur serveur;

    TournoiSurServeur(const TailleTournoi& taille, const ParametresServeur& parametres) : tournoi(taille) {
        serveur = parametres;
        serveur.schema =
            QStringLiteral("bench_%1_%2").arg(QCoreApplication::applicationPid()).arg(taille.pilotes);
        administrer(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(serveur.schema));
        administrer(QStringLiteral("CREATE SCHEMA %1").arg(serveur.schema));
        QString erreur;
        if (contexte.base.ouvrirServeur(serveur, &erreur, true) != BaseDeDonnees::Ouverture::Ok) {
            throw std::runtime_error(erreur.toStdString());
        }
        if (!AppliquerSchema(contexte.base, false, &erreur) ||
            !CopierContenuBase(tournoi.base(), contexte.base, {}, &erreur)) {
            throw std::runtime_error("copie vers le serveur : " + erreur.toStdString());
        }
        contexte.IDTournoiCourant = tournoi.idTournoi();
        ChargerTournoiCourant(contexte);
    }

    ~TournoiSurServeur() {
        contexte.base.fermer();
        try {
            administrer(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(serveur.schema));
        } catch (const std::exception&) {
            // A schema left behind is dropped by the next run of the same size.
        }
    }
    TournoiSurServeur(const TournoiSurServeur&) = delete;
    TournoiSurServeur& operator=(const TournoiSurServeur&) = delete;

  private:
    // A statement on the base itself, outside the schema (creating or dropping it).
    void administrer(const QString& sql) const {
        ParametresServeur p = serveur;
        p.schema.clear();
        BaseDeDonnees admin(QStringLiteral("bench-admin"));
        QString erreur;
        if (admin.ouvrirServeur(p, &erreur, true) != BaseDeDonnees::Ouverture::Ok) {
            throw std::runtime_error(erreur.toStdString());
        }
        QSqlError e;
        if (!admin.essayer(sql, {}, &e)) {
            throw std::runtime_error(e.text().toStdString());
        }
    }
};

}  // namespace bolidor::bench
