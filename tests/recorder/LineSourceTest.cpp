#include "recorder/LineSource.h"

#include "RecorderTestSupport.h"
#include "recorder/LineFormat.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelmora {
namespace {

constexpr auto kBlock = static_cast<std::size_t>(TLineSource::kBlockSize);

struct LineCase
{
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

// Reads every line and checks what a reader of the file relies on: the lines, their numbers and
// that the consumed bytes reach the size of the file.
void ExpectLines(TLineSource& source, const LineCase& row, const char* how)
{
    SCOPED_TRACE(std::string(row.name) + " " + how);
    std::vector<std::string> lines;
    std::string line;
    while (source.ReadLine(line))
        lines.push_back(line);
    EXPECT_EQ(lines.size(), row.lines.size());
    for (std::size_t i = 0; i < std::min(lines.size(), row.lines.size()); ++i)
        EXPECT_EQ(lines[i], row.lines[i]) << "line " << i + 1;
    EXPECT_EQ(source.LineNumber(), static_cast<std::int64_t>(row.lines.size()));
    EXPECT_EQ(source.Size(), static_cast<std::int64_t>(row.bytes.size()));
    EXPECT_EQ(source.Consumed(), source.Size());
    EXPECT_FALSE(source.ReadLine(line)) << "the end stays the end";
}

std::vector<LineCase> LineCases()
{
    const std::string firstBlock(kBlock - 1, 'x');  // its line end starts on the last byte of a block
    const std::string threeBlocks(3 * kBlock + 5, 'y');
    return {
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"LF", "a\nb\n", {"a", "b"}},
        {"CR", "a\rb\r", {"a", "b"}},
        {"several CRs give empty lines", "a\r\r\rb\r", {"a", "", "", "b"}},
        {"mixed line ends", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
        {"empty lines kept", "\r\n\r\nz\r\n", {"", "", "z"}},
        {"no line end at the end", "a\r\nlast", {"a", "last"}},
        {"empty file", "", {}},
        {"bytes above 127 and blanks kept", "\xE0 b \t\r\n", {"\xE0 b \t"}},
        {"CR LF split across blocks", firstBlock + "\r\nb\r\n", {firstBlock, "b"}},
        {"CR LF split across blocks at the end", firstBlock + "\r\n", {firstBlock}},
        {"two CRs across blocks", firstBlock + "\r\rb", {firstBlock, "", "b"}},
        {"a line over several blocks", threeBlocks + "\nz", {threeBlocks, "z"}},
    };
}

TEST(LineSourceTest, SplitsLinesAtEveryLineEndFromFileAndMemory)
{
    test::TTempFolder folder;
    for (const LineCase& row : LineCases()) {
        TLineSource file(folder.Write(QStringLiteral("lines.txt"), QByteArray::fromStdString(row.bytes)));
        ExpectLines(file, row, "(file)");
        TLineSource memory = TLineSource::FromBytes(QByteArray::fromStdString(row.bytes));
        ExpectLines(memory, row, "(memory)");
    }
}

// Lines of text a computer made are given in the code page once asked: a byte-order mark in front is
// dropped, UTF-8 is converted, from a file and from memory, however far in the file the first letter
// beyond ASCII lies; a file in the code page is given as it is, also where its first letters look like
// UTF-8: the whole file tells.
TEST(LineSourceTest, DecodesTheTextOfAFileSavedAsUtf8)
{
    const std::string asciiBlocks = std::string(2 * kBlock + 7, 'a');  // the scan reads beyond two blocks
    const LineCase cases[] = {
        {"a byte-order mark", "\xEF\xBB\xBFP1,1,2\r\nCitt\xC3\xA0\r\n", {"P1,1,2", "Citt\xE0"}},
        {"a byte-order mark alone", "\xEF\xBB\xBF", {""}},
        {"UTF-8 known at the end of the file", asciiBlocks + "\r\nN\xC2\xB0" "5\r\n", {asciiBlocks, "N\xB0" "5"}},
        {"the code page", "\xEF\xBB,Citt\xE0\r\n", {"\xEF\xBB,Citt\xE0"}},
        {"what looks like UTF-8, then a letter of the code page further on", "P1\r\nN\xC2\xB0" "5\r\n" +
             asciiBlocks + "Citt\xE0\r\n", {"P1", "N\xC2\xB0" "5", asciiBlocks + "Citt\xE0"}},
    };
    test::TTempFolder folder;
    for (const LineCase& row : cases) {
        TLineSource file(folder.Write(QStringLiteral("lines.txt"), QByteArray::fromStdString(row.bytes)));
        file.DecodeText();
        ExpectLines(file, row, "(file)");
        TLineSource memory = TLineSource::FromBytes(QByteArray::fromStdString(row.bytes));
        memory.DecodeText();
        ExpectLines(memory, row, "(memory)");
    }
}

// A byte-order mark says the file is UTF-8 in every format, asked to decode or not: the mark is dropped
// and the lines are given in the code page. Bytes that look like a mark further on are text.
TEST(LineSourceTest, AByteOrderMarkInFrontMakesAnyFileUtf8)
{
    const LineCase cases[] = {
        {"a byte-order mark", "\xEF\xBB\xBF" "110001+00000P1 \r\nCitt\xC3\xA0\r\n", {"110001+00000P1 ", "Citt\xE0"}},
        {"a byte-order mark alone", "\xEF\xBB\xBF", {""}},
        {"a byte-order mark before an empty line", "\xEF\xBB\xBF\r\n[LOC],P1", {"", "[LOC],P1"}},
        {"the same bytes after the start", "P1\r\n\xEF\xBB\xBFP2\r\n", {"P1", "\xEF\xBB\xBFP2"}},
    };
    test::TTempFolder folder;
    for (const LineCase& row : cases) {
        TLineSource file(folder.Write(QStringLiteral("lines.txt"), QByteArray::fromStdString(row.bytes)));
        ExpectLines(file, row, "(file)");
        TLineSource memory = TLineSource::FromBytes(QByteArray::fromStdString(row.bytes));
        ExpectLines(memory, row, "(memory)");
    }
}

// A coordinate list of exactly `size` bytes whose lines end in CR LF; the last line ends without a
// line end when asked, and is cut or padded with blanks to make the size.
LineCase CoordinateFileOfSize(std::size_t size, bool finalLineEnd)
{
    LineCase row{"", {}, {}};
    const std::size_t endLength = finalLineEnd ? 2 : 0;
    for (int point = 1;; ++point) {
        std::string line = "P" + std::to_string(point) + " 4512345.678 1501234.567 123.45" + std::to_string(point % 10) +
                           " spigolo del fabbricato rilevato dalla stazione S" + std::to_string(point % 97);
        const std::size_t left = size - row.bytes.size();
        if (left <= line.size() + 2 + endLength + 40) {  // the last line: it takes what is left
            line.resize(left - endLength, ' ');
            row.bytes += line + (finalLineEnd ? "\r\n" : "");
            row.lines.push_back(line);
            return row;
        }
        row.bytes += line + "\r\n";
        row.lines.push_back(line);
    }
}

// Files whose size lies at and around each multiple of the block size, with and without a line end
// after the last line, read from the file: the last line is read whole from wherever the blocks end.
TEST(LineSourceTest, ReadsFilesAroundEveryMultipleOfTheBlockSize)
{
    test::TTempFolder folder;
    const test::TScopedFreedMemoryFill freedMemoryFill;
    for (std::size_t blocks = 1; blocks <= 3; ++blocks) {
        for (const int offset : {-2, -1, 0, 1, 2}) {
            for (const bool finalLineEnd : {true, false}) {
                const std::size_t size = blocks * kBlock + static_cast<std::size_t>(offset);
                LineCase row = CoordinateFileOfSize(size, finalLineEnd);
                ASSERT_EQ(row.bytes.size(), size);
                const std::string name = std::to_string(blocks) + " blocks " + (offset < 0 ? "" : "+") +
                                         std::to_string(offset) + (finalLineEnd ? " ending in CR LF" : " without final line end");
                row.name = name.c_str();
                TLineSource file(folder.Write(QStringLiteral("coordinates.txt"), QByteArray::fromStdString(row.bytes)));
                ExpectLines(file, row, "(file)");
            }
        }
    }
}

TEST(LineSourceTest, CountsConsumedBytesLineByLine)
{
    TLineSource source = TLineSource::FromBytes("ab\r\ncde\nf\rg");
    std::string line;
    const std::int64_t expected[] = {4, 8, 10, 11};
    for (const std::int64_t consumed : expected) {
        ASSERT_TRUE(source.ReadLine(line));
        EXPECT_EQ(source.Consumed(), consumed) << "after line " << source.LineNumber();
    }
}

// A file without line ends (binary data) is refused once a line passes any length a recorder writes,
// rather than read whole into memory.
TEST(LineSourceTest, RefusesALineLongerThanAnyRecorderWrites)
{
    test::TTempFolder folder;
    const QByteArray noLineEnds(6 << 20, 'z');
    TLineSource file(folder.Write(QStringLiteral("binary.gsi"), "first\r\n" + noLineEnds));
    std::string line;
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, "first");
    EXPECT_THROW(file.ReadLine(line), TRecorderFileError);
    EXPECT_LE(file.Consumed(), 7) << "nothing of the long line counts as read";
}

TEST(LineSourceTest, AFileThatCannotBeOpenedThrows)
{
    test::TTempFolder folder;
    EXPECT_THROW(TLineSource(folder.FilePath(QStringLiteral("missing.gsi"))), TRecorderFileError);
}

}  // namespace
}  // namespace pelmora
