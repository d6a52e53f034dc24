/*
 * Tests the recorder-file reader: the look-up of a data format in the message table, the field
 * splitter and checksum, and whole reads through ReadRecorderFile and TzrRegFile::Read. The
 * reading tests register a fake line format for a format type. The fake turns file lines of
 * "index=text" items into data words and records in gFake what its factory was given and how often
 * ReadWords ran. RegFileReadTest points the application context at its own coordinate and
 * field-book tables, installs a message table of test format lines and the program's recorder-file
 * texts, and restores the old context at teardown.
 */
#include "recorder/RegFile.h"

#include "model/AppContext.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "model/RecordSinks.h"
#include "model/ZRUtils.h"
#include "ovscompile/MessageSource.h"
#include "platform/CodePage.h"
#include "platform/EventPump.h"
#include "recorder/FormatRegistry.h"
#include "recorder/LineSource.h"

#include "support/RecordingNotifier.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace pelmora {
namespace {

using test::TRecordingNotifier;

// A line of the data-format table with its columns as given (so a test can put anything in them).
QString FormatLine(const QString& id, const QString& formatType, const QString& subtype)
{
    // The columns are the same as in the shared test table: an id of three characters at 1-3, the
    // name at 5-39, the type at 41-42, the subtype at 44-45, then a fixed tail.
    return QStringLiteral("%1 %2 %3 %4 1 0 *.txt")
        .arg(id, QStringLiteral("Formato di prova").leftJustified(35), formatType, subtype);
}

QString ZeroPadded(int number, int width)
{
    // For example, ZeroPadded(7, 3) gives "007".
    return QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
}

std::vector<ovs::TMessageEntry> DataFormatTable(const std::vector<QString>& lines)
{
    std::vector<ovs::TMessageEntry> entries;
    for (const QString& line : lines)
        entries.push_back({kGroupDataFormats, static_cast<int>(entries.size()) + 1, line, QStringLiteral("test")});
    return entries;
}

TRecorderRec RecorderWithFormat(int formatId)
{
    // Only FormatId is set; every other field keeps its default.
    TRecorderRec recorder;
    recorder.FormatId = formatId;
    return recorder;
}

// ---- The data-format look-up -------------------------------------------------------------------

struct LookupCase
{
    const char* name;
    std::vector<QString> table;
    int formatId;
    std::optional<std::pair<int, int>> expected;  // type and subtype; none: the look-up throws
    // Text that must appear in the error message when the look-up throws; it is empty for the
    // cases that succeed.
    const char* errorPart;
};

TEST(RegFileLookupTest, FindsTheFormatLineOrNamesWhatIsWrong)
{
    const auto line = [](const char* id, const char* formatType, const char* subtype) {
        return FormatLine(QLatin1String(id), QLatin1String(formatType), QLatin1String(subtype));
    };
    const QString gsi = line("001", "04", "01");
    const QString zeiss = line("007", "21", "03");
    // The failing cases expect the message to name either the id asked for or the columns of the
    // bad field (1-3, 41-42, 44-45). A bad id on an earlier line fails the look-up even though the
    // wanted line follows, and when two lines share an id the first one wins.
    const LookupCase cases[] = {
        {"first line", {gsi, zeiss}, 1, std::pair(4, 1), ""},
        {"later line", {gsi, zeiss}, 7, std::pair(21, 3), ""},
        {"first of two lines with the id", {zeiss, line("007", "31", "00")}, 7, std::pair(21, 3), ""},
        {"missing id", {gsi, zeiss}, 99, std::nullopt, "99"},
        {"empty table", {}, 1, std::nullopt, "1"},
        {"id not a number before the line", {line("0x1", "04", "00"), zeiss}, 7, std::nullopt, "1-3"},
        {"format type not a number", {line("007", "2A", "00")}, 7, std::nullopt, "41-42"},
        {"blank subtype", {line("007", "21", "  ")}, 7, std::nullopt, "44-45"},
        {"line cut before the subtype", {line("007", "21", "03").left(42)}, 7, std::nullopt, "44-45"},
    };
    for (const LookupCase& row : cases) {
        SCOPED_TRACE(row.name);
        // The table is installed for this case only and goes away at the end of the iteration.
        test::TInstalledMessages messages(DataFormatTable(row.table));
        // The -1 start values make a look-up that writes nothing show up as a mismatch.
        int formatType = -1;
        int subtype = -1;
        if (row.expected) {
            TzrRegFile::LookupFormat(RecorderWithFormat(row.formatId), formatType, subtype);
            EXPECT_EQ(formatType, row.expected->first);
            EXPECT_EQ(subtype, row.expected->second);
            continue;
        }
        try {
            TzrRegFile::LookupFormat(RecorderWithFormat(row.formatId), formatType, subtype);
            // Reached only when the look-up returned instead of throwing.
            ADD_FAILURE() << "no error";
        } catch (const TRecorderFileError& error) {
            EXPECT_NE(std::string(error.what()).find(row.errorPart), std::string::npos) << error.what();
        }
    }
}

TEST(RegFileLookupTest, WithoutMessageFileTheLookUpFails)
{
    // OvxFiles is cleared so that the look-up has no message file, and the old pointer is put back
    // afterwards.
    TOvxFiles* previous = std::exchange(App().OvxFiles, nullptr);
    int formatType = 0;
    int subtype = 0;
    EXPECT_THROW(TzrRegFile::LookupFormat(RecorderWithFormat(1), formatType, subtype), TRecorderFileError);
    App().OvxFiles = previous;
}

// ---- Split and AddChecksum ---------------------------------------------------------------------

std::string Fields(int count)
{
    // For example, Fields(3) gives "f1,f2,f3".
    std::string line;
    for (int i = 1; i <= count; ++i)
        line += (i > 1 ? "," : "") + std::string("f") + std::to_string(i);
    return line;
}

std::vector<std::string> FieldList(int count)
{
    std::vector<std::string> fields;
    for (int i = 1; i <= count; ++i)
        fields.push_back("f" + std::to_string(i));
    return fields;
}

// Appends each extra argument to a copy of `list` through a fold expression.
template <typename... More>
std::vector<std::string> Plus(std::vector<std::string> list, More... more)
{
    (list.push_back(more), ...);
    return list;
}

TEST(RegFileSplitTest, CutsAtSeparatorsAndKeepsTheRestAfterTheLastField)
{
    // The rest is longer than 999 characters and has a separator inside it, so the case shows that
    // the rest keeps both its length and its commas.
    const std::string longRest = std::string(1500, 'r') + ",still";
    const struct
    {
        const char* name;
        std::string line;
        char separator;
        int maxCount;
        std::vector<std::string> expected;
    } cases[] = {
        {"three fields", "a,b,c", ',', 99, {"a", "b", "c"}},
        {"fields trimmed", " a ,\tb , c ", ',', 99, {"a", "b", "c"}},
        {"empty field between separators", "a,,c", ',', 99, {"a", "", "c"}},
        {"separator at the end", "a,b,", ',', 99, {"a", "b", ""}},
        {"empty line", "", ',', 99, {""}},
        {"blank separator", "a b  c", ' ', 99, {"a", "b", "", "c"}},
        {"99 fields and one further empty", Fields(99), ',', 99, Plus(FieldList(99), "")},
        {"rest after 9 fields as one", Fields(12), ',', 9, Plus(FieldList(9), "f10,f11,f12")},
        {"rest over 999 characters kept whole", "a,b," + longRest, ',', 2, {"a", "b", longRest}},
        {"field over 999 characters kept whole", "a," + std::string(1200, 'x') + ",b", ',', 99,
         {"a", std::string(1200, 'x'), "b"}},
    };
    // The list starts filled and is reused across cases, so each Split must replace its contents
    // rather than append to them.
    std::vector<std::string> list{"left", "from", "before", "and", "more"};
    for (const auto& row : cases) {
        // Once maxCount fields are cut, one further entry holds what is left of the line, which
        // may be empty; consecutive separators are not merged, so a double blank gives an empty
        // field.
        TzrRegFile::Split(row.line, row.separator, list, row.maxCount);
        EXPECT_EQ(list, row.expected) << row.name;
    }
}

TEST(RegFileChecksumTest, AddsByteValuesModulo65536)
{
    const struct
    {
        const char* name;
        int start;
        std::string line;
        int expected;
    } cases[] = {
        {"plain text", 0, "ABC", 65 + 66 + 67},
        {"adds to the sum", 10, "A", 75},
        {"wraps", 65500, "ABC", 65500 + 198 - 65536},
        {"bytes above 127 count unsigned", 0, "\xE0\xFF", 224 + 255},
        {"empty line", 7, "", 7},
        {"long line", 0, std::string(1000000, '\xFF'), 255000000 % 65536},
    };
    // Each byte is added as an unsigned value and the sum wraps at 65536; for example, 65500 + 65
    // + 66 + 67 = 65698 gives 162.
    for (const auto& row : cases) {
        int sum = row.start;
        TzrRegFile::AddChecksum(sum, row.line);
        EXPECT_EQ(sum, row.expected) << row.name;
    }
}

// ---- Reading -----------------------------------------------------------------------------------

// What the fake line format was given and did during the last read.
struct TFakeLog
{
    // Times the factory ran.
    int Made = 0;
    // The setup the factory was last given.
    TFormatSetup Setup;
    // Copied from the assembly settings when the fake was made.
    int CodeMode = 0;
    bool ZeissHeightRule = false;
    // Counts every ReadWords call, including the one that finds the end of the source.
    int Calls = 0;
};
// A global, so that the plain factory function and the fake can report to the tests; each test
// resets it.
TFakeLog gFake;

// Reads lines of "index=text" items separated by ";" into words. A line "boom" throws, a line "slow"
// takes a millisecond and gives no words, a line "pnt" gives a point named 1 at 1, 1.
class TFakeLineFormat final : public TLineFormat
{
public:
    bool ReadWords(TLineSource& source, TDataWords& words) override
    {
        ++gFake.Calls;
        // At the end of the source the fake returns false; that call has already been counted.
        if (!source.ReadLine(mLine))
            return false;
        if (mLine == "boom")
            throw TRecorderFileError("guasto finto");
        if (mLine == "slow") {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // The line counts as read, but it gives no words.
            return true;
        }
        if (mLine == "pnt")
            mLine = "11=1;81=1;82=1";
        // mItems and mLine are reused from line to line.
        TzrRegFile::Split(mLine, ';', mItems, 99);
        for (const std::string& item : mItems) {
            const std::size_t equals = item.find('=');
            // Items without '=' give no word.
            if (equals == std::string::npos)
                continue;
            TDataWord& word = words.Append();
            // The index is parsed from the digits before '='.
            std::from_chars(item.data(), item.data() + equals, word.Index);
            word.Text = item.substr(equals + 1);
            int error = 0;
            const double value = StrToFloatSafe(word.Text, error);
            // The number is valid only when StrToFloatSafe reports no error; otherwise it is
            // stored as 0.
            word.Number = {error == 0, error == 0 ? value : 0.0};
        }
        return true;
    }

private:
    std::string mLine;
    std::vector<std::string> mItems;
};

std::unique_ptr<TLineFormat> MakeFakeFormat(const TFormatSetup& setup, TAssemblySettings& settings)
{
    ++gFake.Made;
    gFake.Setup = setup;
    gFake.CodeMode = settings.CodeMode;
    gFake.ZeissHeightRule = settings.ZeissHeightRule;
    return std::make_unique<TFakeLineFormat>();
}

// The data formats of the reading tests: id, format type and subtype.
struct TFormatRow
{
    int Id;
    int FormatType;
    int Subtype;
};
// Most ids equal their type. Id 70 stands for type 10, type 1 has subtypes 0 and 1, and id 10 is
// type 23 subtype 2.
constexpr TFormatRow kFormats[] = {
    {1, 1, 0},   {2, 1, 1},   {3, 4, 0},   {4, 5, 0},   {5, 7, 0},   {6, 8, 0},   {7, 12, 0},
    {8, 18, 0},  {9, 21, 0},  {10, 23, 2}, {39, 39, 0}, {46, 46, 0}, {47, 47, 0}, {48, 48, 0},
    {51, 51, 0}, {60, 60, 0}, {70, 10, 0},
};

// For example, FormatIdOf(23, 2) gives 10; a pair not in kFormats throws, so a wrong type in a
// test fails at once.
int FormatIdOf(int formatType, int subtype = 0)
{
    for (const TFormatRow& row : kFormats)
        if (row.FormatType == formatType && row.Subtype == subtype)
            return row.Id;
    throw std::logic_error("no test format of that type");
}

std::vector<ovs::TMessageEntry> ReadingMessages()
{
    std::vector<QString> lines;
    for (const TFormatRow& row : kFormats)
        lines.push_back(FormatLine(ZeroPadded(row.Id, 3), ZeroPadded(row.FormatType, 2), ZeroPadded(row.Subtype, 2)));
    std::vector<ovs::TMessageEntry> entries = DataFormatTable(lines);
    // The program's own texts of the recorder-file messages.
    QStringList errors;
    // The recorder-file texts are appended after the format lines, so the group 19 texts that
    // Text() reads are the program's own.
    ovs::ReadMessageSourceFile(QStringLiteral(PELMORA_TEST_DATA_DIR "/../../resources/messages/0019-recorder-file.txt"),
                               entries, errors);
    // A read error of the resource file aborts the building of the fixture.
    if (!errors.isEmpty())
        throw std::runtime_error(errors.join(QLatin1Char('\n')).toStdString());
    return entries;
}

// Fresh tables in the application context, the test message file, a recording notifier, and the fake
// line format standing for the format types the reading tests use.
class RegFileReadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The whole context is copied and put back in TearDown; Codes and CaddArea are null, so
        // the reader runs without them.
        mOld = App();
        App().Coord = &mCoord;
        App().FieldBook = &mFieldBook;
        App().Codes = nullptr;
        App().CaddArea = nullptr;
        gFake = {};
    }
    void TearDown() override
    {
        App() = mOld;
        mMessages.reset();  // the message file was installed before mOld was taken
    }

    // Registers the fake line format for `formatType` while the test runs.
    void UseFake(int formatType)
    {
        // Each registration lives until the fixture is destroyed.
        mFakes.push_back(std::make_unique<TScopedLineFormat>(TLineFormatEntry{formatType, &MakeFakeFormat}));
    }

    TRecorderArray Recorders(int formatType, int subtype = 0) const
    {
        TRecorderArray recorders{};
        // Only the active recorder gets a format; the others stay default.
        recorders[kActiveRecorder].FormatId = FormatIdOf(formatType, subtype);
        return recorders;
    }

    QString File(const std::string& contents) const
    {
        return mFolder.Write(QStringLiteral("job.txt"), QByteArray::fromStdString(contents));
    }

    // Group 19 texts are converted from the code page, so expectations follow the message file
    // rather than fixed strings.
    static QString Text(int index) { return FromCodePage(App().OvxFiles->ReadText(19, index)); }

    TAppContext mOld;
    TCoord mCoord;
    TFieldBook mFieldBook;
    test::TTempFolder mFolder;
    // Built with the fixture, before SetUp copies the context.
    std::unique_ptr<test::TInstalledMessages> mMessages = std::make_unique<test::TInstalledMessages>(ReadingMessages());
    TRecordingNotifier mNotices;
    std::vector<std::unique_ptr<TScopedLineFormat>> mFakes;
};

