// Reading a large recorder file into the tables: a GSI-16 job of 200 000 observations (about 34 MB).
// Reports bytes and rows per second and the peak memory of the process.

#include "GsiJobGenerator.h"

#include "model/AppContext.h"
#include "model/Codes.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "model/OvxFiles.h"
#include "recorder/RegFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

using namespace pelmora;

constexpr int kObservations = 200000;
constexpr int kGsi16Format = 2;  // id in the shipped data-format table

double PeakMemoryMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_ReadGsi16Job(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("job.gsi"));
    std::string job = bench::MakeGsi16Job(static_cast<int>(state.range(0)));
    const auto jobSize = static_cast<int64_t>(job.size());
    {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly) || file.write(job.data(), static_cast<qint64>(job.size())) < 0) {
            state.SkipWithError("cannot write the job file");
            return;
        }
    }
    std::string().swap(job);  // only the reader's memory counts
    TOvxFiles messages;
    if (messages.Open(QStringLiteral(PELMORA_MESSAGE_FILE)) != kOvxReady) {
        state.SkipWithError("message file not found");
        return;
    }
    App().OvxFiles = &messages;
    TCodes codes(folder.filePath(QStringLiteral("Codici.txt")));
    App().Codes = &codes;
    TRecorderArray recorders{};
    recorders[kActiveRecorder].FormatId = kGsi16Format;

    int measures = 0;
    for (auto _ : state) {
        TCoord coord;
        TFieldBook fieldBook;
        App().Coord = &coord;
        App().FieldBook = &fieldBook;
        int points = 0;
        if (!ReadRecorderFile(fileName, recorders, measures, points))
            state.SkipWithError("the job did not read");
        App().Coord = nullptr;
        App().FieldBook = nullptr;
    }
    App().Codes = nullptr;
    App().OvxFiles = nullptr;
    state.SetBytesProcessed(state.iterations() * jobSize);
    state.SetItemsProcessed(state.iterations() * measures);
    state.counters["rows"] = measures;
    state.counters["peak_MB"] = PeakMemoryMegabytes();
}
BENCHMARK(BM_ReadGsi16Job)->Arg(kObservations / 4)->Arg(kObservations)->Unit(benchmark::kMillisecond);

}  // namespace
