// The whole import of an instrument file as the import wizard does it: the message file opened, the
// tables made, the file read into them through ImportInstrumentFile. Prints the seconds of the first
// read in this fresh process and of each repeated read, the rows and the peak memory. Time the whole
// process (start to tables filled) from outside, with hyperfine: see peer-ratio.sh.
//
//   bench_import FORMAT_ID FILE [REPEATS]   read FILE with the data format FORMAT_ID of the shipped table
//   bench_import --generate LINES FILE      write a GSI-16 job of LINES observations

#include "GsiJobGenerator.h"

#include "exchange/InstrumentFileImport.h"
#include "model/AppContext.h"
#include "model/Codes.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "model/OvxFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace pelmora;
using TClock = std::chrono::steady_clock;

double PeakMemoryMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

int Generate(int lines, const char* fileName)
{
    const std::string job = bench::MakeGsi16Job(lines);
    QFile file(QString::fromLocal8Bit(fileName));
    if (!file.open(QIODevice::WriteOnly) || file.write(job.data(), static_cast<qint64>(job.size())) < 0) {
        std::fprintf(stderr, "cannot write %s\n", fileName);
        return 1;
    }
    return 0;
}

// One import into fresh tables: the seconds it took and the rows it gave.
double ImportOnce(const QString& fileName, const TRecorderArray& recorders, int& rows)
{
    TCoord coord;
    TFieldBook fieldBook;
    App().Coord = &coord;
    App().FieldBook = &fieldBook;
    int measures = 0;
    int points = 0;
    const auto start = TClock::now();
    const bool read = ImportInstrumentFile(fileName, recorders, true, measures, points);
    const double seconds = std::chrono::duration<double>(TClock::now() - start).count();
    rows = read ? measures + points : -1;
    App().Coord = nullptr;
    App().FieldBook = nullptr;
    return seconds;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--generate")
        return Generate(std::atoi(argv[2]), argv[3]);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_import FORMAT_ID FILE [REPEATS] | bench_import --generate LINES FILE\n");
        return 2;
    }
    TOvxFiles messages;
    if (messages.Open(QStringLiteral(PELMORA_MESSAGE_FILE)) != kOvxReady) {
        std::fprintf(stderr, "message file not found\n");
        return 1;
    }
    App().OvxFiles = &messages;
    QTemporaryDir data;
    TCodes codes(data.filePath(QStringLiteral("Codici.txt")));
    App().Codes = &codes;
    TRecorderArray recorders{};
    recorders[kActiveRecorder].FormatId = std::atoi(argv[1]);
    const QString fileName = QString::fromLocal8Bit(argv[2]);
    const int repeats = argc > 3 ? std::atoi(argv[3]) : 0;

    int rows = 0;
    std::printf("first read: %.3f s", ImportOnce(fileName, recorders, rows));
    std::printf(", %d rows, peak %.1f MiB\n", rows, PeakMemoryMiB());
    for (int i = 0; i < repeats; ++i)
        std::printf("read %d: %.3f s\n", i + 2, ImportOnce(fileName, recorders, rows));
    App().Codes = nullptr;
    App().OvxFiles = nullptr;
    return rows >= 0 ? 0 : 1;
}
