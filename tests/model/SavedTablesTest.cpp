// Whether the field book and the coordinates hold changes that are in no file, through the steps of a
// job: reads, edits, a calculation, exports, a new job.

#include "model/SavedTables.h"

#include "model/AppContext.h"
#include "model/Coord.h"
#include "model/FieldBook.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace pelmora {
namespace {

using T = TSurveyTable;

void AddPoint(const char* name)
{
    TCoordRec rec;
    InitCoordRec(rec);
    rec.PointName = name;
    App().Coord->Add(rec);
}

void AddMeasure(const char* name)
{
    TFieldBookRec rec;
    InitFieldBookRec(rec);
    rec.StationName = "S1";
    rec.PointName = name;
    App().FieldBook->Add(rec);
}

// A read as a download or an import makes it.
void Read(TSavedTables& saved, const std::function<void()>& fill)
{
    const TSavedTables::TBeforeRead before = saved.BeforeRead();
    fill();
    saved.AfterRead(before);
}

class SavedTablesTest : public ::testing::Test
{
protected:
    SavedTablesTest()
    {
        App().Coord = &mCoord;
        App().FieldBook = &mFieldBook;
        mSaved.MarkSaved();
    }
    ~SavedTablesTest() override
    {
        App().Coord = nullptr;
        App().FieldBook = nullptr;
    }

    void Expect(bool fieldBook, bool coord, const char* step) const
    {
        EXPECT_EQ(mSaved.Changed(T::FieldBook), fieldBook) << step;
        EXPECT_EQ(mSaved.Changed(T::Coord), coord) << step;
        EXPECT_EQ(mSaved.AnyChanged(), fieldBook || coord) << step;
    }

    TCoord mCoord;
    TFieldBook mFieldBook;
    TSavedTables mSaved;
};

TEST_F(SavedTablesTest, AJobFromTheFirstReadToTheLastExport)
{
    Expect(false, false, "empty tables at the start");
    Read(mSaved, [] {
        AddMeasure("P1");
        AddMeasure("P2");
        AddPoint("P1");
    });
    Expect(false, false, "just read");

    App().Coord->Row(0).Point.X = 12.5;  // an edit in the grid
    Expect(false, true, "a coordinate edited");
    App().Coord->Row(0).Point.X = 0.0;
    Expect(false, false, "the edit undone by hand");

    App().FieldBook->Row(1).Description = "muro";
    Expect(true, false, "a measure edited");
    mSaved.MarkSaved(T::Coord);
    Expect(true, false, "the coordinates exported: the field book is still in no file");
    mSaved.MarkSaved(T::FieldBook);
    Expect(false, false, "the field book exported");

    App().Coord->Items.clear();  // the calculation builds the table anew
    AddPoint("S1");
    AddPoint("P1");
    Expect(false, true, "computed coordinates");

    App().FieldBook->Delete(0);
    Expect(true, true, "a measure deleted");
    App().FieldBook->Items.clear();
    App().Coord->Items.clear();
    mSaved.MarkSaved();
    Expect(false, false, "a new job");
}

// A read decides for each table it changed: what it gave is on a file, unless the rows it added sit
// behind changes that were in no file before it.
TEST_F(SavedTablesTest, AReadSavesWhatItReplacedButNotWhatItAddedTo)
{
    struct TCase
    {
        const char* Name;
        bool EditedBefore;  // the coordinates held a change before the read
        bool Replace;       // the read emptied the tables first
        bool Coord;         // what Changed says afterwards
    };
    const TCase cases[] = {
        {"added to saved tables", false, false, false},
        {"replaced saved tables", false, true, false},
        {"replaced changed tables", true, true, false},
        {"added to changed tables", true, false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        App().Coord->Items.clear();
        App().FieldBook->Items.clear();
        Read(mSaved, [] { AddPoint("P1"); });
        if (c.EditedBefore)
            App().Coord->Row(0).Point.Y = 3.0;
        Read(mSaved, [&] {
            if (c.Replace)
                App().Coord->Items.clear();
            AddPoint("P2");
        });
        EXPECT_EQ(mSaved.Changed(T::Coord), c.Coord);
        EXPECT_FALSE(mSaved.Changed(T::FieldBook)) << "a read that leaves a table alone";
    }
}

TEST_F(SavedTablesTest, AReadThatGivesNothingChangesNothing)
{
    Read(mSaved, [] { AddPoint("P1"); });
    App().Coord->Row(0).PointName = "P9";
    Read(mSaved, [] {});
    EXPECT_TRUE(mSaved.Changed(T::Coord));
}

TEST(TableFingerprint, CountsRowsAndTheirContent)
{
    TCoord coord;
    App().Coord = &coord;
    EXPECT_EQ(TableFingerprint(T::Coord).Rows, 0);
    TCoordRec rec;
    InitCoordRec(rec);
    coord.Add(rec);
    coord.Add(rec);
    const TTableFingerprint two = TableFingerprint(T::Coord);
    EXPECT_EQ(two.Rows, 2);
    EXPECT_EQ(TableFingerprint(T::Coord, 1).Rows, 1);
    EXPECT_EQ(TableFingerprint(T::Coord, 5), two);
    EXPECT_NE(TableFingerprint(T::Coord, 1), two);
    coord.Row(1).Code = "A";
    EXPECT_NE(TableFingerprint(T::Coord), two);
    EXPECT_EQ(TableFingerprint(T::FieldBook).Rows, 0) << "no field book";
    App().Coord = nullptr;
}

}  // namespace
}  // namespace pelmora