TEST_F(RegFileReadTest, FormatTypesWithoutLineReaderAreRefusedBeforeTheFileIsOpened)
{
    const QString missingFile = mFolder.FilePath(QStringLiteral("missing.txt"));
    // None of these types has a line format registered. The file does not exist, yet the notice is
    // about the type, so the type check comes before the file is opened.
    for (const int formatType : {39, 10, 60}) {
        SCOPED_TRACE(formatType);
        mNotices.Clear();
        // The -1 start values show that the read sets both counts to zero even when it fails.
        int measures = -1;
        int points = -1;
        EXPECT_FALSE(ReadRecorderFile(missingFile, Recorders(formatType), measures, points));
        EXPECT_EQ(measures, 0);
        EXPECT_EQ(points, 0);
        ASSERT_EQ(mNotices.Notices().size(), 1u);
        EXPECT_EQ(mNotices.Count(TNoticeKind::Error), 1);
        const QString& notice = mNotices.Notices().front().text;
        if (formatType == 39)
            EXPECT_EQ(notice, Text(6));
        else
            EXPECT_EQ(notice, Text(20).arg(formatType));
        EXPECT_EQ(mCoord.Count(), 0);
        EXPECT_EQ(mFieldBook.Count(), 0);
        EXPECT_EQ(gFake.Made, 0);
    }
}

