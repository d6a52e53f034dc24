// The handheld job file: the bytes we write (checked against a point chunk laid out by hand), write
// then read round trips, points of every kind, measures reduced to field-book rows, shared texts, a
// newer format version, files that cannot be read or written, and a table of damaged files.

#include "recorder/WendakJobFile.h"

#include "model/AppContext.h"
#include "model/RecordSinks.h"
#include "recorder/RegFile.h"
#include "support/FullFileSystem.h"
#include "support/RecordingNotifier.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"
#include "support/TestTables.h"

#include "JobFileBuilder.h"
#include "RecorderTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cmath>
#include <functional>
#include <numbers>

namespace pelmora {
namespace {

using namespace job;
using test::ExpectValue;
using test::TJobFileBuilder;
using test::TJobPoint;
using test::Trimmed;

// The data format id of the handheld job. It is used both in the test message table and in the
// recorder entry that ReadJob sets.
constexpr int kJobFormatId = 59;
constexpr double kPi = std::numbers::pi;

// Spaces are removed before the hex is decoded, so byte groups can be spaced for reading: "01 00
// 00 00" gives four bytes.
QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Builds a message table that links the job format id to 46. All group 19 entries are dropped and
// group 19 is reloaded from the real message source file, so the tests match the texts users see.
// Parse errors fail the test non-fatally.
std::vector<ovs::TMessageEntry> JobMessages()
{
    const test::TTestFormat formats[] = {{kJobFormatId, 46}};
    std::vector<ovs::TMessageEntry> entries = test::TestFormatTable(formats);
    std::erase_if(entries, [](const ovs::TMessageEntry& e) { return e.Group == 19; });
    QStringList errors;
    ovs::ReadMessageSourceFile(QStringLiteral(PELMORA_MESSAGES_DIR "/0019-recorder-file.txt"), entries, errors);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    return entries;
}

// InitCoordRec runs first so every field not set here keeps its default. An absent z is stored as
// HasZ false with Z 0.0.
TCoordRec CoordRow(std::string_view name, double x, double y, std::optional<double> z, std::string_view code = {},
                   std::string_view description = {})
{
    TCoordRec row;
    InitCoordRec(row);
    row.PointName = name;
    row.Code = code;
    row.Description = description;
    row.Point = {x, y, z.has_value(), z.value_or(0.0)};
    return row;
}

class WendakJobTest : public ::testing::Test
{
protected:
    // Builds the job bytes from the current coordinate table without touching a file; the row
    // count is thrown away.
    QByteArray WrittenJob()
    {
        int count = -1;
        return TReadWriteWendakCE::JobFileBytes(count);
    }

    // Reads the bytes as a job file through the recorder-file reader with the job's data format.
    bool ReadJob(const QByteArray& bytes, int& measures, int& points)
    {
        // The same file name is rewritten on every call.
        const QString file = mFolder.Write(QStringLiteral("lavoro.kdl"), bytes);
        TRecorderArray recorders{};
        recorders[kActiveRecorder].FormatId = kJobFormatId;
        // The reader is chosen by the active recorder's format id alone, so this goes through the
        // same dispatch the program uses.
        return ReadRecorderFile(file, recorders, measures, points);
    }

    void ClearTables()
    {
        mTables.Coord().Items.clear();
        mTables.FieldBook().Items.clear();
    }

    test::TInstalledMessages mMessages{JobMessages()};
    test::TInstalledTables mTables;
    test::TRecordingNotifier mNotices;
    test::TTempFolder mFolder;
};

// ---- Writing ----

TEST_F(WendakJobTest, WritesTheFourLeadingChunksAndOnePointChunkPerRow)
{
    TCoordRec row = CoordRow("P1", 1.5, -2.0, 0.25, "K", "Picchetto");
    // The extra fields get non-default values so the hand-laid chunk below checks where each one
    // is stored.
    row.Shorts3 = {3, -4};
    row.Real21 = 0.1;
    row.Opts26[0] = {true, 6.5};
    mTables.Coord().Add(row);
    int count = -1;
    const QByteArray bytes = TReadWriteWendakCE::JobFileBytes(count);
    EXPECT_EQ(count, 1);

    const std::vector<test::TChunkSeen> chunks = test::ChunksOf(bytes);
    // Four leading chunks are written whatever the table holds, plus one point chunk per row.
    ASSERT_EQ(chunks.size(), 5u);
    const std::int32_t types[] = {kHeaderChunk, kDocumentInfoChunk, kLineTypeChunk, kLayerChunk, kPointChunk};
    // Header: 2 bytes, "Korvain" (13 + 7), a 49-character notice (13 + 49), the version: 16 + 104 - 16.
    // Document information: count, 4 empty texts, 4 reals, 1 empty text: 16 + 4 + 52 + 32 + 13.
    // Line type: 2, "CONTINUOUS" (23), nine underscores (22), 80, 1, 3 x 8: 16 + 152. Layer: 16 + 24.
    const std::int32_t sizes[] = {104, 117, 168, 40, 143};
    const std::int16_t versions[] = {0, 1, 1, 1, 2};
    std::int64_t total = 0;
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        EXPECT_EQ(chunks[i].Type, types[i]) << i;
        EXPECT_EQ(chunks[i].Size, sizes[i]) << i;
        EXPECT_EQ(chunks[i].Version, versions[i]) << i;
        total += chunks[i].Size;
    }
    // The chunk sizes add up to the file length, so chunks lie back to back with nothing between
    // them.
    EXPECT_EQ(total, bytes.size());
    // Each chunk header takes 16 bytes, so the first field of the document information, the point
    // count, sits at 104 + 16.
    EXPECT_EQ(bytes.mid(104 + 16, 4), Hex("01 00 00 00")) << "the document information counts the point";
    // The pattern value comes after the 16-byte header, the 2-byte field and the two texts of 23
    // and 22 bytes.
    EXPECT_EQ(bytes.mid(104 + 117 + 16 + 2 + 23 + 22, 4), Hex("00 00 80 3F")) << "line type pattern 1.0";

