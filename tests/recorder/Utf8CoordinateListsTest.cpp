// Coordinate lists and GPS point lists made on a computer may be saved as UTF-8, with a byte-order mark
// in front ("CSV UTF-8"). Read as instrument files, their lines come into the code page of the message
// file as the ASCII import reads them: the mark is dropped, letters are converted, and a character the
// code page lacks becomes "?" and is counted and told. A file in the code page is read as it is.

#include "recorder/RegFile.h"

#include "support/RecordingNotifier.h"
#include "support/ShippedProgram.h"
#include "support/TempFolder.h"
#include "support/TestTables.h"

#include "RecorderTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelmora {
namespace {

using test::Trimmed;

struct TListFormat
{
    int FormatType;
    char Separator;
};

constexpr TListFormat kListFormats[] = {{31, ','}, {32, ','}, {36, ','}, {37, ','}, {38, ','},
                                        {41, ','}, {43, '\t'}, {44, ','}};

struct TListFile
{
    const char* Name;
    std::vector<const char*> Lines;  // name, first and second plane value, height and code, with "|" between
    std::vector<std::string> Names;  // as the table holds them, in the code page
    std::vector<std::string> Codes;
    const char* Replaced;            // the notice of replaced characters; null: no notice
};

QByteArray FileOf(const TListFile& file, char separator)
{
    QByteArray text;
    for (const char* line : file.Lines)
        text += QByteArray(line).replace('|', separator) + "\r\n";
    return text;
}

TEST(Utf8CoordinateListsTest, ListsSavedAsUtf8AreReadIntoTheCodePage)
{
    test::TShippedProgram program;
    test::TInstalledTables tables;
    test::TTempFolder folder;
    test::TRecordingNotifier notices;
    const TListFile files[] = {
        {"CSV UTF-8: a byte-order mark and accented letters", {"\xEF\xBB\xBFP1|10|20|5|Citt\xC3\xA0", "P2|11|21|6|MURO"},
         {"P1", "P2"}, {"Citt\xE0", "MURO"}, nullptr},
        {"UTF-8 without a byte-order mark, a character the code page lacks",
         {"P1|10|20|5|N\xC2\xB0" "1", "P2|11|21|6|A\xE2\x86\x92" "B", "P3|12|22|7|P?"}, {"P1", "P2", "P3"},
         {"N\xB0" "1", "A?B", "P?"},
         "1 carattere del file (UTF-8) non esiste nella codifica dei testi del programma ed è stato sostituito "
         "da \"?\"; è alla riga 2."},
        {"a file in the code page", {"P1|10|20|5|Citt\xE0"}, {"P1"}, {"Citt\xE0"}, nullptr},
    };
    for (const TListFormat& format : kListFormats) {
        for (const TListFile& file : files) {
            SCOPED_TRACE(testing::Message() << "type " << format.FormatType << ": " << file.Name);
            tables.Coord().Items.clear();
            notices.Clear();
            int measures = 0;
            int points = 0;
            EXPECT_TRUE(ReadRecorderFile(folder.Write(QStringLiteral("punti.csv"), FileOf(file, format.Separator)), {},
                                         measures, points, TFormatKind{format.FormatType, 0}))
                << notices.AllTexts();
            std::vector<std::string> names;
            std::vector<std::string> codes;
            for (int i = 0; i < tables.Coord().Count(); ++i) {
                names.push_back(Trimmed(tables.Coord().Row(i).PointName.View()));
                codes.push_back(Trimmed(tables.Coord().Row(i).Code.View()));
            }
            EXPECT_EQ(names, file.Names);
            EXPECT_EQ(codes, file.Codes);
            if (!file.Replaced) {
                EXPECT_TRUE(notices.Notices().empty()) << notices.AllTexts();
                continue;
            }
            ASSERT_EQ(notices.Notices().size(), 1u) << notices.AllTexts();
            EXPECT_EQ(notices.Notices().front().kind, TNoticeKind::Warning);
            EXPECT_EQ(notices.Notices().front().text, QString::fromUtf8(file.Replaced));
        }
    }
}

// The column list and the field-software exchange file are made on a computer too: a byte-order mark
// in front of the first record is no part of it (the first point or observation was lost), and UTF-8
// letters come into the code page, where the columns count them as one character each.
TEST(Utf8CoordinateListsTest, ColumnListsAndExchangeFilesSavedAsUtf8AreReadIntoTheCodePage)
{
    test::TShippedProgram program;
    test::TInstalledTables tables;
    test::TTempFolder folder;
    test::TRecordingNotifier notices;
    const struct
    {
        const char* Name;
        int FormatType;
        QByteArray File;
        std::vector<std::string> Points;    // the names of the coordinate table, in the code page
        std::vector<std::string> Measures;  // of the field book
    } cases[] = {
        {"column list, a byte-order mark", 33,
         "\xEF\xBB\xBFPA      P1  1000.000  2000.000   100.000\r\nPA      P2  1001.000  2001.000   101.000\r\n",
         {"P1", "P2"}, {}},
        {"column list in UTF-8", 33, "PA   Citt\xC3\xA0  1000.000  2000.000   100.000\r\n", {"Citt\xE0"}, {}},
        {"exchange file, a byte-order mark", 47,
         "\xEF\xBB\xBF[LOC],P1,1000,2000,100,PALO,muro\r\n[LOC],P2,1001,2001,101,PALO,\r\n", {"P1", "P2"}, {}},
        {"exchange file in UTF-8", 47, "[LOC],Citt\xC3\xA0,1000,2000,100,PALO,\r\n", {"Citt\xE0"}, {}},
        {"exchange file, an observation after the mark", 47,
         "\xEF\xBB\xBF[TPS],S1,1.5,P1,PALO,100.0,99.0,25.0,1.3,spigolo\r\n", {}, {"P1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        tables.Coord().Items.clear();
        tables.FieldBook().Items.clear();
        notices.Clear();
        int measures = 0;
        int points = 0;
        EXPECT_TRUE(ReadRecorderFile(folder.Write(QStringLiteral("lavoro.txt"), c.File), {}, measures, points,
                                     TFormatKind{c.FormatType, 0}))
            << notices.AllTexts();
        std::vector<std::string> pointNames;
        for (int i = 0; i < tables.Coord().Count(); ++i)
            pointNames.push_back(Trimmed(tables.Coord().Row(i).PointName.View()));
        std::vector<std::string> measureNames;
        for (int i = 0; i < tables.FieldBook().Count(); ++i)
            measureNames.push_back(Trimmed(tables.FieldBook().Row(i).PointName.View()));
        EXPECT_EQ(pointNames, c.Points);
        EXPECT_EQ(measureNames, c.Measures);
        EXPECT_TRUE(notices.Notices().empty()) << notices.AllTexts();
    }
}

// A GPS point list saved with a byte-order mark in front of an empty first row: the row is empty, no
// line of one field that the reader leaves out.
TEST(Utf8CoordinateListsTest, AGpsPointListSavedAsUtf8IsReadWhole)
{
    test::TShippedProgram program;
    test::TInstalledTables tables;
    test::TTempFolder folder;
    test::TRecordingNotifier notices;
    int measures = 0;
    int points = 0;
    ReadRecorderFile(folder.Write(QStringLiteral("gps.csv"),
                                  "\xEF\xBB\xBF\r\nPT1,45 30 0,9 15 0,120.5,Citt\xC3\xA0\r\nPT2,-45 30 0,9 15 0,121,Secondo\r\n"),
                     {}, measures, points, TFormatKind{51, 0});
    ASSERT_EQ(notices.Notices().size(), 1u) << notices.AllTexts();
    EXPECT_EQ(notices.Notices().front().kind, TNoticeKind::Information) << notices.AllTexts();
    EXPECT_TRUE(notices.AnyContains(QStringLiteral("File di punti GPS: letti 2 punti con coordinate geografiche.")))
        << notices.AllTexts();
}

}  // namespace
}  // namespace pelmora
