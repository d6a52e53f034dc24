// Speed of the coordinate calculation on a large generated job: a traverse of 2 000 stations, each
// with a back observation, a forward observation and radiated points, 200 000 field-book rows in all.

#include "model/AppContext.h"
#include "model/Calculation.h"
#include "model/Coord.h"
#include "model/FieldBook.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace pelmora;

// Times ComputeSurvey on a generated traverse. FillTraverse fills a field book with back, forward
// and radiated observations. The book and an empty coordinate table are published through App(),
// and each run computes from the first traverse station at fixed coordinates.
constexpr int kStations = 2000;
constexpr int kRows = 200000;

TFieldBookRec Observation(const std::string& station, const std::string& point, double hz, double distance)
{
    TFieldBookRec rec;
    InitFieldBookRec(rec);
    rec.StationName = station;
    rec.PointName = point;
    rec.Hz = {true, hz};
    rec.HorizDist = {true, distance};
    rec.InstrumentHeight = {true, 1.5};
    rec.HeightDiff = {true, 0.25};
    rec.TargetHeight = {true, 1.6};
    return rec;
}

std::string Numbered(const char* prefix, int number)
{
    std::string name(prefix);
    name += std::to_string(number);
    return name;
}

// Station i of the traverse; the name order differs from the traverse order.
std::string StationName(int i)
{
    // 7919 and 2000 share no factor, so each i from 0 to 1999 gets its own name: i = 1 gives
    // ST1919, and i = 0 gives ST0.
    return Numbered("ST", i * 7919 % kStations);
}

void FillTraverse(TFieldBook& book)
{
    // 200000 / 2000 - 2 = 98, so the first station gets 1 + 98 rows and each middle one 100. The
    // last station's loop ignores this limit and runs until the book holds 200 000 rows: 199 899 +
    // 1 back observation + 100 points.
    const int pointsPerStation = kRows / kStations - 2;
    int point = 0;
    for (int i = 0; i < kStations; ++i) {
        if (i > 0)
            book.Add(Observation(StationName(i), StationName(i - 1), 0.0, 120.0));
        if (i + 1 < kStations)
            book.Add(Observation(StationName(i), StationName(i + 1), 180.0 + (i % 7), 120.0));
        for (int k = 0; (k < pointsPerStation || i + 1 == kStations) && book.Count() < kRows; ++k)
            book.Add(Observation(StationName(i), Numbered("P", point++), k * 3.7, 5.0 + k % 40));
    }
}

void BM_ComputeSurvey(benchmark::State& state)
{
    TFieldBook book;
    TCoord coord;
    FillTraverse(book);
    // Published before the loop and set back to null at the end, because both tables are locals of
    // this function.
    App().FieldBook = &book;
    App().Coord = &coord;
    TSurveyStart start;
    start.StationName = StationName(0);
    start.Easting = 1000.0;
    start.Northing = 5000.0;
    start.Height = 100.0;
    start.WithHeights = true;
    for (auto _ : state) {
        const TCalcOutcome outcome = ComputeSurvey(start);
        // A run counts only if the number of rows the computation placed equals the number of rows
        // in the coordinate table.
        if (outcome.Status != TCalcStatus::Done || outcome.PlacedRows != coord.Count())
            state.SkipWithError("the generated job was not computed completely");
        benchmark::DoNotOptimize(coord.Count());
    }
    state.counters["rows"] = book.Count();
    App().FieldBook = nullptr;
    App().Coord = nullptr;
}
BENCHMARK(BM_ComputeSurvey)->Unit(benchmark::kMillisecond);

}  // namespace
