/*
 * Tests the Movrel line-check mutator. An input is a stream of chunks joined by the chunk
 * separator: the first chunk is the options byte, the second the file sent, and station lines
 * start at a given chunk. MatchLineChecks rewrites each line's check character for the ZEM or JVQ
 * base and returns how many it set. The options test pins how that byte selects checking, the base
 * and the first chunk. The last test runs the link itself, showing that unrepaired lines are
 * refused and repaired ones kept.
 */
#include "companion/LinkResult.h"
#include "fuzz/FuzzMovrelLines.h"
#include "fuzz/FuzzMovrelTransfer.h"
#include "fuzz/FuzzPeer.h"

#include <QFile>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelmora::fuzz {
namespace {

const std::string kSeparator(kChunkSeparator);

// A line as the station frames it, with the check character given.
std::string Line(const std::string& text, char check, const std::string& end = "\r\n")
{
    // The check is the last character before the line end, so a text of n characters takes n+1
    // characters plus the end.
    return text + check + end;
}

std::string Zem(const std::string& text)
{
    // Zem and Jvq build the line Movrel accepts, with the check computed over the text alone.
    return Line(text, movrel::CheckCharacter(text, movrel::kZemCheckBase));
}

std::string Jvq(const std::string& text)
{
    return Line(text, movrel::CheckCharacter(text, movrel::kJvqCheckBase));
}

std::string Repaired(const std::string& input, std::size_t firstChunk, std::uint8_t base, std::size_t& set)
{
    std::vector<std::uint8_t> bytes(input.begin(), input.end());
    // set counts the lines, from firstChunk on, whose check character was rewritten for the given
    // base.
    set = MatchLineChecks(bytes, firstChunk, base);
    return {bytes.begin(), bytes.end()};
}

struct TRepairCase
{
    const char* Name;
    std::string Input;
    std::size_t FirstChunk;
    std::uint8_t Base;
    std::string Expected;  // the input with the checks Movrel accepts
    std::size_t Set;
};

TEST(FuzzMovrelLinesTest, LinesGetTheCheckMovrelExpects)
{
    const std::string head = kSeparator + "file" + kSeparator;  // the options, the file sent
    const std::string sub(1, movrel::kSub);
    // In the JVQ case the text RTX:-1.5 is split by a chunk separator, yet its check is computed
    // over the joined text, so separators are no part of a line. A text of nothing gets the base
    // itself as its check. The SUB byte ends the data, and chunks before FirstChunk are never
    // touched.
    const TRepairCase cases[] = {
        {"a ZEM line with a wrong check", head + kSeparator + Line("PPT:102", '#'), 2, movrel::kZemCheckBase,
         head + kSeparator + Zem("PPT:102"), 1},
        {"JVQ lines in a row, one cut by the chunks, one ended by LF alone", head + "" + kSeparator +
             Line("STA:9", 'x') + "RT" + kSeparator + "X:-1.5" + "y\r\n" + Line("Z", '!', "\n"),
         2, movrel::kJvqCheckBase,
         head + kSeparator + Jvq("STA:9") + "RT" + kSeparator + "X:-1.5" +
             movrel::CheckCharacter("RTX:-1.5", movrel::kJvqCheckBase) + "\r\n" +
             Line("Z", movrel::CheckCharacter("Z", movrel::kJvqCheckBase), "\n"),
         3},
        {"a line of its check alone, an empty line", head + kSeparator + "?\r\n\r\n", 2, movrel::kZemCheckBase,
         head + kSeparator + Line("", movrel::kZemCheckBase) + "\r\n", 1},
        {"nothing after the end of data, nor a line without its end", head + kSeparator + Line("A", '0') + sub +
             Line("B", '0') + "C1",
         2, movrel::kJvqCheckBase, head + kSeparator + Jvq("A") + sub + Line("B", '0') + "C1", 1},
        {"the stale chunk is no part of the lines", head + "P1\r" + kSeparator + Line("P2", '0'), 3,
         movrel::kZemCheckBase, head + "P1\r" + kSeparator + Zem("P2"), 1},
        {"the options and the file are no part of the lines", Line("X", '0') + kSeparator + Line("Y", '0'), 2,
         movrel::kZemCheckBase, Line("X", '0') + kSeparator + Line("Y", '0'), 0},
    };
    for (const TRepairCase& test : cases) {
        std::size_t set = 0;
        EXPECT_EQ(Repaired(test.Input, test.FirstChunk, test.Base, set), test.Expected) << test.Name;
        EXPECT_EQ(set, test.Set) << test.Name;
    }
}

// The options byte as the target reads it.
TEST(FuzzMovrelLinesTest, TheOptionsTellWhoseLinesAreChecked)
{
    struct TRow
    {
        char Byte;
        bool Checked;
        std::uint8_t Base;
        std::size_t FirstChunk;
    };
    // Among these rows, 0x02 and 0x04 turn checking off, 0x01 and 0x19 pick the JVQ base, and only
    // 0x19 moves the station lines to chunk 3.
    const TRow rows[] = {
        {0x00, true, movrel::kZemCheckBase, 2}, {0x01, true, movrel::kJvqCheckBase, 2},
        {0x02, false, movrel::kJvqCheckBase, 2}, {0x03, true, movrel::kZemCheckBase, 2},
        {0x04, false, movrel::kZemCheckBase, 2}, {0x19, true, movrel::kJvqCheckBase, 3},
    };
    for (const TRow& row : rows) {
        // Only the options chunk is read here, so the input is that byte and one separator.
        const std::string input = std::string(1, row.Byte) + kSeparator;
        const TMovrelLinkOptions options = MovrelLinkOptionsOf(BytesOf(input));
        EXPECT_EQ(options.LinesChecked(), row.Checked) << int(row.Byte);
        EXPECT_EQ(options.CheckBase(), row.Base) << int(row.Byte);
        EXPECT_EQ(options.FirstStationChunk(), row.FirstChunk) << int(row.Byte);
    }
}

QByteArray Received(const std::string& input)
{
    // A missing data file reads as "(no file)", which no expectation below matches.
    const TMovrelLinkRun run = RunMovrelLink(BytesOf(input));
    QFile file(run.DataFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

// Movrel itself takes what the mutator repairs: lines whose data changed without their checks are
// refused (NAK) as they stand, and once repaired every one is kept, with data the seeds never hold.
TEST(FuzzMovrelLinesTest, MovrelTakesEveryRepairedLine)
{
    const std::string options(1, '\x01');  // JVQ, receiving: the first line is the file's too
    std::string input = options + kSeparator + kSeparator;  // no file, nothing unasked
    QByteArray expected;
    for (const std::string text : {"HEAD-1", "RTX:-12.5", "RTY:7,25", "PPT:P-9"}) {
        input += kSeparator + Line(text, '~');  // never a check character: those end below it
        expected += QByteArray::fromStdString(text) + "\r\n";
    }
    input += kSeparator + std::string(1, movrel::kSub);
    // The data file is made but receives no line, since every line is refused.
    EXPECT_EQ(Received(input), QByteArray()) << "the lines' checks are wrong";

    std::size_t set = 0;
    // Station lines begin at chunk 2 and use the JVQ base because options byte 0x01 says so, as
    // the table test pins.
    const std::string repaired = Repaired(input, 2, movrel::kJvqCheckBase, set);
    ASSERT_EQ(set, 4u);
    EXPECT_EQ(Received(repaired), expected);
}

}  // namespace
}  // namespace pelmora::fuzz
