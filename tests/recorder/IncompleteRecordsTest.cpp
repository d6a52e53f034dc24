// Records that do not give a whole row. Point records that give a height but no easting or no
// northing: no point is added at 0 on the missing axis, in any reader; the height reaches the point of
// that name the read stores, before the record or after it, and the user learns how many such records
// the file holds, with the first of their lines, and what became of their heights. Rows without a
// point name are stored, and the user learns how many, with the first line. Lines that give no row
// before the first point are the file's title and do not make it "of another format".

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

constexpr test::TTestFormat kFormats[] = {{4, 4, 0},   {11, 11, 0}, {31, 31, 0}, {33, 33, 0},
                                          {34, 34, 0}, {47, 47, 0}, {48, 48, 0}, {50, 50, 0}};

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
    std::vector<std::string> PointNames()
    {
        std::vector<std::string> names;
        for (int i = 0; i < mTables.Coord().Count(); ++i)
            names.push_back(Trimmed(mTables.Coord().Row(i).PointName.View()));
        return names;
    }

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
            if (c.Points[i].Z) {
                EXPECT_NEAR(row.Point.Z, *c.Points[i].Z, 1e-9);
            }
        }
        ASSERT_EQ(mNotices.Notices().size(), 1u) << mNotices.AllTexts();
        EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("%1 punto senza coordinata Est o Nord non è stato aggiunto")
                                             .arg(c.RecordsWithoutPosition)))
            << mNotices.AllTexts();
        EXPECT_TRUE(mNotices.AnyContains(
            QStringLiteral("; è alla riga %1: \"%2\"").arg(c.FirstLineNumber).arg(QLatin1String(c.FirstLine))))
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

