#include "fuzz/FuzzFramedBlocks.h"
#include "fuzz/FuzzPeer.h"
#include "fuzz/FuzzTransfer.h"
#include "support/TempFolder.h"
#include "transfer/TransferEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelmora::fuzz {
namespace {

const std::string kStx = "\x02";
const std::string kEtxLine = "\x03\r\n";
const std::string kEot = "\x04";
const std::string kSeparator(kChunkSeparator);

// A block as the instrument frames it: data, block number and check as given.
std::string Block(const std::string& data, char number, const std::string& check)
{
    return kStx + data + number + check + kEtxLine;
}

// The block the download accepts at its place: the number it expects and the engine's own check.
std::string AcceptedBlock(const std::string& data, int expected)
{
    const char number = static_cast<char>('0' + expected);
    return Block(data, number, TzrReg::BlockCheck(data + number));
}

std::string Repaired(const std::string& input, std::size_t& set)
{
    std::vector<std::uint8_t> bytes(input.begin(), input.end());
    set = MatchBlockChecks(bytes);
    return {bytes.begin(), bytes.end()};
}

struct TRepairCase
{
    const char* Name;
    std::string Input;
    std::string Expected;  // the input with the numbers and checks the download accepts
    std::size_t Set;
};

TEST(FuzzFramedBlocksTest, BlocksGetTheNumberAndCheckTheDownloadExpects)
{
    const std::string a(128, 'A');
    const std::string b(128, 'b');
    std::string withControl = a;
    withControl.insert(5, "\x01\x1f");  // dropped by the download, outside the check
    const std::string header = std::string("\x1c\x00\x00", 3) + kStx + a + "9999" + kEtxLine;  // not the instrument's
    const TRepairCase cases[] = {
        {"one block with a wrong number and check", kSeparator + Block(a, '7', "999"),
         kSeparator + AcceptedBlock(a, 0), 1},
        {"blocks in a row, the second cut by the chunks",
         kSeparator + "xx" + Block(a, '0', "000") + kStx + b.substr(0, 60) + kSeparator + b.substr(60) + "0000" +
             kEtxLine + kEot + kEtxLine,
         kSeparator + "xx" + AcceptedBlock(a, 0) + AcceptedBlock(b, 1).substr(0, 61) + kSeparator +
             AcceptedBlock(b, 1).substr(61) + kEot + kEtxLine,
         2},
        {"control bytes inside a block are not part of it", kSeparator + Block(withControl, '3', "123"),
         kSeparator + kStx + withControl + "0" + TzrReg::BlockCheck(a + "0") + kEtxLine, 1},
        {"a block too short for a number and a check stays as it is", kSeparator + Block(a.substr(0, 100), '5', "555"),
         kSeparator + Block(a.substr(0, 100), '5', "555"), 0},
        {"nothing after the end block is a block", kSeparator + kStx + kEot + kEtxLine + Block(a, '7', "999"),
         kSeparator + kStx + kEot + kEtxLine + Block(a, '7', "999"), 0},
        {"the header is not the instrument's", header + kSeparator + Block(a, '1', "000"),
         header + kSeparator + AcceptedBlock(a, 0), 1},
        {"a longer block: the number after the data, the check in its last three", kSeparator + Block(a, '7', "ZZ999"),
         kSeparator + kStx + a + "0ZZ" + TzrReg::BlockCheck(a + "0") + kEtxLine, 1},
        {"an end inside a block leaves it as it is", kSeparator + kStx + a + kEot + "7999" + kEtxLine,
         kSeparator + kStx + a + kEot + "7999" + kEtxLine, 0},
    };
    for (const TRepairCase& test : cases) {
        std::size_t set = 0;
        EXPECT_EQ(Repaired(test.Input, set), test.Expected) << test.Name;
        EXPECT_EQ(set, test.Set) << test.Name;
    }
}

// A tenth block and an eleventh: the numbers run 0 to 9 and round again.
TEST(FuzzFramedBlocksTest, BlockNumbersRunRound)
{
    std::string input = kSeparator;
    std::string expected = kSeparator;
    for (int n = 0; n < 11; ++n) {
        const std::string data(128, static_cast<char>('a' + n));
        input += Block(data, 'x', "---");
        expected += AcceptedBlock(data, n % 10);
    }
    std::size_t set = 0;
    EXPECT_EQ(Repaired(input, set), expected);
    EXPECT_EQ(set, 11u);
}

// The download of protocol 29 over an input: true when it ended well, with what it kept.
bool Downloaded(const std::string& input, QByteArray& kept)
{
    const test::TTempFolder folder;
    TDownloadJob job;
    job.FileName = folder.FilePath(QStringLiteral("scarico.txt"));
    TFuzzLine line(SplitChunks(BytesOf(input)));
    line.Reg().Download(TFuzzTransfer::Get().RecorderOf(29, 1), job);
    kept = folder.Read(QStringLiteral("scarico.txt"));
    return !line.Reg().Failed;
}

// The engine itself takes what the mutator repairs: blocks sent with wrong numbers and checks are
// refused as they stand, and once repaired every one is kept, with data the seeds never hold.
TEST(FuzzFramedBlocksTest, TheDownloadKeepsEveryRepairedBlock)
{
    std::string input = kSeparator;
    QByteArray expected;
    for (int n = 0; n < 12; ++n) {
        std::string data(128, static_cast<char>('a' + n));
        data.replace(static_cast<std::size_t>(n), 3, "1,2");  // digits and a comma among the data
        input += Block(data, 'x', "---");
        expected += QByteArray::fromStdString(data) + "\r\n";
    }
    input += kEot + kEtxLine;
    QByteArray kept;
    EXPECT_FALSE(Downloaded(input, kept)) << "the first block's number and check are wrong";

    std::size_t set = 0;
    const std::string repaired = Repaired(input, set);
    ASSERT_EQ(set, 12u);
    ASSERT_TRUE(Downloaded(repaired, kept));
    EXPECT_EQ(kept, expected);
}

}  // namespace
}  // namespace pelmora::fuzz
