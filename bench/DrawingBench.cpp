// Speed of painting a large job: 100,000 points fitted into a full-HD paint box, and zoomed in 20 times,
// where only the few hundred points in view cost anything.

#include "shell/drawing/CaddDocument.h"
#include "shell/drawing/CaddPainter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using namespace pelmora;

// Times PaintView of a seeded 100 000-point job into a 1920 × 1080 image, with the window either
// fitted or narrowed about its centre. It also times MarkEntitiesMeeting right after the drawing
// changes. Each benchmark first makes sure a Qt GUI application exists.
constexpr int kPointCount = 100'000;
// Every 50th point (0, 50, 100 …) is a station drawn as a circle, which gives 2 000 circles and 98
// 000 two-line crosses.
constexpr int kStationEvery = 50;

void EnsureApplication()
{
    // Static because QGuiApplication keeps references to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "bench_drawing";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) {
        // Falls back to the offscreen platform so the benchmark needs no display; a platform
        // already chosen in the environment is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
}

// The job as the drawing frame lays it out: crosses, station circles and, when asked, names.
void FillJob(TCaddDocument& document, bool withNames)
{
    // A fixed seed gives the same points, spread over a 2 000 by 1 200 area, on every run.
    std::mt19937 random(42);
    std::uniform_real_distribution<double> east(1'500'000.0, 1'502'000.0);
    std::uniform_real_distribution<double> north(5'000'000.0, 5'001'200.0);
    constexpr double s = 1.0;
    for (int i = 0; i < kPointCount; ++i) {
        const double e = east(random);
        const double n = north(random);
        const bool station = i % kStationEvery == 0;
        const std::int32_t colour = station ? kColourWhite : kColourRed;
        if (station) {
            document.AddCircle(colour, 0, e, n, e + s, n, true, true, i);
        } else {
            document.AddLine(colour, 0, e, n + s, e, n - s, true, true, i);
            document.AddLine(colour, 0, e + s, n, e - s, n, true, true, i);
        }
        if (withNames)
            document.AddText(TTextAlignment::Left, QString::number(i), e + 0.2 * s, n, 1.0, 0.0, colour, true, true,
                             true, i);
    }
    document.ZoomToExtents();
}

void PaintJob(benchmark::State& state, bool withNames, double zoom)
{
    EnsureApplication();
    TCaddDocument document;
    document.SetBoxSize({1920, 1080});
    document.SetTextMeasure(FontTextWidth);
    document.CartesianAxis = false;
    document.SetGridOptions({.DrawGrid = false});
    FillJob(document, withNames);
    TWorldRect window = document.Viewport().Window();
    // Cutting width·(1 − 1/zoom)/2 from each side leaves width/zoom about the same centre. Zoom 20
    // cuts 0.475 of the width on each side and leaves 0.05; zoom 1 cuts nothing.
    const double shrinkX = window.Width() * (1 - 1 / zoom) / 2;
    const double shrinkY = window.Height() * (1 - 1 / zoom) / 2;
    document.SetWindow({window.MaxX - shrinkX, window.MaxY - shrinkY, window.MinX + shrinkX, window.MinY + shrinkY});

    QImage image(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state) {
        // A new painter each run, ended when it goes out of scope, so each run is one complete
        // paint into the same image.
        QPainter painter(&image);
        PaintView(painter, document);
    }
    // All 100 000 points count as items even when zoomed in, so the item rates of the three paints
    // measure the same job.
    state.SetItemsProcessed(state.iterations() * kPointCount);
}

// After the drawing changed, the first question of which entities show makes their grid again: the
// cost of the first paint after a change, beyond the paint itself.
void BM_FindShownAfterAChange(benchmark::State& state)
{
    EnsureApplication();
    TCaddDocument document;
    document.SetBoxSize({1920, 1080});
    document.SetTextMeasure(FontTextWidth);
    FillJob(document, true);
    const TWorldRect window = document.Viewport().Window();
    std::vector<std::uint8_t> shown;
    for (auto _ : state) {
        // The first run removes the last name and later runs remove the line added by the run
        // before. The entity count stays the same while each run changes the drawing.
        document.DeleteEntity(document.Entities().size() - 1);
        document.AddLine(kColourRed, 0, window.MinX, window.MinY, window.MaxX, window.MaxY, false, true, 0);
        benchmark::DoNotOptimize(document.MarkEntitiesMeeting(window, shown));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(document.Entities().size()));
}

void BM_PaintJobFitted(benchmark::State& state) { PaintJob(state, false, 1.0); }
void BM_PaintJobFittedWithNames(benchmark::State& state) { PaintJob(state, true, 1.0); }
void BM_PaintJobZoomedInWithNames(benchmark::State& state) { PaintJob(state, true, 20.0); }

BENCHMARK(BM_PaintJobFitted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintJobFittedWithNames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintJobZoomedInWithNames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindShownAfterAChange)->Unit(benchmark::kMillisecond);

}  // namespace
