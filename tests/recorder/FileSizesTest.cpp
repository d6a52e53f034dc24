// Every format family read end to end from files whose size lies at and around the multiples of the
// line source's block size, ending with and without a line end: a file without a final line end
// reads as the same file with one (under the sanitizers, nothing is read from freed memory).

#include "RecorderTestSupport.h"

#include "recorder/LineSource.h"
#include "recorder/RegFile.h"
#include "support/RecordingNotifier.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"
#include "support/TestTables.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace pelmora {
namespace {

using test::TTestFormat;

// Every size the test writes is taken relative to this block size, so that the file ends just
// before, on or just after a block boundary of the line source.
constexpr qsizetype kBlock = TLineSource::kBlockSize;

// One fixture file per format family, with the format under which it is read.
struct TFamilyFile
{
    const char* Family;
    const char* Fixture;  // under tests/data
    TTestFormat Format;
};

// Each entry's Format.Id becomes the active recorder's FormatId in Read, and Formats puts every
// entry's format into the one installed message table.
constexpr TFamilyFile kFamilies[] = {
    {"GSI", "gsi/gsi8_subtype0_code_carried.gsi", {1, 4, 0}},
    {"SDR", "sdr/sdr33_northing_first.sdr", {2, 7, 1}},
    {"Zeiss", "zeiss/r4_observations_and_point.dat", {3, 21, 2}},
    {"cards", "cards/psion_station_and_split_card.dat", {4, 2, 1}},
    {"bar-separated records", "cards/bar11_points_and_observations.txt", {5, 11, 0}},
    {"keyword records", "keyword/keywords_station_and_observations.txt", {6, 3, 0}},
    {"coordinate list", "coordlists/comma_list_heights_and_codes.txt", {7, 31, 0}},
    {"field-software exchange file", "coordlists/exchange_job.txt", {8, 47, 0}},
    {"other line formats (columns)", "otherlines/type9_columns.txt", {9, 9, 0}},
    {"other line formats (labelled values)", "otherlines2/labelled_values.txt", {10, 25, 0}},
};

// Lets gtest show the family name rather than raw bytes when a parameterized case fails.
void PrintTo(const TFamilyFile& family, std::ostream* out)
{
    *out << family.Family;
}

std::vector<TTestFormat> Formats()
{
    std::vector<TTestFormat> formats;
    for (const TFamilyFile& family : kFamilies)
        formats.push_back(family.Format);
    return formats;
}

// Gives an empty array when the file cannot be opened; the test asserts the result is non-empty,
// so a missing fixture fails instead of feeding RepeatedTo an empty input.
QByteArray Fixture(const char* name)
{
    QFile file(QStringLiteral(PELMORA_TEST_DATA_DIR "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The fixture repeated to exactly `size` bytes, the last copy cut where the size ends, without a line
// end after the last byte.
QByteArray RepeatedTo(const QByteArray& fixture, qsizetype size)
{
    QByteArray bytes;
    bytes.reserve(size + 2);
    // Whole copies are appended until the size is reached, then the last copy is cut: a 300-byte
    // fixture at size 1000 gives four copies (1200 bytes), truncated to 1000, ending 100 bytes
    // into the fourth copy. The fixture must not be empty, or this loop never ends.
    while (bytes.size() < size)
        bytes += fixture;
    bytes.truncate(size);
    // A cut can land just after a line end; blanking it rather than removing it keeps the size
    // exact while still leaving no final line end.
    while (bytes.endsWith('\r') || bytes.endsWith('\n'))
        bytes.back() = ' ';  // keeps the size: the file is meant to end without a line end
    return bytes;
}

struct TReadResult
{
    bool Read = false;
    // The -1 defaults remain only if ReadRecorderFile leaves the counts unset.
    int Measures = -1;
    int Points = -1;
    std::string LastMeasurePoint;
    std::string LastPoint;
};

class FileSizesTest : public ::testing::TestWithParam<TFamilyFile>
{
protected:
    TReadResult Read(const TFamilyFile& family, const QByteArray& bytes)
    {
        // Both tables are cleared before every read, so counts and last rows come from this file
        // alone and not from the previous read.
        mTables.Coord().Items.clear();
        mTables.FieldBook().Items.clear();
        const QString path = mFolder.Write(QStringLiteral("job.txt"), bytes);
        TRecorderArray recorders{};
        recorders[kActiveRecorder].FormatId = family.Format.Id;
        TReadResult result;
        result.Read = ReadRecorderFile(path, recorders, result.Measures, result.Points);
        // The point names of the last rows read are kept trimmed; an empty table leaves them
        // empty.
        if (mTables.FieldBook().Count() > 0)
            result.LastMeasurePoint = test::Trimmed(mTables.FieldBook().Row(mTables.FieldBook().Count() - 1).PointName.View());
        if (mTables.Coord().Count() > 0)
            result.LastPoint = test::Trimmed(mTables.Coord().Row(mTables.Coord().Count() - 1).PointName.View());
        return result;
    }

    test::TInstalledMessages mMessages{test::TestFormatTable(Formats())};
    test::TInstalledTables mTables;
    test::TRecordingNotifier mNotices;
    test::TTempFolder mFolder;
};

TEST_P(FileSizesTest, AFinalLineEndChangesNothingAtAnySize)
{
    const TFamilyFile& family = GetParam();
    const QByteArray fixture = Fixture(family.Fixture);
    ASSERT_FALSE(fixture.isEmpty()) << family.Fixture;
    const test::TScopedFreedMemoryFill freedMemoryFill;
    // One byte below, at and above a block boundary, and two full blocks, so the file's end falls
    // on every side of a block edge.
    for (const qsizetype size : {kBlock - 1, kBlock, kBlock + 1, 2 * kBlock}) {
        SCOPED_TRACE(std::to_string(size) + " bytes");
        const QByteArray bytes = RepeatedTo(fixture, size);
        const TReadResult without = Read(family, bytes);
        // The only difference between the two reads is the appended CR LF.
        const TReadResult with = Read(family, bytes + "\r\n");
        // Without this check, two reads that both found nothing would compare equal and pass.
        EXPECT_GT(without.Measures + without.Points, 0) << "the fixture reads as this format";
        EXPECT_EQ(without.Read, with.Read);
        EXPECT_EQ(without.Measures, with.Measures);
        EXPECT_EQ(without.Points, with.Points);
        EXPECT_EQ(without.LastMeasurePoint, with.LastMeasurePoint);
        EXPECT_EQ(without.LastPoint, with.LastPoint);
    }
}

// Test names keep only the letters and digits of the family name: "bar-separated records" becomes
// "barseparatedrecords".
INSTANTIATE_TEST_SUITE_P(Families, FileSizesTest, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<TFamilyFile>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.Family))
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

}  // namespace
}  // namespace pelmora
