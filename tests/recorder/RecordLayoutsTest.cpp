// The record layouts of the recorder-file writer: for every layout the exact text of a file of one
// point, under a locale with a decimal comma, and the points each layout refuses rather than cut.

#include "recorder/RegFile.h"

#include "model/Coord.h"
#include "support/RecordingNotifier.h"
#include "support/ScopedLocale.h"
#include "support/TempFolder.h"
#include "support/TestTables.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pelmora {
namespace {

using namespace std::string_literals;

struct TTestPoint
{
    const char* Name;
    const char* Code;
    double East;
    double North;
    std::optional<double> Height;
};

const TTestPoint kTypical{"P1", "MURO", 1234.567, 4987.654, 12.345};
const TTestPoint kLarge{"1000", "CS", 1512345.678, 4987654.321, 1234.5};
const TTestPoint kNegative{"7", "", -12.3456, -0.5, -3.25};
const TTestPoint kZero{"100", "", 0.0, 0.0, 0.0};
const TTestPoint kNoHeight{"P2", "PALO", 10.1, 20.2, std::nullopt};
const TTestPoint kLongest{"ABCDEFGHIJKLMNO", "CODICE-LUNGO-15", 1.0, 2.0, 3.0};  // 15 characters each
const TTestPoint kNarrow{"12", "MU", 1234.567, 4987.654, 12.345};
// A name SDR2x takes, values it does not.
const TTestPoint kGridNarrowName{"12", "", 1512345.678, 4987654.321, 123.456};
const TTestPoint kNineDigits{"123456789", "", 1.0, 2.0, std::nullopt};
const TTestPoint kGsi8Limit{"5", "", 99999.0, -99999.0, std::nullopt};
const TTestPoint kBeyondGsi8{"6", "", 0.0, -99999.001, std::nullopt};
const TTestPoint kComma{"P,1", "", 1.0, 2.0, 3.0};
const TTestPoint kUnderscore{"P_1", "", 1.0, 2.0, 3.0};
const TTestPoint kBacktick{"A`7", "", 1.0, 2.0, 3.0};

TCoordRec Row(const TTestPoint& point)
{
    return test::CoordRow(point.Name, point.Code, point.East, point.North, point.Height);
}

struct TGoldenCase
{
    int Type;
    int Subtype;
    const TTestPoint* Point;
    std::optional<std::string> Text;  // the whole file; none: the point is refused
};

const TGoldenCase kGolden[] = {
    // Labelled items; with subtype 0 the code comes before the name it belongs to.
    {1, 0, &kTypical, "4=MURO\r\n5=P1\r\n37=4987.654\r\n38=1234.567\r\n39=12.345\r\n"},
    {1, 0, &kNegative, "4=.\r\n5=7\r\n37=-0.500\r\n38=-12.346\r\n39=-3.250\r\n"},
    {1, 0, &kNoHeight, "4=PALO\r\n5=P2\r\n37=20.200\r\n38=10.100\r\n"},
    {1, 1, &kLongest, "5=ABCDEFGHIJKLMNO\r\n4=CODICE-LUNGO-15\r\n37=2.000\r\n38=1.000\r\n39=3.000\r\n"},
    {1, 1, &kLarge, "5=1000\r\n4=CS\r\n37=4987654.321\r\n38=1512345.678\r\n39=1234.500\r\n"},
    // Comma-separated records; names not led by P or T are marked with D where the type asks.
    {3, 0, &kLarge, "1000,1512345.678,4987654.321,1234.500,CS\r\n"},
    {3, 1, &kNegative, "D7,-12.346,-0.500,-3.250,\r\n"},
    {3, 2, &kTypical, "P1,1234.567,4987.654,12.345,MURO\r\n"},
    {18, 0, &kZero, "D100,0.000,0.000,0.000,\r\n"},
    {37, 0, &kZero, "100,0.000,0.000,0.000,\r\n"},
    {37, 2, &kZero, "D100,0.000,0.000,0.000,\r\n"},
    {19, 0, &kNoHeight, "P2,10.100,20.200,0.000,PALO\r\n"},
    {38, 0, &kLongest, "ABCDEFGHIJKLMNO,1.000,2.000,3.000,CODICE-LUNGO-15\r\n"},
    {17, 0, &kTypical, "A,01\r\nG,P1,4987.6540,1234.5670,12.3450,MURO\r\nZ\r\n"},
    {28, 0, &kNegative, "SP,PN7,N -0.5000,E -12.3456,EL-3.2500,--\r\n"},
    {29, 0, &kTypical, "CO,Dist Units: Metres\r\nCO,Coord Order: NEZ\r\nMC,P1,MURO,4987.6540,1234.5670,12.3450,MURO\r\n"},
    {35, 0, &kLarge, "1000,1512345.6780,4987654.3210,1234.5000,CS\r\n"},
    {36, 0, &kNoHeight, "P2,10.1000,20.2000,0.0000,PALO\r\n"},
    // GSI-8, and GSI-16 for long names and codes, large values and subtype 6.
    {4, 0, &kTypical, "110001+000000P1 81..00+01234567 82..00+04987654 83..00+00012345 71....+0000MURO \r\n"},
    {4, 0, &kNegative, "110001+00000007 81..00-00012346 82..00-00000500 83..00-00003250 \r\n"},
    {4, 0, &kZero, "110001+00000100 81..00+00000000 82..00+00000000 83..00+00000000 \r\n"},
    {4, 0, &kNoHeight, "110001+000000P2 81..00+00010100 82..00+00020200 71....+0000PALO \r\n"},
    {4, 0, &kLarge,
     "*110001+0000000000001000 81..00+0000001512345678 82..00+0000004987654321 83..00+0000000001234500 "
     "71....+00000000000000CS \r\n"},
    {4, 0, &kGsi8Limit, "110001+00000005 81..00+99999000 82..00-99999000 \r\n"},
    {4, 0, &kBeyondGsi8, "*110001+0000000000000006 81..00+0000000000000000 82..00-0000000099999001 \r\n"},
    {4, 0, &kNineDigits, "*110001+0000000123456789 81..00+0000000000001000 82..00+0000000000002000 \r\n"},
    {4, 0, &kLongest,
     "*110001+0ABCDEFGHIJKLMNO 81..00+0000000000001000 82..00+0000000000002000 83..00+0000000000003000 "
     "71....+0CODICE-LUNGO-15 \r\n"},
    {4, 6, &kTypical,
     "*110001+00000000000000P1 81..00+0000000001234567 82..00+0000000004987654 83..00+0000000000012345 "
     "71....+000000000000MURO \r\n"},
    // The data formats named "GSI 16" (subtypes 1 and 5) write GSI-16 words whatever the points.
    {4, 1, &kTypical,
     "*110001+00000000000000P1 81..00+0000000001234567 82..00+0000000004987654 83..00+0000000000012345 "
     "71....+000000000000MURO \r\n"},
    {4, 5, &kNegative, "*110001+0000000000000007 81..00-0000000000012346 82..00-0000000000000500 "
                       "83..00-0000000000003250 \r\n"},
    // Bar records: the name ends with a character of code 0.
    {6, 0, &kTypical, "T|\r\nP1\0\r\n   1234.567\r\n   4987.654\r\n     12.345\r\n"s},
    {6, 0, &kLarge, "T|\r\n1000\0\r\n1512345.678\r\n4987654.321\r\n   1234.500\r\n"s},
    // SDR2x while every name is a number of at most 4 digits, else SDR33; SC in subtype 5.
    {7, 0, &kNarrow,
     "00NMSDR2x V01-000       00-000-00 00:00 211121\r\n10NMgolden.txt      \r\n"
     "08KI00121234.5670 4987.6540 12.3450   MU              \r\n"},
    {7, 2, &kNegative,
     "00NMSDR2x V01-000       00-000-00 00:00 211121\r\n10NMgolden.txt      \r\n"
     "08KI0007-12.3456  -0.5000   -3.2500                   \r\n"},
    {7, 0, &kTypical,
     "00NMSDR33 V04-04.02     00-000-00 00:00 211121\r\n10NMgolden.txt      121111\r\n"
     "08KI              P11234.5670       4987.6540       12.3450         MURO            \r\n"},
    // SDR2x does not take 4987654.3210 (longer than 10): the file is SDR33, as for a name it does not take.
    {7, 0, &kLarge,
     "00NMSDR33 V04-04.02     00-000-00 00:00 211121\r\n10NMgolden.txt      121111\r\n"
     "08KI            10001512345.6780    4987654.3210    1234.5000       CS              \r\n"},
    {7, 0, &kGridNarrowName,
     "00NMSDR33 V04-04.02     00-000-00 00:00 211121\r\n10NMgolden.txt      121111\r\n"
     "08KI              121512345.6780    4987654.3210    123.4560                        \r\n"},
    {7, 1, &kLongest,
     "00NMSDR33 V04-04.02     00-000-00 00:00 211121\r\n10NMgolden.txt      121111\r\n"
     "08KI ABCDEFGHIJKLMNO1.0000          2.0000          3.0000          CODICE-LUNGO-15 \r\n"},
    {7, 5, &kNoHeight,
     "00NMSC V10              00-000-00 00:00 211121\r\n10NMgolden.txt      121111\r\n"
     "69KI              P210.1000         20.2000         0.0000          PALO            11\r\n"},
    // Zeiss R4 (subtypes 0 and 2) and R5, REC 500, M5.
    {21, 0, &kNarrow, "For R4|KR  MU  12|X     1234.567 m   |Y     4987.654 m   |Z       12.345 m   |\r\n"},
    {21, 2, &kNarrow, "For R4|KR  MU  12|X     1234.567 m   |Y     4987.654 m   |Z       12.345 m   |\r\n"},
    {21, 3, &kNegative, "For R5|Adr 0001|KR       7|X      -12.346 m   |Y       -0.500 m   |Z       -3.250 m   |\r\n"},
    {21, 0, &kTypical, std::nullopt},  // a code of 4 characters
    // REC 500 and M5: name and code where the layout of the data format has them (built-in layouts
    // here), REC 500 behind the line number that places the reader's columns.
    {22, 0, &kNarrow, "   0001          12 MU              X     1234.567 Y      4987.654 Z    12.345 \r\n"},
    {22, 1, &kLarge, "   0001           1000CS            X  1512345.678 Y   4987654.321 Z  1234.500 \r\n"},
    {22, 1, &kLongest, std::nullopt},
    {23, 1, &kNarrow,
     "For M5|Adr     1|PI1             12MU           |Y       4987.6540 m   |X       1234.5670 m   "
     "|Z         12.3450 m   | \r\n"},
    {23, 1, &kNoHeight,
     "For M5|Adr     1|PI1             P2PALO         |Y         20.2000 m   |X         10.1000 m   "
     "|Z          0.0000 m   | \r\n"},
    {23, 4, &kNarrow,
     "For M5|Adr     1|PI1          12 MU             |Y       4987.6540 m   |X       1234.5670 m   "
     "|Z         12.3450 m   | \r\n"},
    {23, 4, &kNoHeight, std::nullopt},  // a code of 4 characters
    // Keyed lines and lines led by a record character.
    {26, 0, &kTypical, "AC:OS\r\nPN:P1\r\nPD:MURO\r\nYC:4987.6540\r\nXC:1234.5670\r\nZC:12.3450\r\n"},
    {27, 0, &kNegative, "+7\r\n5\r\n7-0.5000\r\n8-12.3456\r\n9-3.2500\r\n"},
    // Coordinate lists.
    {31, 0, &kTypical, "P1,4987.65400,1234.56700,12.34500,MURO\r\n"},
    {31, 1, &kTypical, "P1,4987.65400,1234.56700,12.34500\r\n"},
    {31, 0, &kComma, std::nullopt},  // the separator in a name would split it
    {32, 0, &kNarrow, "   12,00000004987.65400,00000001234.56700,00000000012.34500,MU\r\n"},
    {32, 0, &kNegative, "    7,-0000000000.50000,-0000000012.34560,-0000000003.25000,\r\n"},
    {32, 0, &kLarge, " 1000,00004987654.32100,00001512345.67800,00000001234.50000,CS\r\n"},
    {32, 0, &kLongest, std::nullopt},
    {33, 0, &kNarrow, "PUNTI\r\nMU      12,  1234.567,  4987.654,    12.345\r\nENDDATA\r\n"},
    {33, 0, &kNegative, "PUNTI\r\n         7,   -12.346,    -0.500,    -3.250\r\nENDDATA\r\n"},
    {33, 0, &kNoHeight, std::nullopt},  // a code of 4 characters
    {33, 0, &kLarge, std::nullopt},  // 1512345.678 is longer than 10
    {40, 0, &kTypical, "_+P1        _ x+004987654_ y+001234567_ z+000012345\r\n"},
    {40, 0, &kNegative, "_+7         _ x-000000500_ y-000012346_ z-000003250\r\n"},
    {40, 0, &kUnderscore, std::nullopt},  // "_" would start a field, the name would come back as "P"
    {40, 0, &kBacktick, std::nullopt},  // the reader keeps only what follows a "`"
    {40, 0, &kLarge, std::nullopt},  // 1512345678 mm has 10 digits
    {41, 0, &kNarrow, "0012,+00001234.567,+00004987.654,+00000012.345,MU\r\n"},
    {41, 1, &kNarrow, "0012,+00004987.654,+00001234.567,+00000012.345,MU\r\n"},
    {41, 0, &kLongest, std::nullopt},
    {44, 0, &kLarge, "1000,+01512345.678,+04987654.321,+00001234.500,CS,\r\n"},
    {44, 1, &kNegative, "7,-00000000.500,-00000012.346,-00000003.250,,\r\n"},
    {45, 0, &kLongest, "ABCDEFGHIJKLMNO,+00000001.000,+00000002.000,+00000003.000,CODICE-LUNGO-15,\r\n"},
    {42, 0, &kTypical, "P1\t1234.567\t4987.654\t12.345\tMURO\r\n"},
    {43, 0, &kNoHeight, "P2\t10.100\t20.200\t0.000\tPALO\r\n"},
    // The field-software exchange file: no section tags, "0" for a point without height.
    {47, 0, &kNoHeight, "P2,10.100,20.200,0\r\n"},
    {47, 0, &kLarge, "1000,1512345.678,4987654.321,1234.500\r\n"},
};

class RecordLayoutsTest : public ::testing::Test
{
protected:
    // The file written for the table as it is; none when the write was refused.
    std::optional<std::string> Written(int type, int subtype)
    {
        mFolder.Write(QStringLiteral("golden.txt"), "earlier");
        int points = -1;
        if (!WriteRecorderFile(mFolder.FilePath(QStringLiteral("golden.txt")), TFormatKind{type, subtype}, points)) {
            EXPECT_EQ(mFolder.Read(QStringLiteral("golden.txt")), "earlier") << "the earlier file stays";
            return std::nullopt;
        }
        EXPECT_EQ(points, mTables.Coord().Count());
        return mFolder.Read(QStringLiteral("golden.txt")).toStdString();
    }

