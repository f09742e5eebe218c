#pragma once

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/platform/invites.h"
#include "core/platform/plans_requetes.h"
#include "core/races/feuille_course.h"
#include "core/shell/contexte.h"
#include "core/shell/menus.h"
#include "support/grand_tournoi.h"

namespace bolidor::bench {

// The tables of pilots, registrations and race rows: no statement of the tournament day reads one of
// them whole, or its cost would grow with the tournament instead of with the work.
inline const QStringList& TablesSansParcours() {
    static const QStringList tables = {QStringLiteral("Joueur"), QStringLiteral("Pilote"),
                                       QStringLiteral("Inscription"), QStringLiteral("Course"),
                                       QStringLiteral("EssaisPilote")};
    return tables;
}

// Fails the benchmark when one of the statements run on the connection read such a table whole.
inline void VerifierPlans(benchmark::State& etat, const BaseDeDonnees& base,
                          const ObservateurRequetes& observateur,
                          const QStringList& tables = TablesSansParcours()) {
    const QStringList fautes = RequetesQuiParcourent(base, observateur.requetes(), tables);
    if (!fautes.isEmpty()) {
        const QString texte = QStringLiteral("lecture sans index : ") + fautes.join(QStringLiteral(" | "));
        etat.SkipWithError(texte.toStdString().c_str());
    }
}

// The generated tournament opened as the current one, as the opening dialog leaves it; the
// statements run on it are noted for VerifierPlans.
struct TournoiCourant {
    GrandTournoi tournoi;
    InvitesScriptees invites;
    Contexte contexte{invites};
    std::unique_ptr<ObservateurRequetes> observateur;

    explicit TournoiCourant(const TailleTournoi& taille = {}) : tournoi(taille) {
        if (contexte.base.ouvrir(tournoi.fichier()) != BaseDeDonnees::Ouverture::Ok) {
            throw std::runtime_error("ouverture du grand tournoi");
        }
        observateur = std::make_unique<ObservateurRequetes>(contexte.base);
        contexte.IDTournoiCourant = tournoi.idTournoi();
        ChargerTournoiCourant(contexte);
    }

    void verifierPlans(benchmark::State& etat) const { VerifierPlans(etat, contexte.base, *observateur); }
};

// One of the generated tournament's races as the current one, tables of 10: by default the last,
// the race under way, whose saves are ordinary ones; the first, whose every save is a correction
// (later races have saved sheets).
struct CourseGeneree : TournoiCourant {
    explicit CourseGeneree(const TailleTournoi& taille = {}, bool premiere = false) : TournoiCourant(taille) {
        contexte.IDCircuitCourant =
            premiere ? contexte.TabCircuits.front().IDCircuit : contexte.TabCircuits.back().IDCircuit;
        contexte.TournoiCourant.NbTables = (taille.pilotes + 9) / 10;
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

// Saves table 1 of the current race at each turn with other values, as the desk does all day. The
// backup that follows a sheet at most every five minutes is measured on its own (bench_sauvegarde):
// here it would land in the first iterations only.
inline void MesurerEnregistrementsDeTable(benchmark::State& state, Contexte& contexte) {
    const std::vector<LigneTable> lignes = ChargerTable(contexte, 1);
    contexte.derniereSauvegarde = QDateTime::currentDateTime();
    int tour = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const SaisieTable saisie = SaisieDeTable(lignes, 1, ++tour);
        state.ResumeTiming();
        benchmark::DoNotOptimize(EnregistrerTable(contexte, saisie));
    }
    state.counters["pilotes"] = static_cast<double>(lignes.size());
}

}  // namespace bolidor::bench
