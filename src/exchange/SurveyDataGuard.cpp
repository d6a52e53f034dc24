/*
 * Counts the table rows at construction, or sets them aside when clearing, and undoes the import
 * at destruction unless Commit was called. A cleared table gets its old rows moved back whole. A
 * table that was not cleared is cut back to its old length, which drops the rows appended after
 * it.
 */
#include "exchange/SurveyDataGuard.h"

#include "model/AppContext.h"
#include "model/Coord.h"
#include "model/FieldBook.h"

namespace pelmora {
namespace {

// Rows are moved, never copied: a row keeps its address, as the grids expect.
template <typename Rows>
void SetAside(Rows& table, Rows& kept, std::size_t& count, bool clear)
{
    count = table.size();
    if (clear) {
        kept = std::move(table);
        table.clear();  // a moved-from vector is valid but unspecified
    }
}

template <typename Rows>
void Restore(Rows& table, Rows& kept, std::size_t count, bool cleared)
{
    // The kept rows replace whatever the import put into the cleared table.
    if (cleared)
        table = std::move(kept);
    else if (table.size() > count)
        table.resize(count);
}

}  // namespace

TSurveyDataGuard::TSurveyDataGuard(bool clearTables) : mCleared(clearTables)
{
    if (App().Coord)
        SetAside(App().Coord->Items, mCoordRows, mCoordCount, clearTables);
    if (App().FieldBook)
        SetAside(App().FieldBook->Items, mFieldBookRows, mFieldBookCount, clearTables);
}

TSurveyDataGuard::~TSurveyDataGuard()
{
    if (mCommitted)
        return;
    if (App().Coord)
        Restore(App().Coord->Items, mCoordRows, mCoordCount, mCleared);
    if (App().FieldBook)
        Restore(App().FieldBook->Items, mFieldBookRows, mFieldBookCount, mCleared);
}

void TSurveyDataGuard::Commit()
{
    mCommitted = true;
    // After Commit the set-aside rows are released and the destructor leaves the tables alone.
    mCoordRows.clear();
    mFieldBookRows.clear();
}

}  // namespace pelmora
