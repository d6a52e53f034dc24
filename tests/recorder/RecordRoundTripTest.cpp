// Every format type the program both writes and reads: the points written are read back by the
// program's own reader with the same names, codes and coordinates (to the decimals written), except
// the formats whose writer and reader are known to disagree, listed with the reason (the README lists
// them too). The Zeiss formats are read back through the layout of their own data format.

#include "recorder/FormatRegistry.h"
#include "recorder/RegFile.h"

#include "model/Coord.h"
#include "model/FieldBook.h"
#include "support/RecordingNotifier.h"
#include "support/ShippedProgram.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"
#include "support/TestTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace pelmora {
namespace {

struct TPoint
{
    std::string Name;
    std::string Code;
    double East;
    double North;
    double Height;  // 0 for a point without height
};

// Points every layout can hold: names of at most 4 digits, codes of at most 2 characters, values of
// 3 decimals that fit 10 characters. The second has no code, the third no height.
const std::vector<TPoint> kPoints = {
    {"12", "MU", 1234.567, 4987.654, 12.345},
    {"305", "", -12.345, -0.5, -3.25},
    {"4017", "PA", 0.0, 0.0, 0.0},
};
constexpr int kNoHeightPoint = 2;

// What the reader gives back for a point written without a code, where that is not "no code".
enum class TBlankCode {
    Blank,        // no code
    CarriedOver,  // the code of the point before: codes carry over to points written without one
    Dot,          // ".", which the writer writes for the instrument's "no code"
    Lost,         // the layout has no code field: every code is lost
};

struct TRoundTrip
{
    int Type;
    int Subtype;
    TBlankCode BlankCode = TBlankCode::Blank;
    const char* Prefix = "";  // put in front of every name by the writer and kept by the reader
    // The DiNi layouts of the levels (REC 500 and M5): their reader takes every "Z" value as the height
    // of a set-up, never of a point, so the points come back without their heights.
    bool HeightsLost = false;
};

// Every written type whose file its reader reads back, with the subtypes that change how it is
// written or read.
constexpr TRoundTrip kRoundTrips[] = {
    {1, 0, TBlankCode::Dot}, {1, 1, TBlankCode::Dot}, {4, 0, TBlankCode::CarriedOver},
    {4, 1, TBlankCode::CarriedOver}, {4, 4, TBlankCode::CarriedOver}, {4, 5, TBlankCode::CarriedOver},
    {4, 6, TBlankCode::CarriedOver}, {7, 0}, {7, 1}, {7, 5}, {21, 0}, {21, 1},
    {21, 2}, {21, 3}, {22, 0}, {22, 1}, {22, 2, TBlankCode::Blank, "", true}, {23, 0}, {23, 1}, {23, 2}, {23, 3},
    {23, 4}, {23, 5, TBlankCode::Blank, "", true}, {26, 0}, {27, 0}, {28, 0}, {29, 0}, {32, 0}, {36, 0}, {37, 0}, {37, 1, TBlankCode::Blank, "D"},
    {38, 0}, {40, 0, TBlankCode::Lost}, {41, 0}, {41, 1}, {43, 0}, {44, 0}, {44, 1},
};

struct TKnownDisagreement
{
    int Type;
    int Subtype;
    const char* Reason;
};

// The formats whose writer writes what their reader does not read as it was written.
const TKnownDisagreement kDisagreements[] = {
    {4, 2, "the reader unpacks station, code and point from the point id (the point its last three digits), the "
           "writer writes the whole name: a longer name loses its first digits, a GSI-16 file gives no names"},
    {4, 3, "the reader reads ids as character codes and code words as target heights, the writer writes names "
           "and codes as they are: every code is lost, and a GSI-16 file gives no names"},
    {3, 0, "the writer writes a coordinate list for the instrument, the reader reads one keyword a line"},
    {3, 1, "the writer writes a coordinate list for the instrument, the reader reads one keyword a line"},
    {3, 2, "the writer writes a coordinate list for the instrument, the reader reads one keyword a line"},
    {6, 0, "the writer writes \"T|\" records, the reader reads \"S|\", \"P|\", \"R|\" and \"L|\" records"},
    {6, 1, "the writer writes \"T|\" records, the reader reads \"S|\", \"P|\", \"R|\" and \"L|\" records"},
    {17, 0, "the writer writes \"G\" records between \"A,01\" and \"Z\", the reader records led by 1 and a kind"},
    {18, 0, "the writer writes a coordinate list, the reader reads blocks \"@JN\", \"@ST\", \"@SS\""},
    {18, 1, "the writer writes a coordinate list, the reader reads blocks \"@JN\", \"@ST\", \"@SS\""},
    {19, 0, "the writer writes a coordinate list, the reader reads keyword lines STN, XYZ, BKB ..."},
    {31, 0, "the writer puts the northing before the easting, the reader takes the easting first"},
    {31, 1, "the writer puts the northing before the easting, the reader takes the easting first"},
    {33, 0, "the writer separates its columns with commas, the reader takes fixed columns"},
    {35, 0, "the writer writes a coordinate list, the reader reads records CO, ST, CP, SS ..."},
    {42, 0, "the writer writes a plain tab-separated list, the reader needs the header that describes it"},
    {45, 0, "the writer writes the signed coordinate list of type 41, the reader reads tagged lines STS, INH ..."},
};

// The points the reader must give back for the points written.
std::vector<TPoint> Expected(const TRoundTrip& format)
{
    std::vector<TPoint> points = kPoints;
    std::string previousCode;
    for (TPoint& point : points) {
        point.Name = format.Prefix + point.Name;
        if (format.BlankCode == TBlankCode::Lost)
            point.Code.clear();
        else if (point.Code.empty() && format.BlankCode == TBlankCode::CarriedOver)
            point.Code = previousCode;
        else if (point.Code.empty() && format.BlankCode == TBlankCode::Dot)
            point.Code = ".";
        previousCode = point.Code;
        if (format.HeightsLost)
            point.Height = 0.0;
    }
    return points;
}

std::string Describe(const std::vector<TPoint>& points)
{
    std::ostringstream text;
    for (const TPoint& p : points)
        text << "[" << p.Name << "|" << p.Code << "|" << p.East << "|" << p.North << "|" << p.Height << "] ";
    return text.str();
}

// The same names and codes, and values within half a unit of the third decimal (the fewest written).
bool Same(const std::vector<TPoint>& written, const std::vector<TPoint>& read)
{
    if (written.size() != read.size())
        return false;
    for (std::size_t i = 0; i < written.size(); ++i) {
        const TPoint& a = written[i];
        const TPoint& b = read[i];
        if (a.Name != b.Name || a.Code != b.Code || std::fabs(a.East - b.East) > 5e-4
            || std::fabs(a.North - b.North) > 5e-4 || std::fabs(a.Height - b.Height) > 5e-4)
            return false;
    }
    return true;
}

class RecordRoundTripTest : public ::testing::Test
{
protected:
    void FillTable()
    {
        mTables.Coord().Items.clear();
        for (std::size_t i = 0; i < kPoints.size(); ++i) {
            const TPoint& point = kPoints[i];
            mTables.Coord().Add(test::CoordRow(point.Name, point.Code, point.East, point.North,
                                               i == kNoHeightPoint ? std::nullopt : std::optional(point.Height)));
        }
    }

