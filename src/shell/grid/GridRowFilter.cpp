/*
 * Evaluates column conditions against cell texts and hides the rows that fail any of them. A
 * TGridFilterList keeps at most one entry per data column. ApplyRowFilters first sets each
 * column's Filtered flag from the list, then tests each data row against every entry through
 * MatchFilterValue and hands all pass flags to the core in one call. Comparisons of the numeric
 * kinds go through the grid's tolerant number parse.
 */
#include "GridRowFilter.h"

#include "GridSort.h"
#include "GridTextCompare.h"
#include "ZRGridCore.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <unordered_set>

namespace pelmora {

namespace {

double NumberOf(const QString& text)
{
    int error = 0;
    return ParseNumberText(text, error);  // 0 when it is no number
}

// The positive text tests; an empty value passes nothing.
bool TextTest(int kind, const QString& value, const QString& cell)
{
    if (value.isEmpty())
        return false;
    switch (kind) {
    case kFilterBeginsWith: return cell.startsWith(value);
    case kFilterEndsWith: return cell.endsWith(value);
    // The negated kinds reach here as kind - 1, so kFilterNotContains arrives as kFilterContains
    // and lands in this default.
    default: return cell.contains(value);
    }
}

bool PassesAll(const TZRGridCore& core, const TGridFilterList& filters, int dataRow, bool matchCase)
{
    return std::all_of(filters.Entries().begin(), filters.Entries().end(), [&](const TGridFilterEntry& entry) {
        // Only the condition's value is trimmed here; the cell text is passed as the core gives
        // it.
        return MatchFilterValue(entry.Kind, entry.Value.trimmed(), core.CellTextOfDataRow(entry.DataCol, dataRow),
                                matchCase);
    });
}

}  // namespace

bool MatchFilterValue(int kind, const QString& value, const QString& cellText, bool matchCase)
{
    const QString v = ComparedText(value, matchCase);
    const QString cell = ComparedText(cellText, matchCase);
    switch (kind) {
    case kFilterEqual: return cell == v;
    case kFilterNotEqual: return cell != v;
    // Both sides are parsed on each call, and a non-number reads as 0: cell 'abc' against 'greater
    // than -1' passes.
    case kFilterGreater: return NumberOf(cell) > NumberOf(v);
    case kFilterGreaterOrEqual: return NumberOf(cell) >= NumberOf(v);
    case kFilterLess: return NumberOf(cell) < NumberOf(v);
    case kFilterLessOrEqual: return NumberOf(cell) <= NumberOf(v);
    case kFilterBeginsWith:
    case kFilterEndsWith:
    case kFilterContains: return TextTest(kind, v, cell);
    case kFilterNotBeginsWith:
    case kFilterNotEndsWith:
    // Each negated kind is one above its positive kind, so kind - 1 names the test to invert; with
    // an empty value the positive test fails and the negation passes.
    case kFilterNotContains: return !TextTest(kind - 1, v, cell);
    default: return true;
    }
}

int TGridFilterList::FindColumnFilter(int dataCol) const
{
    const auto found = std::find_if(mEntries.begin(), mEntries.end(),
                                    [dataCol](const TGridFilterEntry& entry) { return entry.DataCol == dataCol; });
    return found == mEntries.end() ? -1 : static_cast<int>(found - mEntries.begin());
}

void TGridFilterList::SetColumnFilter(int dataCol, int kind, const QString& value)
{
    const int index = FindColumnFilter(dataCol);
    // Out-of-range kinds, kFilterNone included, remove the column's entry; removing a missing one
    // does nothing.
    if (kind <= kFilterNone || kind >= kFilterKindCount) {
        if (index >= 0)
            mEntries.erase(mEntries.begin() + index);
    } else if (index >= 0) {
        // Replacing in place keeps the column's entry at the position where it was first set.
        mEntries[static_cast<std::size_t>(index)] = {dataCol, value, kind};
    } else {
        mEntries.push_back({dataCol, value, kind});
    }
}

void ApplyRowFilters(TZRGridCore& core, const TGridFilterList& filters, bool matchCase)
{
    for (int dataCol = 1; dataCol <= core.Cols(); ++dataCol)
        core.Column(dataCol).Filtered = filters.FindColumnFilter(dataCol) >= 0;
    if (filters.IsEmpty()) {
        core.ShowAllRows();
        return;
    }
    // Index dataRow - 1 holds 1 when that row passes every condition.
    std::vector<char> passes(static_cast<std::size_t>(core.Rows()));
    for (int dataRow = 1; dataRow <= core.Rows(); ++dataRow)
        passes[static_cast<std::size_t>(dataRow - 1)] = PassesAll(core, filters, dataRow, matchCase) ? 1 : 0;
    core.SetRowFilter(passes, true);
}

QStringList DistinctColumnTexts(const TZRGridCore& core, int dataCol)
{
    // The texts seen are looked up as views of those kept: a column may hold 100 000 different values.
    struct THashView
    {
        std::size_t operator()(QStringView text) const noexcept
        {
            return std::hash<std::u16string_view>{}(std::u16string_view(text.utf16(), std::size_t(text.size())));
        }
    };
    QStringList texts;
    std::unordered_set<QStringView, THashView> seen;
    seen.reserve(static_cast<std::size_t>(core.Rows()));
    for (int position = 1; position <= core.Rows(); ++position) {
        // Trimming makes '  A' and 'A' one value, and empty cells are skipped.
        QString text = core.CellText(dataCol, position).trimmed();
        if (!text.isEmpty() && !seen.contains(text)) {
            texts.append(std::move(text));
            seen.insert(texts.constLast());  // the view stays good: moving a string keeps its characters
        }
    }
    return texts;
}

}  // namespace pelmora