TEST_F(RegFileReadTest, FailuresBeforeTheFirstLineAreShownAndGiveFalse)
{
    UseFake(12);
    const struct
    {
        const char* name;
        int formatId;
        QString file;
        const char* reasonPart;
    } cases[] = {
        {"data format not in the table", 999, File("11=P1\r\n"), "999"},
        {"file cannot be opened", FormatIdOf(12), mFolder.FilePath(QStringLiteral("missing.txt")), "missing.txt"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        mNotices.Clear();
        TRecorderArray recorders{};
        recorders[kActiveRecorder].FormatId = row.formatId;
        int measures = -1;
        int points = -1;
        EXPECT_FALSE(ReadRecorderFile(row.file, recorders, measures, points));
        EXPECT_EQ(measures + points, 0);
        ASSERT_EQ(mNotices.Notices().size(), 1u);
        const QString& notice = mNotices.Notices().front().text;
        // The notice is Text(6), then a newline, then the reason; there is no line part, because
        // no line was read.
        EXPECT_TRUE(notice.startsWith(Text(6) + QLatin1Char('\n'))) << notice.toStdString();
        EXPECT_TRUE(notice.contains(QLatin1String(row.reasonPart))) << notice.toStdString();
        EXPECT_FALSE(notice.contains(Text(21).arg(1))) << "no line was read";
    }
}

TEST_F(RegFileReadTest, AnEmptyFileIsReadWithNothingStored)
{
    UseFake(12);
    int measures = -1;
    int points = -1;
    // An empty file makes one ReadWords call, which returns false, and is read with no notice.
    EXPECT_TRUE(ReadRecorderFile(File(""), Recorders(12), measures, points));
    EXPECT_EQ(measures, 0);
    EXPECT_EQ(points, 0);
    EXPECT_TRUE(mNotices.Notices().empty()) << mNotices.AllTexts();
    EXPECT_EQ(gFake.Calls, 1);
}

// A file that gives more rows than the tables can hold may be a valid one: the user is told it is too
// large, not that it is of another format. (The bound is lowered here: the rows of the real one would
// take minutes and gigabytes.)
TEST_F(RegFileReadTest, AFileOfMoreRowsThanTheTablesHoldIsTooLarge)
{
    // This checks the real bound; TScopedRowBound lowers it to 1000 for the rest of the test.
    EXPECT_EQ(kMaxRowsOfARead, 4'000'000);
    UseFake(12);
    const TScopedRowBound bound(1000);
    QByteArray text;
    // Each "pnt" line gives one point, so 1000 lines reach the bound and the 1001st goes past it.
    for (int i = 0; i < 1000; ++i)
        text += "pnt\n";
    int measures = -1;
    int points = -1;
    EXPECT_TRUE(ReadRecorderFile(mFolder.Write(QStringLiteral("job.txt"), text), Recorders(12), measures, points));
    EXPECT_EQ(points, 1000) << "up to the bound";
    EXPECT_FALSE(ReadRecorderFile(mFolder.Write(QStringLiteral("job.txt"), text + "pnt\n"), Recorders(12), measures,
                                  points));
    ASSERT_EQ(mNotices.Notices().size(), 1u) << mNotices.AllTexts();
    // Only the first line of the notice is compared.
    EXPECT_EQ(mNotices.Notices().front().text.section(QLatin1Char('\n'), 0, 0),
              QStringLiteral("Il file è troppo grande per le tabelle del programma: dà più di 1000 righe di dati"));
}

TEST_F(RegFileReadTest, HandsTheLineFormatItsSetupAndSettings)
{
    const struct
    {
        int formatType;
        int subtype;
        int codeMode;
        bool zeissHeights;
    } cases[] = {
        {1, 0, -1, false}, {1, 1, 1, false}, {4, 0, 1, false}, {12, 0, 1, false}, {21, 0, 1, true}, {23, 2, 1, true},
    };
    // The code mode is -1 only for type 1 subtype 0, and the Zeiss height rule is on only for
    // types 21 and 23.
    for (const auto& row : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << row.formatType << " subtype " << row.subtype);
        gFake = {};
        // The fake is registered for this iteration only.
        TScopedLineFormat fake({row.formatType, &MakeFakeFormat});
        TzrRegFile regFile;
        // Read takes the active recorder and the object's own special codes.
        EXPECT_TRUE(regFile.Read(Recorders(row.formatType, row.subtype)[kActiveRecorder], regFile.SpecialCodes(),
                                 File("11=P1\r\n")));
        EXPECT_EQ(regFile.FormatType(), row.formatType);
        EXPECT_EQ(regFile.Subtype(), row.subtype);
        EXPECT_EQ(gFake.Made, 1);
        EXPECT_EQ(gFake.Setup.FormatType, row.formatType);
        EXPECT_EQ(gFake.Setup.Subtype, row.subtype);
        EXPECT_EQ(gFake.CodeMode, row.codeMode);
        EXPECT_EQ(gFake.ZeissHeightRule, row.zeissHeights);
        EXPECT_EQ(gFake.Calls, 2) << "one line, then the end";
    }
}