    // Both sides are compared as spaced hex so that a failure shows which byte differs.
    const QByteArray pointChunk = Hex(
        "C8000000 8F000000 00 FFFFFFFF 00 0200"     // header: type 200, 143 bytes, version 2
        "01000000 0200 00000000 FFFF 0000 0000803F"  // number 1, kind 2, 0, attribute -1, 0, scale 1.0
        "03000000 FFFFFFFFFFFFFFFF 02 5031"          // "P1"
        "02000000 FFFFFFFFFFFFFFFF 01 4B"            // "K"
        "000000000000F83F 00000000000000C0 000000000000D03F 01"  // 1.5, -2.0, 0.25, has Z
        "0A000000 FFFFFFFFFFFFFFFF 09 50696363686574746F"        // "Picchetto"
        "0300 FCFF 000000A09999B93F"                 // 3, -4, 0.1 at 32-bit precision
        "01000000 FFFFFFFFFFFFFFFF 00"               // no station name
        "0600 0000 00000000");                       // 6.5 to the even 6, 0, four zero bytes
    // The point chunk is the last 143 bytes of the file.
    EXPECT_EQ(bytes.right(143).toHex(' '), pointChunk.toHex(' '));
}

TEST_F(WendakJobTest, AnEmptyTableGivesTheLeadingChunksWithNoPoints)
{
    const QByteArray bytes = WrittenJob();
    const std::vector<test::TChunkSeen> chunks = test::ChunksOf(bytes);
    ASSERT_EQ(chunks.size(), 4u);
    EXPECT_EQ(chunks[1].Type, kDocumentInfoChunk);
    // With no rows, the point count in the document information is zero.
    EXPECT_EQ(bytes.mid(104 + 16, 4), Hex("00 00 00 00"));

    int measures = -1;
    int points = -1;
    EXPECT_TRUE(ReadJob(bytes, measures, points));
    EXPECT_EQ(points, 0);
    EXPECT_EQ(measures, 0);
    // A job with no points and no measures still reads as a success, but the user is told it is
    // empty.
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("non contiene punti né misure")));
}

TEST_F(WendakJobTest, OptionalValueIsWrittenRoundedHalfToEvenWithinSixteenBits)
{
    // The optional value is stored as a 16-bit integer rounded half to even (6.5 gives 6, 7.5
    // gives 8) and clamped at 32767. Invalid and NaN values are written as 0. On reading, only a
    // value above 0 is valid, so -2.5, written as -2, comes back invalid.
    const struct
    {
        TOptReal Value;
        const char* Bytes;
        std::optional<double> ReadBack;
    } cases[] = {
        {{true, 6.5}, "0600", 6.0},       {{true, 7.5}, "0800", 8.0},  {{true, 7.4}, "0700", 7.0},
        {{true, -2.5}, "FEFF", std::nullopt}, {{true, 40000}, "FF7F", 32767.0}, {{false, 9.0}, "0000", std::nullopt},
        {{true, std::nan("")}, "0000", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Bytes);
        ClearTables();
        TCoordRec row = CoordRow("P", 0, 0, std::nullopt);
        row.Opts26[0] = c.Value;
        mTables.Coord().Add(row);
        const QByteArray bytes = WrittenJob();
        // The value's two bytes are followed by two more bytes and four zero bytes, which puts the
        // value 8 bytes from the end.
        constexpr int kValue18FromEnd = 8;
        EXPECT_EQ(bytes.mid(bytes.size() - kValue18FromEnd, 2).toHex(), Hex(c.Bytes).toHex());
        ClearTables();
        // ReadJobBytes reads the bytes directly, with no file and no format lookup; the table must
        // then hold exactly the one row.
        TReadWriteWendakCE::ReadJobBytes(
            {reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())});
        ASSERT_EQ(mTables.Coord().Count(), 1);
        ExpectValue(mTables.Coord().Row(0).Opts26[0], c.ReadBack, "read back");
    }
}

