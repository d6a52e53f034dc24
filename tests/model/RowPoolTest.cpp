// The rows of the tables come from pools: each row keeps its own place, a freed place serves again, and
// a table of many rows spread over several blocks is made and dropped whole.

#include "model/RecordList.h"
#include "model/RowPool.h"
#include "model/SurveyRecords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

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

// Rows of every size get slots aligned as they ask, each apart from the others: a row of an odd size
// shares no byte with the next.
TEST(RowPool, SlotsAreAlignedAsTheRowAsksAndDoNotOverlap)
{
    const struct
    {
        std::size_t size;
        std::size_t alignment;
    } rows[] = {{1, 1}, {13, 4}, {100, 8}, {568, 8}, {100, 16}, {40, 64}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.size) + " bytes aligned to " + std::to_string(row.alignment));
        TRowPool pool(row.size, row.alignment);
        std::set<std::uintptr_t> starts;
        std::vector<void*> slots;
        for (int i = 0; i < 20000; ++i) {  // more than one block of the small rows
            void* slot = pool.Allocate();
            std::memset(slot, 0xA5, row.size);  // the whole row is the caller's to write
            slots.push_back(slot);
            const auto start = reinterpret_cast<std::uintptr_t>(slot);
            EXPECT_EQ(start % row.alignment, 0u);
            EXPECT_EQ(start % alignof(void*), 0u) << "a freed slot holds a pointer";
            starts.insert(start);
        }
        std::uintptr_t previousEnd = 0;
        for (const std::uintptr_t start : starts) {
            EXPECT_GE(start, previousEnd);
            previousEnd = start + row.size;
        }
        for (void* slot : slots)
            pool.Free(slot);
    }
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
