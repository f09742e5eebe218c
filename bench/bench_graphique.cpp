#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <QPixmap>

#include "core/statistics/graphique_stat.h"
#include "gui/statistics/graphique_stat.h"

using namespace bolidor;

namespace {

ResultatStat Reponse(int lignes, double base) {
    ResultatStat r;
    r.lignes.resize(static_cast<std::size_t>(lignes));
    for (std::size_t i = 0; i < r.moyennes.size(); ++i) {
        r.moyennes[i] = base + 0.37 * static_cast<double>(i);
    }
    return r;
}

}  // namespace

// A new answer drawn on the statistics chart, as the window does after "Valider": the bars replaced,
// then the chart painted at the size it has in a maximised window. With 2, compared with the previous
// answer.
static void RedessinGraphique(benchmark::State& etat) {
    GraphiqueStat graphique;
    graphique.resize(640, 420);
    graphique.show();
    const ResultatStat avant = Reponse(1200, 1.5);
    const ResultatStat maintenant = Reponse(340, 2.25);
    QPixmap image(graphique.size());
    for (auto _ : etat) {
        graphique.afficher(GraphiqueMoyennes(maintenant, etat.range(0) == 2 ? &avant : nullptr));
        QPainter peintre(&image);
        graphique.render(&peintre);
        benchmark::DoNotOptimize(image.cacheKey());
    }
}
BENCHMARK(RedessinGraphique)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
