/*
 * Checks the Kermit packet layer on its own, with no line or clock involved. The tests cover block
 * checks against known texts, framing and the detection of damaged or cut frames, and the prefix
 * encoding of data in both directions. A row-per-case suite covers control, eighth-bit and repeat
 * prefixes, and a bulk test shows every byte value survives every encoding when data is split into
 * packet-sized pieces. The last tests cover refusal of data cut inside a prefix and the Send-Init
 * negotiation of the shared options.
 */
#include "transfer/KermitPacket.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace pelmora::kermit {
namespace {

// Each row pairs a text with a check type and the exact check characters expected. Type 1 yields
// one character, type 2 two and type 3 three, as the Expected strings show.
TEST(KermitPacketTest, BlockChecksOfKnownTexts)
{
    struct TRow
    {
        const char* Name;
        std::string Text;
        int CheckType;
        std::string Expected;
    };
    const TRow rows[] = {
        // The classic refusal of packet 0: SOH "#" " " "N" and its check "3".
        {"nak packet, type 1", "# N", 1, "3"},
        {"digits, type 1 folds the top two bits in", "123456789", 1, "@"},
        {"digits, type 2 (sum 477)", "123456789", 2, "'="},
        {"digits, type 3 (CRC 0x2189)", "123456789", 3, "\"&)"},
        {"empty, type 3", "", 3, "   "},
    };
    // The row name goes into the failure message, so a broken check type is easy to identify.
    for (const TRow& row : rows)
        EXPECT_EQ(BlockCheck(row.Text, row.CheckType), row.Expected) << row.Name;
}

// The frame begins with the mark byte, and DecodePacket takes everything after it.
TEST(KermitPacketTest, PacketFramesRoundTripAndRejectDamage)
{
    EXPECT_EQ(EncodePacket({0, 'N', {}}, 1), "\x01# N3");
    for (int checkType = 1; checkType <= 3; ++checkType) {
        const TPacket packet{42, 'D', "Hello#M#J~$a"};
        const std::string frame = EncodePacket(packet, checkType);
        ASSERT_EQ(frame[0], kMark);
        const std::string body = frame.substr(1);
        const TDecoded decoded = DecodePacket(body, checkType);
        EXPECT_EQ(decoded.Problem, TPacketProblem::None) << "check " << checkType;
        EXPECT_EQ(decoded.Packet.Sequence, 42) << "check " << checkType;
        EXPECT_EQ(decoded.Packet.Type, 'D') << "check " << checkType;
        EXPECT_EQ(decoded.Packet.Data, packet.Data) << "check " << checkType;

        std::string damaged = body;
        // The body holds LEN, SEQ and TYPE at indices 0 to 2, so index 5 lies inside the data.
        // Flipping bit 0x04 turns 'l' into 'h', keeping the byte printable so that only the block
        // check can catch it.
        damaged[5] ^= 0x04;
        EXPECT_EQ(DecodePacket(damaged, checkType).Problem, TPacketProblem::BadCheck) << "check " << checkType;
        // Dropping the last byte leaves fewer bytes than LEN announces, which is reported as a
        // length problem rather than a bad check.
        EXPECT_EQ(DecodePacket(body.substr(0, body.size() - 1), checkType).Problem, TPacketProblem::BadLength)
            << "check " << checkType;
    }
    // A sender that overshoots to LEN 95 (DEL) is still understood.
    const std::string longest = EncodePacket({1, 'D', std::string(90, 'x')}, 3);
    // LEN counts SEQ, TYPE, data and check: 1 + 1 + 90 + 3 = 95. Adding 32 gives 127, the DEL
    // byte.
    ASSERT_EQ(longest[1], '\x7F');
    EXPECT_EQ(DecodePacket(longest.substr(1), 3).Problem, TPacketProblem::None);
    // Both an empty body and one holding only a length byte are too short to carry SEQ and TYPE.
    EXPECT_EQ(DecodePacket("", 1).Problem, TPacketProblem::BadLength);
    EXPECT_EQ(DecodePacket("!", 1).Problem, TPacketProblem::BadLength);
}

struct TEncodeRow
{
    const char* Name;
    std::string Bytes;
    char EighthBit;
    char Repeat;
    std::string Encoded;
};

class KermitDataTest : public ::testing::TestWithParam<TEncodeRow>
{
};

TEST_P(KermitDataTest, EncodesAndDecodes)
{
    const TEncodeRow& row = GetParam();
    // Control prefix '#' and check type 1; a zero eighth-bit or repeat prefix switches that
    // prefixing off, as the rows show. A room of 1000 lets EncodeData take all of each row's bytes
    // in one call, so position must end at the input's size.
    const TEncoding encoding{'#', row.EighthBit, row.Repeat, 1};
    std::size_t position = 0;
    EXPECT_EQ(EncodeData(row.Bytes, position, 1000, encoding), row.Encoded);
    EXPECT_EQ(position, row.Bytes.size());
    EXPECT_EQ(DecodeData(row.Encoded, encoding), row.Bytes);
}

// Worked rows: "aaaa" becomes "~$a" because '$' is 4 + 32. The 100 NULs become "~~#@~&#@", a run
// of 94 (marked '~') and a run of 6 (marked '&'), since one count holds at most 94. Five 0x8D
// bytes become "~%&#M": count 5, the eighth-bit prefix, the control prefix, then 0x0D with bit 6
// set.
INSTANTIATE_TEST_SUITE_P(
    Rows, KermitDataTest,
    ::testing::Values(TEncodeRow{"plain", "abc", 0, 0, "abc"},
                      TEncodeRow{"control bytes", "\x01\r\n", 0, 0, "#A#M#J"},
                      TEncodeRow{"delete", "\x7f", 0, 0, "#?"},
                      TEncodeRow{"the control prefix itself", "#", 0, 0, "##"},
                      TEncodeRow{"eighth bit travels as it is", "\xC1", 0, 0, "\xC1"},
                      TEncodeRow{"high control byte", "\x81", 0, 0, "#\xC1"},
                      TEncodeRow{"eighth-bit prefix", "\xC1", '&', 0, "&A"},
                      TEncodeRow{"eighth-bit prefix and control", "\x81", '&', 0, "&#A"},
                      TEncodeRow{"eighth-bit prefix quoted", "&\xA6", '&', 0, "#&&#&"},
                      TEncodeRow{"repeat of four", "aaaa", 0, '~', "~$a"},
                      TEncodeRow{"two are not worth a repeat", "aa", 0, '~', "aa"},
                      TEncodeRow{"repeat prefix quoted", "~", 0, '~', "#~"},
                      TEncodeRow{"ampersand plain without eighth-bit prefix", "&", 0, '~', "&"},
                      TEncodeRow{"repeat of control bytes over the 94 limit", std::string(100, '\0'), 0, '~',
                                 "~~#@~&#@"},
                      TEncodeRow{"everything at once", std::string(5, '\x8D'), '&', '~', "~%&#M"}),
    [](const auto& info) {
        // gtest accepts only letters, digits and underscores in test names, so every other
        // character of a row name becomes '_'.
        std::string name;
        for (const char c : std::string(info.param.Name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// All 256 byte values, followed by 2000 seeded random bytes, about a quarter of them NULs so that
// runs occur. The fixed seed makes every run encode the same bytes.
TEST(KermitPacketTest, EveryByteSurvivesEveryEncoding)
{
    std::string bytes;
    for (int value = 0; value < 256; ++value)
        bytes.push_back(static_cast<char>(value));
    std::mt19937 random(7);
    for (int i = 0; i < 2000; ++i)
        bytes.push_back(static_cast<char>(random() % 4 == 0 ? 0 : random()));
    for (const char eighthBit : {'\0', '&'}) {
        for (const char repeat : {'\0', '~'}) {
            const TEncoding encoding{'#', eighthBit, repeat, 1};
            std::string decoded;
            // Encoding in pieces of at most 30 bytes tests that EncodeData never splits a prefix
            // sequence across packets and always makes progress, since each piece must decode on
            // its own.
            for (std::size_t position = 0; position < bytes.size();) {
                const std::size_t before = position;
                const std::string piece = EncodeData(bytes, position, 30, encoding);
                ASSERT_LE(piece.size(), 30U);
                ASSERT_GT(position, before);
                const auto part = DecodeData(piece, encoding);
                ASSERT_TRUE(part) << "a packet's data must decode on its own";
                decoded += *part;
            }
            EXPECT_EQ(decoded, bytes) << "eighth bit " << int(eighthBit) << ", repeat " << int(repeat);
        }
    }
}

TEST(KermitPacketTest, DataCutInsideAPrefixIsRefused)
{
    const TEncoding encoding{'#', '&', '~', 1};
    // Each string stops where a prefix still needs its next character, for instance "~$" has a
    // repeat count but no byte to repeat, so decoding must fail rather than guess.
    for (const std::string data : {"#", "&", "~", "~$", "ab&#"})
        EXPECT_FALSE(DecodeData(data, encoding)) << data;
}

TEST(KermitPacketTest, SendInitNegotiation)
{
    struct TRow
    {
        const char* Name;
        TSendInit Mine;
        std::string Theirs;  // the peer's Send-Init data
        char EighthBit;
        char Repeat;
        int CheckType;
    };
    // `plain` offers check type 3 and '~' repeats without asking for eighth-bit prefixing, and
    // `asking` adds '&'. The peer strings differ only in their eighth-bit field ('Y' willing, 'N'
    // refusing, '&' asking), their check type and their repeat field. A two-character offer falls
    // back to check 1 and no repeats.
    TSendInit plain;
    plain.CheckType = 3;
    plain.Repeat = '~';
    TSendInit asking = plain;
    asking.EighthBit = '&';
    const TRow rows[] = {
        {"both agree on check 3 and repeats", plain, "~* @-#Y3~", 0, '~', 3},
        {"different checks fall back to 1", plain, "~* @-#Y2~", 0, '~', 1},
        {"no repeat offered", plain, "~* @-#Y3 ", 0, 0, 3},
        {"short offer takes defaults", plain, "~*", 0, 0, 1},
        {"peer asks for eighth-bit prefix", plain, "~* @-#&3~", '&', '~', 3},
        {"we ask and the peer agrees", asking, "~* @-#Y3~", '&', '~', 3},
        {"we ask and the peer refuses", asking, "~* @-#N3~", 0, '~', 3},
    };
    for (const TRow& row : rows) {
        const TEncoding agreed = Negotiate(row.Mine, DecodeSendInit(row.Theirs));
        EXPECT_EQ(agreed.EighthBit, row.EighthBit) << row.Name;
        EXPECT_EQ(agreed.Repeat, row.Repeat) << row.Name;
        EXPECT_EQ(agreed.CheckType, row.CheckType) << row.Name;
    }
    // A round trip through EncodeSendInit must restore the fields, including an EndOfLine of 13
    // that this test never sets.
    const TSendInit decoded = DecodeSendInit(EncodeSendInit(asking));
    EXPECT_EQ(decoded.MaxLength, asking.MaxLength);
    EXPECT_EQ(decoded.EndOfLine, 13);
    EXPECT_EQ(decoded.EighthBit, '&');
    EXPECT_EQ(decoded.CheckType, 3);
    EXPECT_EQ(decoded.Repeat, '~');
}

}  // namespace
}  // namespace pelmora::kermit
