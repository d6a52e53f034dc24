#include "GridSort.h"

#include "GridMasks.h"
#include "GridTextCompare.h"
#include "model/Angles.h"
#include "model/ZRUtils.h"

#include <QDate>
#include <QLocale>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <string>

namespace pelmora {

namespace
{

// ---- Number and date texts ----

bool IsAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; });
}

// The text as bytes for the tolerant parse; characters beyond ASCII become '?', which never belongs
// to a number, so the error position stays that of the text.
std::string AsciiBytes(QStringView text)
{
    std::string bytes(static_cast<std::size_t>(text.size()), '?');
    for (qsizetype k = 0; k < text.size(); ++k) {
        const char16_t c = text[k].unicode();
        if (c < 128)
            bytes[static_cast<std::size_t>(k)] = static_cast<char>(c);
    }
    return bytes;
}

// Writes a point for the user's decimal separator when that is another single ASCII character and the
// text holds it once and no point: the number then reads the same, without building a locale.
bool WithPointForSeparator(std::string& bytes)
{
    const QString separator = QLocale().decimalPoint();
    if (separator.size() != 1 || separator[0].unicode() >= 128 || separator[0] == QLatin1Char('.'))
        return false;
    const char comma = static_cast<char>(separator[0].unicode());
    const std::size_t at = bytes.find(comma);
    if (at == std::string::npos || bytes.find(comma, at + 1) != std::string::npos ||
        bytes.find('.') != std::string::npos)
        return false;
    bytes[at] = '.';
    return true;
}

// A locale may write its numbers with characters beyond ASCII (its own digits or signs).
bool ParseLocalNonAscii(QStringView text, double& value)
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    value = locale.toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(value);
}

// Where day, month and year stand in the user's short date ("dd/MM/yyyy" gives 0, 1, 2).
struct TDateOrder
{
    std::size_t Day = 0;
    std::size_t Month = 1;
    std::size_t Year = 2;
};

TDateOrder ShortDateOrder()
{
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    std::array<std::pair<qsizetype, std::size_t*>, 3> parts{};
    TDateOrder order;
    parts[0] = {format.indexOf(QLatin1Char('d')), &order.Day};
    parts[1] = {format.indexOf(QLatin1Char('M')), &order.Month};
    parts[2] = {format.indexOf(QLatin1Char('y')), &order.Year};
    if (std::any_of(parts.begin(), parts.end(), [](const auto& part) { return part.first < 0; }))
        return {};
    std::sort(parts.begin(), parts.end());
    for (std::size_t k = 0; k < parts.size(); ++k)
        *parts[k].second = k;
    return order;
}

// A two-digit year lies within fifty years of the current one.
int FullYear(int year, int digits)
{
    if (digits > 2)
        return year;
    const int pivot = QDate::currentDate().year() - 50;
    int full = pivot / 100 * 100 + year;
    if (full < pivot)
        full += 100;
    return full;
}

// The date's day number when the text is three groups of digits, separated by '/', '.' or '-', in the
// order of the user's short date; false otherwise.
bool ParseDateNumber(QStringView text, double& number)
{
    const QStringView trimmed = text.trimmed();
    std::array<int, 3> values{};
    std::array<int, 3> digits{};
    std::size_t group = 0;
    for (const QChar c : trimmed) {
        const char16_t code = c.unicode();
        if (code >= '0' && code <= '9') {
            if (++digits[group] > 4)
                return false;
            values[group] = values[group] * 10 + (code - '0');
        } else if ((code == '/' || code == '.' || code == '-') && group < 2 && digits[group] > 0) {
            ++group;
        } else {
            return false;
        }
    }
    if (group != 2 || digits[2] == 0)
        return false;
    const TDateOrder order = ShortDateOrder();
    const QDate date(FullYear(values[order.Year], digits[order.Year]), values[order.Month], values[order.Day]);
    if (!date.isValid())
        return false;
    number = static_cast<double>(date.toJulianDay());
    return true;
}

