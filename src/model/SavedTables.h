#pragma once

// Whether the survey tables hold changes that are in no file. Each table (the field book and the
// coordinate table) is compared with what it held when it was last read from a file or written to
// one, through a fingerprint of its rows: every change counts however it was made (an edit in a grid, a
// calculation, a deleted row), and an edit undone by hand counts as none.

#include <cstddef>

namespace pelmora {

enum class TSurveyTable { FieldBook, Coord };

// A table's rows as one value: their count and a hash of their bytes, row after row.
struct TTableFingerprint
{
    int Rows = 0;
    std::size_t Hash = 0;
    friend bool operator==(const TTableFingerprint&, const TTableFingerprint&) = default;
};

// The fingerprint of the first `rows` rows of a table of App() (all rows when -1 or more than it has).
TTableFingerprint TableFingerprint(TSurveyTable table, int rows = -1);

class TSavedTables
{
public:
    // The tables as they were before a read into them (a download or an import).
    struct TBeforeRead
    {
        TTableFingerprint FieldBook;
        TTableFingerprint Coord;
    };

    // Both tables as they are now count as saved: at the start, and once a new job emptied them.
    void MarkSaved();
    // The table was just written to a file.
    void MarkSaved(TSurveyTable table);

    TBeforeRead BeforeRead() const;
    // After a read: a table the read changed is saved as it is now, unless it held changes before the
    // read and the read only added rows behind them (those changes are still in no file).
    void AfterRead(const TBeforeRead& before);

    // The table holds rows, and they differ from what was last read or written.
    bool Changed(TSurveyTable table) const;
    bool AnyChanged() const { return Changed(TSurveyTable::FieldBook) || Changed(TSurveyTable::Coord); }

private:
    TTableFingerprint& Saved(TSurveyTable table);
    const TTableFingerprint& Saved(TSurveyTable table) const;
    void AfterRead(TSurveyTable table, const TTableFingerprint& before);

    TTableFingerprint mFieldBook;
    TTableFingerprint mCoord;
};

}  // namespace pelmora
