// Speed of the routines the readers and the form translation call most often, and how the machine's
// clock keeps to the pauses of the transfers (none for a pause of zero or less).

#include "model/AppContext.h"
#include "model/FieldBook.h"
#include "model/OvxFiles.h"
#include "model/SavedTables.h"
#include "model/ZRUtils.h"
#include "platform/Clock.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace pelmora;

void BM_StrToFloatSafe(benchmark::State& state)
{
    const std::vector<std::string> words = {"1234.5678", "  -0.0025 ", "98765.4321e-3", "12,5", "x1"};
    int error = 0;
    for (auto _ : state)
        for (const std::string& word : words)
            benchmark::DoNotOptimize(StrToFloatSafe(word, error));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(words.size()));
}
BENCHMARK(BM_StrToFloatSafe);

void BM_Pack6RoundTrip(benchmark::State& state)
{
    std::string bytes(static_cast<std::size_t>(state.range(0)), '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 37);
    std::string unpacked;
    for (auto _ : state) {
        const std::string packed = Pack6(bytes);
        Unpack6(packed, unpacked);
        benchmark::DoNotOptimize(unpacked.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Pack6RoundTrip)->Arg(1 << 20);

// The form translation reads whole groups; the tables are read by every transfer and file dialog.
void BM_MessageFileReadGroup(benchmark::State& state)
{
    TOvxFiles messages;
    if (messages.Open(QStringLiteral(PELMORA_MESSAGE_FILE)) != kOvxReady) {
        state.SkipWithError("message file not found");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(messages.ReadGroup(kGroupRecorders));
}
BENCHMARK(BM_MessageFileReadGroup);

void BM_MessageFileReadText(benchmark::State& state)
{
    TOvxFiles messages;
    if (messages.Open(QStringLiteral(PELMORA_MESSAGE_FILE)) != kOvxReady) {
        state.SkipWithError("message file not found");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(messages.ReadText(kGroupOpenError, 2));
}
BENCHMARK(BM_MessageFileReadText);

// Opening checks the whole index of the message file against its size.
void BM_MessageFileOpen(benchmark::State& state)
{
    TOvxFiles messages;
    for (auto _ : state)
        if (messages.Open(QStringLiteral(PELMORA_MESSAGE_FILE)) != kOvxReady) {
            state.SkipWithError("message file not found");
            return;
        }
}
BENCHMARK(BM_MessageFileOpen)->Unit(benchmark::kMicrosecond);

// What closing the program (and each download or import, twice) costs to know whether the field book
// holds changes that are in no file: the fingerprint of all its rows.
void BM_FieldBookFingerprint(benchmark::State& state)
{
    TFieldBook fieldBook;
    TFieldBookRec rec;
    InitFieldBookRec(rec);
    for (int64_t i = 0; i < state.range(0); ++i) {
        rec.Hz = {true, static_cast<double>(i)};
        fieldBook.Add(rec);
    }
    App().FieldBook = &fieldBook;
    for (auto _ : state)
        benchmark::DoNotOptimize(TableFingerprint(TSurveyTable::FieldBook));
    App().FieldBook = nullptr;
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * state.range(0) * static_cast<int64_t>(sizeof(TFieldBookRec)));
}
BENCHMARK(BM_FieldBookFingerprint)->Arg(200'000)->Arg(2'000'000)->Unit(benchmark::kMillisecond);

// A pause on the machine's clock, in milliseconds; zero and negative pauses return at once.
void BM_SystemClockSleep(benchmark::State& state)
{
    for (auto _ : state)
        SystemClock().Sleep(std::chrono::milliseconds(state.range(0)));
}
BENCHMARK(BM_SystemClockSleep)
    ->ArgName("ms")
    ->Arg(-5000)
    ->Arg(0)
    ->Arg(20)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