// Every reader that can meet a blank or missing easting or northing leaves that point out and says
// so; none places it at 0 on the missing axis.
TEST_F(IncompleteRecordsTest, EveryReaderLeavesOutAPointWithoutEastingOrNorthing)
{
    const struct
    {
        const char* Name;
        int FormatType;
        QByteArray File;
        const char* Told;  // a part of the warning the user gets
    } cases[] = {
        {"comma list, blank easting", 31, "12,,2000,50\r\n13,1000,2000\r\n",
         "1 punto senza coordinata Est o Nord non è stato aggiunto; è alla riga 1: \"12,,2000,50\""},
        {"comma list, no northing field", 31, "12,1000\r\n13,1000,2000\r\n",
         "1 punto senza coordinata Est o Nord non è stato aggiunto; è alla riga 1: \"12,1000\""},
        {"column list, blank easting columns", 33,
         "PA     12            2000.000   100.000\r\nPA     13  1000.000  2000.000   100.000\r\n",
         "1 punto senza coordinata Est o Nord non è stato aggiunto; è alla riga 1"},
        {"exchange file, blank easting and northing", 47, "[LOC],12,,,12.5,CD,\r\n[LOC],13,1000,2000,,CD,\r\n",
         "1 punto senza coordinata Est o Nord non è stato aggiunto; è alla riga 1: "
         "\"[LOC],12,,,12.5,CD,\""},
        {"exchange file, blank northing", 47, "[LOC],12,1000,,,CD,\r\n[LOC],13,1000,2000,,CD,\r\n",
         "1 punto senza coordinata Est o Nord non è stato aggiunto; è alla riga 1: "
         "\"[LOC],12,1000,,,CD,\""},
        {"pen-map, blank easting", 48, "NODES\r\n12,0,0,1,,2000,100\r\n13,0,0,1,1000,2000,100\r\nENDNODES\r\n",
         "il punto \"12\" ha nel campo 5 \"\", che non è un numero"},
        {"GPS survey, blank northing", 50, "!BEGINSURVEY\r\n12|1000||100\r\n13|1000|2000|100\r\n!ENDSURVEY\r\n",
         "il punto \"12\" non ha coordinate numeriche"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        mTables.Coord().Items.clear();
        mNotices.Clear();
        EXPECT_TRUE(Read(c.FormatType, c.File)) << mNotices.AllTexts();
        EXPECT_EQ(PointNames(), std::vector<std::string>{"13"});
        ASSERT_EQ(mNotices.Count(TNoticeKind::Warning), 1) << mNotices.AllTexts();
        EXPECT_TRUE(mNotices.AnyContains(QString::fromUtf8(c.Told))) << mNotices.AllTexts();
    }
}

// The height of a record without a position goes to the point of its name whether the point comes
// before it or after it in the file; of two heights the later holds. The user learns what became of
// each height: none is said to be kept when it was not.
TEST_F(IncompleteRecordsTest, TheHeightOfARecordWithoutPositionGoesToItsPointBeforeOrAfter)
{
    const QByteArray heightOnly = "C|12\x1d" "COD\x1d" "1.5\x1d\x1d\x1d" "50\r\n";
    const QByteArray point12 = "C|12\x1d" "COD\x1d" "1.5\x1d" "2000\x1d" "1000\x1d\r\n";
    const QByteArray point12High = "C|12\x1d" "COD\x1d" "1.5\x1d" "2000\x1d" "1000\x1d" "60\r\n";
    const QByteArray point13 = "C|13\x1d" "COD\x1d" "1.5\x1d" "2000\x1d" "1000\x1d\r\n";
    const QByteArray heightOnly14 = "C|14\x1d" "COD\x1d" "1.5\x1d\x1d\x1d" "60\r\n";
    // Of the only record without a position, and of one of several.
    const char* given = "La sua quota è andata al punto con lo stesso nome letto nel file.";
    const char* lost = "La sua quota non è stata tenuta: nel file non c'è un punto con lo stesso nome, o quel punto "
                       "ha una sua quota letta dopo.";
    const char* givenOfTwo = "La quota di 1 di questi punti è andata al punto con lo stesso nome letto nel file.\n"
                             "La quota di 1 di questi punti non è stata tenuta: nel file non c'è un punto con lo "
                             "stesso nome, o quel punto ha una sua quota letta dopo; la prima è alla riga 2.";
    const struct
    {
        const char* Name;
        int FormatType;
        QByteArray File;
        std::optional<double> Height;  // of the only point read
        const char* Told;
        const char* NotTold;
    } cases[] = {
        {"the point comes after the height", 11, heightOnly + point12, 50, given, "non è stata tenuta"},
        {"the point comes before the height", 11, point12 + heightOnly, 50, given, "non è stata tenuta"},
        {"the point comes after with a height of its own", 11, heightOnly + point12High, 60, lost,
         "è andata al punto"},
        {"no point of that name", 11, heightOnly + point13, std::nullopt, lost, "è andata al punto"},
        {"two records, a point for one of them", 11, heightOnly + heightOnly14 + point12, 50, givenOfTwo,
         "La sua quota"},
        {"exchange file, the point comes after the height", 47,
         "[LOC],12,,,12.5,CD,\r\n[LOC],12,1000,2000,,CD,\r\n", 12.5, given, "non è stata tenuta"},
        {"exchange file, no point of that name", 47, "[LOC],12,,,12.5,CD,\r\n[LOC],13,1000,2000,,CD,\r\n",
         std::nullopt, lost, "è andata al punto"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        mTables.Coord().Items.clear();
        mNotices.Clear();
        EXPECT_TRUE(Read(c.FormatType, c.File)) << mNotices.AllTexts();
        ASSERT_EQ(mTables.Coord().Count(), 1) << mNotices.AllTexts();
        const TCoordRec& row = mTables.Coord().Row(0);
        EXPECT_EQ(row.Point.X, 1000);
        EXPECT_EQ(row.Point.Y, 2000);
        ASSERT_EQ(row.Point.HasZ, c.Height.has_value());
        if (c.Height) {
            EXPECT_DOUBLE_EQ(row.Point.Z, *c.Height);
        }
        ASSERT_EQ(mNotices.Notices().size(), 1u) << mNotices.AllTexts();
        EXPECT_TRUE(mNotices.AnyContains(QString::fromUtf8(c.Told))) << mNotices.AllTexts();
        EXPECT_FALSE(mNotices.AnyContains(QString::fromUtf8(c.NotTold))) << mNotices.AllTexts();
    }
}

// Lines that give no row before the first point are the title of the file (a job, a date, the column
// names): up to a hundred of them are not held against it. Lines that give no row among the points
// are, and so are the title lines beyond a hundred, weighed against the points.
TEST_F(IncompleteRecordsTest, TitleLinesBeforeThePointsAreNotHeldAgainstTheFile)
{
    const auto lines = [](int count, const char* text) {
        QByteArray result;
        for (int i = 1; i <= count; ++i)
            result += QStringLiteral("%1 %2,valore %2\r\n").arg(QLatin1String(text)).arg(i).toLatin1();
        return result;
    };
    const auto points = [](int count) {
        QByteArray result;
        for (int i = 1; i <= count; ++i)
            result += QStringLiteral("%1,%2.5,%3.25\r\n").arg(i).arg(1000 + i).arg(2000 + i).toLatin1();
        return result;
    };
    const struct
    {
        const char* Name;
        QByteArray File;
        bool Kept;
    } cases[] = {
        {"19 title lines, 2 points", lines(19, "Titolo") + points(2), true},
        {"100 title lines, 2 points", lines(100, "Titolo") + points(2), true},
        {"2 points, then 19 lines of text", points(2) + lines(19, "Nota"), false},
        {"150 title lines, 2 points", lines(150, "Titolo") + points(2), false},
        {"150 title lines, 20 points", lines(150, "Titolo") + points(20), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        mTables.Coord().Items.clear();
        mNotices.Clear();
        EXPECT_EQ(Read(31, c.File), c.Kept) << mNotices.AllTexts();
        EXPECT_EQ(mNotices.Count(TNoticeKind::Error), c.Kept ? 0 : 1) << mNotices.AllTexts();
        if (!c.Kept) {
            EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("Il file non sembra nel formato dati scelto")))
                << mNotices.AllTexts();
        }
    }
}

// A file refused as not of the chosen format is told why, in words that agree with the counts.
TEST_F(IncompleteRecordsTest, ARefusalSaysWhyInWordsThatAgreeWithTheCounts)
{
    QByteArray notes;
    for (int i = 1; i <= 19; ++i)
        notes += QStringLiteral("Nota %1,valore %1\r\n").arg(i).toLatin1();
    const struct
    {
        const char* Name;
        QByteArray File;
        const char* Why;
    } cases[] = {
        {"one line, a point without a name", ",1000,2000\r\n",
         "la sua sola riga non dà un punto con la sua posizione né una misura con il nome del punto"},
        {"two lines, points without a name", ",1000,2000\r\n,1001,2001\r\n",
         "nessuna delle sue 2 righe dà un punto con la sua posizione o una misura con il nome del punto"},
        {"two points, then lines of text", "1,1000.5,2000.25\r\n2,1001.5,2001.25\r\n" + notes,
         "delle sue 21 righe, 19 non si leggono per intero; righe di dati venute intere: 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        mNotices.Clear();
        EXPECT_FALSE(Read(31, c.File));
        ASSERT_EQ(mNotices.Count(TNoticeKind::Error), 1) << mNotices.AllTexts();
        EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("Il file non sembra nel formato dati scelto: ") +
                                         QString::fromUtf8(c.Why)))
            << mNotices.AllTexts();
    }
}

}  // namespace
}  // namespace pelmora
