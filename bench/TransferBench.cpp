// Downloading a large job over a real serial line: an instrument on a pseudo-terminal pair sends plain
// lines and "END" (protocol 3), the engine writes them into the target file. Reports bytes per second
// and the engine's CPU time for 2.5 MB and 10 MB, with and without the program's event pump.
// Then how closely the line keeps to its times: a silent instrument ending a download at the receive
// limit, Stop ending one, and the serial line's own wait timing out or waking at a byte.

#include "transfer/PtyInstrument.h"

#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "model/OvxFiles.h"
#include "platform/ApplicationEventPump.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/Notifier.h"
#include "platform/QtSerialLink.h"
#include "transfer/TransferEngine.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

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

// Takes the notices of the transfers (an interrupted one is expected here) without showing them.
class TQuietNotifier final : public TNotifier
{
public:
    void Notify(TNoticeKind, const QString&) override {}
};

// The program's message file and settings area in a folder of their own, and a plain-line recorder.
class TDownloadStage
{
public:
    TDownloadStage()
    {
        mReady = mMessages.Open(QStringLiteral(PELMORA_MESSAGE_FILE)) == kOvxReady;
        App().OvxFiles = &mMessages;
        App().CaddArea = &mArea;
        Recorder.RecorderId = kPlainLineRecorder;
        Recorder.FormatId = kAnyFormat;
        Target.FileName = mFolder.filePath(QStringLiteral("scarico.txt"));
    }
    ~TDownloadStage()
    {
        App().CaddArea = nullptr;
        App().OvxFiles = nullptr;
    }

    // False, with the benchmark skipped, without the message file.
    bool Usable(benchmark::State& state)
    {
        if (!mReady)
            state.SkipWithError("message file not found");
        return mReady;
    }

    // An instrument on a fresh pseudo-terminal pair that the recorder's port leads to; nullptr (with
    // the benchmark skipped) when socat cannot make one.
    std::unique_ptr<test::TPtyInstrument> Instrument(benchmark::State& state)
    {
        auto instrument = std::make_unique<test::TPtyInstrument>();
        if (!instrument->Ready()) {
            state.SkipWithError(instrument->Problem().c_str());
            return nullptr;
        }
        mArea.SetSerialDevicePath(Recorder.ComPort, instrument->EngineEnd());
        return instrument;
    }

    TRecorderRec Recorder;
    TDownloadJob Target;

private:
    bool mApplication = (EnsureApplication(), true);
    bool mReady = false;
    QTemporaryDir mFolder;
    bool mDataFolderSet = qputenv("PELMORA_DATA_DIR", mFolder.path().toUtf8());
    TOvxFiles mMessages;
    TCaddArea mArea{mFolder.filePath(QStringLiteral("Pelmora"))};
    TQuietNotifier mNotices;
    TScopedNotifier mQuiet{mNotices};
};

struct TDownloadRun
{
    bool Started = false;  // the instrument was there
    bool Received = false;
    std::string Failures;  // the instrument's
};

// One download from an instrument that plays `script`, the download alone timed: the timing is
// paused when this returns.
TDownloadRun TimedDownload(benchmark::State& state, TDownloadStage& stage, std::vector<test::TInstrumentStep> script,
                           std::chrono::milliseconds receiveLimit)
{
    state.PauseTiming();
    TDownloadRun run;
    const auto instrument = stage.Instrument(state);
    if (!instrument)
        return run;
    TQtSerialLink line;
    TzrReg reg(line, SystemClock());
    reg.ReceiveLimit = receiveLimit;
    instrument->Play(std::move(script));
    state.ResumeTiming();
    run.Received = reg.Download(stage.Recorder, stage.Target);
    state.PauseTiming();
    run.Started = true;
    run.Failures = instrument->Finish();
    return run;
}

