// The results pages on the generated tournament of 1,000 pilots: one answer of each page as a phone
// asks for it, through the pages' own read-only connection; and the desk saving a race sheet while a
// room of phones refreshes the pages through the server on the loopback.
#include <benchmark/benchmark.h>

#include <QTcpSocket>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "core/platform/base_de_donnees.h"
#include "core/shell/menus.h"
#include "core/web/pages_resultats.h"
#include "core/web/serveur_resultats.h"
#include "support/tournoi_courant.h"

using namespace bolidor;

namespace {

void ReponseDUnePage(benchmark::State& etat, const QByteArray& modele) {
    bench::GrandTournoi tournoi;
    BaseDeDonnees lecture(QStringLiteral("bench-web"));
    if (!lecture.ouvrirLecture(tournoi.fichier())) {
        throw std::runtime_error("lecture du grand tournoi");
    }
    const QByteArray idCircuit = RechercherCircuit(lecture, 1, tournoi.idTournoi()).toUtf8();
    const PagesResultats pages(lecture, tournoi.idTournoi());
    const QByteArray cible = QByteArray(modele).replace("%1", idCircuit);
    for (auto _ : etat) {
        const ReponseHttp r = pages.repondre("GET", cible);
        if (r.statut != 200) {
            etat.SkipWithError("page refusée");
            break;
        }
        benchmark::DoNotOptimize(r.corps.size());
    }
}

// Phones refreshing the pages of a running server at a steady rate, from a few threads, to 127.0.0.1
// only. It stops when destroyed, or by itself after two minutes.
class SalleDeTelephones {
  public:
    static constexpr int kFils = 4;

    SalleDeTelephones(quint16 port, std::vector<QByteArray> pages, int requetesParSeconde)
        : port_(port), pages_(std::move(pages)) {
        if (requetesParSeconde <= 0) {
            return;
        }
        const auto intervalle = std::chrono::microseconds(1000000LL * kFils / requetesParSeconde);
        for (int rang = 0; rang < kFils; ++rang) {
            fils_.emplace_back([this, rang, intervalle] { telephoner(rang, intervalle); });
        }
    }
    ~SalleDeTelephones() {
        arret_ = true;
        for (std::thread& f : fils_) {
            f.join();
        }
    }
    SalleDeTelephones(const SalleDeTelephones&) = delete;
    SalleDeTelephones& operator=(const SalleDeTelephones&) = delete;

    long long servies() const { return servies_.load(); }
    long long echecs() const { return echecs_.load(); }

  private:
    void telephoner(int rang, std::chrono::microseconds intervalle) {
        using Horloge = std::chrono::steady_clock;
        const Horloge::time_point fin = Horloge::now() + std::chrono::minutes(2);
        Horloge::time_point suivante = Horloge::now() + intervalle * rang / kFils;
        for (std::size_t n = static_cast<std::size_t>(rang); !arret_ && Horloge::now() < fin; ++n) {
            std::this_thread::sleep_until(suivante);
            suivante += intervalle;
            (demander(pages_[n % pages_.size()]) ? servies_ : echecs_)++;
        }
    }

    bool demander(const QByteArray& page) const {
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, port_);
        if (!client.waitForConnected(2000)) {
            return false;
        }
        client.write("GET " + page + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QByteArray reponse;
        while (client.waitForReadyRead(3000)) {
            reponse += client.readAll();
        }
        reponse += client.readAll();
        return reponse.startsWith("HTTP/1.1 200");
    }

    quint16 port_;
    std::vector<QByteArray> pages_;
    std::atomic<bool> arret_{false};
    std::atomic<long long> servies_{0};
    std::atomic<long long> echecs_{0};
    std::vector<std::thread> fils_;
};

// Saving one table's race sheet (wall time) while phones ask for the pages at the given rate: 0 for the
// desk alone, 40 a second for 200 phones refreshing every 5 seconds, 200 a second for five times as
// many.
void EnregistrementDUneTablePendantLesPages(benchmark::State& etat) {
    bench::CourseGeneree c;
    ServeurResultats serveur;
    QString erreur;
    if (!serveur.demarrer(c.tournoi.fichier(), c.tournoi.idTournoi(), QHostAddress::LocalHost, 0, &erreur)) {
        etat.SkipWithError(qPrintable(erreur));
        return;
    }
    const QByteArray circuit = c.contexte.IDCircuitCourant.toUtf8();
    const std::vector<LigneTable> lignes = ChargerTable(c.contexte, 1);
    int tour = 0;
    {
        SalleDeTelephones salle(
            serveur.port(),
            {"/api/course?circuit=" + circuit, "/api/seance?circuit=" + circuit + "&seance=1",
             "/api/classement?genre=pilotes", "/course?circuit=" + circuit, "/api/"},
            static_cast<int>(etat.range(0)));
        for (auto _ : etat) {
            etat.PauseTiming();
            const SaisieTable saisie = bench::SaisieDeTable(lignes, 1, ++tour);
            etat.ResumeTiming();
            if (!EnregistrerTable(c.contexte, saisie)) {
                etat.SkipWithError("table non enregistrée");
                break;
            }
        }
        etat.counters["pages_servies"] = static_cast<double>(salle.servies());
        etat.counters["pages_refusees"] = static_cast<double>(salle.echecs());
    }
    if (!c.invites.messages.empty()) {
        etat.SkipWithError("un message est venu pendant les enregistrements");
    }
}

}  // namespace

BENCHMARK(EnregistrementDUneTablePendantLesPages)
    ->Arg(0)
    ->Arg(40)
    ->Arg(200)
    ->UseRealTime()
    ->MinTime(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReponseDUnePage, Circuits, QByteArray("/api/"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReponseDUnePage, SeanceEnDirect, QByteArray("/api/seance?circuit=%1&seance=1"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReponseDUnePage, PlacementDeLaCourse, QByteArray("/api/course?circuit=%1"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReponseDUnePage, PageDuPlacement, QByteArray("/course?circuit=%1"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReponseDUnePage, ClassementFinal, QByteArray("/api/classement?genre=pilotes"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReponseDUnePage, ClassementDesEcuries, QByteArray("/api/classement?genre=ecuries"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReponseDUnePage, ClassementDesEssais, QByteArray("/api/classement?genre=essais"))
    ->Unit(benchmark::kMillisecond);
