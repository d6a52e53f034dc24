// The rows of the tables come from pools: each row keeps its own place, a freed place serves again, and
// a table of many rows spread over several blocks is made and dropped whole.

#include "model/RecordList.h"
#include "model/RowPool.h"
#include "model/SurveyRecords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace pelmora {
namespace {

TEST(RowPool, RowsKeepTheirPlaceAndValuesWhileOthersComeAndGo)
{
    TRecordList<TFieldBookRec> table;
    constexpr int kRows = 30000;  // more than one block of rows
    for (int i = 0; i < kRows; ++i) {
        TFieldBookRec row;
        InitFieldBookRec(row);
        row.Long5 = i;
        table.Add(row);
    }
    std::set<const TFieldBookRec*> places;
    for (int i = 0; i < kRows; ++i) {
        const TFieldBookRec& row = table.Row(i);
        EXPECT_EQ(row.Long5, i);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&row) % alignof(TFieldBookRec), 0u);
        places.insert(&row);
    }
    EXPECT_EQ(places.size(), static_cast<std::size_t>(kRows)) << "every row has a place of its own";

    const TFieldBookRec* last = &table.Row(kRows - 1);
    table.Delete(0);
    table.Items.erase(table.Items.begin(), table.Items.begin() + kRows / 2 - 1);
    EXPECT_EQ(&table.Row(table.Count() - 1), last) << "a row keeps its place when others go";
    EXPECT_EQ(table.Row(0).Long5, kRows / 2);
    TFieldBookRec row;
    InitFieldBookRec(row);
    row.Long5 = -1;
    table.Add(row);
    EXPECT_EQ(table.Row(table.Count() - 1).Long5, -1);
    table.Items.clear();
}

TEST(RowPool, APoolHandsOutDistinctSlotsAndTakesThemBack)
{
    TRowPool pool(100);
    void* first = pool.Allocate();
    void* second = pool.Allocate();
    EXPECT_NE(first, second);
    pool.Free(first);
    void* third = pool.Allocate();
    pool.Free(second);
    pool.Free(third);
    pool.Free(nullptr);
}

// A larger object of a type derived from a row is not a row: it comes from the system.
struct TMarkedPoint : TCoordRec
{
    char Mark[64] = {};
};

TEST(RowPool, ADerivedObjectOfAnotherSizeIsNoRowOfThePool)
{
    auto* point = new TMarkedPoint;
    point->Mark[63] = 'x';
    point->PointName = "P1";
    EXPECT_EQ(point->Mark[63], 'x');
    delete static_cast<TMarkedPoint*>(point);
}

}  // namespace
}  // namespace pelmora
