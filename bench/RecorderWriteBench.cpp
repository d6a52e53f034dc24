// Writing a large coordinate table as a recorder file: 200 000 points in the layouts that do the most
// per point (GSI with its survey of the points, SDR33, the signed and the plain coordinate list).
// Reports points and bytes per second.

#include "model/AppContext.h"
#include "model/Coord.h"
#include "recorder/RegFile.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace pelmora;

constexpr int kPoints = 200000;

void FillTable(TCoord& coord, int count)
{
    for (int i = 1; i <= count; ++i) {
        TCoordRec rec;
        InitCoordRec(rec);
        rec.PointName = std::to_string(i);
        rec.Code = i % 3 ? "MU" : "";
        rec.Point = {1512345.678 + i * 0.125, 4987654.321 - i * 0.25, i % 10 != 0, 123.456 + i * 0.001};
        coord.Add(rec);
    }
}

void BM_WriteCoordinateTable(benchmark::State& state)
{
    const TFormatKind kind{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("job.txt"));
    TCoord coord;
    FillTable(coord, kPoints);
    App().Coord = &coord;
    int points = 0;
    for (auto _ : state) {
        if (!WriteRecorderFile(fileName, kind, points))
            state.SkipWithError("the table was not written");
    }
    App().Coord = nullptr;
    state.SetItemsProcessed(state.iterations() * points);
    state.SetBytesProcessed(state.iterations() * QFileInfo(fileName).size());
}
BENCHMARK(BM_WriteCoordinateTable)
    ->ArgNames({"type", "subtype"})
    ->Args({4, 0})
    ->Args({7, 1})
    ->Args({44, 0})
    ->Args({31, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
