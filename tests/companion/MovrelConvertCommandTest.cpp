#include "companion/FormatWriter.h"
#include "companion/MovrelDoc.h"
#include "companion/MovrelView.h"
#include "companion/WriterRegistry.h"
#include "support/RecordingNotifier.h"
#include "CompanionFixtures.h"
#include "MovrelGuiFixtures.h"

#include <QFileDialog>

#include <gtest/gtest.h>

namespace movrel {
namespace {

using pelmora::test::TTempFolder;
using test::FixturePath;

// Writes one line per record: kind and number.
class CRecordLineWriter : public CFormatWriter
{
public:
    using CFormatWriter::CFormatWriter;

protected:
    int Write() override
    {
        if (!OpenOutput())
            return -1;
        for (int i = 0; i < mData.GetSize(); ++i) {
            const CSurveyRecord& record = mData.GetAt(i);
            WriteLine(IntText(record.Kind) + ' ' + IntText(record.Kind == kStation ? record.STA : record.PPT));
        }
        return CloseOutput() ? 0 : -1;
    }
};

class CDiskFullWriter : public CFormatWriter
{
public:
    using CFormatWriter::CFormatWriter;

protected:
    int Write() override
    {
        Fail(ReportFileException({kFileErrorDiskFull, mOutputPath}));
        return -1;
    }
};

constexpr int kTabAscii = 3;
constexpr int kDxfOut = 6;

class MovrelConvertCommandTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { pelmora::test::EnsureTestApplication(); }

    void SetUp() override
    {
        mWriters.Register(kTabAscii, [](const QString& path, const CSurveyData& data) {
            return std::make_unique<CRecordLineWriter>(path, data);
        });
        mWriters.Register(kDxfOut, [](const QString& path, const CSurveyData& data) {
            return std::make_unique<CDiskFullWriter>(path, data);
        });
        mView.SetWriters(mWriters);
    }

    TTempFolder mFolder;
    CMovrelDoc mDoc{mFolder.FilePath(QStringLiteral("Movrel.ini")), {}};
    CMovrelView mView{mDoc};
    CWriterRegistry mWriters;
    pelmora::test::TRecordingNotifier mNotices;
};

TEST_F(MovrelConvertCommandTest, EachInputTypeIsReadAndWritten)
{
    struct TRow
    {
        int InputType;
        const char* Fixture;
        TCsvImportOptions Csv;
        QByteArray Expected;
    };
    const TRow rows[] = {
        {1, "dc1z_header_station_two_points.dc1", {}, "1 5\r\n2 101\r\n2 102\r\n"},
        {2, "csv_tab_layout1.csv", {"\\t", false, kCsvPnXYZCode}, "2 1\r\n2 2\r\n"},
        {3, "measure_station_and_points.mes", {}, "1 1\r\n2 101\r\n2 2\r\n"},
        {4, "dxf_points.dxf", {}, "2 1\r\n2 2\r\n2 3\r\n"},
    };
    for (const TRow& row : rows) {
        TConvertChoice choice;
        choice.InputType = row.InputType;
        choice.InputPath = FixturePath(QString::fromLatin1(row.Fixture));
        choice.OutputType = kTabAscii;
        choice.OutputPath = mFolder.FilePath(QStringLiteral("converted"));
        choice.Csv = row.Csv;
        const TConvertResult result = mView.ConvertChosen(choice);
        EXPECT_EQ(result.Status, TConvertStatus::Done) << row.Fixture;
        EXPECT_EQ(mFolder.Read(QStringLiteral("converted")), row.Expected) << row.Fixture;
    }
    EXPECT_TRUE(mNotices.Notices().empty());
}

TEST_F(MovrelConvertCommandTest, FailuresAreShownAsWarnings)
{
    struct TRow
    {
        const char* Name;
        int InputType;
        QString Input;
        int OutputType;
        const char* Message;
    };
    const TRow rows[] = {
        {"missing input", 1, mFolder.FilePath("none.dc1"), kTabAscii,
         "The program could not open the file. Import cancelled."},
        {"not a CSV file", 2, FixturePath("csv_y_without_separator.csv"), kTabAscii,
         "Not a correct CSV file. Import cancelled."},
        {"writer failure", 1, FixturePath("dc1z_header_station_two_points.dc1"), kDxfOut, "Disk full"},
    };
    for (const TRow& row : rows) {
        mNotices.Clear();
        TConvertChoice choice{row.InputType, row.Input, row.OutputType, mFolder.FilePath("out"), {}, {}};
        mView.ConvertChosen(choice);
        ASSERT_EQ(mNotices.Notices().size(), 1u) << row.Name;
        EXPECT_EQ(mNotices.Notices().front().kind, pelmora::TNoticeKind::Warning) << row.Name;
        EXPECT_EQ(mNotices.Notices().front().text, QLatin1String(row.Message)) << row.Name;
        EXPECT_FALSE(mFolder.Exists("out")) << row.Name;
    }
}

// Without any writer the command says so at once instead of asking for files it cannot write.
TEST_F(MovrelConvertCommandTest, WithoutWritersConvertSaysNoOutputFormatExists)
{
    const CWriterRegistry none;
    mView.SetWriters(none);
    mView.ConvertAction()->trigger();
    EXPECT_EQ(test::FindShown<QFileDialog>(), nullptr);
    ASSERT_EQ(mNotices.Notices().size(), 1u);
    EXPECT_EQ(mNotices.Notices().front().kind, pelmora::TNoticeKind::Information);
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("No output format is available")));

    mNotices.Clear();
    const TConvertResult result =
        mView.ConvertChosen({1, FixturePath("dc1z_header_station_two_points.dc1"), kTabAscii,
                             mFolder.FilePath("out"), {}, {}});
    EXPECT_EQ(result.Status, TConvertStatus::NoWriter);
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("No output format is available")));
}

}  // namespace
}  // namespace movrel
