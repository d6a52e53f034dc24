/*
 * Tests the small helpers: fixed-width cuts and blanks, substring search, number parsing under a
 * point and a comma locale, and the trailing-number counter. It also covers the Pack6 and Unpack6
 * text encoding, file sizes and wildcards, sleeping on a virtual clock, and the data folder. Most
 * tests are tables of cases run in a loop with SCOPED_TRACE naming the failing row. The parsing
 * cases run once per locale through TScopedDefaultLocale, which restores the default locale when
 * it goes out of scope.
 */
#include "model/ZRUtils.h"
#include "platform/VirtualClock.h"

#include "support/TempFolder.h"
#include "support/ScopedLocale.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>

namespace pelmora {
namespace {

using test::kCommaLocale;
using test::kPointLocale;

using namespace std::string_literals;

// Makes a locale the default one for the lifetime of the guard.
// The number cases run under a point locale and under a comma locale.

TEST(ZRUtilsTest, FixedWidthFieldsAndBlanks)
{
    struct TCase
    {
        std::string text;
        int n;
        std::string left;
        std::string right;
    };
    // LeftFixed keeps the first n characters and RightFixed the last n. A shorter text comes back
    // whole and n of zero or below gives "". The std::string literals keep the embedded NUL, which
    // counts as a character.
    const TCase cases[] = {
        {"abcdef", 3, "abc", "def"},
        {"abc", 3, "abc", "abc"},
        {"ab", 5, "ab", "ab"},
        {"abc", 0, "", ""},
        {"abc", -2, "", ""},
        {"", 4, "", ""},
        {"a\0b"s, 2, "a\0"s, "\0b"s},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\", n " + std::to_string(c.n));
        EXPECT_EQ(LeftFixed(c.text, c.n), c.left);
        EXPECT_EQ(RightFixed(c.text, c.n), c.right);
    }