TEST_F(WendakJobTest, WriteThenReadGivesTheSameRowsAndTheSameBytes)
{
    // The rows test a leading space, a name and a code of the full 15 characters, a 70-character
    // description, no Z, and bytes above 0x7F in the code page.
    std::vector<TCoordRec> rows = {
        CoordRow("100", 1000.125, 2000.5, 150.75, "ST", "Stazione"),
        CoordRow("  P2", -0.001, 1e7, std::nullopt, "", "Spigolo fabbricato"),
        CoordRow("ABCDEFGHIJKLMNO", 12.0, -34.0, -5.5, "CODICE15CARATTE", std::string(70, 'd')),
        CoordRow("\xC8" "A", 0.0, 0.0, 0.0, "K", "Descrizione \xE0 accentata"),
    };
    // These are the extremes of a signed 16-bit value, and both must survive the round trip.
    rows[0].Shorts3 = {-32768, 32767};
    rows[0].Real21 = 3.25;
    rows[0].Opts26[0] = {true, 12.0};
    rows[1].Real21 = 1.0 / 3.0;  // read back at 32-bit precision
    for (const TCoordRec& row : rows)
        mTables.Coord().Add(row);
    const QString file = mFolder.FilePath(QStringLiteral("scritto.kdl"));
    int written = -1;
    ASSERT_TRUE(WriteWendakJob(file, written));
    EXPECT_EQ(written, 4);
    const QByteArray first = mFolder.Read(QStringLiteral("scritto.kdl"));
    // WriteWendakJob must put on disk exactly what JobFileBytes builds.
    EXPECT_EQ(first, WrittenJob()) << "the file holds what the writer builds";

    ClearTables();
    int measures = -1;
    int points = -1;
    ASSERT_TRUE(ReadJob(first, measures, points));
    EXPECT_EQ(points, 4);
    EXPECT_EQ(measures, 0);
    ASSERT_EQ(mTables.Coord().Count(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const TCoordRec& want = rows[static_cast<std::size_t>(i)];
        const TCoordRec& got = mTables.Coord().Row(i);
        // The names are compared trimmed, so padding and leading spaces do not count here.
        EXPECT_EQ(Trimmed(got.PointName.View()), Trimmed(want.PointName.View()));
        // Text fields come back padded with spaces to their width: 15 for names and codes, 70 for
        // descriptions.
        EXPECT_EQ(got.PointName.Size(), 15) << "padded to its width";
        EXPECT_EQ(got.Code.View(), std::string(want.Code.View()).append(15 - want.Code.Size(), ' '));
        EXPECT_EQ(got.Description.View(), std::string(want.Description.View()).append(70 - want.Description.Size(), ' '));
        EXPECT_EQ(got.Point.X, want.Point.X);
        EXPECT_EQ(got.Point.Y, want.Point.Y);
        EXPECT_EQ(got.Point.Z, want.Point.Z);
        EXPECT_EQ(got.Point.HasZ, want.Point.HasZ);
        EXPECT_EQ(got.Shorts3, want.Shorts3);
        // Real21 is stored as a 32-bit float, so 1/3 comes back as the float nearest to it and not
        // as the double.
        EXPECT_EQ(got.Real21, static_cast<double>(static_cast<float>(want.Real21)));
        EXPECT_EQ(got.Opts26[0].Valid, want.Opts26[0].Valid);
        EXPECT_EQ(got.Opts26[0].Value, want.Opts26[0].Value);
        EXPECT_EQ(Trimmed(got.StationName.View()), "");
    }
    // Writing the table that was read must give the first file again, byte for byte.
    EXPECT_EQ(WrittenJob(), first) << "what was read is written again byte for byte";
    EXPECT_TRUE(mNotices.Notices().empty()) << mNotices.Notices().front().text.toStdString();
}

TEST_F(WendakJobTest, AFileThatCannotBeWrittenIsReportedAndCountsNothing)
{
    mTables.Coord().Add(CoordRow("P1", 1, 2, 3));
    // The folder "manca" does not exist, so the file cannot be created.
    const QString file = mFolder.FilePath(QStringLiteral("manca/lavoro.kdl"));
    int count = -1;
    EXPECT_FALSE(WriteWendakJob(file, count));
    // On failure the count is set to 0 even though one row was ready, exactly one error names the
    // file, and no file is left behind.
    EXPECT_EQ(count, 0);
    ASSERT_EQ(mNotices.Count(TNoticeKind::Error), 1);
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("Errore durante la scrittura del file")));
    EXPECT_TRUE(mNotices.AnyContains(file));
    EXPECT_FALSE(QFile::exists(file));
}

// The recorder-file writer writes the job for the job's data format, counting each point as it goes.
TEST_F(WendakJobTest, TheRecorderFileWriterWritesTheJobAndCountsEachPoint)
{
    // 150 rows are added, so that a count kept by some other rule than once per point would show.
    for (int i = 1; i <= 150; ++i)
        mTables.Coord().Add(CoordRow("P" + std::to_string(i), i, 2 * i, 3 * i, "", "Punto"));
    TRecorderArray recorders{};
    recorders[kActiveRecorder].FormatId = kJobFormatId;
    const QString file = mFolder.FilePath(QStringLiteral("esportato.kdl"));
    int heard = 0;
    int written = -1;
    {
        // The scope's callback is heard for each stored record. Measures weigh 1000, so a single
        // measure reported would push the total far past 150.
        const TRecordStoredScope counting([&heard](bool isMeasure) { heard += isMeasure ? 1000 : 1; });
        ASSERT_TRUE(WriteRecorderFile(file, recorders, written));
    }
    EXPECT_EQ(written, 150);
    EXPECT_EQ(heard, 150) << "each point once, as every writer";
    EXPECT_EQ(mFolder.Read(QStringLiteral("esportato.kdl")), WrittenJob());
    EXPECT_TRUE(mNotices.Notices().empty());
}

TEST_F(WendakJobTest, AFullDiskFailsTheWriteWithItsReasonAndKeepsTheOldJob)
{
    test::TFullFileSystem disk(128);
    // The test is skipped where the small file system cannot be mounted.
    PELMORA_SKIP_WITHOUT_MOUNT(disk);
    const QString file = disk.FilePath(QStringLiteral("lavoro.kdl"));
    mTables.Coord().Add(CoordRow("OLD", 1, 2, 3));
    int count = -1;
    // A first job is written while the disk has room; its bytes are kept to compare against after
    // the failed write.
    ASSERT_TRUE(WriteWendakJob(file, count));
    const QByteArray old = WrittenJob();
    disk.Fill();
    // The 2000 rows are added only after the disk is filled, so the second write must run out of
    // space.
    for (int i = 0; i < 2000; ++i)  // some 300 KB: more than the disk
        mTables.Coord().Add(CoordRow("P" + std::to_string(i), i, i, i, "", "Punto del rilievo"));
    // The failed write reports 0 points and a single error carrying the system's reason. The job
    // already on disk must still read back unchanged.
    EXPECT_FALSE(WriteWendakJob(file, count));
    EXPECT_EQ(count, 0);
    ASSERT_EQ(mNotices.Count(TNoticeKind::Error), 1);
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("No space left on device")));
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), old);
}

