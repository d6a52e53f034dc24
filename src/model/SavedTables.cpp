#include "model/SavedTables.h"

#include "model/AppContext.h"
#include "model/Coord.h"
#include "model/FieldBook.h"

#include <QHashFunctions>

#include <algorithm>

namespace pelmora {
namespace {

// Rows are hashed as their bytes: a row changes only through its fields, which leave the padding
// between them as it was copied into the table.
template <typename Rec>
TTableFingerprint FingerprintOf(const TRecordList<Rec>* table, int rows)
{
    TTableFingerprint fingerprint;
    if (!table)
        return fingerprint;
    fingerprint.Rows = rows < 0 ? table->Count() : std::min(rows, table->Count());
    for (int i = 0; i < fingerprint.Rows; ++i) {
        const Rec* row = table->Items[static_cast<std::size_t>(i)].get();
        fingerprint.Hash = row ? qHashBits(row, sizeof(Rec), fingerprint.Hash) : qHash(i, fingerprint.Hash);
    }
    return fingerprint;
}

}  // namespace

TTableFingerprint TableFingerprint(TSurveyTable table, int rows)
{
    return table == TSurveyTable::FieldBook ? FingerprintOf(App().FieldBook, rows) : FingerprintOf(App().Coord, rows);
}

TTableFingerprint& TSavedTables::Saved(TSurveyTable table)
{
    return table == TSurveyTable::FieldBook ? mFieldBook : mCoord;
}

const TTableFingerprint& TSavedTables::Saved(TSurveyTable table) const
{
    return table == TSurveyTable::FieldBook ? mFieldBook : mCoord;
}

void TSavedTables::MarkSaved()
{
    MarkSaved(TSurveyTable::FieldBook);
    MarkSaved(TSurveyTable::Coord);
}

void TSavedTables::MarkSaved(TSurveyTable table)
{
    Saved(table) = TableFingerprint(table);
}

TSavedTables::TBeforeRead TSavedTables::BeforeRead() const
{
    return {TableFingerprint(TSurveyTable::FieldBook), TableFingerprint(TSurveyTable::Coord)};
}

void TSavedTables::AfterRead(const TBeforeRead& before)
{
    AfterRead(TSurveyTable::FieldBook, before.FieldBook);
    AfterRead(TSurveyTable::Coord, before.Coord);
}

void TSavedTables::AfterRead(TSurveyTable table, const TTableFingerprint& before)
{
    const TTableFingerprint now = TableFingerprint(table);
    if (now == before)
        return;  // the read left this table alone
    const bool changedBefore = before.Rows > 0 && before != Saved(table);
    if (changedBefore && TableFingerprint(table, before.Rows) == before)
        return;  // rows were added behind changes that are still in no file
    Saved(table) = now;
}

bool TSavedTables::Changed(TSurveyTable table) const
{
    const TTableFingerprint now = TableFingerprint(table);
    return now.Rows > 0 && now != Saved(table);
}

}  // namespace pelmora