// The value of an angle text in any of the units the grid shows, by its unit suffix or, without one,
// as degrees, minutes and seconds or decimal degrees. All cells of a column share one unit, so the
// values order as the texts mean.
bool ParseAngleNumber(QStringView text, double& number)
{
    std::string bytes = AsciiBytes(text);
    double radians = 0.0;
    if (!ParseAngle(bytes, radians, kUnitDms, 0, false) || !std::isfinite(radians))
        return false;
    number = radians;
    return true;
}

// ---- The quicksort ----

// (lo + hi) / 2 rounded to the nearest integer, halves to the even neighbour.
int MiddlePosition(int lo, int hi)
{
    const long long sum = static_cast<long long>(lo) + hi;
    long long middle = sum / 2;
    if (sum % 2 != 0 && middle % 2 != 0)
        ++middle;
    return static_cast<int>(middle);
}

// The rows being sorted: their values, read once, and which value stands at each position.
class TSortRun
{
public:
    TSortRun(int lo, bool ascending, const TSortSwapObserver& onSwap)
        : mLo(lo), mAscending(ascending), mOnSwap(onSwap)
    {
    }

    std::vector<TSortValue> Values;  // by original position - lo
    std::vector<int> Slots;          // position - lo -> index into Values

    void Sort(int lo, int hi);

private:
    const TSortValue& At(int position) const { return Values[static_cast<std::size_t>(SlotAt(position))]; }
    int& SlotAt(int position) { return Slots[static_cast<std::size_t>(position - mLo)]; }
    int SlotAt(int position) const { return Slots[static_cast<std::size_t>(position - mLo)]; }
    void Swap(int a, int b);
    void Partition(int lo, int hi, int& i, int& j);

    int mLo;
    bool mAscending;
    const TSortSwapObserver& mOnSwap;
};

void TSortRun::Swap(int a, int b)
{
    std::swap(SlotAt(a), SlotAt(b));
    if (mOnSwap)
        mOnSwap(a, b);
}

// One Hoare partition against the value at the middle position. The bounds on the scans never act
// (each scan stops at the pivot's own value or at a value a swap put behind it); they only guard.
void TSortRun::Partition(int lo, int hi, int& i, int& j)
{
    const TSortValue& pivot = At(MiddlePosition(lo, hi));  // values never move: only their slots do
    i = lo;
    j = hi;
    while (j >= i) {
        while (i <= hi && CompareRowValues(!mAscending, At(i), pivot))
            ++i;
        while (j >= lo && CompareRowValues(mAscending, At(j), pivot))
            --j;
        if (i < j)
            Swap(i, j);
        if (j >= i) {
            ++i;
            --j;
        }
    }
}

// Sorts lo..j, then i..hi. The parts are disjoint, so the smaller one recurses and the larger one
// loops: the depth stays logarithmic and the result is the same.
void TSortRun::Sort(int lo, int hi)
{
    while (lo < hi) {
        int i = 0;
        int j = 0;
        Partition(lo, hi, i, j);
        if (j - lo < hi - i) {
            Sort(lo, j);
            lo = i;
        } else {
            Sort(i, hi);
            hi = j;
        }
    }
}

}  // namespace

double ParseNumberText(QStringView text, int& error)
{
    double value = 0;
    if (!IsAscii(text) && ParseLocalNonAscii(text, value)) {
        error = 0;
        return value;
    }
    // The tolerant parse takes the user's separator first and the point second, blanks around allowed.
    const std::string bytes = AsciiBytes(text.trimmed());
    std::string withPoint = bytes;  // a shortcut for a decimal comma; a failure reports on the text itself
    if (WithPointForSeparator(withPoint)) {
        value = StrToFloatSafe(withPoint, error);
        if (error == 0)
            return value;
    }
    return StrToFloatSafe(bytes, error);  // 0 when it is no number
}

