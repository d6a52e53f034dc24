// Reading ASCII coordinate files: the line cases (separators, column orders, units, missing heights,
// bad lines) and the whole-file import with the tables kept, emptied, or left alone on a failure.

#include "exchange/AsciiImport.h"
#include "model/AppContext.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "support/RecordingNotifier.h"
#include "support/ScopedLocale.h"
#include "support/TempFolder.h"
#include "support/TestTables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pelmora {
namespace {

using test::TRecordingNotifier;

// Short aliases for the field ids, so each case's column order fits on one line. The order of a
// Fields vector is the order of the columns in the line: {Y, E, N} reads "20;10;P3" as northing
// 20, easting 10, name P3.
constexpr int N = kAsciiPointName, C = kAsciiCode, E = kAsciiEasting, Y = kAsciiNorthing, H = kAsciiHeight,
              D = kAsciiDescription;
// NaN never compares equal, so CheckLine tests it with std::isnan and then expects HasZ false
// rather than comparing Z.
constexpr double kNone = NAN;  // no height expected
// LayoutOf sets Delimited false when a case's Delimiter equals this value, and the reader then
// splits the line by Widths instead.
constexpr char kFixed = 0;     // fixed columns instead of a delimiter

// One line read on its own by ReadAsciiPoint. When Problem is set the read must fail, and the
// fields after it are placeholders that CheckLine never looks at.
struct TLineCase
{
    const char* Name;
    std::vector<int> Fields;
    char Delimiter;
    std::vector<int> Widths;
    const char* Line;
    double Factor;         // the unit conversion: 1 metres, 0.3048 feet
    const char* Problem;   // null when the line reads; else a part of the message
    const char* PointName;
    const char* Code;
    // Yv is the expected northing, compared with Point.Y.
    double X, Yv, Z;
    const char* Description;
};

// Worked cases. "P8 1.002.00" is 11 characters and widths 3+4+4 use them all, so the height column
// is empty and the point has no Z instead of failing. "P15  1" ends inside the easting column, so
// the northing is missing and the read fails. Feet multiply every value, the height included:
// 10→3.048, 20→6.096, 1→0.3048. A comma counts as a decimal comma only when no point is in the
// number, so "1.000,5" is refused.
const TLineCase kLineCases[] = {
    {"comma without height", {N, E, Y, H}, ',', {}, "P1,10.5,20.25", 1, nullptr, "P1", "", 10.5, 20.25, kNone, ""},
    {"comma with height", {N, E, Y, H}, ',', {}, "P2,1,2,3.5", 1, nullptr, "P2", "", 1, 2, 3.5, ""},
    {"semicolon, northing first", {Y, E, N}, ';', {}, "20;10;P3", 1, nullptr, "P3", "", 10, 20, kNone, ""},
    {"tab, empty height, description", {N, E, Y, H, D}, '\t', {}, "P4\t1\t2\t\tmuro di cinta", 1, nullptr, "P4", "",
     1, 2, kNone, "muro di cinta"},
    {"blank runs are one separator", {N, E, Y, H}, ' ', {}, "  P5    1.5   -2.5  +7", 1, nullptr, "P5", "", 1.5,
     -2.5, 7, ""},
    {"other character", {N, C, E, Y}, '|', {}, "P6|PALO|1|2", 1, nullptr, "P6", "PALO", 1, 2, kNone, ""},
    {"fixed columns 5, 10, 10", {N, E, Y}, kFixed, {5, 10, 10}, "P7   1234.5    2345.25", 1, nullptr, "P7", "",
     1234.5, 2345.25, kNone, ""},
    {"fixed columns, height cut off", {N, E, Y, H}, kFixed, {3, 4, 4, 6}, "P8 1.002.00", 1, nullptr, "P8", "", 1, 2,
     kNone, ""},
    {"feet to metres", {N, E, Y, H}, ',', {}, "P9,10,20,1", 0.3048, nullptr, "P9", "", 3.048, 6.096, 0.3048, ""},
    {"no delimiter: the first field takes the line", {N, C}, ',', {}, "P10 muro", 1, nullptr, "P10 muro", "", 0, 0,
     kNone, ""},
    {"names cut to 15 characters", {N, C, E, Y}, ',', {}, "NOME_MOLTO_LUNGO_1,CODICE_MOLTO_LUNGO,1,2", 1, nullptr,
     "NOME_MOLTO_LUNG", "CODICE_MOLTO_LU", 1, 2, kNone, ""},
    {"easting not a number", {N, E, Y}, ',', {}, "P11,abc,2", 1, "\"abc\"", nullptr, nullptr, 0, 0, 0, nullptr},
    {"decimal comma", {N, E, Y, H}, ';', {}, "P12;10,5;-2,25;0,5", 1, nullptr, "P12", "", 10.5, -2.25, 0.5, ""},
    {"decimal comma in fixed columns", {N, E, Y}, kFixed, {4, 8, 8}, "P12a 1,5     2,5", 1, nullptr, "P12a", "", 1.5,
     2.5, kNone, ""},
    {"a comma beside a point is no decimal comma", {N, E, Y}, ';', {}, "P12b;1.000,5;2", 1, "\"1.000,5\"", nullptr,
     nullptr, 0, 0, 0, nullptr},
    {"northing missing", {N, E, Y}, ',', {}, "P13,1", 1, "Coordinata N", nullptr, nullptr, 0, 0, 0, nullptr},
    {"height not a number", {N, E, Y, H}, ',', {}, "P14,1,2,x", 1, "Quota", nullptr, nullptr, 0, 0, 0, nullptr},
    {"fixed columns, line too short", {N, E, Y}, kFixed, {5, 10, 10}, "P15  1", 1, "Coordinata N", nullptr, nullptr,
     0, 0, 0, nullptr},
};

// Copies the case into a layout. Delimiter is copied even for fixed columns, where it is ignored
// because Delimited is false.
TAsciiLayout LayoutOf(const TLineCase& row)
{
    TAsciiLayout layout;
    layout.Fields = row.Fields;
    layout.Delimited = row.Delimiter != kFixed;
    layout.Delimiter = row.Delimiter;
    layout.Widths = row.Widths;
    return layout;
}

void CheckLine(const TLineCase& row, const std::string& locale)
{
    const std::string where = std::string(row.Name) + " (" + locale + ")";
    TCoordRec rec;
    InitCoordRec(rec);
    QString problem;
    const double factor = row.Factor;
    const bool read = ReadAsciiPoint(row.Line, 7, LayoutOf(row), [factor](double x) { return x * factor; }, rec, problem);
    if (row.Problem) {
        EXPECT_FALSE(read) << where;
        // Both the line number and the case's own fragment must appear, so a message that drops
        // either one fails.
        EXPECT_TRUE(problem.contains(QStringLiteral("Riga 7"))) << where << ": " << problem.toStdString();
        EXPECT_TRUE(problem.contains(QString::fromUtf8(row.Problem))) << where << ": " << problem.toStdString();
        return;
    }
    ASSERT_TRUE(read) << where << ": " << problem.toStdString();
    EXPECT_EQ(rec.PointName.View(), row.PointName) << where;
    EXPECT_EQ(rec.Code.View(), row.Code) << where;
    EXPECT_EQ(rec.Description.View(), row.Description) << where;
    EXPECT_DOUBLE_EQ(rec.Point.X, row.X) << where;
    EXPECT_DOUBLE_EQ(rec.Point.Y, row.Yv) << where;
    // HasZ must match whether a height was expected: an empty or cut-off height column gives no Z,
    // not a Z of 0.
    EXPECT_EQ(rec.Point.HasZ, !std::isnan(row.Z)) << where;
    if (!std::isnan(row.Z)) {
        EXPECT_DOUBLE_EQ(rec.Point.Z, row.Z) << where;
    }
}

// The same expectations run under both default locales, so the reading of "10.5" and "10,5" must
// not depend on the locale's decimal separator.
TEST(AsciiImportLine, ReadsEachCaseTheSameUnderAPointAndACommaLocale)
{
    for (const QLocale& locale : {test::kPointLocale, test::kCommaLocale}) {
        const test::TScopedDefaultLocale scoped(locale);
        for (const TLineCase& row : kLineCases)
            CheckLine(row, locale.name().toStdString());
    }
}

// Before each test the installed tables hold one coordinate row "OLD" and one field-book row "M1".
// This lets each test see whether an import kept the earlier rows, emptied them, or left them
// untouched. The default layout is name, easting, northing, height, separated by commas.
class AsciiImportFile : public ::testing::Test
{
protected:
    AsciiImportFile()
    {
        TCoordRec old;
        InitCoordRec(old);
        old.PointName = "OLD";
        mTables.Coord().Add(old);
        TFieldBookRec measure;
        InitFieldBookRec(measure);
        measure.PointName = "M1";
        mTables.FieldBook().Add(measure);
        mLayout.Fields = {N, E, Y, H};
        mLayout.Delimiter = ',';
    }

