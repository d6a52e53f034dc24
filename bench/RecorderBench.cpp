// Reading a large recorder file into the tables: a GSI-16 job of 200 000 observations (about 34 MB), and
// a coordinate list of 500 000 points (about 22 MB) as a spreadsheet saves it, in ASCII and in UTF-8 with
// and without a byte-order mark, with the look at the file that tells the encoding of the last timed on
// its own. Reports bytes and rows per second and the peak memory of the process.

#include "GsiJobGenerator.h"

#include "model/AppContext.h"
#include "model/Codes.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "model/OvxFiles.h"
#include "recorder/LineSource.h"
#include "recorder/RegFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <iterator>
#include <optional>
#include <string>

namespace {

using namespace pelmora;

constexpr int kObservations = 200000;
constexpr int kListPoints = 500000;
constexpr int kGsi16Format = 2;          // ids in the shipped data-format table
constexpr int kCoordinateListFormat = 8;  // "Elenco coordinate", format type 31

double PeakMemoryMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

enum TListText : int { kAscii, kUtf8WithMark, kUtf8 };

// A coordinate list of `points` lines: name, easting, northing, height, code. In UTF-8 every code holds
// a letter beyond ASCII, so every line is converted; without a byte-order mark the first line makes the
// reader look at the whole file for its encoding.
std::string MakeCoordinateList(int points, int text)
{
    const bool utf8 = text != kAscii;
    std::string list = text == kUtf8WithMark ? "\xEF\xBB\xBF" : "";
    const char* const codes[] = {"MURO", "SPIGOLO", "PALO", "CITTA", "TOMBINO"};
    for (int i = 0; i < points; ++i) {
        list += "P" + std::to_string(i + 1) + "," + std::to_string(1000000 + i * 7 % 100000) + ".125," +
                std::to_string(4500000 + i * 13 % 100000) + ".250," + std::to_string(100 + i % 50) + ".375,";
        list += utf8 ? "CITT\xC3\x80" : codes[i % std::size(codes)];
        list += "\r\n";
    }
    return list;
}

// The file of a benchmark and the message file, the codes and the data format its reads need.
class TReadStage
{
public:
    TReadStage(benchmark::State& state, std::string contents, int formatId)
    {
        mFileName = mFolder.filePath(QStringLiteral("job.txt"));
        mSize = static_cast<int64_t>(contents.size());
        QFile file(mFileName);
        if (!file.open(QIODevice::WriteOnly) || file.write(contents.data(), static_cast<qint64>(contents.size())) < 0) {
            state.SkipWithError("cannot write the file");
            return;
        }
        file.close();
        std::string().swap(contents);  // only the reader's memory counts
        if (mMessages.Open(QStringLiteral(PELMORA_MESSAGE_FILE)) != kOvxReady) {
            state.SkipWithError("message file not found");
            return;
        }
        App().OvxFiles = &mMessages;
        mCodes.emplace(mFolder.filePath(QStringLiteral("Codici.txt")));
        App().Codes = &*mCodes;
        mRecorders[kActiveRecorder].FormatId = formatId;
        mReady = true;
    }
    ~TReadStage()
    {
        App().Codes = nullptr;
        App().OvxFiles = nullptr;
    }
    TReadStage(const TReadStage&) = delete;
    TReadStage& operator=(const TReadStage&) = delete;

    bool Ready() const { return mReady; }
    const QString& FileName() const { return mFileName; }
    int64_t Size() const { return mSize; }

    // Reads the file into fresh tables once an iteration, then reports the rows and bytes.
    void Run(benchmark::State& state)
    {
        if (!mReady)
            return;
        int rows = 0;
        for (auto _ : state)
            rows = Read(state);
        state.SetBytesProcessed(state.iterations() * mSize);
        state.SetItemsProcessed(state.iterations() * rows);
        state.counters["rows"] = rows;
        state.counters["peak_MB"] = PeakMemoryMegabytes();
    }

private:
    // Reads the file into fresh tables; the rows it gave.
    int Read(benchmark::State& state)
    {
        TCoord coord;
        TFieldBook fieldBook;
        App().Coord = &coord;
        App().FieldBook = &fieldBook;
        int measures = 0;
        int points = 0;
        if (!ReadRecorderFile(mFileName, mRecorders, measures, points))
            state.SkipWithError("the file did not read");
        App().Coord = nullptr;
        App().FieldBook = nullptr;
        return measures + points;
    }

    QTemporaryDir mFolder;
    QString mFileName;
    int64_t mSize = 0;
    TOvxFiles mMessages;
    std::optional<TCodes> mCodes;
    TRecorderArray mRecorders{};
    bool mReady = false;
};

void BM_ReadGsi16Job(benchmark::State& state)
{
    TReadStage(state, bench::MakeGsi16Job(static_cast<int>(state.range(0))), kGsi16Format).Run(state);
}
BENCHMARK(BM_ReadGsi16Job)->Arg(kObservations / 4)->Arg(kObservations)->Unit(benchmark::kMillisecond);

// Argument 1: the text of the list, a TListText.
void BM_ReadCoordinateList(benchmark::State& state)
{
    TReadStage(state, MakeCoordinateList(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))),
               kCoordinateListFormat)
        .Run(state);
}
BENCHMARK(BM_ReadCoordinateList)
    ->Args({kListPoints, kAscii})
    ->Args({kListPoints, kUtf8WithMark})
    ->Args({kListPoints, kUtf8})
    ->Unit(benchmark::kMillisecond);

// The look at the whole file that tells the encoding of a list in UTF-8 without a byte-order mark: the
// most reading UTF-8 adds to a read before its lines are converted (a list in ASCII or with the mark
// needs no look, one in the code page stops it at its first letter).
void BM_TellCoordinateListEncoding(benchmark::State& state)
{
    TReadStage stage(state, MakeCoordinateList(static_cast<int>(state.range(0)), kUtf8), kCoordinateListFormat);
    if (!stage.Ready())
        return;
    std::string line;
    for (auto _ : state) {
        TLineSource source(stage.FileName());
        source.DecodeText();
        source.ReadLine(line);
        benchmark::DoNotOptimize(line);
    }
    state.SetBytesProcessed(state.iterations() * stage.Size());
}
BENCHMARK(BM_TellCoordinateListEncoding)->Arg(kListPoints)->Unit(benchmark::kMillisecond);

}  // namespace
