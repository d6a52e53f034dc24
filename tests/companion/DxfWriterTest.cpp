/*
 * Checks CDxfWriter byte for byte. The output is a fixed head with empty HEADER, TABLES and BLOCKS
 * sections, then entities for each record that has both X and Y: a POINT on layer 0 and TEXT
 * labels for its code, number and height. The closing lines come last. Options move, resize and
 * relayer the labels or flatten the heights without changing the container. The written file is
 * also read back by GDAL and by CDxfReader.
 */
#include "companion/DxfReader.h"
#include "companion/DxfWriter.h"
#include "support/TempFolder.h"
#include "PeerReaders.h"
#include "WriterFixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace movrel {
namespace {

using test::JobOf;
using test::MakeRecord;
using test::WriteWith;
using test::WrittenBytes;

// Every group code is written with a leading space and every line ends in CRLF. The head opens
// ENTITIES and kTail closes it, so a job with nothing to draw is kHead followed by kTail.
constexpr char kHead[] =
    " 0\r\nSECTION\r\n 2\r\nHEADER\r\n 0\r\nENDSEC\r\n 0\r\nSECTION\r\n 2\r\nTABLES\r\n 0\r\nENDSEC\r\n"
    " 0\r\nSECTION\r\n 2\r\nBLOCKS\r\n 0\r\nENDSEC\r\n 0\r\nSECTION\r\n 2\r\nENTITIES\r\n";
constexpr char kTail[] = " 0\r\nENDSEC\r\n 0\r\nEOF\r\n";

// Two labelled points, one without height, and a station and a point without plane coordinates.
CSurveyData DrawingJob()
{
    // The station, though it has an X, and point 14, with only a horizontal angle, lack plane
    // coordinates and give no entities. Point 13 has no height, so its Z is written as 0 and it
    // gets no height label.
    return JobOf({
        MakeRecord(kStation, {{"STA", "1"}, {"RTX", "5"}}),
        MakeRecord(kPoint, {{"PPT", "12"}, {"PPC", "TREE"}, {"RTX", "100"}, {"RTY", "200"}, {"RTZ", "12.3456"}}),
        MakeRecord(kPoint, {{"PPT", "13"}, {"RTX", "-1.5"}, {"RTY", "2000000.125"}}),
        MakeRecord(kPoint, {{"PPT", "14"}, {"RTH", "10"}}),
    });
}

// The settings callback returns a copy of options on each call. Both lambdas capture by value, so
// the factory outlives the caller's options.
test::TMakeWriter WithOptions(const TDxfOutSettings& options)
{
    return [options](const QString& path, const CSurveyData& data) {
        return std::make_unique<CDxfWriter>(path, data, [options] { return std::optional(options); });
    };
}

TEST(DxfWriter, WritesPointsAndLabelsByteForByteUnderAnyLocale)
{
    // Point 12 gives a POINT and three TEXTs at its position: layer 2 for the code, 3 for the
    // number and 4 for the height rounded to three decimals (12.3456 becomes 12.346), each of
    // height 2. Coordinates get six decimals and a dot under any locale.
    const QByteArray entities =
        " 0\r\nPOINT\r\n 8\r\n0\r\n 10\r\n100.000000\r\n 20\r\n200.000000\r\n 30\r\n12.345600\r\n"
        " 0\r\nTEXT\r\n 8\r\n2\r\n 40\r\n2\r\n 1\r\nTREE\r\n 10\r\n100.000000\r\n 20\r\n200.000000\r\n 30\r\n12.345600\r\n"
        " 0\r\nTEXT\r\n 8\r\n3\r\n 40\r\n2\r\n 1\r\n12\r\n 10\r\n100.000000\r\n 20\r\n200.000000\r\n 30\r\n12.345600\r\n"
        " 0\r\nTEXT\r\n 8\r\n4\r\n 40\r\n2\r\n 1\r\n12.346\r\n 10\r\n100.000000\r\n 20\r\n200.000000\r\n 30\r\n12.345600\r\n"
        " 0\r\nPOINT\r\n 8\r\n0\r\n 10\r\n-1.500000\r\n 20\r\n2000000.125000\r\n 30\r\n0.000000\r\n"
        " 0\r\nTEXT\r\n 8\r\n3\r\n 40\r\n2\r\n 1\r\n13\r\n 10\r\n-1.500000\r\n 20\r\n2000000.125000\r\n 30\r\n0.000000\r\n";
    EXPECT_EQ(WrittenBytes(WithOptions({}), DrawingJob()), kHead + entities + kTail);
}

// Same layer, zero height, offsets and sizes, checked on the point with all three labels.
TEST(DxfWriter, OptionsMoveLabelsAndFlattenHeights)
{
    TDxfOutSettings options;
    options.SameLayer = 1;
    options.ZeroHeight = 1;
    options.CodeX = -1.25;
    options.CodeY = 0.75;
    options.NmbrX = 0.5;
    options.NmbrY = -0.5;
    options.HeightX = 2;
    options.HeightY = 3;
    options.CodeTextSize = 1;
    options.NmbrTextSize = 3;
    options.HeightTextSize = 4;
    const CSurveyData job = JobOf(
        {MakeRecord(kPoint, {{"PPT", "12"}, {"PPC", "TREE"}, {"RTX", "100"}, {"RTY", "200"}, {"RTZ", "12.3456"}})});
    // Each label is offset from the point: the code to 100 - 1.25 = 98.75 and 200 + 0.75 = 200.75,
    // the number to 100.5 and 199.5, the height to 102 and 203. The number and height texts move
    // to layer 0 while the code stays on 2, and ZeroHeight writes every Z and the height label as
    // 0.
    const QByteArray entities =
        " 0\r\nPOINT\r\n 8\r\n0\r\n 10\r\n100.000000\r\n 20\r\n200.000000\r\n 30\r\n0.000000\r\n"
        " 0\r\nTEXT\r\n 8\r\n2\r\n 40\r\n1\r\n 1\r\nTREE\r\n 10\r\n98.750000\r\n 20\r\n200.750000\r\n 30\r\n0.000000\r\n"
        " 0\r\nTEXT\r\n 8\r\n0\r\n 40\r\n3\r\n 1\r\n12\r\n 10\r\n100.500000\r\n 20\r\n199.500000\r\n 30\r\n0.000000\r\n"
        " 0\r\nTEXT\r\n 8\r\n0\r\n 40\r\n4\r\n 1\r\n0.000\r\n 10\r\n102.000000\r\n 20\r\n203.000000\r\n 30\r\n0.000000\r\n";
    EXPECT_EQ(WrittenBytes(WithOptions(options), job), kHead + entities + kTail);
    EXPECT_EQ(job.GetAt(0).RTZ, 12.3456) << "the container keeps its heights";
}

TEST(DxfWriter, AJobWithoutPlaneCoordinatesGivesAnEmptyDrawing)
{
    // Neither the station with only STA nor the point with only Y has both X and Y, so only the
    // head and tail are written.
    const CSurveyData job = JobOf({MakeRecord(kStation, {{"STA", "1"}}), MakeRecord(kPoint, {{"PPT", "2"}, {"RTY", "1"}})});
    EXPECT_EQ(WrittenBytes(WithOptions({}), job), QByteArray(kHead) + kTail);
}

TEST(DxfWriter, ALineBreakInACodeStaysInsideItsText)
{
    const CSurveyData job = JobOf({MakeRecord(kPoint, {{"PPC", "A\r\nB"}, {"RTX", "1"}, {"RTY", "2"}})});
    // CR and LF each become a space, so "A\r\nB" is written as "A  B" with two spaces, and the
    // code stays on one value line.
    EXPECT_TRUE(WrittenBytes(WithOptions({}), job).contains(" 1\r\nA  B\r\n 10\r\n"));
}

TEST(DxfWriter, GdalReadsTheLayersPointsAndTextsAsWritten)
{
    pelmora::test::TTempFolder folder;
    // Result 0 means the write succeeded; the bytes are then put in a real file for the external
    // reader.
    const test::TWritten written = WriteWith(WithOptions({}), DrawingJob());
    ASSERT_EQ(written.Result, 0);
    const QString path = folder.Write(QStringLiteral("drawing.dxf"), written.Bytes);
    // Each feature: its layer, its text (none for a point) and its geometry.
    EXPECT_EQ(test::ReadWithOgrInfo(path).toStdString(),
              "0||POINT Z (100 200 12.3456)\n"
              "2|TREE|POINT Z (100 200 12.3456)\n"
              "3|12|POINT Z (100 200 12.3456)\n"
              "4|12.346|POINT Z (100 200 12.3456)\n"
              "0||POINT Z (-1.5 2000000.125 0)\n"
              "3|13|POINT Z (-1.5 2000000.125 0)");
}

TEST(DxfWriter, OurDxfReaderReadsThePointsBack)
{
    pelmora::test::TTempFolder folder;
    const test::TWritten written = WriteWith(WithOptions({}), DrawingJob());
    ASSERT_EQ(written.Result, 0);
    const QString path = folder.Write(QStringLiteral("drawing.dxf"), written.Bytes);
    CSurveyData read;
    CDxfReader reader(path, read, {});
    ASSERT_EQ(reader.Read(), kReadOk);
    // The TEXT labels are not read back: only the two POINT entities give records.
    ASSERT_EQ(read.GetSize(), 2);
    const double expected[2][3] = {{100, 200, 12.3456}, {-1.5, 2000000.125, 0}};
    for (int i = 0; i < 2; ++i) {
        // Exact equality holds because the six-decimal text of each value parses back to the same
        // double as the literal.
        EXPECT_EQ(read.GetAt(i).RTX, expected[i][0]) << "point " << i;
        EXPECT_EQ(read.GetAt(i).RTY, expected[i][1]) << "point " << i;
        EXPECT_EQ(read.GetAt(i).RTZ, expected[i][2]) << "point " << i;
    }
}

}  // namespace
}  // namespace movrel