    // Reads the names back through App().Coord, the table the import writes to.
    std::vector<std::string> CoordNames() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < App().Coord->Count(); ++i)
            names.emplace_back(App().Coord->Row(i).PointName.View());
        return names;
    }

    test::TTempFolder mFolder;
    test::TInstalledTables mTables;
    // Collects the notices the import gives, so tests can count errors and warnings and search
    // their text.
    TRecordingNotifier mNotices;
    TAsciiLayout mLayout;
};

TEST_F(AsciiImportFile, AddsToTheTablesOrEmptiesThemAsAsked)
{
    // The file mixes CR LF, LF and a lone CR as line ends and holds a line of blanks only. All
    // three points must be read, the blank line skipped, and no notice given (checked at the end).
    const QString file = mFolder.Write(QStringLiteral("punti.txt"), "A1,1,2,3\r\n   \r\nA2,4,5\nA3,6,7\r");
    const struct
    {
        bool AddToPrevious;
        std::vector<std::string> Names;
        int FieldBookRows;
    } cases[] = {{true, {"OLD", "A1", "A2", "A3"}, 1}, {false, {"A1", "A2", "A3"}, 0}};
    for (const auto& c : cases) {
        const TAsciiImportResult result = ImportAsciiFile(file, mLayout, c.AddToPrevious);
        EXPECT_TRUE(result.Ok) << c.AddToPrevious;
        EXPECT_EQ(result.Points, 3) << c.AddToPrevious;
        EXPECT_EQ(CoordNames(), c.Names) << c.AddToPrevious;
        EXPECT_EQ(App().FieldBook->Count(), c.FieldBookRows) << c.AddToPrevious;
    }
    EXPECT_TRUE(mNotices.Notices().empty());
}

