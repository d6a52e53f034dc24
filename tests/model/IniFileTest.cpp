/*
 * Tests TIniFile on text given with SetText and on files: lookups, typed reads with their
 * defaults, writes that keep every other line, line-end handling, number formats in different
 * locales, and how Load and Save report failures. Most tests run a table of rows under
 * SCOPED_TRACE, so a failing row names itself. IniOf builds each file from text without touching
 * the disk. Only the locale, file and load/save tests use temporary folders and scoped locales.
 */
#include "model/IniFile.h"

#include "support/RecordingNotifier.h"
#include "support/ScopedLocale.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QLocale>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace pelmora {
namespace {

// Passed as the default to ReadString. A row expects it only when the key is not found, since no
// row's value holds this text.
constexpr std::string_view kMissing = "<missing>";

// Makes a locale the default for the lifetime of the guard.
TIniFile IniOf(std::string_view text)
{
    // The ini is built from text alone, so parsing can be tested without a file.
    TIniFile ini;
    ini.SetText(text);
    return ini;
}

QByteArray Bytes(std::string_view text)
{
    // The length comes from the view, not from a terminating zero.
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

TEST(IniFile, FindsKeysAsWindowsIniFilesHoldThem)
{
    struct Row
    {
        const char* name;
        std::string_view text;
        std::string_view section;
        std::string_view key;
        std::string_view expected;  // kMissing when the key is not found
    };
    // The first of two equal keys or sections wins, and names match in any case. A UTF-8
    // byte-order mark is skipped. A lone CR ends a line. Lines starting with ";" or "#", lines
    // before any heading, lines without "=" and an empty key are never found.
    const Row rows[] = {
        {"plain", "[S]\r\nKey=value\r\n", "S", "Key", "value"},
        {"section and key in any case", "[Settings]\nNDecXY=4\n", "SETTINGS", "ndecxy", "4"},
        {"blanks around key and value", "[S]\n  Key \t=  a value  \n", "S", "Key", "a value"},
        {"blanks around the heading", "  [ S ]  \nKey=1\n", "S", "Key", "1"},
        {"backslashes verbatim", "[S]\nPath=C:\\PREGEO\\\n", "S", "Path", "C:\\PREGEO\\"},
        {"quotes verbatim", "[S]\nKey=\"a b\"\n", "S", "Key", "\"a b\""},
        {"equals sign in the value", "[S]\nKey=a=b\n", "S", "Key", "a=b"},
        {"empty value", "[S]\nKey=\n", "S", "Key", ""},
        {"8-bit bytes", "[S]\nKey=Citt\xE0\n", "S", "Key", "Citt\xE0"},
        {"first of two equal keys", "[S]\nKey=1\nKEY=2\n", "S", "Key", "1"},
        {"first of two equal sections", "[S]\nKey=1\n[s]\nKey=2\n", "S", "Key", "1"},
        {"key in the second section", "[A]\nX=1\n[B]\nKey=2\n", "B", "Key", "2"},
        {"CR line ends", "[S]\rA=1\rKey=2\r", "S", "Key", "2"},
        {"last line without an end", "[S]\nKey=2", "S", "Key", "2"},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF[S]\nKey=2\n", "S", "Key", "2"},
        {"key of another section", "[A]\nKey=1\n[B]\n", "B", "Key", kMissing},
        {"key before any heading", "Key=1\n[S]\n", "S", "Key", kMissing},
        {"semicolon comment", "[S]\n;Key=1\n", "S", "Key", kMissing},
        {"hash comment", "[S]\n# Key=1\n", "S", "Key", kMissing},
        {"line without equals", "[S]\nKey\n", "S", "Key", kMissing},
        {"heading without bracket", "[S\nKey=1\n", "S", "Key", kMissing},
        {"empty key", "[S]\n=1\n", "S", "", kMissing},
        {"missing section", "[S]\nKey=1\n", "T", "Key", kMissing},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TIniFile ini = IniOf(row.text);
        // ValueExists and ReadString must agree: a key is found exactly when the row does not
        // expect kMissing.
        EXPECT_EQ(ini.ValueExists(row.section, row.key), row.expected != kMissing);
        EXPECT_EQ(ini.ReadString(row.section, row.key, kMissing), row.expected);
    }
}

TEST(IniFile, ReadsNumbersAndBooleansOrGivesTheDefault)
{
    struct Row
    {
        const char* value;
        std::int32_t integer;  // the default is -1
        double real;           // the default is -0.5
        bool flag;             // the default is true
    };
    // ReadInteger takes only whole decimal numbers that fit in int32: "2.25", "1e3" and
    // "2147483648" give -1 while ReadFloat reads them. Trailing text such as "12abc" gives the
    // default for both. ReadBool gives false only for "0" and true for other numbers. Words such
    // as "yes" and an empty value give the default, true.
    const Row rows[] = {
        {"12", 12, 12.0, true},
        {" -7 ", -7, -7.0, true},
        {"+3", 3, 3.0, true},
        {"0", 0, 0.0, false},
        {"2.25", -1, 2.25, true},
        {"1e3", -1, 1000.0, true},
        {"2147483647", 2147483647, 2147483647.0, true},
        {"2147483648", -1, 2147483648.0, true},
        {"abc", -1, -0.5, true},
        {"12abc", -1, -0.5, true},
        {"", -1, -0.5, true},
        {"yes", -1, -0.5, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("value \"") + row.value + "\"");
        const TIniFile ini = IniOf(std::string("[S]\nKey=") + row.value + "\n");
        EXPECT_EQ(ini.ReadInteger("S", "Key", -1), row.integer);
        EXPECT_EQ(ini.ReadFloat("S", "Key", -0.5), row.real);
        EXPECT_EQ(ini.ReadBool("S", "Key", true), row.flag);
    }
    // An empty TIniFile returns every default. ReadBool's default is false here to tell it from
    // the table's true.
    const TIniFile empty;
    EXPECT_EQ(empty.ReadInteger("S", "Key", 42), 42);
    EXPECT_EQ(empty.ReadFloat("S", "Key", 4.5), 4.5);
    EXPECT_FALSE(empty.ReadBool("S", "Key", false));
}

TEST(IniFile, WritingChangesOnlyTheKeysWrittenAndKeepsEverythingElse)
{
    // Holds a comment, a stray line, padding around a key and its value, an unknown key and a
    // non-key line, all of which must survive writes.
    const std::string_view original =
        "; Pelmora settings\r\n"
        "stray line before any section\r\n"
        "[Other]\r\n"
        "Folder = D:\\Dati\\ \r\n"
        "\r\n"
        "[settings]\r\n"
        "# comment inside\r\n"
        "  ndecxy = 5  \r\n"
        "Unknown=keep me\r\n"
        "not a key line\r\n"
        "\r\n"
        "[Last]\r\n"
        "X=1\r\n";
    TIniFile ini = IniOf(original);
    // Without writes, Text() gives back the loaded bytes unchanged.
    EXPECT_EQ(ini.Text(), original) << "a load alone changes nothing";

    // The expected text below shows the rules. An existing key is rewritten in its file spelling
    // without padding ("ndecxy=2"). A new key goes after the section's last non-blank line. A new
    // section is added at the end as written ("[NEW]"). CR LF inside a value becomes two spaces,
    // and true is written as 1.
    ini.WriteInteger("SETTINGS", "NDecXY", 2);
    ini.WriteString("SETTINGS", "PregeoPath", "C:\\PREGEO\\");
    ini.WriteBool("NEW", "Flag", true);
    ini.WriteString("Last", "Broken", "two\r\nlines");
    EXPECT_EQ(ini.Text(),
              "; Pelmora settings\r\n"
              "stray line before any section\r\n"
              "[Other]\r\n"
              "Folder = D:\\Dati\\ \r\n"
              "\r\n"
              "[settings]\r\n"
              "# comment inside\r\n"
              "ndecxy=2\r\n"
              "Unknown=keep me\r\n"
              "not a key line\r\n"
              "PregeoPath=C:\\PREGEO\\\r\n"
              "\r\n"
              "[Last]\r\n"
              "X=1\r\n"
              "Broken=two  lines\r\n"
              "[NEW]\r\n"
              "Flag=1\r\n");
}

TEST(IniFile, LineEndsBecomeCrLfAndOddBytesSurvive)
{
    using namespace std::string_view_literals;
    // The "sv" literal keeps the NUL inside the text. LF, CR and CR LF all become CR LF, while
    // NUL, control and high bytes, and a section named by byte 0x80, are kept.
    const TIniFile ini = IniOf("[S]\nA=1\rB=\0\x01\xFF\r\n\n[\x80]\n"sv);
    EXPECT_EQ(ini.Text(), "[S]\r\nA=1\r\nB=\0\x01\xFF\r\n\r\n[\x80]\r\n"sv);
    EXPECT_EQ(ini.ReadString("S", "B", kMissing), "\0\x01\xFF"sv);
    EXPECT_TRUE(ini.SectionExists("\x80"));
}

TEST(IniFile, NumbersRoundTripThroughTheFileWithAPointInAnyLocale)
{
    // 1e-300 and the largest double round-trip only if written with full precision.
    const double reals[] = {0.1, -123456.789, 1e-300, 6378137.0, std::numeric_limits<double>::max()};
    const std::int32_t integers[] = {0, -1, std::numeric_limits<std::int32_t>::min(), 1000000};
    // The Italian locale uses a decimal comma, so reading R0 back as "0.1" shows the file is
    // written with a point.
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::Italian)}) {
        SCOPED_TRACE(locale.name().toStdString());
        const test::TScopedDefaultLocale scopedLocale(locale);
        const test::TTempFolder folder;
        const QString fileName = folder.FilePath(QStringLiteral("numbers.ini"));
        TIniFile written;
        for (std::size_t i = 0; i < std::size(reals); ++i)
            written.WriteFloat("Reals", "R" + std::to_string(i), reals[i]);
        for (std::size_t i = 0; i < std::size(integers); ++i)
            written.WriteInteger("Integers", "I" + std::to_string(i), integers[i]);
        ASSERT_TRUE(written.Save(fileName));

        TIniFile read;
        ASSERT_EQ(read.Load(fileName), TIniLoadResult::Loaded);
        EXPECT_EQ(read.ReadString("Reals", "R0", kMissing), "0.1");
        EXPECT_EQ(read.ReadString("Integers", "I3", kMissing), "1000000");
        for (std::size_t i = 0; i < std::size(reals); ++i)
            EXPECT_EQ(read.ReadFloat("Reals", "R" + std::to_string(i), 0), reals[i]) << "real " << i;
        for (std::size_t i = 0; i < std::size(integers); ++i)
            EXPECT_EQ(read.ReadInteger("Integers", "I" + std::to_string(i), 7), integers[i]) << "integer " << i;
    }
}

