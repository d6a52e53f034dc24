// The coordinate page with 100 000 points: filling the frame (setting the grid's rows and painting the
// first screen) and sorting by a heading click on the easting column.

#include "model/AppContext.h"
#include "model/Codes.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "model/ProgPref.h"
#include "shell/CoordFrame.h"
#include "shell/grid/ZRGrid.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <random>
#include <string>

namespace {

using namespace pelmora;

// Times the coordinate frame over 100 000 seeded points. A TBenchJob built once through Job()
// fills the coordinate table and publishes it, with an empty field book, codes and preferences,
// through App(). Each benchmark then shows a TfraTbCoord over these tables.
constexpr int kRows = 100000;

class TBenchJob
{
public:
    // mFolder is declared before mPref and mCodes, so its directory exists when their constructors
    // take paths in it.
    TBenchJob() : mPref(mFolder.path()), mCodes(mFolder.filePath(QStringLiteral("Codici.txt")))
    {
        App().Coord = &mCoord;
        App().FieldBook = &mFieldBook;
        App().Codes = &mCodes;
        App().ProgPref = &mPref;
        std::mt19937 random(11);
        std::uniform_real_distribution<double> east(1'500'000.0, 1'600'000.0);
        std::uniform_real_distribution<double> north(5'000'000.0, 5'100'000.0);
        for (int k = 0; k < kRows; ++k) {
            TCoordRec rec;
            InitCoordRec(rec);
            rec.PointName = std::string("P").append(std::to_string(k + 1));
            rec.Point.X = east(random);
            rec.Point.Y = north(random);
            rec.Point.HasZ = true;
            rec.Point.Z = 100.0 + k % 50;
            mCoord.Add(rec);
        }
    }
    // Clears the App() pointers before the members they point at are destroyed.
    ~TBenchJob()
    {
        App().Coord = nullptr;
        App().FieldBook = nullptr;
        App().Codes = nullptr;
        App().ProgPref = nullptr;
    }

private:
    QTemporaryDir mFolder;
    TProgPref mPref;
    TCoord mCoord;
    TFieldBook mFieldBook;
    TCodes mCodes;
};

TBenchJob& Job()
{
    // Built on the first call and kept until the process ends, so the rows are made outside any
    // timed loop and shared by both benchmarks.
    static TBenchJob job;
    return job;
}

void ShowFrame(TfraTbCoord& frame)
{
    frame.resize(1200, 800);
    frame.show();
    // Lets the frame handle its pending show and resize events before it is filled.
    QApplication::processEvents();
}

void BM_FillCoordinateFrame(benchmark::State& state)
{
    Job();
    for (auto _ : state) {
        // A new frame each run, so construction, first show and filling are all timed; repaint
        // paints at once rather than scheduling a paint.
        TfraTbCoord frame;
        ShowFrame(frame);
        frame.RefreshCoordinates();
        frame.repaint();
        benchmark::DoNotOptimize(frame.Grid()->Rows());
    }
}
BENCHMARK(BM_FillCoordinateFrame)->Unit(benchmark::kMillisecond);

void BM_SortCoordinateFrameByEasting(benchmark::State& state)
{
    Job();
    TfraTbCoord frame;
    ShowFrame(frame);
    frame.RefreshCoordinates();
    for (auto _ : state) {
        frame.Grid()->OnHeadingClicked(4);
        frame.repaint();
    }
}
BENCHMARK(BM_SortCoordinateFrameByEasting)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Keeps a platform set in the environment and uses offscreen otherwise. The application is
    // made before any benchmark builds a widget.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