    test::TScopedDefaultLocale mComma{test::kCommaLocale};
    test::TInstalledTables mTables;
    test::TTempFolder mFolder;
    test::TRecordingNotifier mNotices;
};

TEST_F(RecordLayoutsTest, EveryLayoutWritesItsGoldenLines)
{
    for (const TGoldenCase& row : kGolden) {
        SCOPED_TRACE(testing::Message() << "type " << row.Type << " subtype " << row.Subtype << ", point "
                                        << row.Point->Name);
        mTables.Coord().Items.clear();
        mTables.Coord().Add(Row(*row.Point));
        mNotices.Clear();
        const std::optional<std::string> text = Written(row.Type, row.Subtype);
        EXPECT_EQ(text, row.Text);
        EXPECT_EQ(mNotices.Notices().size(), row.Text ? 0u : 1u);
        if (!row.Text && !mNotices.Notices().empty()) {
            EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("il punto \"%1\"").arg(QLatin1String(row.Point->Name))))
                << mNotices.Notices().front().text.toStdString();
        }
    }
}

TEST_F(RecordLayoutsTest, AnEmptyTableWritesOnlyTheFrameOfItsType)
{
    const struct
    {
        int Type;
        int Subtype;
        const char* Text;
    } cases[] = {
        {7, 0, "00NMSDR2x V01-000       00-000-00 00:00 211121\r\n10NMgolden.txt      \r\n"},
        {7, 3, "00NMSDR33 V04-04.02     00-000-00 00:00 211121\r\n10NMgolden.txt      121111\r\n"},
        {17, 0, "A,01\r\nZ\r\n"},
        {33, 0, ""},
        {4, 0, ""},
        {47, 0, ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << "type " << row.Type << " subtype " << row.Subtype);
        EXPECT_EQ(Written(row.Type, row.Subtype), std::string(row.Text));
    }
}