// ---- Reading points ----

TEST_F(WendakJobTest, ReadsPointsOfEveryKindAndPassesOverSkippedChunks)
{
    TJobPoint station;
    // The leading spaces of the station's name and code are dropped on reading, as the expected
    // "S1" values below show.
    station.Kind = kStationPointKind;
    station.Name = "  S1";
    station.Code = " ST";
    station.StationName = "S1";
    station.Point = {10, 20, true, 30};
    station.Value18 = 4;
    station.Value19 = 7;
    TJobPoint plain;
    plain.Name = "P2";
    plain.Description = "  muro";
    plain.Value19 = 9;   // only a station point has it
    plain.Value18 = -3;  // not above 0: not valid
    plain.Real21 = 0.1;
    plain.Version = 1;  // without the four bytes at the end
    TJobPoint skipped;
    // The point added with the extra argument 1 is passed over by the reader, so only the station
    // and the plain point become rows.
    skipped.Name = "X";
    // The points the document information announces, the passed-over one counted or not: both are whole.
    for (const int announced : {3, 2}) {
        SCOPED_TRACE(announced);
        ClearTables();
        const QByteArray bytes =
            TJobFileBuilder().Header().DocumentInfo(announced).Point(station).Point(skipped, 1).Point(plain).Bytes();
        int measures = -1;
        int points = -1;
        ASSERT_TRUE(ReadJob(bytes, measures, points));
        EXPECT_EQ(points, 2);
        EXPECT_TRUE(mNotices.Notices().empty()) << mNotices.Notices().front().text.toStdString();
    }
    // The table is cleared at the start of each pass, so these rows come from the second read.
    ASSERT_EQ(mTables.Coord().Count(), 2);
    const TCoordRec& s = mTables.Coord().Row(0);
    EXPECT_EQ(s.PointName.View(), "S1             ");
    EXPECT_EQ(s.Code.View(), "ST             ");
    EXPECT_EQ(s.StationName.View(), "S1             ");
    EXPECT_EQ(s.Point.Z, 30.0);
    // Value 18 becomes Opts26[0], and value 19 becomes Opt4 only for a station point.
    ExpectValue(s.Opts26[0], 4.0, "value 18");
    ExpectValue(s.Opt4, 7.0, "value 19 of a station point");
    const TCoordRec& p = mTables.Coord().Row(1);
    EXPECT_EQ(Trimmed(p.PointName.View()), "P2");
    EXPECT_EQ(Trimmed(p.Description.View()), "muro");
    ExpectValue(p.Opts26[0], std::nullopt, "value 18");
    ExpectValue(p.Opt4, std::nullopt, "value 19 of a plain point");
    // Real21 is compared with 0.1 at float precision.
    EXPECT_EQ(p.Real21, static_cast<double>(0.1f));
    EXPECT_TRUE(mNotices.Notices().empty());
}

TEST_F(WendakJobTest, SharedTextsAreTakenFromTheirChunk)
{
    std::int64_t sharedAt = 0;
    TJobFileBuilder job;
    // SharedText writes the text as its own chunk and stores its offset in sharedAt, so a point
    // can refer to it.
    job.Header().SharedText("CONDIVISO", sharedAt);
    TJobPoint shared;
    shared.Name = "ignorato";
    shared.NameAt = sharedAt;
    TJobPoint wrongPlace;
    wrongPlace.Name = "ignorato";
    // Offset 0 is the start of the header chunk, where no text begins, so the name is read as
    // empty and the user is warned.
    wrongPlace.NameAt = 0;  // the header chunk, not a shared text
    // The default point refers to no text. It gives an empty name without a warning, so exactly
    // one warning is expected across the three points.
    TJobPoint empty;        // N = 1, R = -1
    job.Point(shared).Point(wrongPlace).Point(empty);
    int measures = -1;
    int points = -1;
    ASSERT_TRUE(ReadJob(job.Bytes(), measures, points));
    ASSERT_EQ(mTables.Coord().Count(), 3);
    EXPECT_EQ(Trimmed(mTables.Coord().Row(0).PointName.View()), "CONDIVISO");
    EXPECT_EQ(Trimmed(mTables.Coord().Row(1).PointName.View()), "");
    EXPECT_EQ(Trimmed(mTables.Coord().Row(2).PointName.View()), "");
    ASSERT_EQ(mNotices.Count(TNoticeKind::Warning), 1) << "the lost text is told";
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("rimandano a un punto del file dove non c'è un testo")));
}

TEST_F(WendakJobTest, ANewerFormatVersionIsToldAndTheJobStillRead)
{
    TJobPoint point;
    point.Name = "P1";
    // The header carries one version more than the reader knows, and the job must still be read in
    // full.
    const QByteArray bytes = TJobFileBuilder().Header(kFormatVersion + 1).DocumentInfo(1).Point(point).Bytes();
    int measures = -1;
    int points = -1;
    ASSERT_TRUE(ReadJob(bytes, measures, points));
    EXPECT_EQ(points, 1);
    ASSERT_EQ(mNotices.Count(TNoticeKind::Warning), 1);
    const QString& text = mNotices.Notices().front().text;
    // The notice has a heading, the reason and a closing line, separated by blank lines.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Lavoro del palmare\n\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("più recente"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("\n\nAlcuni dati potrebbero non essere letti correttamente."))) << text.toStdString();

    mNotices.Clear();
    ClearTables();
    // The same job at the version the reader knows gives no notice at all.
    ASSERT_TRUE(ReadJob(TJobFileBuilder().Header(kFormatVersion).DocumentInfo(1).Point(point).Bytes(), measures, points));
    EXPECT_TRUE(mNotices.Notices().empty()) << "4005 is ours";
}