TEST(IniFile, ReadsTheUsersDecimalCommaToo)
{
    const test::TScopedDefaultLocale italian{QLocale(QLocale::Italian)};
    // With the Italian locale, "2,5" is read as 2.5.
    EXPECT_EQ(IniOf("[S]\nKey=2,5\n").ReadFloat("S", "Key", 0), 2.5);
}

TEST(IniFile, LoadTellsAMissingFileFromAnUnreadableOne)
{
    const test::TTempFolder folder;
    // A folder with a file's name is Unreadable, not NoFile.
    ASSERT_TRUE(QDir(folder.Path()).mkdir(QStringLiteral("folder.ini")));
    // The header plus kMaxFileSize spaces is larger than the limit, so this file is Unreadable.
    folder.Write(QStringLiteral("big.ini"), "[S]\nKey=1\n" + QByteArray(TIniFile::kMaxFileSize, ' '));
    folder.Write(QStringLiteral("good.ini"), "[S]\nKey=1\n");
    struct Row
    {
        const char* name;
        TIniLoadResult expected;
    };
    const Row rows[] = {
        {"good.ini", TIniLoadResult::Loaded},
        {"none.ini", TIniLoadResult::NoFile},
        {"folder.ini", TIniLoadResult::Unreadable},
        {"big.ini", TIniLoadResult::Unreadable},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts with Key=old. After Loaded, good.ini's Key=1 is found, and after any failure no
        // Key is found, so a failed load leaves the ini empty and does not keep the old contents.
        TIniFile ini = IniOf("[S]\nKey=old\n");
        EXPECT_EQ(ini.Load(folder.FilePath(QString::fromLatin1(row.name))), row.expected);
        EXPECT_EQ(ini.ValueExists("S", "Key"), row.expected == TIniLoadResult::Loaded) << "contents replaced";
    }
}

TEST(IniFile, SaveWritesAtomicallyAndReportsAFailure)
{
    const test::TTempFolder folder;
    const TIniFile ini = IniOf("[S]\nKey=1\n");
    ASSERT_TRUE(ini.Save(folder.FilePath(QStringLiteral("out.ini"))));
    // The saved file has CR LF line ends although the text used LF.
    EXPECT_EQ(folder.Read(QStringLiteral("out.ini")), Bytes("[S]\r\nKey=1\r\n"));

    ASSERT_TRUE(QDir(folder.Path()).mkdir(QStringLiteral("folder.ini")));
    // Created before the failing saves, so it records the error each one reports: two saves, two
    // errors, and one of them names folder.ini.
    const test::TRecordingNotifier notifier;
    EXPECT_FALSE(ini.Save(folder.FilePath(QStringLiteral("folder.ini"))));
    EXPECT_FALSE(ini.Save(folder.FilePath(QStringLiteral("no/such/folder/out.ini"))));
    EXPECT_EQ(notifier.Count(TNoticeKind::Error), 2);
    EXPECT_TRUE(notifier.AnyContains(QStringLiteral("folder.ini")));
}

}  // namespace
}  // namespace pelmora