    // The points read back from the file written in the format; false in `read` when the read failed.
    std::vector<TPoint> RoundTrip(int type, int subtype, bool& read)
    {
        FillTable();
        const QString file = mFolder.FilePath(QStringLiteral("round.txt"));
        int count = 0;
        EXPECT_TRUE(WriteRecorderFile(file, TFormatKind{type, subtype}, count));
        mTables.Coord().Items.clear();
        mTables.FieldBook().Items.clear();
        int measures = 0;
        read = ReadRecorderFile(file, {}, measures, count, TFormatKind{type, subtype});
        std::vector<TPoint> points;
        for (const auto& row : mTables.Coord().Items)
            points.push_back({std::string(TrimBlanks(row->PointName.View())), std::string(TrimBlanks(row->Code.View())),
                              row->Point.X, row->Point.Y, row->Point.HasZ ? row->Point.Z : 0.0});
        return points;
    }

    test::TInstalledTables mTables;
    test::TTempFolder mFolder;
    test::TRecordingNotifier mNotices;
};

TEST_F(RecordRoundTripTest, EveryTypeWrittenAndReadGivesBackItsPoints)
{
    for (const TRoundTrip& format : kRoundTrips) {
        SCOPED_TRACE(testing::Message() << "type " << format.Type << " subtype " << format.Subtype);
        bool readWhole = false;
        const std::vector<TPoint> read = RoundTrip(format.Type, format.Subtype, readWhole);
        EXPECT_TRUE(readWhole);
        EXPECT_TRUE(Same(Expected(format), read)) << "read back: " << Describe(read);
        for (const auto& notice : mNotices.Notices())
            ADD_FAILURE() << notice.text.toStdString();
        mNotices.Clear();
    }
}

// The formats whose writer and reader disagree read something else; when one of them starts to read
// its points back, it belongs in the test above.
TEST_F(RecordRoundTripTest, KnownDisagreementsStillDisagree)
{
    for (const TKnownDisagreement& known : kDisagreements) {
        SCOPED_TRACE(testing::Message() << "type " << known.Type << " subtype " << known.Subtype << ": " << known.Reason);
        bool readWhole = false;
        const std::vector<TPoint> read = RoundTrip(known.Type, known.Subtype, readWhole);
        EXPECT_FALSE(readWhole && Same(kPoints, read)) << "read back: " << Describe(read);
        mNotices.Clear();
    }
}

TEST_F(RecordRoundTripTest, TheListCoversEveryTypeWrittenAndRead)
{
    std::set<int> listed;
    for (const TRoundTrip& format : kRoundTrips)
        listed.insert(format.Type);
    for (const TKnownDisagreement& known : kDisagreements)
        listed.insert(known.Type);
    for (const TRecordWriterEntry& writer : RecordWriters()) {
        const TLineFormatEntry* reader = FindLineFormat(writer.FormatType);
        const bool readsLines = reader && reader->MakeReader;
        // Type 47 is read as a whole exchange file with section tags, written as a plain list: its
        // reader finds nothing in the file its writer writes (RecordLayoutsTest has its lines).
        if (readsLines) {
            EXPECT_TRUE(listed.count(writer.FormatType)) << "type " << writer.FormatType;
        }
    }
}

// Every data format the program ships whose type is written and read is listed by its subtype too:
// subtypes change how a file is written or read (GSI subtypes 2 and 3 read ids packed or coded).
TEST_F(RecordRoundTripTest, TheListCoversEveryShippedDataFormat)
{
    std::set<std::pair<int, int>> listed;
    for (const TRoundTrip& format : kRoundTrips)
        listed.insert({format.Type, format.Subtype});
    for (const TKnownDisagreement& known : kDisagreements)
        listed.insert({known.Type, known.Subtype});
    std::vector<ovs::TMessageEntry> entries;
    QStringList errors;
    ovs::ReadMessageSourceFile(QStringLiteral(PELMORA_MESSAGES_DIR "/0010-data-formats.txt"), entries, errors);
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_FALSE(entries.empty());
    for (const ovs::TMessageEntry& entry : entries) {
        // Columns 41-42 hold the format type, 44-45 the subtype.
        const int type = entry.Text.mid(40, 2).toInt();
        const int subtype = entry.Text.mid(43, 2).toInt();
        const TLineFormatEntry* reader = FindLineFormat(type);
        const bool writtenAndRead = std::any_of(RecordWriters().begin(), RecordWriters().end(),
                                                [type](const TRecordWriterEntry& w) { return w.FormatType == type; })
                                    && reader && reader->MakeReader;
        if (writtenAndRead) {
            EXPECT_TRUE(listed.count({type, subtype})) << entry.Text.toStdString();
        }
    }
}

// The exchange file is written without section tags: its own reader finds nothing in it (and a read
// that gives nothing from a file with text is no success), a comma coordinate list reads every point.
TEST_F(RecordRoundTripTest, TheExchangeFileIsReadBackAsACoordinateList)
{
    FillTable();
    const QString file = mFolder.FilePath(QStringLiteral("exchange.csv"));
    int count = 0;
    ASSERT_TRUE(WriteRecorderFile(file, TFormatKind{47, 0}, count));
    EXPECT_EQ(count, 3);
    const struct
    {
        int Type;
        bool ReadWhole;
        std::vector<TPoint> Points;
    } cases[] = {{47, false, {}}, {31, true, Expected({31, 0, TBlankCode::Blank})}};
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << "read as type " << row.Type);
        mTables.Coord().Items.clear();
        int measures = 0;
        int points = 0;
        EXPECT_EQ(ReadRecorderFile(file, {}, measures, points, TFormatKind{row.Type, 0}), row.ReadWhole);
        std::vector<TPoint> read;
        for (const auto& rec : mTables.Coord().Items)
            read.push_back({std::string(TrimBlanks(rec->PointName.View())), "", rec->Point.X, rec->Point.Y,
                            rec->Point.HasZ ? rec->Point.Z : 0.0});
        std::vector<TPoint> want = row.Points;
        for (TPoint& point : want)
            point.Code.clear();  // the exchange file has no codes
        EXPECT_TRUE(Same(want, read)) << Describe(read);
    }
}


