// Every reader keeps its work bounded on a wrong or huge file: binary data, a file above the size
// limit, more records than any survey job holds, a DC1-Z point list without point lines, a DC1-Z
// file of one long line, a file of lines of garbage; and every reader reports its progress and stops
// when asked.

#include "companion/CsvReader.h"
#include "companion/Dc1zReader.h"
#include "companion/DxfReader.h"
#include "companion/FileConversion.h"
#include "companion/MeasureFileReader.h"

#include "CompanionFixtures.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace movrel {
namespace {

using pelmora::test::TTempFolder;
using test::FixturePath;
using test::TRecordingProgress;

// One reader kind: how to make it, the result that says "not this format", a small good file and
// a generator of a good file with `records` records.
struct TReaderKind
{
    const char* Name;
    int InputType;  // of the open dialog
    std::function<std::unique_ptr<CFormatReader>(const QString&, CSurveyData&)> Make;
    int WrongFormat;
    const char* Fixture;
    std::function<QByteArray(int records)> Generate;
};

QByteArray Repeated(int count, const std::function<QByteArray(int)>& line)
{
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += line(i);
    return text;
}

// Lines made by `line` until there are `size` bytes or more.
QByteArray RepeatedUpTo(qsizetype size, const std::function<QByteArray(int)>& line)
{
    QByteArray text;
    for (int i = 1; text.size() < size; ++i)
        text += line(i);
    return text;
}

QByteArray Number(int i) { return QByteArray::number(i); }

const TCsvImportOptions kCsvComma{",", false, kCsvPnXYCode};

const std::vector<TReaderKind>& ReaderKinds()
{
    static const std::vector<TReaderKind> kinds = {
        {"DC1-Z tagged", 1,
         [](const QString& path, CSurveyData& data) { return std::make_unique<CDc1zReader>(path, data); },
         kReadNotDc1z, "dc1z_header_station_two_points.dc1",
         [](int n) { return "ENQ:DC1\r\n" + Repeated(n, [](int i) { return "PPT:" + Number(i) + "\r\nRTX:1.5\r\n"; }); }},
        {"DC1-Z point list", 1,
         [](const QString& path, CSurveyData& data) { return std::make_unique<CDc1zReader>(path, data); },
         kReadNotDc1z, "dc1z_point_list.dc1",
         // The header joins the first point: n points are n records.
         [](int n) {
             return "xxxxxxJOB1:\r\n"
                    + Repeated(n, [](int i) { return QByteArray::number(i).rightJustified(4, '0') + "  C:1:2:3:\r\n"; });
         }},
        {"CSV", 2,
         [](const QString& path, CSurveyData& data) { return std::make_unique<CCsvReader>(path, data, kCsvComma); },
         kReadNotCsv, "csv_layout0_with_blank_lines.csv",
         [](int n) { return Repeated(n, [](int i) { return Number(i) + ",1.0,2.0,C\r\n"; }); }},
        {"measure file", 3,
         [](const QString& path, CSurveyData& data) { return std::make_unique<CMeasureFileReader>(path, data); },
         kReadNotMeasureFile, "measure_station_and_points.mes",
         [](int n) {
             return "MEASURE DATA FILE\r\n1\r\n2\r\n3\r\n4\r\n0\r\nx\r\n1\r\n0\r\n******\r\n"
                    + Repeated(n, [](int i) { return "P" + Number(i) + "\tNAME\r\n"; });
         }},
        {"DXF", 4,
         [](const QString& path, CSurveyData& data) { return std::make_unique<CDxfReader>(path, data, TDxfImportOptions{}); },
         kReadNoEntities, "dxf_points.dxf",
         [](int n) {
             return "0\r\nSECTION\r\n2\r\nENTITIES\r\n"
                    + Repeated(n, [](int) { return QByteArray("0\r\nPOINT\r\n10\r\n1.0\r\n20\r\n2.0\r\n"); })
                    + "0\r\nENDSEC\r\n0\r\nEOF\r\n";
         }},
    };
    return kinds;
}

QByteArray FixtureBytes(const char* name)
{
    QFile file(FixturePath(QString::fromLatin1(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int ReadWith(const TReaderKind& kind, const QString& path, CSurveyData& data, int recordLimit = 0,
             CConvertProgress* progress = nullptr)
{
    std::unique_ptr<CFormatReader> reader = kind.Make(path, data);
    if (recordLimit > 0)
        reader->SetRecordLimit(recordLimit);
    reader->SetProgress(progress);
    return reader->Read();
}

// A NUL byte inside the text makes the file one of another format, before anything is parsed;
// NULs that pad the end of a received file are dropped and the file reads as without them.
TEST(ReaderBoundsTest, BinaryDataIsAFileOfAnotherFormat)
{
    TTempFolder folder;
    for (const TReaderKind& kind : ReaderKinds()) {
        SCOPED_TRACE(kind.Name);
        const QByteArray good = FixtureBytes(kind.Fixture);
        ASSERT_FALSE(good.isEmpty());
        CSurveyData plain;
        ASSERT_EQ(ReadWith(kind, folder.Write("plain", good), plain), kReadOk);

        CSurveyData padded;
        EXPECT_EQ(ReadWith(kind, folder.Write("padded", good + QByteArray(128, '\0')), padded), kReadOk);
        EXPECT_EQ(padded.GetSize(), plain.GetSize());

        QByteArray binary = good;
        binary.insert(binary.size() / 2, '\0');
        CSurveyData fromBinary;
        EXPECT_EQ(ReadWith(kind, folder.Write("binary", binary), fromBinary), kind.WrongFormat);
        EXPECT_EQ(fromBinary.GetSize(), 0);

        // A run of NULs longer than any padding is no padding.
        CSurveyData fromZeros;
        EXPECT_EQ(ReadWith(kind, folder.Write("zeros", good + QByteArray(3 << 20, '\0')), fromZeros), kind.WrongFormat);
    }
}

// Devices and pipes have no size: they are read in pieces and stop at the first sign of binary data.
TEST(ReaderBoundsTest, ADeviceWithoutSizeStopsAtItsFirstPieces)
{
    for (const char* device : {"/dev/zero", "/dev/urandom"}) {
        if (!QFileInfo::exists(QLatin1String(device)))
            continue;
        for (const TReaderKind& kind : ReaderKinds()) {
            SCOPED_TRACE(std::string(kind.Name) + " on " + device);
            CSurveyData data;
            EXPECT_EQ(ReadWith(kind, QString::fromLatin1(device), data), kind.WrongFormat);
        }
    }
}

TEST(ReaderBoundsTest, AFileAboveTheSizeLimitIsRefusedUnread)
{
    TTempFolder folder;
    const QString huge = folder.Write("huge", "x");
    ASSERT_TRUE(QFile::resize(huge, CFormatReader::kMaxInputSize + 1));  // sparse: nothing is written
    for (const TReaderKind& kind : ReaderKinds()) {
        SCOPED_TRACE(kind.Name);
        CSurveyData data;
        EXPECT_EQ(ReadWith(kind, huge, data), kReadTooLarge);
        CSurveyData converted;
        const TConvertResult result = ReadConversionInput(kind.InputType, huge, converted, {kCsvComma, {}, nullptr, nullptr});
        EXPECT_EQ(result.Status, TConvertStatus::ReadFailed);
        EXPECT_TRUE(result.Message.startsWith(QLatin1String("The file is larger than 1024 MB"))) << result.Message.toStdString();
    }
}

// The record bound ends the reading with its own result: the file is not converted in part.
TEST(ReaderBoundsTest, MoreRecordsThanTheBoundEndTheReading)
{
    constexpr int kLimit = 10;
    TTempFolder folder;
    for (const TReaderKind& kind : ReaderKinds()) {
        SCOPED_TRACE(kind.Name);
        CSurveyData atLimit;
        EXPECT_EQ(ReadWith(kind, folder.Write("at", kind.Generate(kLimit)), atLimit, kLimit), kReadOk);
        EXPECT_EQ(atLimit.GetSize(), kLimit);
        CSurveyData beyond;
        EXPECT_EQ(ReadWith(kind, folder.Write("beyond", kind.Generate(kLimit + 1)), beyond, kLimit), kReadTooManyRecords);
        EXPECT_LE(beyond.GetSize(), kLimit);
    }
    EXPECT_EQ(CFormatReader::kMaxRecords, 1'000'000);
}

// The point-list variant takes any first line longer than six characters: its point lines must
// then look like "NNNN  code:X:Y:Z:", else the file is no DC1-Z file, and a large one is not read
// to its end.
TEST(ReaderBoundsTest, ADc1zFileWithoutPointLinesIsNoDc1zFile)
{
    TTempFolder folder;
    const QByteArray prose = Repeated(5000, [](int i) { return "Line " + Number(i) + " of a letter, not of a survey.\r\n"; });
    QByteArray withoutFirstLine = FixtureBytes("dc1z_header_station_two_points.dc1");
    withoutFirstLine.remove(0, withoutFirstLine.indexOf('\n') + 1);
    const struct
    {
        const char* Name;
        QByteArray Contents;
        int Result;
        int MaxRecords;
    } cases[] = {
        {"a long letter", "Dear surveyor,\r\n" + prose, kReadNotDc1z, 65},
        {"a short note", "Shopping list\r\nbread and milk\r\n", kReadNotDc1z, 2},
        {"a tagged file without its first line", withoutFirstLine, kReadNotDc1z, 20},
        {"point lines after odd lines", "xxxxxxJOB1:\r\nremark line\r\n0101  TREE:1:2:3:\r\n   7  POLE:4:5:6:\r\n", kReadOk, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        CSurveyData data;
        CDc1zReader reader(folder.Write("file.dc1", c.Contents), data);
        EXPECT_EQ(reader.Read(), c.Result);
        EXPECT_LE(data.GetSize(), c.MaxRecords);
    }
}

// A file that gives no DC1-Z record is no survey job: a lone line (the job name of a point list with
// no point after it), a name line with nothing but blank lines, lines of no record after the opening
// line. It is refused with a message and the container stays empty. The opening line alone is an
// empty file.
TEST(ReaderBoundsTest, ADc1zFileWithoutARecordIsRefused)
{
    TTempFolder folder;
    const struct
    {
        const char* Name;
        QByteArray Contents;
        int Result;
    } cases[] = {
        {"one line without line end", "Dear surveyor, this is no job", kReadNotDc1z},
        {"one line", "xxxxxxJOB1:\r\n", kReadNotDc1z},
        {"a name line and blank lines", "xxxxxxJOB1:\r\n\r\n  \r\n\r\n", kReadNotDc1z},
        {"the opening line and lines of no record", "ENQ:DC1\r\nhello world\r\nRTX:1.5\r\n", kReadNotDc1z},
        {"the opening line alone", "ENQ:DC1\r\n", kReadEmptyFile},
        {"the opening line and blank lines", "ENQ:DC1\r\n\r\n   \r\n", kReadEmptyFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        CSurveyData data;
        CDc1zReader reader(folder.Write("file.dc1", c.Contents), data);
        EXPECT_EQ(reader.Read(), c.Result);
        EXPECT_EQ(data.GetSize(), 0);
    }
    CSurveyData converted;
    const TConvertResult result =
        ReadConversionInput(1, folder.Write("line.dc1", "Dear surveyor, this is no job"), converted);
    EXPECT_EQ(result.Status, TConvertStatus::ReadFailed);
    EXPECT_EQ(result.Message.toStdString(), "Not a correct DC1Z file. Import cancelled.");
}

// A first line longer than any DC1-Z line makes the file one of another kind before more of it is
// read: a large file of one line is refused after its first pieces, not loaded whole.
TEST(ReaderBoundsTest, ADc1zFileOfOneLongLineIsRefusedUnread)
{
    TTempFolder folder;
    constexpr qsizetype kSize = 16 << 20;
    const QString path = folder.Write("line.dc1", QByteArray(kSize, 'x'));
    TRecordingProgress progress;
    CSurveyData data;
    CDc1zReader reader(path, data);
    reader.SetProgress(&progress);
    EXPECT_EQ(reader.Read(), kReadNotDc1z);
    EXPECT_EQ(data.GetSize(), 0);
    qint64 loaded = 0;  // loading the file is the first half of the reported work
    for (const auto& report : progress.Reports)
        loaded = std::max(loaded, 2 * report.Done);
    EXPECT_LE(loaded, kSize / 8) << "the whole line was loaded";

    // A first line within the bound is no such sign: the file is read and judged by its lines.
    const QByteArray name = "xxxxxx" + QByteArray(CDc1zReader::kMaxFirstLine - 8, 'J') + ":\r\n";
    CSurveyData listed;
    CDc1zReader longName(folder.Write("name.dc1", name + "0101  TREE:1:2:3:\r\n"), listed);
    EXPECT_EQ(longName.Read(), kReadOk);
    EXPECT_EQ(listed.GetSize(), 1);
}

// The form of a DC1-Z file shows in its first lines: one of the first lines that can hold a record (not
// blank, or long enough for a point) must begin one, whatever lines stand before it.
TEST(ReaderBoundsTest, ADc1zFileIsJudgedOnItsFirstLines)
{
    const int judged = CDc1zReader::kJudgedLines;
    const auto lines = [](int count, const char* line) {
        return Repeated(count, [&](int) { return QByteArray(line); });
    };
    const QByteArray job = "STL:JOB1\r\nPPT:1\r\n";
    const QByteArray point = "0101  TREE:1:2:3:\r\n";
    const struct
    {
        const char* Name;
        QByteArray Contents;
        int Result;
        int Records;
    } cases[] = {
        {"lines of other tags before the first record", "ENQ:DC1\r\n" + lines(judged - 1, "XYZ:1\r\n") + job, kReadOk,
         1},
        {"a record after more lines than are judged", "ENQ:DC1\r\n" + lines(judged, "XYZ:1\r\n") + job, kReadNotDc1z,
         0},
        {"blank lines before the first record", "ENQ:DC1\r\n" + lines(2 * judged, " \r\n") + job, kReadOk, 1},
        // Every line of a point list long enough for a point gives one.
        {"lines of text before the first point", "xxxxxxJOB1:\r\n" + lines(judged - 1, "remark line\r\n") + point,
         kReadOk, judged},
        {"a point after more lines than are judged", "xxxxxxJOB1:\r\n" + lines(judged, "remark line\r\n") + point,
         kReadNotDc1z, 0},
        {"short lines before the first point", "xxxxxxJOB1:\r\n" + lines(2 * judged, "12\r\n") + point, kReadOk, 1},
    };
    TTempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        CSurveyData data;
        CDc1zReader reader(folder.Write("file.dc1", c.Contents), data);
        EXPECT_EQ(reader.Read(), c.Result);
        EXPECT_EQ(data.GetSize(), c.Records);
    }
}

// Lines of base64-like text, each of 76 characters, `size` bytes in all.
QByteArray Base64Lines(qsizetype size)
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    QByteArray text(size, '\n');
    for (qsizetype i = 0; i < size; ++i)
        if (i % 77 != 76)
            text[i] = kAlphabet[(i * 7919) % 64];
    return text;
}

// A file of many short lines of which none is a record of the format (random text, base64) is judged on
// the lines of its first piece and refused before the rest is loaded: a large one is not loaded whole.
TEST(ReaderBoundsTest, AFileOfGarbageLinesIsRefusedOnItsFirstLines)
{
    constexpr qsizetype kSize = 8 * CFormatReader::kHeadSize;
    const QByteArray base64 = Base64Lines(kSize);
    const QByteArray prose =
        RepeatedUpTo(kSize, [](int i) { return "Line " + Number(i) + " of a letter, not of a job.\r\n"; });
    const QByteArray shortLines = RepeatedUpTo(kSize, [](int i) { return Number(i % 100) + "\r\n"; });
    using TMaker = std::function<std::unique_ptr<CFormatReader>(const QString&, CSurveyData&)>;
    const TMaker dc1z = [](const QString& path, CSurveyData& data) {
        return std::make_unique<CDc1zReader>(path, data);
    };
    const TMaker measure = [](const QString& path, CSurveyData& data) {
        return std::make_unique<CMeasureFileReader>(path, data);
    };
    const struct
    {
        const char* Name;
        TMaker Make;
        QByteArray Contents;
        int Result;
    } cases[] = {
        {"DC1-Z: lines of base64", dc1z, base64, kReadNotDc1z},
        {"DC1-Z: a letter", dc1z, "Dear surveyor,\r\n" + prose, kReadNotDc1z},
        {"DC1-Z: a name line and lines too short for a point", dc1z, "xxxxxxJOB1:\r\n" + shortLines, kReadNotDc1z},
        {"DC1-Z: the opening line, then base64", dc1z, "ENQ:DC1\r\n" + base64, kReadNotDc1z},
        {"DC1-Z: the opening line, then a letter", dc1z, "ENQ:DC1\r\n" + prose, kReadNotDc1z},
        {"DC1-Z: the opening line, then blank lines", dc1z, "ENQ:DC1\r\n" + QByteArray(kSize, '\n'), kReadNotDc1z},
        {"measure file: lines of base64", measure, base64, kReadNotMeasureFile},
        {"measure file: a letter", measure, "Dear surveyor,\r\n" + prose, kReadNotMeasureFile},
    };
    TTempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_GE(c.Contents.size(), kSize);
        TRecordingProgress progress;
        CSurveyData data;
        std::unique_ptr<CFormatReader> reader = c.Make(folder.Write("garbage", c.Contents), data);
        reader->SetProgress(&progress);
        EXPECT_EQ(reader->Read(), c.Result);
        EXPECT_EQ(data.GetSize(), 0);
        qint64 loaded = 0;  // loading the file is the first half of the reported work
        for (const auto& report : progress.Reports)
            loaded = std::max(loaded, 2 * report.Done);
        EXPECT_LE(loaded, CFormatReader::kHeadSize) << "the reading went beyond the first piece";
    }
    CSurveyData converted;
    const TConvertResult result = ReadConversionInput(1, folder.Write("base64.dc1", base64), converted);
    EXPECT_EQ(result.Status, TConvertStatus::ReadFailed);
    EXPECT_EQ(result.Message.toStdString(), "Not a correct DC1Z file. Import cancelled.");
}

// Files far larger than the first piece on which the DC1-Z and measure-file readers judge the format
// read whole: 200 000 records.
TEST(ReaderBoundsTest, LargeFilesReadWhole)
{
    constexpr int kRecords = 200'000;
    TTempFolder folder;
    for (const TReaderKind& kind : ReaderKinds()) {
        if (kind.WrongFormat != kReadNotDc1z && kind.WrongFormat != kReadNotMeasureFile)
            continue;
        SCOPED_TRACE(kind.Name);
        const QString path = folder.Write("large", kind.Generate(kRecords));
        ASSERT_GT(QFileInfo(path).size(), qint64{2} << 20);
        CSurveyData data;
        EXPECT_EQ(ReadWith(kind, path, data), kReadOk);
        ASSERT_EQ(data.GetSize(), kRecords);
        EXPECT_EQ(data.GetAt(kRecords - 1).Kind, kPoint);
    }
}

TEST(ReaderBoundsTest, ReadingReportsItsProgressAndStopsWhenAsked)
{
    constexpr int kRecords = 30000;
    TTempFolder folder;
    for (const TReaderKind& kind : ReaderKinds()) {
        SCOPED_TRACE(kind.Name);
        const QString path = folder.Write("many", kind.Generate(kRecords));
        const qint64 size = QFileInfo(path).size();
        ASSERT_GT(size, 4 * kProgressStride);

        TRecordingProgress progress;
        CSurveyData data;
        ASSERT_EQ(ReadWith(kind, path, data, 0, &progress), kReadOk);
        EXPECT_EQ(data.GetSize(), kRecords);
        ASSERT_GE(progress.Reports.size(), 4u);
        qint64 last = 0;
        for (const auto& report : progress.Reports) {
            EXPECT_EQ(report.Phase, CConvertProgress::TPhase::Reading);
            EXPECT_EQ(report.Total, size);
            EXPECT_GT(report.Done, last);
            last = report.Done;
        }

        TRecordingProgress stopping;
        stopping.StopAt = 2;
        CSurveyData stopped;
        EXPECT_EQ(ReadWith(kind, path, stopped, 0, &stopping), kReadCancelled);
        EXPECT_EQ(stopping.Reports.size(), 2u) << "no report after the stop";
        EXPECT_LT(stopped.GetSize(), kRecords);

        // A stop asked for is no failure: the conversion ends without a message.
        TRecordingProgress stoppingConversion;
        stoppingConversion.StopAt = 1;
        CSurveyData converted;
        const TConvertResult result =
            ReadConversionInput(kind.InputType, path, converted, {kCsvComma, {}, nullptr, &stoppingConversion});
        EXPECT_EQ(result.Status, TConvertStatus::ReadCancelled);
        EXPECT_TRUE(result.Message.isEmpty());
    }
}

}  // namespace
}  // namespace movrel