TEST_F(RegFileReadTest, ValuesAreDividedByTheScalesOfTheFormatType)
{
    // Items 21, 31 and 87 end up as Hz, slope distance and target height.
    const std::string observation = "11=P1;21=12345678;31=12345;87=1550";
    const struct
    {
        int formatType;
        int subtype;
        double hz;
        double slopeDistance;
        double targetHeight;
    } cases[] = {
        {4, 0, 123.45678, 12.345, 1.55},
        {5, 0, 1234.5678, 12.345, 1.55},
        {8, 0, 12345678, 12345, 1.55},
        {18, 0, 12345678, 12345, 1.55},
        {12, 0, 12345678, 12345, 1550},
        {21, 0, 12345678, 12345, 1.55},  // no scale, but whole heights follow the Zeiss rule
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << row.formatType);
        // Cleared so that Row(0) is this case's measure.
        mFieldBook.Items.clear();
        TScopedLineFormat fake({row.formatType, &MakeFakeFormat});
        int measures = 0;
        int points = 0;
        ASSERT_TRUE(
            ReadRecorderFile(File(observation + "\r\n"), Recorders(row.formatType, row.subtype), measures, points));
        EXPECT_EQ(measures, 1);
        EXPECT_EQ(points, 0);
        ASSERT_EQ(mFieldBook.Count(), 1);
        const TFieldBookRec& measure = mFieldBook.Row(0);
        EXPECT_EQ(TrimBlanks(measure.PointName.View()), "P1");
        EXPECT_NEAR(measure.Hz.Value, row.hz, 1e-9);
        EXPECT_NEAR(measure.SlopeDist.Value, row.slopeDistance, 1e-9);
        EXPECT_NEAR(measure.TargetHeight.Value, row.targetHeight, 1e-9);
        EXPECT_TRUE(measure.TargetHeight.Valid);
    }
}

