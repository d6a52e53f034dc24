#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace pelmora {

class TZRGridCore;

// The row filter of a grid, without a display: conditions on columns, and the rows hidden that fail one.

// The comparison kinds, in the order of the filter dialog's list. A row passes when its cell ...
enum TFilterKind : int {
    kFilterNone = 0,         // (no condition: the column's filter is removed)
    kFilterEqual,            // equals the value
    kFilterNotEqual,         // differs from it
    kFilterGreater,          // as a number is greater than the value as a number
    kFilterGreaterOrEqual,
    kFilterLess,
    kFilterLessOrEqual,
    kFilterBeginsWith,
    kFilterNotBeginsWith,
    kFilterEndsWith,         // contains the value and ends with it
    kFilterNotEndsWith,
    kFilterContains,
    kFilterNotContains,
    kFilterKindCount
};

// Whether a cell passes. Numbers are read tolerantly on both sides (a text that is no number counts as
// 0); without match case the letters a to z compare upper-cased. An empty value passes empty cells for
// "equal", every other cell for "differs", no cell for the positive text tests and every cell for their
// negations. Unknown kinds pass.
bool MatchFilterValue(int kind, const QString& value, const QString& cellText, bool matchCase);

// One condition: the data column, the value as typed and the kind.
struct TGridFilterEntry
{
    int DataCol = 0;
    QString Value;
    int Kind = kFilterNone;

    // As the list shows it: the column number, "|", the value.
    QString Text() const { return QString::number(DataCol) + QLatin1Char('|') + Value; }
};

// The conditions of one grid, at most one per column, in the order they were first set, and the
// match case they were last applied with.
class TGridFilterList
{
public:
    bool MatchCase = false;

    const std::vector<TGridFilterEntry>& Entries() const { return mEntries; }
    bool IsEmpty() const { return mEntries.empty(); }

    // The index of the column's entry, or -1.
    int FindColumnFilter(int dataCol) const;
    // Kind above 0 sets the column's condition (a new entry goes last); kind 0 removes it.
    void SetColumnFilter(int dataCol, int kind, const QString& value);
    void Clear() { mEntries.clear(); }

private:
    std::vector<TGridFilterEntry> mEntries;
};

// Shows the rows that pass every condition and hides the others, and marks what is filtered: the
// headings of the columns with a condition and the numbers of the rows shown. Without conditions
// every row shows and nothing is marked.
void ApplyRowFilters(TZRGridCore& core, const TGridFilterList& filters, bool matchCase);

// The column's distinct non-empty cell texts, trimmed, in display order (the first of equal texts kept).
QStringList DistinctColumnTexts(const TZRGridCore& core, int dataCol);

}  // namespace pelmora
