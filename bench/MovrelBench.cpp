// How soon an abort ends a transfer of Movrel's: a receive that waits for the station's first line on
// a silent serial line (a pseudo-terminal pair), from the stop request to the end of the call. The
// wait looks at the stop request in slices of its timings (50 ms).
//
// What the DC1-Z reader's refusal of a generated 1 GiB file costs: its time and its peak memory above
// what the process held before (the peak is reset through /proc/self/clear_refs), for a file of one
// line and for one of many lines of garbage (both refused on the lines of their first megabyte).

#include "transfer/PtyInstrument.h"

#include "companion/Dc1zReader.h"
#include "companion/JvqLink.h"
#include "companion/LinkResult.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <stop_token>
#include <thread>

namespace {

using namespace movrel;
using Clock = std::chrono::steady_clock;

void BM_AbortEndsAReceive(benchmark::State& state)
{
    static int argc = 1;
    static char name[] = "bench_movrel";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
    pelmora::test::TPtyInstrument instrument;
    if (!instrument.Ready()) {
        state.SkipWithError(instrument.Problem().c_str());
        return;
    }
    QTemporaryDir folder;
    TLinkTimings patient;
    patient.HandshakeLimit = std::chrono::minutes(10);
    for (auto _ : state) {
        CJvqLink link(folder.filePath(QStringLiteral("ricevuto.txt")), instrument.EngineEnd(), TDeviceControl{});
        link.SetTimings(patient);
        std::stop_source abort;
        link.SetStopToken(abort.get_token());
        if (link.OpenDataFileForWriting() != kLinkDone || link.OpenPort() != kLinkDone) {
            state.SkipWithError("the link does not open");
            break;
        }
        Clock::time_point aborted;
        std::thread dialog([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            aborted = Clock::now();
            abort.request_stop();
        });
        link.ReceiveHandshake();
        const Clock::time_point ended = Clock::now();
        dialog.join();
        link.ClosePort();
        link.CloseDataFile(false);
        state.SetIterationTime(std::chrono::duration<double>(ended - aborted).count());
    }
}
BENCHMARK(BM_AbortEndsAReceive)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// A field of /proc/self/status in KiB ("VmHWM", "VmRSS").
long long StatusKib(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field)) + 1).trimmed().split(' ').front().toLongLong();
    return -1;
}

// Sets the process's peak memory back to what it holds now.
bool ResetPeakMemory()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

// A 1 GiB file of garbage: one line of letters, or lines of base64-like text.
QString GarbageFile(const QTemporaryDir& folder, bool oneLine)
{
    const QString path = folder.filePath(QStringLiteral("garbage.dc1"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    QByteArray block(1 << 20, 'Q');
    for (qsizetype i = 0; i < block.size(); ++i)
        block[i] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"[(i * 7919) % 64];
    if (!oneLine)
        for (qsizetype i = 76; i < block.size(); i += 77)
            block[i] = '\n';
    for (int i = 0; i < 1024; ++i)
        if (file.write(block) != block.size())
            return {};
    return path;
}

void BM_Dc1zRefusesAGibibyteOfGarbage(benchmark::State& state)
{
    const bool oneLine = state.range(0) == 1;
    QTemporaryDir folder;
    const QString path = GarbageFile(folder, oneLine);
    if (path.isEmpty() || !ResetPeakMemory()) {
        state.SkipWithError("the file cannot be made or the peak memory cannot be reset");
        return;
    }
    long long peakAbove = 0;
    for (auto _ : state) {
        ResetPeakMemory();
        const long long before = StatusKib("VmRSS:");
        CSurveyData data;
        CDc1zReader reader(path, data);
        const int result = reader.Read();
        peakAbove = std::max(peakAbove, StatusKib("VmHWM:") - before);
        if (result != kReadNotDc1z)
            state.SkipWithError("the garbage was not refused");
    }
    state.counters["peak_MiB"] = double(peakAbove) / 1024;
    state.SetLabel(oneLine ? "one line" : "lines of 76 characters");
}
BENCHMARK(BM_Dc1zRefusesAGibibyteOfGarbage)->Arg(1)->Arg(0)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
