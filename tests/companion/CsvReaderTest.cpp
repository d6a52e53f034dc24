#include "companion/CsvReader.h"
#include "companion/FileConversion.h"
#include "companion/SurveyFields.h"

#include "companion/CompanionFixtures.h"
#include "support/ScopedLocale.h"

#include <gtest/gtest.h>

namespace movrel {
namespace {

using test::FixturePath;
using test::FixtureWithLineEnds;
using test::kLineEnds;

int ReadCsv(const QString& path, CSurveyData& data, const TCsvImportOptions& options)
{
    CCsvReader reader(path, data, options);
    return reader.Read();
}

struct TExpectedPoint
{
    int Number;
    double X, Y, Z;
    const char* Code;  // nullptr: no code bit
    const char* Name;  // a name that is no number, kept whole; nullptr: none
};

void ExpectPoints(const CSurveyData& data, std::initializer_list<TExpectedPoint> points)
{
    ASSERT_EQ(data.GetSize(), static_cast<int>(points.size()));
    int i = 0;
    for (const TExpectedPoint& want : points) {
        SCOPED_TRACE(i);
        const CSurveyRecord& got = data.GetAt(i++);
        EXPECT_EQ(got.Kind, kPoint);
        EXPECT_EQ(got.PPT, want.Number);
        EXPECT_DOUBLE_EQ(got.RTX, want.X);
        EXPECT_DOUBLE_EQ(got.RTY, want.Y);
        EXPECT_DOUBLE_EQ(got.RTZ, want.Z);
        EXPECT_EQ(got.PointFlags, (want.Code ? 0xe0005u : 0xe0001u) | (want.Name ? 0x2u : 0u));
        EXPECT_EQ(got.PPC, want.Code ? want.Code : "");
        EXPECT_EQ(got.PPD, want.Name ? want.Name : "");
    }
}

// Blank lines, also the last one, are passed over.
TEST(CsvReaderTest, Layout0SkipsBlankLines)
{
    pelmora::test::TScopedDefaultLocale comma(pelmora::test::kCommaLocale);
    for (const auto& lineEnd : kLineEnds) {
        SCOPED_TRACE(lineEnd.Name);
        pelmora::test::TTempFolder folder;
        CSurveyData data;
        ASSERT_EQ(ReadCsv(FixtureWithLineEnds(folder, "csv_layout0_with_blank_lines.csv", lineEnd), data, {}), kReadOk);
        // A name is kept whole: 12345 is no longer cut to its last four digits, "7;x" no longer read as 7.
        ExpectPoints(data, {{12345, 100.0, 200.0, 0.0, "POLE", nullptr},
                            {0, 1.5, 2.5, 0.0, "3.25", "7;x"},
                            {8, -4.5, 6.0, 0.0, "", nullptr}});
    }
}

TEST(CsvReaderTest, LayoutsAndOptions)
{
    struct TCase
    {
        const char* Name;
        TCsvImportOptions Options;
        std::initializer_list<TExpectedPoint> Points;
    };
    const TCase cases[] = {
        {"tab typed as backslash t, layout 1",
         {"\\t", false, kCsvPnXYZCode},
         {{1, 10.5, 20.5, 3.5, "TREE", nullptr}, {2, 11.5, 21.5, 4.5, "", nullptr}}},
        {"inverted", {"\\t", true, kCsvPnXYZCode}, {{1, 20.5, 10.5, 3.5, "TREE", nullptr}, {2, 21.5, 11.5, 4.5, "", nullptr}}},
        // Layout 3 keeps what follows Z as the code too; only layout 2 has none.
        {"layout 3 keeps a code", {"\\t", false, kCsvPnXYZ}, {{1, 10.5, 20.5, 3.5, "TREE", nullptr}, {2, 11.5, 21.5, 4.5, "", nullptr}}},
        {"layout 2 has neither Z nor code", {"\\t", false, kCsvPnXY}, {{1, 10.5, 20.5, 0.0, nullptr, nullptr}, {2, 11.5, 21.5, 0.0, nullptr, nullptr}}},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.Name);
        CSurveyData data;
        ASSERT_EQ(ReadCsv(FixturePath("csv_tab_layout1.csv"), data, row.Options), kReadOk);
        ExpectPoints(data, row.Points);
    }
}

// A point list saved by a spreadsheet as UTF-8 ("CSV UTF-8" begins with a byte-order mark): the first
// point keeps its number, codes come in the program's code page, and a character it lacks is read as
// "?" and told. A file in the code page is read as it is.
TEST(CsvReaderTest, ListsSavedAsUtf8AreReadIntoTheCodePage)
{
    pelmora::test::TTempFolder folder;
    constexpr int kCsvInput = 2;  // "CSV files from JVQ/K-180 (*.*)"
    struct TCase
    {
        const char* Name;
        QByteArray Text;
        std::initializer_list<TExpectedPoint> Points;
        const char* Message;  // what the conversion tells; empty: nothing
    };
    const TCase cases[] = {
        {"CSV UTF-8 with a byte-order mark", "\xEF\xBB\xBF" "12,100.0,200.0,Citt\xC3\xA0\r\n13,1.5,2.5,MURO\r\n",
         {{12, 100.0, 200.0, 0.0, "Citt\xE0", nullptr}, {13, 1.5, 2.5, 0.0, "MURO", nullptr}}, ""},
        {"UTF-8 without a mark, a character the code page lacks",
         "12,100.0,200.0,N\xC2\xB0" "1\r\n13,1.5,2.5,A\xE2\x86\x92" "B\r\n14,3,4,P?\r\n",
         {{12, 100.0, 200.0, 0.0, "N\xB0" "1", nullptr}, {13, 1.5, 2.5, 0.0, "A?B", nullptr}, {14, 3.0, 4.0, 0.0, "P?", nullptr}},
         "1 characters of the file do not exist in the character set of the program and were read as \"?\"; the "
         "first is on line 2."},
        {"a file in the code page", "12,100.0,200.0,Citt\xE0\r\n", {{12, 100.0, 200.0, 0.0, "Citt\xE0", nullptr}}, ""},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.Name);
        CSurveyData data;
        TConvertOptions options;
        const TConvertResult result =
            ReadConversionInput(kCsvInput, folder.Write("utf8.csv", row.Text), data, options);
        EXPECT_EQ(result.Status, TConvertStatus::Done);
        ExpectPoints(data, row.Points);
        EXPECT_EQ(result.Message.toStdString(), row.Message);
    }
}

TEST(CsvReaderTest, ResultCodes)
{
    pelmora::test::TTempFolder folder;
    struct TCase
    {
        const char* Name;
        QString Path;
        TCsvImportOptions Options;
        int Result;
    };
    const TCase cases[] = {
        {"Y without separator", FixturePath("csv_y_without_separator.csv"), {}, kReadNotCsv},
        {"no separator at all", folder.Write("words.csv", "just words\n"), {}, kReadNotCsv},
        {"empty separator", FixturePath("csv_tab_layout1.csv"), {"", false, 0}, kReadNotCsv},
        {"missing file", folder.FilePath("missing.csv"), {}, kReadOpenFailed},
        {"empty file", folder.Write("empty.csv", ""), {}, kReadOk},
    };
    for (const TCase& row : cases) {
        CSurveyData data;
        EXPECT_EQ(ReadCsv(row.Path, data, row.Options), row.Result) << row.Name;
    }
}

}  // namespace
}  // namespace movrel
