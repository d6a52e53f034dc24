// Printing the coordinate table of 10 000 points into a PDF file through the report engine, as the
// Print command does with the print dialog answered by a PDF file: laying out the rows and writing
// every page. The stage is the table printing tests' own.

#include "report/TablePrintSupport.h"

#include "report/TableReport.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>

namespace {

using namespace pelmora;

void BM_PrintCoordinateTable(benchmark::State& state)
{
    test::TTablePrintContext context;
    context.AddPoints(static_cast<int>(state.range(0)));
    const report::TTablePrintHooks hooks = context.PdfHooks();
    for (auto _ : state) {
        report::PrintTable(report::kCoordinateTable, false, nullptr, hooks);
        state.PauseTiming();
        if (QFileInfo(context.PdfFile()).size() == 0)
            state.SkipWithError("nothing was printed");
        QFile::remove(context.PdfFile());
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_PrintCoordinateTable)->Arg(10000)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
