/*
 * Tests the survey point table TCoord and the measurement table TFieldBook. Rows are built with
 * the Init functions and then named. TCoord is checked for copying, order, deletion and stable row
 * addresses; TFieldBook for looking up a point's description.
 */
#include "model/Coord.h"
#include "model/FieldBook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelmora {
namespace {

// Starts from the cleared record InitCoordRec gives, so only the name differs between test points.
TCoordRec Point(const std::string& name)
{
    TCoordRec rec;
    InitCoordRec(rec);
    rec.PointName = name;
    return rec;
}

// Builds a field book row from a cleared record with just the point name and description set.
TFieldBookRec Measure(const std::string& pointName, const std::string& description)
{
    TFieldBookRec rec;
    InitFieldBookRec(rec);
    rec.PointName = pointName;
    rec.Description = description;
    return rec;
}

// Collects the point names in table order, so a whole table compares against one vector.
std::vector<std::string> Names(const TCoord& coord)
{
    std::vector<std::string> names;
    for (int i = 0; i < coord.Count(); ++i)
        names.push_back(coord.Row(i).PointName.Str());
    return names;
}

TEST(SurveyTablesTest, AddCopiesAndKeepsOrder)
{
    TCoord coord;
    EXPECT_EQ(coord.Count(), 0);
    TCoordRec rec = Point("A");
    coord.Add(rec);
    rec.PointName = "B";  // the table holds its own copy
    coord.Add(rec);
    EXPECT_EQ(Names(coord), (std::vector<std::string>{"A", "B"}));

    // Rows are changed in place and keep their address while other rows come and go.
    TCoordRec* second = &coord.Row(1);
    // Writing through the pointer changes the row inside the table, which the check after the
    // additions and the deletion reads back.
    second->Point.X = 12.5;
    // A thousand additions would move rows kept in one contiguous buffer, so the address check
    // shows rows are held apart from the table's own storage.
    for (int i = 0; i < 1000; ++i)
        coord.Add(Point("P" + std::to_string(i)));
    coord.Delete(0);
    // Deleting row 0 shifts the old second row to index 0 without moving it.
    EXPECT_EQ(&coord.Row(0), second);
    EXPECT_EQ(coord.Row(0).Point.X, 12.5);
}

TEST(SurveyTablesTest, DeleteIgnoresIndexOutOfRange)
{
    struct TCase
    {
        int index;
        std::vector<std::string> left;
    };
    // Indexes below zero or at or beyond the count of three leave the table whole; each valid
    // index removes just that row.
    const TCase cases[] = {
        {-1, {"A", "B", "C"}},
        {3, {"A", "B", "C"}},
        {1000, {"A", "B", "C"}},
        {0, {"B", "C"}},
        {1, {"A", "C"}},
        {2, {"A", "B"}},
    };
    for (const TCase& c : cases) {
        // Each case starts from a fresh table so one deletion cannot affect the next.
        TCoord coord;
        for (const char* name : {"A", "B", "C"})
            coord.Add(Point(name));
        coord.Delete(c.index);
        EXPECT_EQ(Names(coord), c.left) << "index " << c.index;
    }
}

TEST(SurveyTablesTest, FieldBookDescriptionOf)
{
    TFieldBook book;
    book.Add(Measure("  P1 ", "first   "));
    book.Add(Measure("P1", "second"));
    book.Add(Measure("Q7", "quota"));

    struct TCase
    {
        const char* key;
        bool found;
        std::string description;
    };
    // The book holds "  P1 " and "P1"; both keys find the first row, whose name matches once
    // trimmed.
    const TCase cases[] = {
        {"P1", true, "first   "},       // first match wins, description as stored with its blanks
        {" P1  ", true, "first   "},     // both sides trimmed
        {"Q7", true, "quota"},
        {"q7", false, "unchanged"},      // case counts
        {"P", false, "unchanged"},
        {"", false, "unchanged"},
    };
    for (const TCase& c : cases) {
        // Preset so a failed lookup can be seen to leave the output untouched.
        std::string description = "unchanged";
        EXPECT_EQ(book.DescriptionOf(c.key, description), c.found) << "key \"" << c.key << "\"";
        EXPECT_EQ(description, c.description) << "key \"" << c.key << "\"";
    }
}

}  // namespace
}  // namespace pelmora