// A bad line after the first point, a file without any point, or a file that cannot be opened leaves both
// tables as they were, the same rows in place.
TEST_F(AsciiImportFile, AFailureLeavesTheTablesAsTheyWere)
{
    // Keeps the address of the first row, to check after each failure that the same row object is
    // still in place and has not been rebuilt or copied.
    const TCoordRec* oldRow = &App().Coord->Row(0);
    const struct
    {
        const char* Name;
        QString File;
        const char* Notice;
    } cases[] = {
        {"bad line 3", mFolder.Write(QStringLiteral("rotto.txt"), "A1,1,2\r\nA2,3,4\r\nA3,x,5\r\nA4,6,7\r\n"),
         "Riga 3"},
        {"no point at all", mFolder.Write(QStringLiteral("titoli.txt"), "Nome,Est,Nord\r\nPunti del rilievo\r\n"),
         "Riga 1"},
        {"missing file", mFolder.FilePath(QStringLiteral("manca.txt")), "manca.txt"},
    };
    for (const auto& c : cases) {
        // Both modes are tried, so the emptying mode must also leave the tables alone when the
        // import fails.
        for (bool addToPrevious : {false, true}) {
            // Cleared for each run so that exactly one error can be expected per run.
            mNotices.Clear();
            const TAsciiImportResult result = ImportAsciiFile(c.File, mLayout, addToPrevious);
            EXPECT_FALSE(result.Ok) << c.Name;
            EXPECT_EQ(CoordNames(), std::vector<std::string>{"OLD"}) << c.Name << addToPrevious;
            EXPECT_EQ(&App().Coord->Row(0), oldRow) << c.Name;
            EXPECT_EQ(App().FieldBook->Count(), 1) << c.Name;
            ASSERT_EQ(mNotices.Count(TNoticeKind::Error), 1) << c.Name;
            EXPECT_TRUE(mNotices.AnyContains(QString::fromUtf8(c.Notice))) << c.Name;
        }
    }
}