TEST_F(RegFileReadTest, CodesWaitForTheNextPointIdInTheCodeModeOfType1Subtype0)
{
    // The code KERB comes on the line of P1. With subtype 0 it goes to the next point, P2, so P1
    // has none; with subtype 1, P1 takes it and P2 keeps it.
    const std::string lines = "11=P1;71=KERB;21=100\r\n11=P2;21=200\r\n";
    const struct
    {
        int subtype;
        const char* firstCode;
        const char* secondCode;
    } cases[] = {
        {0, "", "KERB"},
        {1, "KERB", "KERB"},
    };
    UseFake(1);
    for (const auto& row : cases) {
        SCOPED_TRACE(row.subtype);
        mFieldBook.Items.clear();
        int measures = 0;
        int points = 0;
        ASSERT_TRUE(ReadRecorderFile(File(lines), Recorders(1, row.subtype), measures, points));
        ASSERT_EQ(mFieldBook.Count(), 2);
        EXPECT_EQ(TrimBlanks(mFieldBook.Row(0).Code.View()), row.firstCode);
        EXPECT_EQ(TrimBlanks(mFieldBook.Row(1).Code.View()), row.secondCode);
    }
}

TEST_F(RegFileReadTest, ReportsRisingProgressOnlyWhenItChangesAndEndsWithZero)
{
    UseFake(12);
    // The same 2000 lines are read with each of the three line endings.
    for (const char* lineEnd : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(::testing::PrintToString(lineEnd));
        std::string contents;
        for (int i = 1; i <= 2000; ++i)
            contents += "11=P" + std::to_string(i) + ";81=1;82=2" + lineEnd;
        std::vector<int> reports;
        TzrRegFile regFile;
        ASSERT_TRUE(regFile.Read(Recorders(12)[kActiveRecorder], regFile.SpecialCodes(), File(contents),
                                 [&](int percent) { reports.push_back(percent); }));
        EXPECT_EQ(regFile.Counts().Points, 2000);
        // Reports must rise strictly, reach 100 once every byte is consumed, and end with 0, so
        // there are at most 101 of them.
        ASSERT_GE(reports.size(), 3u);
        EXPECT_LE(reports.size(), 101u);
        EXPECT_EQ(reports.back(), 0);
        EXPECT_EQ(reports[reports.size() - 2], 100) << "every byte consumed";
        for (std::size_t i = 1; i + 1 < reports.size(); ++i)
            EXPECT_GT(reports[i], reports[i - 1]) << "report " << i;
    }
}