TEST_F(WendakJobTest, AFileThatIsNotThereOrNotAJobGivesAnErrorAndNothing)
{
    // A file one byte beyond the largest job, made sparse so it costs no disk; a job's header in front.
    const auto Oversized = [this] {
        // QFile::resize extends the file past kMaxJobFileSize while the job header stays at its
        // front.
        const QString name = mFolder.Write(QStringLiteral("enorme.kdl"), TJobFileBuilder().Header().Bytes());
        QFile file(name);
        EXPECT_TRUE(file.resize(kMaxJobFileSize + 1));
        return name;
    };
    // All four cases go through the recorder-file reader with the job format.
    TRecorderArray recorders{};
    recorders[kActiveRecorder].FormatId = kJobFormatId;
    const struct
    {
        const char* Name;
        QString File;
        const char* Part;
    } cases[] = {
        {"missing", mFolder.FilePath(QStringLiteral("manca.kdl")), "Impossibile aprire il file del lavoro"},
        {"empty", mFolder.Write(QStringLiteral("vuoto.kdl"), {}), "non è un lavoro del palmare"},
        {"a GSI file", mFolder.Write(QStringLiteral("rilievo.gsi"), "110001+0000000A 21.324+09000000 22.324+09000000\r\n"),
         "non è un lavoro del palmare"},
        {"larger than any job", Oversized(), "supera 256 MB"},
    };
    // Oversized() has already run while the array was built, so its file exists before the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        mNotices.Clear();
        int measures = -1;
        int points = -1;
        // Each case must fail with zero counts, exactly one error containing its text, and no
        // coordinate rows.
        EXPECT_FALSE(ReadRecorderFile(c.File, recorders, measures, points));
        EXPECT_EQ(measures, 0);
        EXPECT_EQ(points, 0);
        ASSERT_EQ(mNotices.Count(TNoticeKind::Error), 1);
        EXPECT_TRUE(mNotices.AnyContains(QString::fromUtf8(c.Part))) << mNotices.Notices().front().text.toStdString();
        EXPECT_EQ(mTables.Coord().Count(), 0);
    }
}

