// Speed of the grid's heading-click sort on 100 000 rows: coordinate texts in a numeric column (with
// a decimal point, and with the decimal comma of an Italian desktop) and point names in a text column.

#include "shell/grid/GridSort.h"

#include <benchmark/benchmark.h>

#include <QLocale>
#include <QStringList>

#include <random>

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

}  // namespace