void BM_DownloadPlainLines(benchmark::State& state)
{
    TDownloadStage stage;
    if (!stage.Usable(state))
        return;
    TApplicationEventPump applicationPump;
    std::optional<TScopedEventPump> pump;
    if (state.range(1) != 0)
        pump.emplace(applicationPump);

    std::size_t fileSize = 0;
    const std::string job = MakeJob(static_cast<std::size_t>(state.range(0)), fileSize);

    for (auto _ : state) {
        const TDownloadRun run = TimedDownload(state, stage, SendInChunks(job), TzrReg::kDefaultReceiveLimit);
        if (run.Started && (!run.Received || !run.Failures.empty() ||
                            QFileInfo(stage.Target.FileName).size() != static_cast<qint64>(fileSize)))
            state.SkipWithError(("the job did not arrive whole: " + run.Failures).c_str());
        state.ResumeTiming();
        if (!run.Started)
            break;
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(job.size()));
    state.counters["MB"] = static_cast<double>(job.size()) / 1e6;
}
BENCHMARK(BM_DownloadPlainLines)
    ->ArgNames({"bytes", "pump"})
    ->ArgsProduct({{2500000, 10000000}, {0, 1}})
    ->Iterations(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// A silent instrument: the download ends at the receive limit (milliseconds), the program's default
// of 30 seconds among them. The time shown is the whole download; the limit is the floor.
void BM_SilentInstrumentTimesOut(benchmark::State& state)
{
    TDownloadStage stage;
    if (!stage.Usable(state))
        return;
    for (auto _ : state) {
        const TDownloadRun run =
            TimedDownload(state, stage, {test::StaySilent()}, std::chrono::milliseconds(state.range(0)));
        if (run.Received)
            state.SkipWithError("a silent instrument ended the download as a success");
        state.ResumeTiming();
        if (!run.Started)
            break;
    }
    state.counters["limit_ms"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_SilentInstrumentTimesOut)
    ->ArgName("limit_ms")
    ->Arg(500)
    ->Arg(30000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Presses Stop at its first chance once the engine waits for a byte, and notes when.
class TStopPress final : public TEventPump
{
public:
    explicit TStopPress(TzrReg& reg) : mReg(reg) {}
    void ProcessEvents() override
    {
        if (mPressed)
            return;
        mPressed = std::chrono::steady_clock::now();
        mReg.Stop(true);
    }
    std::optional<std::chrono::steady_clock::time_point> Pressed() const { return mPressed; }

private:
    TzrReg& mReg;
    std::optional<std::chrono::steady_clock::time_point> mPressed;
};

// From the press of Stop to the end of the download, while the engine waits on a silent line.
void BM_StopEndsADownload(benchmark::State& state)
{
    TDownloadStage stage;
    if (!stage.Usable(state))
        return;
    for (auto _ : state) {
        auto instrument = stage.Instrument(state);
        if (!instrument)
            break;
        TQtSerialLink line;
        TzrReg reg(line, SystemClock());
        reg.ReceiveLimit = std::chrono::minutes(10);
        instrument->Play({test::StaySilent()});
        TStopPress stop(reg);
        const TScopedEventPump pump(stop);
        reg.Download(stage.Recorder, stage.Target);
        const auto ended = std::chrono::steady_clock::now();
        instrument->Finish();
        if (!stop.Pressed()) {
            state.SkipWithError("Stop was never pressed");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(ended - *stop.Pressed()).count());
    }
}
BENCHMARK(BM_StopEndsADownload)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// A pseudo-terminal pair: the engine's end opened as the program opens a line, the far end as a raw
// file descriptor to write bytes into.
class TOpenPair
{
public:
    TOpenPair()
    {
        EnsureApplication();
        if (!mPair.Ready()) {
            Problem = mPair.Problem();
            return;
        }
        TSerialSettings settings;
        settings.Device = mPair.EngineEnd();
        FarEnd = ::open(QFile::encodeName(mPair.InstrumentEnd()).constData(), O_RDWR | O_NOCTTY);
        if (!Line.Open(settings) || FarEnd < 0) {
            Problem = "the pseudo-terminal pair does not open";
            return;
        }
        termios attributes{};
        ::tcgetattr(FarEnd, &attributes);
        ::cfmakeraw(&attributes);
        ::tcsetattr(FarEnd, TCSANOW, &attributes);
    }
    ~TOpenPair()
    {
        if (FarEnd >= 0)
            ::close(FarEnd);
    }
    TOpenPair(const TOpenPair&) = delete;
    TOpenPair& operator=(const TOpenPair&) = delete;

    // False, with the benchmark skipped, when an end did not open.
    bool Usable(benchmark::State& state) const
    {
        if (!Problem.empty())
            state.SkipWithError(Problem.c_str());
        return Problem.empty();
    }

    std::string Problem;  // empty when both ends are open
    TQtSerialLink Line;
    int FarEnd = -1;

private:
    test::TPtyInstrument mPair;
};

// The serial line's own wait on a silent pseudo-terminal: asked for 100 ms.
void BM_LineWaitTimesOut(benchmark::State& state)
{
    TOpenPair pair;
    if (!pair.Usable(state))
        return;
    for (auto _ : state) {
        if (pair.Line.WaitForByte(std::chrono::milliseconds(100)) != TLinkWait::TimedOut)
            state.SkipWithError("the silent line had a byte");
    }
}
BENCHMARK(BM_LineWaitTimesOut)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

// The serial line's wait woken by a byte: from the writing of the byte at the far end of the pair to
// the end of the wait.
void BM_LineWaitWakesAtAByte(benchmark::State& state)
{
    TOpenPair pair;
    if (!pair.Usable(state))
        return;
    for (auto _ : state) {
        std::chrono::steady_clock::time_point sent;
        std::thread sender([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            sent = std::chrono::steady_clock::now();
            if (::write(pair.FarEnd, "\x06", 1) != 1)
                sent = {};
        });
        const TLinkWait wait = pair.Line.WaitForByte(std::chrono::minutes(1));
        const auto woke = std::chrono::steady_clock::now();
        sender.join();
        std::uint8_t byte = 0;
        const bool came = wait == TLinkWait::ByteReady && pair.Line.ReadByte(byte);
        if (!came || sent == std::chrono::steady_clock::time_point{}) {
            state.SkipWithError("no byte came");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(woke - sent).count());
    }
}
BENCHMARK(BM_LineWaitWakesAtAByte)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
