// What showing the graph at a device pixel ratio and with smooth lines
// costs: the classroom repaint (sin(kx)*exp(-x^2/k), k = 1..100, at
// 1280x1000) plus the picture the window then shows, at r = 1 (the raster
// itself) and r = 2 (every curve sampled and placed in device pixels and
// drawn again at twice the size), and at r = 1 with and without smooth
// lines. Targets: r = 2 within 3 times r = 1, smooth within 2 times plain.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_host.h"
#include "plot/graph_window.h"
#include "plot/recording_canvas.h"
#include "ui/vector_picture.h"

namespace kurvo {
namespace {

using bench::BenchHost;

void RepaintAndShow(benchmark::State& state, double ratio, bool smooth, bool show = true) {
    BenchHost host;
    host.width = 1280;
    host.height = 1000;
    host.ratio = ratio;
    TGraphWindow graph(host);
    graph.Settings.SmoothLines() = smooth;
    for (int k = 1; k <= 100; ++k) {
        host.formula = "sin(" + std::to_string(k) + "x)*exp(-x^2/" + std::to_string(k) + ")";
        graph.PlotCommand();
    }
    if (graph.Settings.LastGraph != 99 || host.messages != 0 || !graph.PictureRecording()) {
        state.SkipWithError("setting up the graphs failed");
        return;
    }
    const auto* raster = dynamic_cast<const QImageCanvas*>(graph.RasterPicture());
    for (auto _ : state) {
        graph.Flags.ReplotAll = true;
        graph.Flags.FullRepaint = true;
        graph.Repaint();
        if (!show) continue;
        const QImage shown = ShownPicture(*graph.PictureRecording(), raster->image(), ratio, smooth);
        benchmark::DoNotOptimize(shown.constBits());
    }
}

void BM_ClassroomRepaintAtRatio(benchmark::State& state) { RepaintAndShow(state, double(state.range(0)), false); }
BENCHMARK(BM_ClassroomRepaintAtRatio)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The repaint alone (sampling and the raster), without drawing again.
void BM_ClassroomPlotOnlyAtRatio(benchmark::State& state) {
    RepaintAndShow(state, double(state.range(0)), false, false);
}
BENCHMARK(BM_ClassroomPlotOnlyAtRatio)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_ClassroomRepaintSmooth(benchmark::State& state) { RepaintAndShow(state, 1, state.range(0) != 0); }
BENCHMARK(BM_ClassroomRepaintSmooth)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kurvo

int main(int argc, char** argv) { return kurvo::bench::RunBenchmarks(argc, argv); }