TEST_F(RegFileReadTest, AFailureInTheMiddleKeepsTheRowsStoredBeforeIt)
{
    UseFake(12);
    const QString file = File("11=P1;81=1;82=2;999=0\r\n11=P2;81=3;82=4;999=0\r\nboom\r\n11=P4;81=5;82=6;999=0\r\n");

    int measures = -1;
    int points = -1;
    EXPECT_FALSE(ReadRecorderFile(file, Recorders(12), measures, points));
    EXPECT_EQ(points, 2);
    EXPECT_EQ(measures, 0);
    ASSERT_EQ(mCoord.Count(), 2);
    EXPECT_EQ(TrimBlanks(mCoord.Row(1).PointName.View()), "P2");
    ASSERT_EQ(mNotices.Notices().size(), 1u);
    // The message names the line and says that the rest was not read and what stays.
    EXPECT_EQ(mNotices.Notices().front().text,
              Text(6) + QLatin1Char('\n') + Text(21).arg(3) + QStringLiteral(": guasto finto") + QLatin1Char('\n') +
                  Text(50) + QLatin1Char(' ') + Text(56).arg(0).arg(2));

    // The object itself lets the error through and tells where it stopped.
    std::vector<int> reports;
    // TzrRegFile::Read lets the exception out, where ReadRecorderFile turned it into a notice and
    // false; the failed line and the counts stay readable, and progress still ends with 0.
    TzrRegFile regFile;
    EXPECT_THROW(regFile.Read(Recorders(12)[kActiveRecorder], regFile.SpecialCodes(), file,
                              [&](int percent) { reports.push_back(percent); }),
                 TRecorderFileError);
    EXPECT_EQ(regFile.FailedLine(), 3);
    EXPECT_EQ(regFile.Counts().Points, 2);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), 0);
}