// Header lines in front of the first point are skipped; the user learns how many and why the first is
// no point. Numbers with a decimal comma are read whatever the user's locale.
TEST_F(AsciiImportFile, HeaderLinesAreSkippedAndReported)
{
    // Two header lines precede the points. A1's numbers use decimal commas, which are read because
    // the delimiter is ';'.
    const QString file = mFolder.Write(QStringLiteral("con_intestazione.txt"),
                                       "Rilievo del 3 marzo\r\nNome;Est;Nord;Quota\r\nA1;1,5;2,25;3\r\nA2;4;5\r\n");
    mLayout.Delimiter = ';';
    for (const QLocale& locale : {test::kPointLocale, test::kCommaLocale}) {
        const test::TScopedDefaultLocale scoped(locale);
        mNotices.Clear();
        const TAsciiImportResult result = ImportAsciiFile(file, mLayout, false);
        EXPECT_TRUE(result.Ok);
        EXPECT_EQ(result.Points, 2);
        EXPECT_EQ(CoordNames(), (std::vector<std::string>{"A1", "A2"}));
        EXPECT_DOUBLE_EQ(App().Coord->Row(0).Point.X, 1.5);
        EXPECT_DOUBLE_EQ(App().Coord->Row(0).Point.Y, 2.25);
        ASSERT_EQ(mNotices.Count(TNoticeKind::Warning), 1) << mNotices.AllTexts();
        EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("intestazione saltate prima del primo punto: 2")))
            << mNotices.AllTexts();
        EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("Riga 1"))) << mNotices.AllTexts();
    }
}


// The table keeps 15 characters of a name: the user learns how many names were cut, the first with
// its line, and which two different names became one. The words of a header line are no names.
TEST_F(AsciiImportFile, LongNamesAreCutAndTheUserIsTold)
{
    const struct
    {
        const char* Name;
        QByteArray Text;
        std::vector<std::string> Names;
        const char* Shortened;  // null: nothing is told
        const char* Merged;     // null: no two names became one
    } cases[] = {
        {"two names that differ in their 16th character",
         "Nome del punto piuttosto lungo,Est,Nord\r\nP1,1,2\r\nPUNTOLUNGO123456,3,4\r\nPUNTOLUNGO123457,5,6\r\n",
         {"P1", "PUNTOLUNGO12345", "PUNTOLUNGO12345"},
         "2 nomi più lunghi di 15 caratteri sono stati accorciati a 15 caratteri; il primo è alla riga 3: "
         "\"PUNTOLUNGO123456\" è diventato \"PUNTOLUNGO12345\".",
         "Attenzione: accorciati, nomi diversi sono diventati uguali: \"PUNTOLUNGO123456\" e \"PUNTOLUNGO123457\" "
         "(riga 4) sono ora entrambi \"PUNTOLUNGO12345\"."},
        {"a long name that stays apart from the others", "SPIGOLO-FABBRICATO-A,1,2\r\nSPIGOLO-FABBR,3,4\r\n",
         {"SPIGOLO-FABBRIC", "SPIGOLO-FABBR"},
         "1 nome più lungo di 15 caratteri è stato accorciato a 15 caratteri, alla riga 1: "
         "\"SPIGOLO-FABBRICATO-A\" è diventato \"SPIGOLO-FABBRIC\".",
         nullptr},
        {"names of 15 characters", "CONFINENORDOVES,1,2\r\nCONFINENORDOVEZ,3,4\r\n",
         {"CONFINENORDOVES", "CONFINENORDOVEZ"}, nullptr, nullptr},
    };
    // No height column in these files.
    mLayout.Fields = {N, E, Y};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        mNotices.Clear();
        const TAsciiImportResult result = ImportAsciiFile(mFolder.Write(QStringLiteral("lunghi.csv"), c.Text), mLayout, false);
        ASSERT_TRUE(result.Ok) << mNotices.AllTexts();
        std::vector<std::string> names;
        for (int i = 0; i < App().Coord->Count(); ++i)
            names.emplace_back(TrimBlanks(App().Coord->Row(i).PointName.View()));
        EXPECT_EQ(names, c.Names);
        // The presence of a notice must match exactly, so a shortening notice given when nothing
        // was cut also fails.
        EXPECT_EQ(mNotices.AnyContains(QStringLiteral("accorciat")), c.Shortened != nullptr) << mNotices.AllTexts();
        if (c.Shortened) {
            EXPECT_TRUE(mNotices.AnyContains(QString::fromUtf8(c.Shortened))) << mNotices.AllTexts();
        }
        EXPECT_EQ(mNotices.AnyContains(QStringLiteral("nomi diversi")), c.Merged != nullptr) << mNotices.AllTexts();
        if (c.Merged) {
            EXPECT_TRUE(mNotices.AnyContains(QString::fromUtf8(c.Merged))) << mNotices.AllTexts();
        }
    }
}

