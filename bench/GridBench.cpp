// Speed of the grid's heading-click sort on 100 000 rows: coordinate texts in a numeric column (with
// a decimal point, and with the decimal comma of an Italian desktop) and point names in a text column.
// Then what the user waits for on a shown grid of 100 000 rows: "Sostituisci tutto" with one match a
// row, 2 000 lines pasted, and the filter dialog opened on a column of 100 000 different values.

#include "shell/grid/GridOwner.h"
#include "shell/grid/GridSort.h"
#include "shell/grid/ZRFilter.h"
#include "shell/grid/ZRFind.h"
#include "shell/grid/ZRGrid.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QLocale>
#include <QStringList>

#include <random>
#include <vector>

namespace {

using namespace pelmora;

constexpr int kRows = 100000;

// Easting-like numbers with three decimals, in random order.
QStringList CoordinateTexts(QChar separator)
{
    std::mt19937 random(42);
    std::uniform_int_distribution<long long> millimetres(1'000'000'000LL, 1'999'999'999LL);
    QStringList texts;
    texts.reserve(kRows);
    for (int k = 0; k < kRows; ++k) {
        const long long mm = millimetres(random);
        const QString decimals = QStringLiteral("%1").arg(mm % 1000, 3, 10, QLatin1Char('0'));
        texts.append(QString::number(mm / 1000) + separator + decimals);
    }
    return texts;
}

// Point names as surveyors give them: a few prefixes and running numbers, some repeated.
QStringList PointNames()
{
    std::mt19937 random(7);
    const char* const prefixes[] = {"P", "S", "PF", "V", "cs", ""};
    QStringList texts;
    texts.reserve(kRows);
    for (int k = 0; k < kRows; ++k)
        texts.append(QLatin1String(prefixes[random() % std::size(prefixes)]) + QString::number(random() % 50000));
    return texts;
}

void SortTexts(benchmark::State& state, const QStringList& keys, TSortKind kind)
{
    std::vector<int> dataOrder(static_cast<std::size_t>(kRows));
    for (int k = 0; k < kRows; ++k)
        dataOrder[static_cast<std::size_t>(k)] = k + 1;
    for (auto _ : state) {
        std::vector<int> order = dataOrder;
        SortRows(order, 1, kRows, true, kind, [&](int dataRow) { return keys[dataRow - 1]; });
        benchmark::DoNotOptimize(order.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_SortCoordinateTexts(benchmark::State& state)
{
    SortTexts(state, CoordinateTexts(QLatin1Char('.')), TSortKind::Number);
}
BENCHMARK(BM_SortCoordinateTexts)->Unit(benchmark::kMillisecond);

void BM_SortCoordinateTextsCommaLocale(benchmark::State& state)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    SortTexts(state, CoordinateTexts(QLatin1Char(',')), TSortKind::Number);
    QLocale::setDefault(previous);
}
BENCHMARK(BM_SortCoordinateTextsCommaLocale)->Unit(benchmark::kMillisecond);

void BM_SortPointNames(benchmark::State& state)
{
    SortTexts(state, PointNames(), TSortKind::Text);
}
BENCHMARK(BM_SortPointNames)->Unit(benchmark::kMillisecond);

void BM_SortPointNamesInNumericColumn(benchmark::State& state)
{
    SortTexts(state, PointNames(), TSortKind::Number);  // ZRGRID_NUMORDERTEXT: mostly texts, some numbers
}
BENCHMARK(BM_SortPointNamesInNumericColumn)->Unit(benchmark::kMillisecond);

// A table of points: name, code, easting (columns 2 to 4 after the numbered one).
class TBenchOwner final : public TGridOwner
{
public:
    std::vector<QStringList> Records;

    void Fill(int rows, const QString& code)
    {
        Records.clear();
        Records.reserve(static_cast<std::size_t>(rows));
        for (int k = 0; k < rows; ++k)
            Records.push_back({QStringLiteral("P%1").arg(k + 1), code, QStringLiteral("%1.125").arg(1500000 + k)});
    }

    QString CellLoaded(int dataCol, int dataRow) override
    {
        return dataCol >= 2 && dataCol <= 4 ? Records[static_cast<std::size_t>(dataRow - 1)][dataCol - 2] : QString();
    }
    void EndCellEdit(int dataCol, int dataRow, const QString& text, bool&) override
    {
        if (dataCol >= 2 && dataCol <= 4)
            Records[static_cast<std::size_t>(dataRow - 1)][dataCol - 2] = text;
    }
    void InsertRow(int, bool) override { Records.push_back({QString(), QString(), QString()}); }
    void DeleteRow(int dataRow, bool) override { Records.erase(Records.begin() + (dataRow - 1)); }
};

// A grid of the owner's rows, shown as on a page of the program.
struct TShownGrid
{
    explicit TShownGrid(int rows, const QString& code = QStringLiteral("AL"))
    {
        Owner.Fill(rows, code);
        Grid.SetOwner(&Owner);
        Grid.SetColumnCount(4);
        Grid.SetRows(rows);
        Grid.resize(900, 700);
        Grid.show();
        QApplication::processEvents();
    }

    TBenchOwner Owner;
    TZRGrid Grid;
};

// Every row's code replaced, from the first row on; each run puts back the code of the run before.
void BM_ReplaceAll(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    TShownGrid shown(rows);
    TfrmFind2 find(shown.Grid, &shown.Grid);
    find.show();
    QApplication::processEvents();
    QString from = QStringLiteral("AL");
    QString to = QStringLiteral("MU");
    for (auto _ : state) {
        shown.Grid.SetCurrentCell(2, 1);
        find.findChild<QLineEdit*>(QStringLiteral("edtFind"))->setText(from);
        find.findChild<QLineEdit*>(QStringLiteral("edtReplace"))->setText(to);
        find.btnFindClick(TFindAction::ReplaceAll);
        QApplication::processEvents();
        std::swap(from, to);
    }
    if (shown.Owner.Records.back()[1] != from)
        state.SkipWithError("the last row was not replaced");
    find.reject();
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ReplaceAll)->Arg(100000)->Unit(benchmark::kMillisecond);

// 2 000 copied coordinate lines pasted into the middle of the table; each run starts from the same rows.
void BM_PasteRows(benchmark::State& state)
{
    constexpr int kRowsShown = 100000;
    constexpr int kLines = 2000;
    TShownGrid shown(kRowsShown);
    QString text;
    for (int k = 0; k < kLines; ++k)
        text += QStringLiteral("N%1\tAL\t%2.250\t\r\n").arg(k + 1).arg(1600000 + k);
    QApplication::clipboard()->setText(text);
    for (auto _ : state) {
        shown.Grid.SetCurrentCell(2, kRowsShown / 2);
        shown.Grid.PopUpMenuFunctions(kMenuPaste);
        QApplication::processEvents();
        state.PauseTiming();
        if (shown.Grid.Rows() != kRowsShown + kLines)
            state.SkipWithError("not every line was pasted");
        shown.Owner.Fill(kRowsShown, QStringLiteral("AL"));
        shown.Grid.SetRows(0);
        shown.Grid.SetRows(kRowsShown);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_PasteRows)->Unit(benchmark::kMillisecond);

// The filter dialog opened on the name column, whose 100 000 values its value list offers, and closed.
void BM_OpenFilterDialog(benchmark::State& state)
{
    TShownGrid shown(100000);
    shown.Grid.SetCurrentCell(2, 1);
    for (auto _ : state) {
        TfrmFilter filter(shown.Grid, &shown.Grid);
        filter.adjustSize();
        filter.show();
        QApplication::processEvents();
        filter.reject();
    }
}
BENCHMARK(BM_OpenFilterDialog)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
