/*
 * Tests the record sinks that take records into the tables held by the application context.
 * StoreMeasure keeps kinds 0 and 1 and settles each description through the code table. StorePoint
 * adds to the coordinates. GetFirstPoint and GetNextPoint walk the coordinate table, and the
 * station, setup, orientation, known-point and name sinks change nothing. The fixture puts fresh
 * tables into App() and puts the previous context back afterwards. TRecordStoredScope sets
 * gOnRecordStored for its lifetime, so each test can list the events raised and whether each was
 * for a measure.
 */
#include "model/RecordSinks.h"

#include "model/AppContext.h"
#include "model/Codes.h"
#include "model/Coord.h"
#include "model/FieldBook.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace pelmora {
namespace {

// Puts a fresh coordinate table, field book and code table (with two codes) into the application
// context for one test, counts the events, and takes everything back afterwards.
class RecordSinksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The whole context is kept, so TearDown restores it even after a test sets its tables to
        // null.
        mOld = App();
        // A code table of two lines, each a code and its description separated by a comma.
        mFolder.Write(QStringLiteral("Codici.txt"), "PAL,Palo della luce\r\nMU,Muro\r\n");
        // The code table can only be made once its file exists; the fixture owns it and the
        // context only points at it.
        mCodes = std::make_unique<TCodes>(mFolder.FilePath(QStringLiteral("Codici.txt")));
        App().Coord = &mCoord;
        App().FieldBook = &mFieldBook;
        App().Codes = mCodes.get();
    }
    void TearDown() override { App() = mOld; }

    TRecordStoredEvent Counter()
    {
        // Records the isMeasure flag of each event in the order raised.
        return [this](bool isMeasure) { mEvents.push_back(isMeasure); };
    }

    static TFieldBookRec Measure(std::int16_t kind, const std::string& code, const std::string& description)
    {
        // Starts from an initialised record so that only the three named fields differ between
        // cases.
        TFieldBookRec rec;
        InitFieldBookRec(rec);
        rec.Kind = kind;
        rec.Code = code;
        rec.Description = description;
        return rec;
    }

    static TCoordRec Point(const std::string& name, const std::string& code = "", const std::string& description = "")
    {
        TCoordRec rec;
        InitCoordRec(rec);
        rec.PointName = name;
        rec.Code = code;
        rec.Description = description;
        return rec;
    }

    test::TTempFolder mFolder;
    TAppContext mOld;
    TCoord mCoord;
    TFieldBook mFieldBook;
    std::unique_ptr<TCodes> mCodes;
    std::vector<bool> mEvents;
};

TEST_F(RecordSinksTest, StoreMeasureCompletesDescription)
{
    struct TCase
    {
        const char* what;
        std::int16_t kind;
        std::string code;
        std::string description;
        bool stored;
        std::string storedDescription;
    };
    // The code "pal" finds PAL, so codes match in any case. A known code's description wins over
    // the one given, and an unknown code with no description stores the code itself.
    const TCase cases[] = {
        {"known code replaces the reader's description", 0, "pal", "mio palo", true, "Palo della luce"},
        {"known code fills an empty description", 1, "MU", "", true, "Muro"},
        {"unknown code, no description: the code", 0, "XX", "", true, "XX"},
        {"unknown code keeps its description", 1, "XX", "albero", true, "albero"},
        {"no code, no description", 0, "", "", true, ""},
        {"kind 2 is dropped", 2, "PAL", "", false, ""},
        {"other kinds are dropped", -1, "PAL", "", false, ""},
    };
    const TRecordStoredScope scope(Counter());
    for (const TCase& c : cases) {
        // The row count before the call lets each case find its own row and check that exactly one
        // row, or none, was added.
        const int before = mFieldBook.Count();
        mEvents.clear();
        StoreMeasure(Measure(c.kind, c.code, c.description));
        ASSERT_EQ(mFieldBook.Count(), before + (c.stored ? 1 : 0)) << c.what;
        // A stored measure raises one event with true; a dropped one raises none.
        EXPECT_EQ(mEvents, c.stored ? std::vector<bool>{true} : std::vector<bool>{}) << c.what;
        if (c.stored) {
            EXPECT_EQ(mFieldBook.Row(before).Description.Str(), c.storedDescription) << c.what;
        }
    }
}

TEST_F(RecordSinksTest, StorePointStoresEveryPointOnce)
{
    const TRecordStoredScope scope(Counter());
    // The second argument does not stop a point being stored. The known code MU replaces
    // "vecchia", and the unknown ZZ becomes the description.
    StorePoint(Point("1", "MU", "vecchia"), true);
    StorePoint(Point("2", "ZZ"), false);
    ASSERT_EQ(mCoord.Count(), 2);
    EXPECT_EQ(mCoord.Row(0).Description.Str(), "Muro");
    EXPECT_EQ(mCoord.Row(1).Description.Str(), "ZZ");
    EXPECT_EQ(mEvents, (std::vector<bool>{false, false}));
    // Points go only to the coordinate table.
    EXPECT_EQ(mFieldBook.Count(), 0);
}

