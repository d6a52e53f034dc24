// The encoding of a text file: UTF-8 with a byte-order mark, or valid UTF-8 with letters beyond ASCII;
// everything else is the code page. The answer does not depend on where the blocks of the file end.

#include "platform/CodePage.h"
#include "platform/TextEncoding.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace pelmora {
namespace {

struct TEncodingCase
{
    const char* Name;
    std::string Text;
    TTextEncoding Encoding;
};

const TEncodingCase kCases[] = {
    {"empty", "", TTextEncoding::CodePage},
    {"ASCII only", "P1,10.5,20.25\r\nP2,1,2\r\n", TTextEncoding::CodePage},
    {"a byte-order mark alone", "\xEF\xBB\xBF", TTextEncoding::Utf8},
    {"a byte-order mark, then bytes that are no UTF-8", "\xEF\xBB\xBFP1,Citt\xE0\r\n", TTextEncoding::Utf8},
    {"two-byte letters after a long ASCII run", std::string(37, 'a') + "Citt\xC3\xA0 perch\xC3\xA9", TTextEncoding::Utf8},
    {"three- and four-byte characters", "A\xE2\x86\x92" "B \xF0\x9F\x98\x80", TTextEncoding::Utf8},
    {"a code-page letter after a long ASCII run", std::string(41, 'a') + "Citt\xE0,1,2", TTextEncoding::CodePage},
    {"a sequence cut short at the end", "Citt\xC3", TTextEncoding::CodePage},
    {"an overlong form", "\xC0\xAF", TTextEncoding::CodePage},
    {"a surrogate", "\xED\xA0\x80", TTextEncoding::CodePage},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", TTextEncoding::CodePage},
    {"a continuation byte without its lead", "abc\x80", TTextEncoding::CodePage},
};

TEST(TextEncodingTest, TellsTheEncodingWhereverTheBlocksEnd)
{
    for (const TEncodingCase& c : kCases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(DetectTextEncoding(c.Text), c.Encoding);
        for (std::size_t cut = 1; cut < c.Text.size(); ++cut) {
            TTextEncodingScan scan;
            scan.Feed(std::string_view(c.Text).substr(0, cut));
            scan.Feed(std::string_view(c.Text).substr(cut));
            EXPECT_EQ(scan.Encoding(), c.Encoding) << "blocks cut after byte " << cut;
        }
        TTextEncodingScan byteByByte;
        for (const char byte : c.Text)
            byteByByte.Feed(std::string_view(&byte, 1));
        EXPECT_EQ(byteByByte.Encoding(), c.Encoding) << "one byte a block";
    }
}

TEST(TextEncodingTest, DecodesUtf8LinesIntoTheCodePageAndCountsWhatItLacks)
{
    SetActiveCodePage(TCodePage::Windows1252);
    TTextDecoder decoder(TTextEncoding::Utf8);
    EXPECT_EQ(decoder.ToCodePage("P1,1,2", 1), "P1,1,2");
    EXPECT_EQ(decoder.ToCodePage("Citt\xC3\xA0?", 2), "Citt\xE0?");
    EXPECT_EQ(decoder.Replaced(), 0);
    EXPECT_EQ(decoder.ToCodePage("\xC5\x81\xC3\xB3" "d\xC5\xBA", 3), "?\xF3" "d?");
    EXPECT_EQ(decoder.ToCodePage("A\xE2\x86\x92" "B \xF0\x9F\x98\x80", 4), "A?B ?");
    EXPECT_EQ(decoder.Replaced(), 4);
    EXPECT_EQ(decoder.FirstReplacedLine(), 3);
    // Bytes of no UTF-8 sequence in a file that began with a byte-order mark: each is a character lost.
    EXPECT_EQ(decoder.ToCodePage("Citt\xE0 \xC3", 5), "Citt? ?");
    EXPECT_EQ(decoder.Replaced(), 6);

    TTextDecoder codePage(TTextEncoding::CodePage);
    EXPECT_EQ(codePage.ToCodePage("Citt\xE0", 1), "Citt\xE0");
    EXPECT_EQ(WithoutByteOrderMark("\xEF\xBB\xBFP1"), "P1");
    EXPECT_EQ(WithoutByteOrderMark("P1\xEF\xBB\xBF"), "P1\xEF\xBB\xBF");
}

}  // namespace
}  // namespace pelmora