// A REC 500 line begins with its line number, whose end places the reader's columns. A file of more
// points than the number has digits (four, as the recorder writes them) keeps its columns and reads
// back whole through each shipped REC 500 data format, with the layout file the program ships.
TEST(RecordRoundTripLargeFileTest, ARec500FileOfMorePointsThanItsLineNumberCountsReadsBackWhole)
{
    test::TShippedProgram program;
    test::TInstalledTables tables;
    test::TTempFolder folder;
    test::TRecordingNotifier notices;
    constexpr int kPointCount = 12'000;
    const struct
    {
        int FormatId;  // of the shipped data-format table
        bool HeightsLost;  // the DiNi layout reads every "Z" as the height of a set-up
    } formats[] = {{7, false}, {71, false}, {72, true}};
    for (const auto& format : formats) {
        SCOPED_TRACE(testing::Message() << "data format " << format.FormatId);
        tables.Coord().Items.clear();
        std::vector<TPoint> points;
        for (int i = 0; i < kPointCount; ++i)
            points.push_back({std::to_string(i + 1), "MU", 1000.0 + i * 0.125, 5000.0 - i * 0.25, 10.0 + i * 0.001});
        for (const TPoint& point : points)
            tables.Coord().Add(test::CoordRow(point.Name, point.Code, point.East, point.North, point.Height));
        TRecorderArray recorders{};
        recorders[kActiveRecorder].FormatId = format.FormatId;
        const QString file = folder.FilePath(QStringLiteral("large.rec"));
        int written = 0;
        ASSERT_TRUE(WriteRecorderFile(file, recorders, written)) << notices.AllTexts();
        EXPECT_EQ(written, kPointCount);

        tables.Coord().Items.clear();
        int measures = 0;
        int read = 0;
        EXPECT_TRUE(ReadRecorderFile(file, recorders, measures, read)) << notices.AllTexts();
        EXPECT_EQ(read, kPointCount);
        std::vector<TPoint> back;
        for (const auto& row : tables.Coord().Items)
            back.push_back({std::string(TrimBlanks(row->PointName.View())), std::string(TrimBlanks(row->Code.View())),
                            row->Point.X, row->Point.Y, row->Point.HasZ ? row->Point.Z : 0.0});
        if (format.HeightsLost)
            for (TPoint& point : points)
                point.Height = 0.0;
        EXPECT_TRUE(Same(points, back)) << "read back " << back.size() << " points";
        EXPECT_TRUE(notices.Notices().empty()) << notices.AllTexts();
        notices.Clear();
    }
}