TEST_F(RegFileReadTest, AFailureWhileStoringARecordDoesNotStoreItTwice)
{
    UseFake(12);
    const QString file = File("11=P1;81=1;82=2\r\n11=P2;81=3;82=4\r\n");
    int stored = 0;
    TRecordStoredScope scope([&stored](bool) {
        if (++stored == 1)
            throw std::runtime_error("tabella piena");
    });
    TzrRegFile regFile;
    EXPECT_THROW(regFile.Read(Recorders(12)[kActiveRecorder], regFile.SpecialCodes(), file), std::runtime_error);
    EXPECT_EQ(regFile.FailedLine(), 2);
    ASSERT_EQ(mCoord.Count(), 1) << "P1 once, P2 never";
    EXPECT_EQ(TrimBlanks(mCoord.Row(0).PointName.View()), "P1");
}

TEST_F(RegFileReadTest, ReadsRealGsiFilesToTheirEnd)
{
    // These files go through the registered type 4 reader, not the fake, with no notices, counts
    // that match the tables, and progress ending at 100 and then 0.
    for (const char* name : {"leica_gsi8_ertola.gsi", "leica_gsi16_gurob.gsi", "RILIEVO.gsi"}) {
        SCOPED_TRACE(name);
        mFieldBook.Items.clear();
        mCoord.Items.clear();
        const QString file = QStringLiteral(PELMORA_INSTRUMENT_SAMPLES "/leica_gsi/") + QLatin1String(name);
        std::vector<int> reports;
        TzrRegFile regFile;
        ASSERT_TRUE(regFile.Read(Recorders(4)[kActiveRecorder], regFile.SpecialCodes(), file,
                                 [&](int percent) { reports.push_back(percent); }));
        EXPECT_TRUE(mNotices.Notices().empty()) << mNotices.AllTexts();
        EXPECT_GT(regFile.Counts().Measures, 0);
        EXPECT_EQ(regFile.Counts().Measures, mFieldBook.Count());
        EXPECT_EQ(regFile.Counts().Points, mCoord.Count());
        ASSERT_GE(reports.size(), 2u);
        EXPECT_EQ(reports[reports.size() - 2], 100);
        EXPECT_EQ(reports.back(), 0);
    }
}

// Counts the times the application would have handled its events.
class TCountingPump final : public TEventPump
{
public:
    // Counts the calls instead of handling events.
    void ProcessEvents() override { ++Count; }
    int Count = 0;
};

TEST_F(RegFileReadTest, LetsTheApplicationHandleEventsNowAndThenNotPerLine)
{
    UseFake(12);
    std::string contents;
    // 300 lines of about one millisecond each, which give no words.
    for (int i = 0; i < 300; ++i)
        contents += "slow\r\n";
    contents += "11=P1;81=1;82=2\r\n";  // a file that gives nothing would not be read whole
    TCountingPump pump;
    // The counting pump is used only while `installed` lives.
    TScopedEventPump installed(pump);
    int measures = 0;
    int points = 0;
    ASSERT_TRUE(ReadRecorderFile(File(contents), Recorders(12), measures, points));
    EXPECT_GE(pump.Count, 1);
    // At least one call, and at most 300 / 50 = 6 for the 300 slow lines.
    EXPECT_LE(pump.Count, 300 / 50) << "now and then, not per line";
}

}  // namespace
}  // namespace pelmora