// The SDR file of an upload goes between start-of-text and end-of-text, which carries the checksum
// of the point lines.
TEST_F(RecordLayoutsTest, AFramedSdrFileEndsWithTheChecksumOfItsPointLines)
{
    mTables.Coord().Add(Row(kNarrow));
    const std::string point = "08KI00121234.5670 4987.6540 12.3450   MU              ";
    int checksum = 0;
    TzrRegFile::AddChecksum(checksum, point);
    char trailer[16];
    std::snprintf(trailer, sizeof trailer, "\x03%05d\r\n", checksum);
    for (const int subtype : {0, 5}) {
        TzrRegFile regFile;
        ASSERT_TRUE(regFile.Write(TFormatKind{7, subtype}, mFolder.FilePath(QStringLiteral("golden.txt")), true));
        const std::string text = mFolder.Read(QStringLiteral("golden.txt")).toStdString();
        if (subtype == 0)
            EXPECT_EQ(text, "\x02\r\n00NMSDR2x V01-000       00-000-00 00:00 211121\r\n10NMgolden.txt      \r\n" + point
                                + "\r\n" + trailer);
        else
            EXPECT_EQ(text.find('\x02'), std::string::npos) << "SC files are not framed";
    }
}

}  // namespace
}  // namespace pelmora