TEST_F(WendakJobTest, AJobOfTheFieldSoftwareReadsIntoBothTables)
{
    // A job from the field software holds two points, two measures and a shared text for the
    // station name.
    QFile fixture(QStringLiteral(PELMORA_TEST_DATA_DIR "/jobs/job_two_points_two_measures.kdl"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    int measures = -1;
    int points = -1;
    ASSERT_TRUE(ReadJob(fixture.readAll(), measures, points));
    EXPECT_EQ(points, 2);
    EXPECT_EQ(measures, 2);
    ASSERT_EQ(mTables.Coord().Count(), 2);
    const TCoordRec& station = mTables.Coord().Row(0);
    EXPECT_EQ(Trimmed(station.PointName.View()), "STAZIONE1") << "a shared text";
    EXPECT_EQ(Trimmed(station.Code.View()), "ST");
    EXPECT_EQ(station.Point.Z, 100.0);
    const TCoordRec& corner = mTables.Coord().Row(1);
    EXPECT_EQ(Trimmed(corner.StationName.View()), "STAZIONE1");
    ExpectValue(corner.Opts26[0], 5.0, "value 18");

    ASSERT_EQ(mTables.FieldBook().Count(), 2);
    // Station (1000, 2000, 100) with 1.5 m, target (1030, 2040, 90) with 2 m: 30 east, 40 north, 9.5 down.
    const double gon = 200 / kPi;
    test::ExpectMeasure(mTables.FieldBook().Row(0), {"STAZIONE1", "P1", "SPIG", std::atan2(30.0, 40.0) * gon,
                                                     1.758558273308490 * gon, 50.894498720392170, 1.5, 2.0});
    test::ExpectMeasure(mTables.FieldBook().Row(1), {"STAZIONE1", "P2", "", 100.0, 50.0, 25.0, 1.5, 0.0});
    EXPECT_TRUE(mNotices.Notices().empty()) << mNotices.Notices().front().text.toStdString();
}

// ---- Reading measures ----

TMeasureCE JobMeasure(std::int16_t kind, std::string station, std::string point, TPointXYZ from, TPointXYZ to)
{
    // A measure of every field. Hz and V are a quarter circle (100 gon), the kind 2 angle is pi
    // (200 gon) and the kind 3 zenith is pi/4 (50 gon). HeightDiff is invalid, and both distances
    // are set, horizontal 12 and slope 12.5.
    TMeasureCE m;
    m.Kind = kind;
    m.StationName = std::move(station);
    m.PointName = std::move(point);
    m.Code = "C1";
    m.Description = "misura";
    m.Station = from;
    m.Target = to;
    m.InstrumentHeight = {true, 1.5};
    m.Hz = {true, kPi / 2};
    m.V = {true, kPi / 2};
    m.HorizDist = {true, 12.0};
    m.SlopeDist = {true, 12.5};
    m.HeightDiff = {false, 0.0};
    m.TargetHeight = {true, 2.0};
    m.HzOfKind2 = kPi;
    m.ZenithOfKind3 = kPi / 4;
    return m;
}

TEST_F(WendakJobTest, MeasuresAreReducedToTheFieldBookRowsWorkedOutByHand)
{
    TMeasureCE dropped = JobMeasure(2, "S1", "P8", {}, {});
    dropped.NotStored = 1;
    const QByteArray bytes = TJobFileBuilder()
                                 .Header()
                                 .DocumentInfo(0)
                                 // (0, 0) to (10, 10), no heights, orientation 0.1 rad.
                                 .Measure([] {
                                     TMeasureCE m = JobMeasure(1, " S1", "P1", {0, 0, false, 0}, {10, 10, false, 0});
                                     m.OrientationCorrection = 0.1;
                                     return m;
                                 }())
                                 // Station (0, 0, 100) with 1.5, target (30, 40, 90) with 2.0: 9.5 m down.
                                 .Measure(JobMeasure(1, "S1", "P2", {0, 0, true, 100}, {30, 40, true, 90}))
                                 .Measure(JobMeasure(2, "S1", "P3", {0, 0, false, 0}, {1, 1, false, 0}))
                                 .Measure(JobMeasure(3, "S1", "P4", {0, 0, true, 100}, {30, 40, true, 90}))
                                 .Measure(dropped)
                                 .Measure(JobMeasure(0, "S1", "P5", {}, {}))
                                 .Bytes();
    int measures = -1;
    int points = -1;
    ASSERT_TRUE(ReadJob(bytes, measures, points));
    EXPECT_EQ(measures, 5) << "the measure marked as not stored is read over and not counted: the rows kept";
    EXPECT_EQ(points, 0);
    ASSERT_EQ(mTables.FieldBook().Count(), 5);
    const double gon = 200 / kPi;
    const test::TWantMeasure want[] = {
        {"S1", "P1", "C1", 50 - 0.1 * gon, 100.0, std::sqrt(200.0), 1.5, 2.0},
        {"S1", "P2", "C1", std::atan2(30.0, 40.0) * gon, 1.758558273308490 * gon, 50.894498720392170, 1.5, 2.0},
        {"S1", "P3", "C1", 200.0, 100.0, 12.5, 1.5, 2.0},
        {"S1", "P4", "C1", 100.0, 50.0, 51.305457799341390, 1.5, 0.0},
        {"S1", "P5", "C1", 100.0, 100.0, 12.5, 1.5, 2.0},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const TFieldBookRec& row = mTables.FieldBook().Row(i);
        test::ExpectMeasure(row, want[i]);
        EXPECT_EQ(row.Kind, kOrdinaryMeasure);
        // The horizontal distance is kept from the measure and the invalid height difference stays
        // invalid, whatever the kind.
        ExpectValue(row.HorizDist, 12.0, "horizontal distance");
        ExpectValue(row.HeightDiff, std::nullopt, "height difference");
        EXPECT_EQ(Trimmed(row.Description.View()), "misura");
        EXPECT_EQ(row.StationName.Size(), 15);
    }
    // The station and target coordinates of the measure are copied into the row.
    EXPECT_EQ(mTables.FieldBook().Row(1).FirstPoint.Z, 100.0);
    EXPECT_EQ(mTables.FieldBook().Row(1).SecondPoint.X, 30.0);
    EXPECT_TRUE(mNotices.Notices().empty()) << mNotices.Notices().front().text.toStdString();
}

// Names longer than the tables hold are cut to 15 characters, and the user is told how many, which
// first, and that two different names became one; a job file has no lines, so none is named.
TEST_F(WendakJobTest, LongNamesAreCutAndTheUserIsTold)
{
    TJobPoint first;
    // The two 16-character names differ only in their last character, so cutting them to 15 makes
    // them equal.
    first.Name = "PUNTOLUNGO123456";
    first.Point = {10, 20, false, 0};
    TJobPoint second = first;
    second.Name = "PUNTOLUNGO123457";
    TJobPoint station;
    station.Name = "S1";
    station.StationName = "STAZIONELUNGA-01";
    const QByteArray bytes = TJobFileBuilder()
                                 .Header()
                                 .DocumentInfo(3)
                                 .Point(first)
                                 .Point(second)
                                 .Point(station)
                                 .Measure(JobMeasure(0, "STAZIONELUNGA-01", "P1", {}, {}))
                                 .Bytes();
    int measures = -1;
    int points = -1;
    ASSERT_TRUE(ReadJob(bytes, measures, points));
    EXPECT_EQ(points, 3);
    EXPECT_EQ(measures, 1);
    EXPECT_EQ(Trimmed(mTables.Coord().Row(1).PointName.View()), "PUNTOLUNGO12345");
    EXPECT_EQ(Trimmed(mTables.FieldBook().Row(0).StationName.View()), "STAZIONELUNGA-0");
    ASSERT_EQ(mNotices.Notices().size(), 1u);
    EXPECT_EQ(mNotices.Notices()[0].kind, TNoticeKind::Warning);
    const QString text = mNotices.Notices()[0].text;
    // Three long names are counted in the single warning, the first is shown before and after the
    // cut, and the two names that became one are named. Since a job file has no lines, the text
    // must not mention a line ("riga").
    EXPECT_TRUE(text.contains(QStringLiteral("3 nomi più lunghi di 15 caratteri"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("il primo: \"PUNTOLUNGO123456\" è diventato \"PUNTOLUNGO12345\"")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\"PUNTOLUNGO123456\" e \"PUNTOLUNGO123457\" sono ora entrambi")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("riga"))) << text.toStdString();
}

TEST_F(WendakJobTest, AMeasureWhoseStationAndTargetCoincideIsSkippedAndNamed)
{
    // The station and the target have the same coordinates and equal heights, so the measure has
    // no direction and is left out.
    TMeasureCE coincident = JobMeasure(1, "S7", "P9", {5, 5, true, 10}, {5, 5, true, 10});
    coincident.InstrumentHeight = {true, 1.5};
    coincident.TargetHeight = {true, 1.5};
    const QByteArray bytes = TJobFileBuilder()
                                 .Header()
                                 .Measure(JobMeasure(0, "S7", "P8", {}, {}))
                                 .Measure(coincident)
                                 .Measure(JobMeasure(0, "S7", "P10", {}, {}))
                                 .Bytes();
    int measures = -1;
    int points = -1;
    ASSERT_TRUE(ReadJob(bytes, measures, points));
    // Only the two other measures are kept, so P10 moves up to row 1; the warning numbers the
    // skipped measure by its place in the file.
    EXPECT_EQ(measures, 2);
    ASSERT_EQ(mTables.FieldBook().Count(), 2);
    EXPECT_EQ(Trimmed(mTables.FieldBook().Row(1).PointName.View()), "P10");
    ASSERT_EQ(mNotices.Count(TNoticeKind::Warning), 1);
    const QString text = mNotices.Notices().front().text;
    EXPECT_TRUE(text.contains(QStringLiteral("misura n. 2 (stazione \"S7\", punto \"P9\")"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("coincidono"))) << text.toStdString();
}

TEST_F(WendakJobTest, ValuesThatAreNotNumbersLeaveTheirRowOut)
{
    TJobPoint bad;
    bad.Name = "NAN";
    // A NaN coordinate leaves the point out, and the infinite slope distance leaves the measure
    // out.
    bad.Point = {std::nan(""), 1.0, false, 0.0};
    TJobPoint good;
    good.Name = "OK";
    TMeasureCE badMeasure = JobMeasure(0, "S", "INF", {}, {});
    badMeasure.SlopeDist = {true, INFINITY};
    const QByteArray bytes = TJobFileBuilder().Header().DocumentInfo(2).Point(bad).Point(good).Measure(badMeasure).Bytes();
    int measures = -1;
    int points = -1;
    ASSERT_TRUE(ReadJob(bytes, measures, points));
    EXPECT_EQ(points, 1);
    EXPECT_EQ(measures, 0);
    ASSERT_EQ(mTables.Coord().Count(), 1);
    EXPECT_EQ(Trimmed(mTables.Coord().Row(0).PointName.View()), "OK");
    EXPECT_EQ(mTables.FieldBook().Count(), 0);
    // Both rows left out are counted in one notice, and the point is named.
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("2 punti o misure non sono stati letti")));
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("\"NAN\"")));
}

