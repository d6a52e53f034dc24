// Downloading a large job over a real serial line: an instrument on a pseudo-terminal pair sends plain
// lines and "END" (protocol 3), the engine writes them into the target file. Reports bytes per second
// and the engine's CPU time for 2.5 MB and 10 MB, with and without the program's event pump.

#include "transfer/PtyInstrument.h"

#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "model/OvxFiles.h"
#include "platform/ApplicationEventPump.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/QtSerialLink.h"
#include "transfer/TransferEngine.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

namespace {

using namespace pelmora;

constexpr int kPlainLineRecorder = 105;  // shipped recorder table: protocol 3, plain lines
constexpr int kAnyFormat = 1;
constexpr std::size_t kChunk = 64 * 1024;  // the instrument sends in pieces of this size

void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "bench_transfer";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

// Survey-like lines of 80 bytes with CR LF up to about `size` bytes, then the end line.
std::string MakeJob(std::size_t size, std::size_t& fileSize)
{
    std::string job;
    job.reserve(size + 100);
    fileSize = 0;
    for (int point = 1; job.size() < size; ++point) {
        std::string line = "110" + std::to_string(100000 + point % 900000) + "+00000000000" +
                           std::to_string(1000 + point % 9000) + " 21.324+0000000012345678 22.324+0000000009876543";
        line.resize(78, ' ');
        job += line + "\r\n";
        fileSize += 1 + line.size() + 2;  // the engine writes each line after one blank
    }
    job += "END\r\n";
    fileSize += 6;
    return job;
}

std::vector<test::TInstrumentStep> SendInChunks(const std::string& job)
{
    std::vector<test::TInstrumentStep> script;
    for (std::size_t at = 0; at < job.size(); at += kChunk)
        script.push_back(test::Send(job.substr(at, kChunk)));
    script.push_back(test::StaySilent());
    return script;
}

void BM_DownloadPlainLines(benchmark::State& state)
{
    EnsureApplication();
    QTemporaryDir folder;
    qputenv("PELMORA_DATA_DIR", folder.path().toUtf8());
    TOvxFiles messages;
    if (messages.Open(QStringLiteral(PELMORA_MESSAGE_FILE)) != kOvxReady) {
        state.SkipWithError("message file not found");
        return;
    }
    App().OvxFiles = &messages;
    TCaddArea area(folder.filePath(QStringLiteral("Pelmora")));
    App().CaddArea = &area;
    TApplicationEventPump applicationPump;
    std::optional<TScopedEventPump> pump;
    if (state.range(1) != 0)
        pump.emplace(applicationPump);

    std::size_t fileSize = 0;
    const std::string job = MakeJob(static_cast<std::size_t>(state.range(0)), fileSize);
    TRecorderRec recorder;
    recorder.RecorderId = kPlainLineRecorder;
    recorder.FormatId = kAnyFormat;
    TDownloadJob target;
    target.FileName = folder.filePath(QStringLiteral("scarico.txt"));

    for (auto _ : state) {
        state.PauseTiming();
        auto instrument = std::make_unique<test::TPtyInstrument>();
        if (!instrument->Ready()) {
            state.SkipWithError(instrument->Problem().c_str());
            break;
        }
        area.SetSerialDevicePath(recorder.ComPort, instrument->EngineEnd());
        TQtSerialLink line;
        TzrReg reg(line, SystemClock());
        instrument->Play(SendInChunks(job));
        state.ResumeTiming();

        const bool received = reg.Download(recorder, target);

        state.PauseTiming();
        const std::string failures = instrument->Finish();
        if (!received || !failures.empty() || QFileInfo(target.FileName).size() != static_cast<qint64>(fileSize))
            state.SkipWithError(("the job did not arrive whole: " + failures).c_str());
        instrument.reset();
        state.ResumeTiming();
    }
    App().CaddArea = nullptr;
    App().OvxFiles = nullptr;
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(job.size()));
    state.counters["MB"] = static_cast<double>(job.size()) / 1e6;
}
BENCHMARK(BM_DownloadPlainLines)
    ->ArgNames({"bytes", "pump"})
    ->ArgsProduct({{2500000, 10000000}, {0, 1}})
    ->Iterations(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
