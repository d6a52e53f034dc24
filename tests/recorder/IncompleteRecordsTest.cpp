// Records that do not give a whole row. Point records that give a height but no easting or no
// northing: no point is added at 0 on the missing axis, the height reaches the point of that name the
// read has already stored, and the user learns how many such records the file holds, with the first of
// their lines. Rows without a point name are stored, and the user learns how many, with the first line.

#include "recorder/RegFile.h"

#include "support/RecordingNotifier.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"
#include "support/TestTables.h"

#include "RecorderTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace pelmora {
namespace {

using test::Trimmed;

constexpr test::TTestFormat kFormats[] = {{4, 4, 0}, {11, 11, 0}, {31, 31, 0}, {34, 34, 0}};

struct TWantPoint
{
    std::string Name;
    double X;
    double Y;
    std::optional<double> Z;
};

struct TPositionCase
{
    const char* Name;
    int FormatType;  // also the id of its data format
    QByteArray File;
    std::vector<TWantPoint> Points;
    int RecordsWithoutPosition;
    int FirstLineNumber;
    const char* FirstLine;  // the line the user is shown
};

class IncompleteRecordsTest : public ::testing::Test
{
protected:
    bool Read(int formatId, const QByteArray& contents)
    {
        TRecorderArray recorders{};
        recorders[kActiveRecorder].FormatId = formatId;
        int measures = 0;
        int points = 0;
        return ReadRecorderFile(mFolder.Write(QStringLiteral("job.txt"), contents), recorders, measures, points);
    }

    test::TTempFolder mFolder;
    test::TInstalledMessages mMessages{test::TestFormatTable(kFormats)};
    test::TInstalledTables mTables;
    test::TRecordingNotifier mNotices;
};

TEST_F(IncompleteRecordsTest, ARecordWithoutEastingOrNorthingAddsNoPointAndIsTold)
{
    const TPositionCase cases[] = {
        {"GSI line with only the easting", 4,
         "110001+00000012 81..00+00001000 83..00+00000050 \r\n110002+00000013 81..00+00003000 82..00+00004000 \r\n",
         {{"13", 3, 4, std::nullopt}}, 1, 1, "110001+00000012 81..00+00001000 83..00+00000050"},
        {"bar records, the height of a point read before", 11,
         "C|12\x1d" "COD\x1d" "1.5\x1d" "2000\x1d" "1000\x1d\r\nC|12\x1d" "COD\x1d" "1.5\x1d\x1d\x1d" "50\r\n",
         {{"12", 1000, 2000, 50}}, 1, 2, "C|12\\x1DCOD\\x1D1.5\\x1D\\x1D\\x1D50"},
        {"bar records, empty northing field", 11,
         "C|14\x1d" "COD\x1d" "1.5\x1d\x1d" "1000\x1d" "50\r\n"
         "C|16\x1d" "COD\x1d" "1.5\x1d" "2000\x1d" "1000\x1d" "50\r\n",
         {{"16", 1000, 2000, 50}}, 1, 1, "C|14\\x1DCOD\\x1D1.5\\x1D\\x1D1000\\x1D50"},
        {"bar records, short record", 11, "C|17\x1d" "COD\x1d" "1.5\x1d" "2000\r\n", {}, 1, 1,
         "C|17\\x1DCOD\\x1D1.5\\x1D2000"},
        {"Eh record with the northing only", 34,
         "12,Eh,x,COD,1.5,x,2000\r\n13,Eh,x,COD,1.5,x,2000,1000,50\r\n", {{"13", 1000, 2000, 50}}, 1, 1,
         "12,Eh,x,COD,1.5,x,2000"},
    };
    for (const TPositionCase& c : cases) {
        SCOPED_TRACE(c.Name);
        mTables.Coord().Items.clear();
        mNotices.Clear();
        Read(c.FormatType, c.File);
        ASSERT_EQ(mTables.Coord().Count(), static_cast<int>(c.Points.size())) << mNotices.AllTexts();
        for (std::size_t i = 0; i < c.Points.size(); ++i) {
            const TCoordRec& row = mTables.Coord().Row(static_cast<int>(i));
            EXPECT_EQ(Trimmed(row.PointName.View()), c.Points[i].Name);
            EXPECT_EQ(row.Point.X, c.Points[i].X);
            EXPECT_EQ(row.Point.Y, c.Points[i].Y);
            ASSERT_EQ(row.Point.HasZ, c.Points[i].Z.has_value());
            if (c.Points[i].Z)
                EXPECT_NEAR(row.Point.Z, *c.Points[i].Z, 1e-9);
        }
        ASSERT_EQ(mNotices.Notices().size(), 1u) << mNotices.AllTexts();
        EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("%1 punti senza coordinata Est o Nord non sono stati aggiunti")
                                             .arg(c.RecordsWithoutPosition)))
            << mNotices.AllTexts();
        EXPECT_TRUE(mNotices.AnyContains(
            QStringLiteral("il primo è alla riga %1: \"%2\"").arg(c.FirstLineNumber).arg(QLatin1String(c.FirstLine))))
            << mNotices.AllTexts();
    }
}


TEST_F(IncompleteRecordsTest, RowsWithoutAPointNameAreCountedWithTheirFirstLine)
{
    QByteArray text = "1,100,200\r\n,101,201\r\n";
    for (int i = 3; i <= 20; ++i)
        text += QStringLiteral("%1,1%2,2%2\r\n").arg(i).arg(i, 2, 10, QLatin1Char('0')).toLatin1();
    text += ",120,220\r\n";
    EXPECT_TRUE(Read(31, text));
    EXPECT_EQ(mTables.Coord().Count(), 21) << "rows without a name are kept";
    ASSERT_EQ(mNotices.Notices().size(), 1u) << mNotices.AllTexts();
    EXPECT_EQ(mNotices.Notices().front().kind, TNoticeKind::Warning);
    EXPECT_EQ(mNotices.Notices().front().text,
              QStringLiteral("2 righe senza nome del punto (forse il formato dati o la disposizione delle colonne non "
                             "è quella del file); la prima viene dalla riga 2: \",101,201\""));
}

}  // namespace
}  // namespace pelmora