// ---- Damaged files ----

// A job whose points come last, so that the document information's count shows any cut before them.
struct TGoodJob
{
    // The chunks come in the order header, document information, shared text, two measures, three
    // points: eight chunks in all, with the points last.
    TGoodJob()
    {
        std::int64_t sharedAt = 0;
        builder.Header().DocumentInfo(3).SharedText("CONDIVISO", sharedAt);
        builder.Measure(JobMeasure(1, "S1", "P1", {0, 0, true, 100}, {30, 40, true, 90}));
        builder.Measure(JobMeasure(3, "S1", "P2", {0, 0, false, 0}, {5, 5, false, 0}));
        TJobPoint point;
        point.Name = "P1";
        point.Point = {1, 2, true, 3};
        builder.Point(point);
        // The second point takes its name from the shared text. The reset makes the station point
        // use an inline name again.
        point.NameAt = sharedAt;
        builder.Point(point);
        point.NameAt.reset();
        point.Kind = kStationPointKind;
        builder.Point(point);
        bytes = builder.Bytes();
        chunks = test::ChunksOf(bytes);
    }

    // The type of the chunk that holds `offset`.
    std::int32_t ChunkTypeAt(std::int64_t offset) const
    {
        // Returns the type of the last chunk starting at or before the offset, relying on chunk
        // starts in increasing order; an offset before the first chunk gives 0.
        std::int32_t type = 0;
        for (std::size_t i = 0; i < chunks.size() && builder.ChunkStarts()[i] <= offset; ++i)
            type = chunks[i].Type;
        return type;
    }

    TJobFileBuilder builder;
    QByteArray bytes;
    std::vector<test::TChunkSeen> chunks;
};