// The coordinate list writes the northing before the easting, as the instruments that take it do, and
// its reader takes the easting first; the list of northing first reads the file back whole.
TEST_F(RecordRoundTripTest, TheCoordinateListReadsBackAsTheListOfNorthingFirst)
{
    for (const int subtype : {0, 1}) {
        SCOPED_TRACE(subtype);
        FillTable();
        const QString file = mFolder.FilePath(QStringLiteral("list.txt"));
        int count = 0;
        ASSERT_TRUE(WriteRecorderFile(file, TFormatKind{31, subtype}, count));
        mTables.Coord().Items.clear();
        int measures = 0;
        EXPECT_TRUE(ReadRecorderFile(file, {}, measures, count, TFormatKind{32, 0}));
        std::vector<TPoint> read;
        for (const auto& row : mTables.Coord().Items)
            read.push_back({std::string(TrimBlanks(row->PointName.View())), std::string(TrimBlanks(row->Code.View())),
                            row->Point.X, row->Point.Y, row->Point.HasZ ? row->Point.Z : 0.0});
        std::vector<TPoint> want = Expected({31, subtype});
        if (subtype == 1)
            for (TPoint& point : want)
                point.Code.clear();  // subtype 1 writes no code
        EXPECT_TRUE(Same(want, read)) << Describe(read);
    }
}

}  // namespace
}  // namespace pelmora