TEST_F(RecordSinksTest, WalkOverEmptyTable)
{
    const TRecordStoredScope scope(Counter());
    TCoordRec rec = Point("garbage");
    int count = -5;
    // On an empty table the walk returns false, sets the count to 0 and leaves an initialised
    // record in place of the garbage.
    EXPECT_FALSE(GetFirstPoint(rec, count));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(rec.PointName.Empty());
    EXPECT_FALSE(GetNextPoint(rec));
    EXPECT_TRUE(mEvents.empty());
}

TEST_F(RecordSinksTest, WalkHandsOutEveryPointOnce)
{
    for (const char* name : {"A", "B", "C"})
        mCoord.Add(Point(name));
    const TRecordStoredScope scope(Counter());

    TCoordRec rec;
    // Without a GetFirstPoint first there is no walk, so GetNextPoint returns false.
    EXPECT_FALSE(GetNextPoint(rec)) << "a walk starts with GetFirstPoint";

    int count = 0;
    std::vector<std::string> names;
    for (bool more = GetFirstPoint(rec, count); more; more = GetNextPoint(rec))
        names.push_back(rec.PointName.Str());
    EXPECT_EQ(count, 3);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));
    // Handing out a point raises an event with false, once for each of the three points.
    EXPECT_EQ(mEvents, (std::vector<bool>{false, false, false}));

    // After the end it keeps returning false with an initialised record, never row 0 again.
    for (int i = 0; i < 3; ++i) {
        rec = Point("garbage");
        EXPECT_FALSE(GetNextPoint(rec)) << "call " << i;
        EXPECT_TRUE(rec.PointName.Empty()) << "call " << i;
        // -1 is what InitCoordRec puts in Short14, so this shows the record was reinitialised
        // rather than left as it was.
        EXPECT_EQ(rec.Short14, -1) << "call " << i;
    }
    // Calls past the end raise no further events.
    EXPECT_EQ(mEvents.size(), 3u);
}

TEST_F(RecordSinksTest, EventIsSetOnlyWithinItsScope)
{
    EXPECT_FALSE(gOnRecordStored);
    try {
        const TRecordStoredScope scope(Counter());
        EXPECT_TRUE(gOnRecordStored);
        StorePoint(Point("1"), false);
        // Leaving the scope by an exception still clears the event, so later stores are not
        // counted.
        throw std::runtime_error("the reader failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(gOnRecordStored);
    StorePoint(Point("2"), false);  // stored without anybody counting
    EXPECT_EQ(mCoord.Count(), 2);
    EXPECT_EQ(mEvents.size(), 1u);

    // A handler may clear the event while it runs.
    {
        // The handler clears the global during StorePoint; the store must cope, and the scope's
        // end must leave it cleared.
        const TRecordStoredScope scope([](bool) { gOnRecordStored = nullptr; });
        StorePoint(Point("3"), false);
        EXPECT_FALSE(gOnRecordStored);
    }
    EXPECT_FALSE(gOnRecordStored);
}

TEST_F(RecordSinksTest, DiscardingSinksChangeNothing)
{
    const TRecordStoredScope scope(Counter());
    TStationRec station;
    InitStationRec(station);
    TSetupRec setup;
    InitSetupRec(setup);
    TPointXYZ point;
    ClearPointXYZ(point);
    // None of these sinks adds a row or raises an event.
    StoreStation(station);
    StoreSetup(setup);
    StoreOrientation("S1", point, "B1", 12.5);
    StoreStationPoint("S1", point, 1.55);
    StoreKnownPoint("K1", point);
    StoreName("N1");
    EXPECT_EQ(mCoord.Count(), 0);
    EXPECT_EQ(mFieldBook.Count(), 0);
    EXPECT_TRUE(mEvents.empty());
}

TEST_F(RecordSinksTest, MissingTablesDropTheRecords)
{
    App().Coord = nullptr;
    App().FieldBook = nullptr;
    App().Codes = nullptr;
    const TRecordStoredScope scope(Counter());
    // With the tables null, StoreMeasure and StorePoint drop their records and raise no event.
    StoreMeasure(Measure(0, "PAL", ""));
    StorePoint(Point("1"), false);
    TCoordRec rec;
    int count = 7;
    EXPECT_FALSE(GetFirstPoint(rec, count));
    // The walk reports no points and sets the count to 0, not leaving the 7.
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(mEvents.empty());
}

}  // namespace
}  // namespace pelmora
