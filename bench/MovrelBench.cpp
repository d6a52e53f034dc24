// How soon an abort ends a transfer of Movrel's: a receive that waits for the station's first line on
// a silent serial line (a pseudo-terminal pair), from the stop request to the end of the call. The
// wait looks at the stop request in slices of its timings (50 ms).

#include "transfer/PtyInstrument.h"

#include "companion/JvqLink.h"
#include "companion/LinkResult.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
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

}  // namespace
