#pragma once

#include <stdexcept>
#include <vector>

#include "core/platform/invites.h"
#include "core/races/feuille_course.h"
#include "core/shell/contexte.h"
#include "core/shell/menus.h"
#include "support/grand_tournoi.h"

namespace bolidor::bench {

// The generated tournament opened as the current one, as the opening dialog leaves it.
struct TournoiCourant {
    GrandTournoi tournoi;
    InvitesScriptees invites;
    Contexte contexte{invites};

    explicit TournoiCourant(const TailleTournoi& taille = {}) : tournoi(taille) {
        if (contexte.base.ouvrir(tournoi.fichier()) != BaseDeDonnees::Ouverture::Ok) {
            throw std::runtime_error("ouverture du grand tournoi");
        }
        contexte.IDTournoiCourant = tournoi.idTournoi();
        ChargerTournoiCourant(contexte);
    }
};

// The generated tournament's first race as the current one, 100 tables of 10.
struct CourseGeneree : TournoiCourant {
    CourseGeneree() {
        contexte.IDCircuitCourant = contexte.TabCircuits.front().IDCircuit;
        contexte.TournoiCourant.NbTables = 100;
        contexte.TournoiCourant.Tables = QStringLiteral("10");
        contexte.TournoiCourant.Pactole = 440;
    }
};

// The sheet of a table as the desk types it, other values at each turn so that the stocks move on
// every save.
inline SaisieTable SaisieDeTable(const std::vector<LigneTable>& lignes, int table, int tour) {
    SaisieTable saisie;
    saisie.table = table;
    for (const LigneTable& l : lignes) {
        SaisieSiege s;
        s.idPilote = l.idPilote;
        s.ordre = l.ordre;
        s.classement = QString::number(l.ordre);
        s.pneu = QString::number(1 + tour % 5);
        s.total = QString::number(2 + tour % 7);
        s.toursEnTete = QString::number(l.ordre % 3);
        s.ppUtilise = QString::number(tour % 2);
        s.typePneu = tour % 3;
        saisie.sieges.push_back(s);
    }
    return saisie;
}

}  // namespace bolidor::bench
