// The handheld job file with 200 000 points: building its bytes from the coordinate table, and reading
// them back into fresh tables. Reports bytes and points per second.

#include "model/AppContext.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "recorder/WendakJobFile.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace pelmora;

// Times how TReadWriteWendakCE turns a 200 000-row coordinate table into job-file bytes, and how
// it reads those bytes back. Both directions reach the tables through App(), so each benchmark
// publishes its tables there and clears the pointers after use.
constexpr int kPoints = 200000;

void FillTable(TCoord& coord, int points)
{
    TCoordRec row;
    InitCoordRec(row);
    // One record is reused: InitCoordRec runs once and only the name, code, description and point
    // change, so every other field is the same in all rows.
    for (int i = 0; i < points; ++i) {
        row.PointName = "P" + std::to_string(i);
        row.Code = "SPIG";
        row.Description = "Spigolo del fabbricato";
        row.Point = {1000.0 + i * 0.125, 2000.0 - i * 0.25, true, 100.0 + (i % 100) * 0.01};
        coord.Add(row);
    }
}

void BM_WriteJob(benchmark::State& state)
{
    TCoord coord;
    FillTable(coord, static_cast<int>(state.range(0)));
    App().Coord = &coord;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        int count = 0;
        const QByteArray job = TReadWriteWendakCE::JobFileBytes(count);
        // The size from the last run gives the byte rate reported after the loop.
        bytes = job.size();
        benchmark::DoNotOptimize(job.constData());
    }
    App().Coord = nullptr;
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteJob)->Arg(kPoints)->Unit(benchmark::kMillisecond);

void BM_ReadJob(benchmark::State& state)
{
    QByteArray job;
    {
        TCoord coord;
        FillTable(coord, static_cast<int>(state.range(0)));
        App().Coord = &coord;
        int count = 0;
        job = TReadWriteWendakCE::JobFileBytes(count);
        App().Coord = nullptr;
    }
    // A view over job's data, valid only while job lives.
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(job.constData()),
                                              static_cast<std::size_t>(job.size()));
    for (auto _ : state) {
        // Fresh tables each run, so every read starts from empty tables.
        TCoord coord;
        TFieldBook fieldBook;
        App().Coord = &coord;
        App().FieldBook = &fieldBook;
        const TJobReadReport report = TReadWriteWendakCE::ReadJobBytes(bytes);
        if (report.Points != state.range(0))
            state.SkipWithError("the job did not read whole");
        App().Coord = nullptr;
        App().FieldBook = nullptr;
    }
    state.SetBytesProcessed(state.iterations() * job.size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadJob)->Arg(kPoints)->Unit(benchmark::kMillisecond);

}  // namespace