// Files saved as UTF-8: a byte-order mark in front is skipped; a file that carries one, or that is valid
// UTF-8 with letters beyond ASCII, is read into the code page the tables hold their texts in (fixed
// columns count characters, not bytes); a character the code page lacks becomes "?" and is counted. A
// file in the code page itself is read as it is.
TEST_F(AsciiImportFile, Utf8FilesAreReadIntoTheTablesCodePage)
{
    const struct
    {
        const char* Name;
        QByteArray Text;
        bool Fixed;
        std::vector<std::string> Names;  // in the code page of the tables
        const char* Replaced;            // what the user is told of replaced characters, if any
    } cases[] = {
        {"CSV UTF-8 with a byte-order mark", "\xEF\xBB\xBFP1,1,2\r\nP2,3,4\r\n", false, {"P1", "P2"}, nullptr},
        {"byte-order mark and accented letters", "\xEF\xBB\xBF" "Citt\xC3\xA0,1,2\r\n", false, {"Citt\xE0"}, nullptr},
        {"UTF-8 without a byte-order mark", "Perch\xC3\xA9,1,2\r\nN\xC2\xB0" "5,3,4\r\n", false,
         {"Perch\xE9", "N\xB0" "5"}, nullptr},
        {"fixed columns count characters", "Citt\xC3\xA0 1.0  2.0  \r\nBorgo 3.0  4.0  \r\n", true,
         {"Citt\xE0", "Borgo"}, nullptr},
        {"a letter the code page lacks",
         "\xC5\x81\xC3\xB3" "d\xC5\xBA,1,2\r\nP?,3,4\r\nA\xE2\x86\x92" "B,5,6\r\n", false,
         {"?\xF3" "d?", "P?", "A?B"}, "3 caratteri del file non esistono nella codifica dei testi del programma e sono "
                                      "stati sostituiti da \"?\"; il primo è alla riga 1."},
        {"a file in the code page", "Citt\xE0,1,2\r\n", false, {"Citt\xE0"}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        mNotices.Clear();
        TAsciiLayout layout;
        layout.Fields = {N, E, Y};
        layout.Delimited = !c.Fixed;
        layout.Delimiter = ',';
        // Widths are set in every case but take effect only for the fixed-column case. There the
        // first name holds a letter written as two bytes, so counting bytes would shift the
        // following columns by one.
        layout.Widths = {6, 5, 5};
        const TAsciiImportResult result =
            ImportAsciiFile(mFolder.Write(QStringLiteral("punti.csv"), c.Text), layout, false);
        ASSERT_TRUE(result.Ok) << mNotices.AllTexts();
        std::vector<std::string> names;
        for (int i = 0; i < App().Coord->Count(); ++i)
            names.emplace_back(TrimBlanks(App().Coord->Row(i).PointName.View()));
        EXPECT_EQ(names, c.Names);
        // Every case must read 1.0 as the first easting, which shows the column after a name
        // holding multi-byte letters is found correctly.
        EXPECT_EQ(App().Coord->Row(0).Point.X, 1.0);
        if (c.Replaced) {
            // The replacement notice must be the only notice, and its text must match in full.
            ASSERT_EQ(mNotices.Notices().size(), 1u) << mNotices.AllTexts();
            EXPECT_EQ(mNotices.Notices()[0].text, QString::fromUtf8(c.Replaced));
        } else {
            EXPECT_TRUE(mNotices.Notices().empty()) << mNotices.AllTexts();
        }
    }
}

}  // namespace
}  // namespace pelmora