TSortKind SortKindOfMask(const QString& maskName)
{
    if (maskName == QLatin1String(kMaskInteger) || maskName == QLatin1String(kMaskDouble) ||
        maskName == QLatin1String(kMaskNumOrderText))
        return TSortKind::Number;
    if (maskName == QLatin1String(kMaskDate))
        return TSortKind::Date;
    if (maskName == QLatin1String(kMaskAngle))
        return TSortKind::Angle;
    return TSortKind::Text;
}

TSortValue MakeSortValue(const QString& cellText, TSortKind kind)
{
    TSortValue value;
    value.Text = UpperLettersAZ(cellText);
    if (kind == TSortKind::Number) {
        int error = 0;
        value.Number = ParseNumberText(value.Text, error);
        value.IsNumber = error == 0;
    } else if (kind == TSortKind::Date) {
        value.IsNumber = ParseDateNumber(value.Text, value.Number);
    } else if (kind == TSortKind::Angle) {
        value.IsNumber = ParseAngleNumber(cellText, value.Number);
    }
    return value;
}

bool CompareRowValues(bool greater, const TSortValue& row, const TSortValue& pivot)
{
    if (row.IsNumber && pivot.IsNumber)
        return greater ? row.Number > pivot.Number : row.Number < pivot.Number;
    return greater ? row.Text > pivot.Text : row.Text < pivot.Text;
}

void SortRows(std::vector<int>& order, int lo, int hi, bool ascending, TSortKind kind,
              const TSortKeyReader& keyOf, const TSortSwapObserver& onSwap)
{
    const auto rowCount = static_cast<int>(std::min<std::size_t>(order.size(), INT_MAX));
    lo = std::max(lo, 1);
    hi = std::min(hi, rowCount);
    if (lo >= hi)
        return;
    TSortRun run(lo, ascending, onSwap);
    const auto count = static_cast<std::size_t>(hi - lo + 1);
    run.Values.reserve(count);
    run.Slots.resize(count);
    for (std::size_t k = 0; k < count; ++k) {
        run.Values.push_back(MakeSortValue(keyOf(order[static_cast<std::size_t>(lo - 1) + k]), kind));
        run.Slots[k] = static_cast<int>(k);
    }
    run.Sort(lo, hi);
    std::vector<int> rows(order.begin() + (lo - 1), order.begin() + hi);
    for (std::size_t k = 0; k < count; ++k)
        order[static_cast<std::size_t>(lo - 1) + k] = rows[static_cast<std::size_t>(run.Slots[k])];
}

TSortPicture NextSortPicture(TSortPicture picture)
{
    switch (picture) {
    case TSortPicture::None:
        return TSortPicture::Up;
    case TSortPicture::Up:
        return TSortPicture::Down;
    default:
        return TSortPicture::None;
    }
}

void TSortCycle::HeadingClick(int dataCol)
{
    if (dataCol < 1 || dataCol > mHooks.Cols() || mHooks.IsColumn3D(dataCol))
        return;
    for (int col = mHooks.FixedColCount() + 1; col <= mHooks.Cols(); ++col)
        if (col != dataCol)
            mHooks.SetPicture(col, TSortPicture::None);
    mHooks.ResetDisplayOrder();

    const TSortPicture previous = mHooks.Picture(dataCol);
    const TSortPicture next = NextSortPicture(previous);
    mHooks.SetPicture(dataCol, next);
    if (previous == TSortPicture::None) {
        mAnchor = mHooks.CurrentPosition();
        if (mHooks.OnStartSort)
            mHooks.OnStartSort(dataCol);
    }

    if (next == TSortPicture::None) {
        if (mHooks.OnEndSort)
            mHooks.OnEndSort(dataCol);
        mHooks.ResetDisplayOrder();
        mHooks.SetCurrentPosition(mAnchor);
    } else {
        mHooks.SortByColumn(dataCol, next == TSortPicture::Up);
    }
    mHooks.ScrollCurrentToTop();
}

}  // namespace pelmora