    // A count of zero or below gives an empty string rather than failing.
    EXPECT_EQ(Blanks(3), "   ");
    EXPECT_EQ(Blanks(0), "");
    EXPECT_EQ(Blanks(-5), "");
}

TEST(ZRUtilsTest, PosFrom)
{
    struct TCase
    {
        int start;
        std::string sub;
        std::string text;
        int expected;
    };
    // Results are 1-based positions and 0 means not found. Start is 1-based too: 0 and 1 search
    // from the beginning, a negative start acts as 1, and a start past the end finds nothing. An
    // empty sub is never found.
    const TCase cases[] = {
        {0, "b", "abcabc", 2},
        {1, "b", "abcabc", 2},
        {3, "b", "abcabc", 5},
        {5, "bc", "abcabc", 5},
        {6, "c", "abcabc", 6},
        {6, "bc", "abcabc", 0},
        {7, "c", "abcabc", 0},
        {100, "a", "abcabc", 0},
        {-3, "a", "abcabc", 1},
        {0, "x", "abcabc", 0},
        {0, "", "abcabc", 0},
        {0, "a", "", 0},
        {0, "abcabcd", "abcabc", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE("start " + std::to_string(c.start) + ", \"" + c.sub + "\" in \"" + c.text + "\"");
        EXPECT_EQ(PosFrom(c.start, c.sub, c.text), c.expected);
    }
}

// The error expected: 0 for success, otherwise a 1-based position in the text.
struct TFloatCase
{
    const char* text;
    double value;
    int error;
};

void ExpectFloatCases(const QLocale& locale, const TFloatCase* begin, const TFloatCase* end)
{
    // The guard sets the locale for every case of this call and restores it when the function
    // returns.
    const test::TScopedDefaultLocale scoped(locale);
    for (const TFloatCase* c = begin; c != end; ++c) {
        SCOPED_TRACE("\"" + std::string(c->text) + "\" under " + locale.name().toStdString());
        // Preset to -1 so a call that never sets the error cannot pass as success.
        int error = -1;
        const double value = StrToFloatSafe(c->text, error);
        EXPECT_EQ(error, c->error);
        // The value is only defined on success, so failures check just the error.
        if (c->error == 0) {
            EXPECT_DOUBLE_EQ(value, c->value);
        }
    }
}

TEST(ZRUtilsTest, StrToFloatSafe)
{
    // The same outcome whatever the user's decimal separator.
    const TFloatCase common[] = {
        {"1.5", 1.5, 0},
        {"  -12.25e2  ", -1225.0, 0},
        {"\t+3\r\n", 3.0, 0},
        {".5", 0.5, 0},
        {"5.", 5.0, 0},
        {"-.25", -0.25, 0},
        {"1E3", 1000.0, 0},
        {"2.5e-2", 0.025, 0},
        {"1e+2", 100.0, 0},
        {"007", 7.0, 0},
        {"1.234", 1.234, 0},
        {"", 0, 1},
        {"    ", 0, 1},
        {"x", 0, 1},
        {"12x", 0, 3},
        {" 1.5 x", 0, 6},
        {"1 2", 0, 3},
        {"+", 0, 2},
        {" -", 0, 3},
        {".", 0, 2},
        {"--1", 0, 2},
        {"1..2", 0, 3},
        {"1e", 0, 3},
        {"1e+", 0, 4},
        {"1ex", 0, 3},
        {"1.234,5", 0, 6},
        {"1e999", 0, 1},
        {"  -1e999", 0, 3},
        {"inf", 0, 1},
        {"nan", 0, 1},
        {"0x10", 0, 2},
        {"+0015+000", 0, 6},  // a GSI word of two numbers is none, whatever the locale
    };
    // The error is the position of the first character not taken: "12x" gives 3. A text that ends
    // too early gives one past its end: "+" gives 2. An overflow or a word like "inf" gives the
    // position where the number starts: "  -1e999" gives 3. Empty or blank text gives 1.
    ExpectFloatCases(kPointLocale, std::begin(common), std::end(common));
    ExpectFloatCases(kCommaLocale, std::begin(common), std::end(common));

    // Under a point locale a comma ends the number, at position 2.
    const TFloatCase pointOnly[] = {
        {"1,5", 0, 2},
        {"1,000", 0, 2},
    };
    ExpectFloatCases(kPointLocale, std::begin(pointOnly), std::end(pointOnly));

    // Under a comma locale either separator is read, but only one of them in a number: "1.000,5"
    // fails at the comma, 6.
    const TFloatCase comma[] = {
        {"1,5", 1.5, 0},
        {" -0,25 ", -0.25, 0},
        {"1,000", 1.0, 0},
        {"1,5x", 0, 2},
        {"1.000,5", 0, 6},
    };
    ExpectFloatCases(kCommaLocale, std::begin(comma), std::end(comma));
}

TEST(ZRUtilsTest, StrToIntSafe)
{
    struct TCase
    {
        const char* text;
        std::int32_t value;
        int error;
    };
    // Overflow reports where the number starts: 2147483648 gives 1 and " -99999999999" gives 2.
    // Any decimal point, comma or exponent is refused at its position.
    const TCase cases[] = {
        {"42", 42, 0},
        {"  -17 ", -17, 0},
        {"+8", 8, 0},
        {"007", 7, 0},
        {"2147483647", 2147483647, 0},
        {"-2147483648", std::numeric_limits<std::int32_t>::min(), 0},
        {"2147483648", 0, 1},
        {" -99999999999", 0, 2},
        {"", 0, 1},
        {"  ", 0, 1},
        {"1.0", 0, 2},
        {"12a", 0, 3},
        {"1 2", 0, 3},
        {"-", 0, 2},
        {"1,000", 0, 2},
        {"1.000", 0, 2},
        {"1e3", 0, 2},
    };
    // Integers take no separator, so both locales expect the same outcome.
    for (const QLocale& locale : {kPointLocale, kCommaLocale}) {
        const test::TScopedDefaultLocale scoped(locale);
        for (const TCase& c : cases) {
            SCOPED_TRACE("\"" + std::string(c.text) + "\" under " + locale.name().toStdString());
            int error = -1;
            const std::int32_t value = StrToIntSafe(c.text, error);
            EXPECT_EQ(error, c.error);
            if (c.error == 0) {
                EXPECT_EQ(value, c.value);
            }
        }
    }
}

TEST(ZRUtilsTest, SwapDouble)
{
    double a = 1.5;
    double b = -2.0;
    SwapDouble(a, b);
    EXPECT_EQ(a, -2.0);
    EXPECT_EQ(b, 1.5);
}

// Checks that the two values end up in each other's place.
TEST(ZRUtilsTest, IncTrailingNumber)
{
    struct TCase
    {
        const char* text;
        double step;
        const char* expected;
    };
    // The trailing digits are stepped and padded back to their old width, growing when needed
    // ("A99" gives "A100"). A name without digits gets them appended. Blanks are trimmed. A result
    // below zero stays at zero with its width ("A000" - 1 stays "A000"). A fractional step adds
    // decimals. Runs beyond the exact range of a double, like 17 or 22 digits, are still stepped
    // exactly.
    const TCase cases[] = {
        {"P009", 1, "P010"},
        {"A99", 1, "A100"},
        {"X", 1, "X1"},
        {"  12 ", 1, "13"},
        {"", 1, "1"},
        {"P0010", 5, "P0015"},
        {"B10", -1, "B09"},
        {"ST1-7", 10, "ST1-17"},
        {"A1", 0.5, "A1.5"},
        {"N9999999999999999", 1, "N10000000000000000"},
        {"X00000000000000000001", 1, "X00000000000000000002"},
        {"N12345678901234567", 1, "N12345678901234568"},
        {"R999999999999999999999", 1, "R1000000000000000000000"},
        {"R1000000000000000000000", -1, "R0999999999999999999999"},
        {"P100", -1, "P099"},
        {"P1000", -999, "P0001"},
        {"P0100", -25, "P0075"},
        {"P005", -9, "P000"},
        {"A000", -1, "A000"},
        {"X", -3, "X0"},
        {"B2", 0.5, "B2.5"},
        {"B2", -7.5, "B0"},
        {"Q1e5", 1, "Q1e6"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE("\"" + std::string(c.text) + "\" + " + std::to_string(c.step));
        EXPECT_EQ(IncTrailingNumber(c.text, c.step), c.expected);
    }

    // Whole steps are exact on runs of any length; a fractional step on a run beyond any number leaves
    // the name as it is rather than turning it into "inf".
    const std::string huge = "P" + std::string(400, '9');
    // 400 nines plus one carries into a leading 1 followed by 400 zeros.
    EXPECT_EQ(IncTrailingNumber(huge, 1), "P1" + std::string(400, '0'));
    EXPECT_EQ(IncTrailingNumber(huge, 0.5), huge);
}

TEST(ZRUtilsTest, Pack6AndUnpack6)
{
    struct TCase
    {
        std::string bytes;
        std::string line;
    };
    // Each group of three bytes becomes four characters, a partial group of r bytes becomes r + 1,
    // and a '.' ends the line. For "ABCDE" that is 4 + 3 + 1 = 8 characters.
    const TCase cases[] = {
        {"", "."},
        {"\0\0\0"s, "0000."},
        {"ABC", "L123."},
        {"ABCD", "L123G4."},
        {"ABCDE", "L123K45."},
        {"\xFF", "m-."},
        {"\xFF\xFF\xFF", "----."},
        {"\x80\x40", "a00."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE("line \"" + c.line + "\"");
        EXPECT_EQ(Pack6(c.bytes), c.line);
        // Preset with other text, to show Unpack6 replaces the output rather than appending to it.
        std::string back = "stale";
        EXPECT_TRUE(Unpack6(c.line, back));
        EXPECT_EQ(back, c.bytes);
    }

    struct TUnpackCase
    {
        std::string text;
        bool valid;
        std::string bytes;
    };
    // Decoding stops at the first '.', and a text without one is still accepted. For invalid text
    // Unpack6 returns false, and the bytes it still yields are checked too.
    const TUnpackCase unpackCases[] = {
        {"L123G4", true, "ABCD"},
        {"L123G4.L123", true, "ABCD"},
        {"L1", true, "A"},
        {"0", true, ""},
        {"", true, ""},
        {"0*00.", false, "\0\0\0"s},
        {"L1 3", false, "A@C"},
        {"L12\xC3.", false, "AB@"},
    };
    for (const TUnpackCase& c : unpackCases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        std::string bytes;
        EXPECT_EQ(Unpack6(c.text, bytes), c.valid);
        EXPECT_EQ(bytes, c.bytes);
    }
}

TEST(ZRUtilsTest, Pack6RoundTripsEveryByte)
{
    std::string all;
    for (int v = 0; v < 256; ++v)
        all += static_cast<char>(v);

    // For each length up to 7 and each starting byte, the row takes every 97th byte value. For a
    // fixed position, the starting offsets then give all 256 values, so every byte is tried at
    // every position of every partial group.
    for (std::size_t length = 0; length <= 7; ++length) {
        for (std::size_t first = 0; first < all.size(); ++first) {
            std::string bytes;
            for (std::size_t k = 0; k < length; ++k)
                bytes += all[(first + 97 * k) % all.size()];
            const std::string line = Pack6(bytes);
            // The characters of the last partial group: 0 when the length is a multiple of three.
            const std::size_t groupChars = length % 3 ? length % 3 + 1 : 0;
            ASSERT_EQ(line.size(), length / 3 * 4 + groupChars + 1) << "length " << length << ", first " << first;
            // The '.' appears only once, as the last character, so no byte value encodes to it.
            ASSERT_EQ(line.find('.'), line.size() - 1) << "length " << length << ", first " << first;
            std::string back;
            ASSERT_TRUE(Unpack6(line, back)) << "length " << length << ", first " << first;
            ASSERT_EQ(back, bytes) << "length " << length << ", first " << first;
        }
    }

    // All 256 bytes in one line, 85 whole groups and one partial group.
    std::string back;
    EXPECT_TRUE(Unpack6(Pack6(all), back));
    EXPECT_EQ(back, all);
}

TEST(ZRUtilsTest, FileSizeOfAndNoWildcards)
{
    const test::TTempFolder folder;
    folder.Write("three.txt", "abc");
    folder.Write("empty.txt", "");
    QFile big(folder.FilePath("big.bin"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    const std::int64_t bigSize = 5LL << 30;  // beyond 32 bits; sparse, so nothing is really written
    ASSERT_TRUE(big.resize(bigSize));
    big.close();
    ASSERT_TRUE(QDir().mkdir(folder.FilePath("sub")));

    struct TCase
    {
        QString name;
        std::int64_t size;
    };
    // A missing file, a folder and an empty name all give 0. The 5 GiB file checks that sizes are
    // not cut to 32 bits.
    const TCase cases[] = {
        {folder.FilePath("three.txt"), 3},
        {folder.FilePath("empty.txt"), 0},
        {folder.FilePath("big.bin"), bigSize},
        {folder.FilePath("missing.txt"), 0},
        {folder.FilePath("sub"), 0},
        {QString(), 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(FileSizeOf(c.name), c.size);
    }

    // Only '*' and '?' count as wildcards; an empty name has none.
    EXPECT_TRUE(NoWildcards("/data/JOB01.GSI"));
    EXPECT_TRUE(NoWildcards(""));
    EXPECT_FALSE(NoWildcards("*.GSI"));
    EXPECT_FALSE(NoWildcards("JOB0?.GSI"));
}

TEST(ZRUtilsTest, SleepSeconds)
{
    using std::chrono::milliseconds;
    struct TCase
    {
        double seconds;
        milliseconds slept;
    };
    // Seconds are rounded to the nearest millisecond (0.0004 gives 0, 0.0006 gives 1). Negative,
    // NaN and zero sleep nothing. Anything above a day, infinity included, is capped at 24 hours.
    const TCase cases[] = {
        {-1e9, milliseconds(0)},
        {-std::numeric_limits<double>::infinity(), milliseconds(0)},
        {std::nan(""), milliseconds(0)},
        {0, milliseconds(0)},
        {0.0004, milliseconds(0)},
        {0.0006, milliseconds(1)},
        {0.06, milliseconds(60)},
        {2.5, milliseconds(2500)},
        {1e12, milliseconds(24LL * 60 * 60 * 1000)},
        {std::numeric_limits<double>::infinity(), milliseconds(24LL * 60 * 60 * 1000)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE("seconds " + std::to_string(c.seconds));
        // A fresh virtual clock per case, so its distance from the default time point is exactly
        // what this case slept.
        TVirtualClock clock;
        SleepSeconds(c.seconds, clock);
        EXPECT_EQ(clock.Now() - TClock::TimePoint{}, c.slept);
    }
}

TEST(ZRUtilsTest, DataFolderAndForceFolder)
{
    const test::TTempFolder folder;

    {
        // A folder named by PELMORA_DATA_DIR is created with its parents and returned with a
        // trailing slash.
        const QString dataDir = folder.FilePath("not/yet/there");
        const test::TScopedEnv env("PELMORA_DATA_DIR", QFile::encodeName(dataDir));
        EXPECT_EQ(DataFolder(), dataDir + "/");
        EXPECT_TRUE(QFileInfo(dataDir).isDir());
        EXPECT_EQ(DataFolder(), dataDir + "/");  // existing: still the same
    }
    {
        // A name that already ends in a slash gets no second one.
        const QString dataDir = folder.FilePath("slashed/");
        const test::TScopedEnv env("PELMORA_DATA_DIR", QFile::encodeName(dataDir));
        EXPECT_EQ(DataFolder(), dataDir);
    }
    {
        // Unset or empty: the user's data location.
        const test::TScopedEnv env("PELMORA_DATA_DIR", QByteArray());
        // With PELMORA_DATA_DIR empty, the folder is the Pelmora folder under XDG_DATA_HOME,
        // created on first call.
        const test::TScopedEnv xdg("XDG_DATA_HOME", QFile::encodeName(folder.FilePath("xdg")));
        EXPECT_EQ(DataFolder(), folder.FilePath("xdg/Pelmora/"));
        EXPECT_TRUE(QFileInfo(folder.FilePath("xdg/Pelmora")).isDir());
    }

    folder.Write("plain.txt", "x");
    struct TCase
    {
        QString path;
        bool exists;
    };
    // ForceFolder creates nested folders and is true when the folder exists afterwards, with or
    // without a trailing slash. A path under a plain file, the file itself and an empty path give
    // false.
    const TCase cases[] = {
        {folder.FilePath("a/b/c"), true},
        {folder.FilePath("a/b"), true},
        {folder.FilePath("a/b/c/"), true},
        {folder.FilePath("plain.txt/under"), false},
        {folder.FilePath("plain.txt"), false},
        {QString(), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // The return value must agree with what is really on disk.
        EXPECT_EQ(ForceFolder(c.path), c.exists);
        EXPECT_EQ(QFileInfo(c.path).isDir(), c.exists);
    }
}

}  // namespace
}  // namespace pelmora