// Writes the value little-endian in place over four existing bytes; the offset must lie inside the
// array.
void PutLong(QByteArray& bytes, std::int64_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<qsizetype>(at + i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutLong64(QByteArray& bytes, std::int64_t at, std::uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        bytes[static_cast<qsizetype>(at + i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

struct TDamage
{
    std::string Name;
    QByteArray Bytes;
};

std::vector<TDamage> DamagedJobs(const TGoodJob& job)
{
    std::vector<TDamage> damaged;
    // The damage function is called at once on a copy of the good bytes, so the loop variables it
    // captures by reference are still alive when it runs.
    const auto add = [&](std::string name, const std::function<void(QByteArray&)>& damage) {
        QByteArray bytes = job.bytes;
        damage(bytes);
        damaged.push_back({std::move(name), std::move(bytes)});
    };
    for (std::size_t i = 0; i < job.chunks.size(); ++i) {
        const std::int64_t start = job.builder.ChunkStarts()[i];
        const std::string chunk = "chunk " + std::to_string(i) + " ";
        // Cutting the file at a chunk's start keeps only the chunks before it; for chunk 0 this
        // gives an empty file.
        damaged.push_back({chunk + "cut at its start", job.bytes.left(static_cast<qsizetype>(start))});
        // The size field is 4 bytes into the chunk. It is given extreme values, zero, 15 (less
        // than the 16-byte chunk header) and one more than the true size.
        for (const std::uint32_t size : {0x7FFFFFFFu, 0u, 15u, 0xFFFFFFFFu, 0x80000000u})
            add(chunk + "size " + std::to_string(size), [&](QByteArray& b) { PutLong(b, start + 4, size); });
        add(chunk + "size one more", [&](QByteArray& b) { PutLong(b, start + 4, static_cast<std::uint32_t>(job.chunks[i].Size + 1)); });
    }
    for (const std::int64_t text : job.builder.TextStarts()) {
        const std::int32_t type = job.ChunkTypeAt(text);
        // Only the texts inside the chunk types the reader interprets are damaged.
        if (type != kHeaderChunk && type != kPointChunk && type != kMeasureChunk)
            continue;  // the texts of the chunks this program does not read
        const std::string name = "text at " + std::to_string(text) + " ";
        // The text's count (N) is at its start and its 8-byte reference (R) follows. The
        // references point far past the end, at the end itself, into the header, and 16 bytes
        // before the end.
        for (const std::uint32_t count : {0x7FFFFFFFu, 0u, 0xFFFFFFFBu, 0x10000u})
            add(name + "N " + std::to_string(count), [&](QByteArray& b) { PutLong(b, text, count); });
        const auto size = static_cast<std::uint64_t>(job.bytes.size());
        for (const std::uint64_t reference : {std::uint64_t{0x7FFFFFFFFFFFFFFF}, size, std::uint64_t{3}, size - 16})
            add(name + "R " + std::to_string(reference), [&](QByteArray& b) { PutLong64(b, text + 4, reference); });
        // An inline text has all eight reference bytes set to 0xFF; for these the length byte
        // after the reference is also set to 255.
        const bool inline_ = job.bytes.mid(static_cast<qsizetype>(text + 4), 8) == QByteArray(8, '\xFF');
        if (inline_)  // a shared text's bytes here are passed over
            add(name + "L 255", [&](QByteArray& b) { b[static_cast<qsizetype>(text + 12)] = '\xFF'; });
    }
    return damaged;
}

// Reads the file as the program does and returns whether the user was told something.
bool ReadIsTold(const QString& file, test::TRecordingNotifier& notices, TAssemblyCounts& counts)
{
    // A TRecorderFileError counts as telling the user, and so does any notice. The counts keep
    // whatever the reader had set when it stopped.
    notices.Clear();
    try {
        ReadWendakJob(file, counts);
    } catch (const TRecorderFileError&) {
        return true;
    }
    return !notices.Notices().empty();
}

TEST_F(WendakJobTest, DamagedFilesGiveMessagesAndKeepWhatIsWhole)
{
    const TGoodJob job;
    const QString file = mFolder.FilePath(QStringLiteral("danneggiato.kdl"));
    TAssemblyCounts whole;
    mFolder.Write(QStringLiteral("danneggiato.kdl"), job.bytes);
    // The undamaged job must read silently with all three points and both measures, or the damage
    // checks below would prove nothing.
    ASSERT_FALSE(ReadIsTold(file, mNotices, whole)) << "the good job reads without a word";
    EXPECT_EQ(whole.Points, 3);
    EXPECT_EQ(whole.Measures, 2);

    const std::vector<TDamage> damaged = DamagedJobs(job);
    // More than 100 variants are expected from the damage table.
    ASSERT_GT(damaged.size(), 100u) << "every chunk and every text read is damaged in several ways";
    for (const TDamage& damage : damaged) {
        SCOPED_TRACE(damage.Name);
        ClearTables();
        mFolder.Write(QStringLiteral("danneggiato.kdl"), damage.Bytes);
        TAssemblyCounts counts;
        EXPECT_TRUE(ReadIsTold(file, mNotices, counts));
        EXPECT_LE(counts.Points, 3);
        EXPECT_LE(counts.Measures, 2);
        // No damage may give more than the good job holds, and each row added to the table must be
        // counted.
        EXPECT_EQ(mTables.Coord().Count(), counts.Points);
    }
}

TEST_F(WendakJobTest, AJobCutAtAnyByteIsToldAndKeepsTheChunksBeforeTheCut)
{
    const TGoodJob job;
    // Every prefix length, from the empty file up to one byte short of the whole job, is read.
    for (qsizetype length = 0; length < job.bytes.size(); ++length) {
        SCOPED_TRACE(length);
        ClearTables();
        const QByteArray cut = job.bytes.left(length);
        const TJobReadReport report = TReadWriteWendakCE::ReadJobBytes(
            {reinterpret_cast<const std::uint8_t*>(cut.constData()), static_cast<std::size_t>(cut.size())});
        // A cut counts as told if the reader reports a problem, finds no chunk at all, or reads
        // nothing (which gives the empty-job notice).
        const bool told = report.ProblemCount > 0 || report.Chunks == 0 || (report.Points == 0 && report.Measures == 0);
        EXPECT_TRUE(told);
        // A chunk is whole when its start plus its size fits within the prefix.
        std::int64_t wholeChunks = 0;
        for (std::size_t i = 0; i < job.chunks.size(); ++i)
            if (job.builder.ChunkStarts()[i] + job.chunks[i].Size <= length)
                ++wholeChunks;
        // Header, document information and shared text, then two measures, then three points.
        const int wholePoints = static_cast<int>(std::max<std::int64_t>(0, wholeChunks - 5));
        EXPECT_EQ(report.Points, wholePoints);
        // The measures are the fourth and fifth chunks, so for example 6 whole chunks give 2
        // measures and 1 point, and 4 give 1 measure and no point.
        EXPECT_EQ(report.Measures, static_cast<int>(std::clamp<std::int64_t>(wholeChunks - 3, 0, 2)));
        EXPECT_EQ(mTables.Coord().Count(), wholePoints);
    }
}

}  // namespace
}  // namespace pelmora
