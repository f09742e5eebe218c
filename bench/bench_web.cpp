// The results pages on the generated tournament, at 1,000 and 10,000 pilots: one answer of each page as
// a phone asks for it, through the pages' own read-only connection, computed, then kept while the base
// does not change; and the desk saving a race sheet while a room of phones refreshes the pages through
// the server on the loopback.
#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QTcpSocket>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <stdexcept>
#include <thread>

#include "core/platform/base_de_donnees.h"
#include "core/shell/menus.h"
#include "core/web/cache_pages.h"
#include "core/web/pages_resultats.h"
#include "core/web/serveur_resultats.h"
#include "support/tournoi_courant.h"

using namespace bolidor;

namespace {

using bench::TailleTournoi;

// The generated tournament of the size, opened for reading as the pages open it; made once for all
// the page benchmarks of that size.
struct LectureDuTournoi {
    bench::GrandTournoi tournoi;
    BaseDeDonnees lecture;
    QByteArray idCircuit;

    explicit LectureDuTournoi(long long pilotes)
        : tournoi(TailleTournoi::DePilotes(pilotes)), lecture(QStringLiteral("bench-web-%1").arg(pilotes)) {
        if (!lecture.ouvrirLecture(tournoi.fichier())) {
            throw std::runtime_error("lecture du grand tournoi");
        }
        idCircuit = RechercherCircuit(lecture, 1, tournoi.idTournoi()).toUtf8();
    }
};

LectureDuTournoi& TournoiEnLecture(long long pilotes) {
    static std::map<long long, std::unique_ptr<LectureDuTournoi>> tournois;
    auto& t = tournois[pilotes];
    if (t == nullptr) {
        t = std::make_unique<LectureDuTournoi>(pilotes);
    }
    return *t;
}

// A page computed for the request, as each phone's request cost before pages were kept.
void ReponseDUnePage(benchmark::State& etat, const QByteArray& modele) {
    LectureDuTournoi& t = TournoiEnLecture(etat.range(0));
    const PagesResultats pages(t.lecture, t.tournoi.idTournoi());
    const QByteArray cible = QByteArray(modele).replace("%1", t.idCircuit);
    for (auto _ : etat) {
        const ReponseHttp r = pages.repondre("GET", cible);
        if (r.statut != 200) {
            etat.SkipWithError("page refusée");
            break;
        }
        benchmark::DoNotOptimize(r.corps.size());
    }
}

// The same page asked again while the base has not changed: what the server does for every phone but
// the first after a change (the look at the base's version included).
void PageInchangee(benchmark::State& etat, const QByteArray& modele) {
    LectureDuTournoi& t = TournoiEnLecture(etat.range(0));
    CachePages pages(t.lecture);
    const QByteArray cible = QByteArray(modele).replace("%1", t.idCircuit);
    pages.repondre("GET", cible, t.tournoi.idTournoi());
    for (auto _ : etat) {
        const ReponseHttp r = pages.repondre("GET", cible, t.tournoi.idTournoi());
        if (r.statut != 200) {
            etat.SkipWithError("page refusée");
            break;
        }
        benchmark::DoNotOptimize(r.corps.size());
    }
    if (pages.pagesCalculees() != 1) {
        etat.SkipWithError("la page a été calculée de nouveau");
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

// Saving one table's race sheet (wall time) at a number of pilots while phones ask for the pages at the
// given rate: 0 for the desk alone, 40 a second for 200 phones refreshing every 5 seconds, 200 a
// second for five times as many; the saves one after the other, or at a desk's pace (a pause in
// milliseconds between them, time not counted). Every save changes the base, so the next phone
// recomputes its page.
void EnregistrementDUneTablePendantLesPages(benchmark::State& etat) {
    bench::CourseGeneree c(TailleTournoi::DePilotes(etat.range(0)));
    ServeurResultats serveur;
    QString erreur;
    if (!serveur.demarrer(c.tournoi.fichier(), c.tournoi.idTournoi(), QHostAddress::LocalHost, 0, &erreur)) {
        etat.SkipWithError(qPrintable(erreur));
        return;
    }
    const QByteArray circuit = c.contexte.IDCircuitCourant.toUtf8();
    const std::vector<LigneTable> lignes = ChargerTable(c.contexte, 1);
    // A desk in mid-session: its backup after a sheet (one every five minutes) is not part of a save.
    c.contexte.derniereSauvegarde = QDateTime::currentDateTime();
    int tour = 0;
    {
        SalleDeTelephones salle(
            serveur.port(),
            {"/api/course?circuit=" + circuit, "/api/seance?circuit=" + circuit + "&seance=1",
             "/api/classement?genre=pilotes", "/course?circuit=" + circuit, "/api/"},
            static_cast<int>(etat.range(1)));
        for (auto _ : etat) {
            etat.PauseTiming();
            const SaisieTable saisie = bench::SaisieDeTable(lignes, 1, ++tour);
            // The desk's pace: the phones have had time to see the last save before the next one.
            std::this_thread::sleep_for(std::chrono::milliseconds(etat.range(2)));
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
    ->Args({1000, 0, 0})
    ->Args({1000, 40, 0})
    ->Args({10000, 0, 0})
    ->Args({10000, 40, 0})
    ->Args({10000, 200, 0})
    ->UseRealTime()
    ->MinTime(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(EnregistrementDUneTablePendantLesPages)
    ->Args({10000, 0, 1000})
    ->Args({10000, 40, 1000})
    ->Iterations(15)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

#define PAGE(nom, cible)                                       \
    BENCHMARK_CAPTURE(ReponseDUnePage, nom, QByteArray(cible)) \
        ->Arg(1000)                                            \
        ->Arg(10000)                                           \
        ->Unit(benchmark::kMillisecond);                       \
    BENCHMARK_CAPTURE(PageInchangee, nom, QByteArray(cible))   \
        ->Arg(1000)                                            \
        ->Arg(10000)                                           \
        ->Unit(benchmark::kMicrosecond)

PAGE(Circuits, "/api/");
PAGE(SeanceEnDirect, "/api/seance?circuit=%1&seance=1");
PAGE(PlacementDeLaCourse, "/api/course?circuit=%1");
PAGE(PageDuPlacement, "/course?circuit=%1");
PAGE(ClassementFinal, "/api/classement?genre=pilotes");
PAGE(ClassementDesEcuries, "/api/classement?genre=ecuries");
PAGE(ClassementDesEssais, "/api/classement?genre=essais");
