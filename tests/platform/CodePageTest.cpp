/*
 * Tests conversion between text and five Windows single-byte code pages, each parameterised test
 * running once per page in kPages. Decoding all 256 bytes and encoding the result must return the
 * bytes losslessly. The upper half must match the C library's iconv, and bytes iconv leaves
 * undefined decode to the character with the same number. Table tests pin single characters, the
 * '?' written for what a page cannot hold, the page picked for a charset number, and the
 * process-wide active page behind FromCodePage and ToCodePage.
 */
#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <array>
#include <optional>
#include <ostream>
#include <string>

namespace pelmora {
namespace {

// The name serves both iconv_open and the generated test names, and PrintTo shows it in failure
// messages.
struct TPageName
{
    TCodePage page;
    const char* name;  // as the C library's iconv knows it
};

void PrintTo(const TPageName& page, std::ostream* out)
{
    *out << page.name;
}

constexpr TPageName kPages[] = {
    {TCodePage::Windows1250, "CP1250"}, {TCodePage::Windows1251, "CP1251"}, {TCodePage::Windows1252, "CP1252"},
    {TCodePage::Windows1253, "CP1253"}, {TCodePage::Windows1254, "CP1254"},
};

std::string Byte(int value)
{
    return std::string(1, static_cast<char>(value));
}

// The character iconv decodes `byte` to, or nothing when the page leaves the byte undefined.
std::optional<QString> DecodeWithIconv(iconv_t converter, int byte)
{
    char in = static_cast<char>(byte);
    std::array<char, 8> out{};
    char* inPointer = &in;
    char* outPointer = out.data();
    std::size_t inLeft = 1;
    std::size_t outLeft = out.size();
    const std::size_t result = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
    iconv(converter, nullptr, nullptr, nullptr, nullptr);  // clear any state a failure left
    // A byte counts as undefined when iconv reports an error or leaves the input byte unconsumed.
    if (result == static_cast<std::size_t>(-1) || inLeft != 0)
        return std::nullopt;
    // Only the bytes written are kept: for the euro sign, three UTF-8 bytes leave outLeft at 5, so
    // 8 - 5 = 3.
    return QString::fromUtf8(out.data(), static_cast<qsizetype>(out.size() - outLeft));
}

class CodePageTest : public testing::TestWithParam<TPageName>
{
};

INSTANTIATE_TEST_SUITE_P(AllPages, CodePageTest, testing::ValuesIn(kPages),
                         [](const testing::TestParamInfo<TPageName>& info) { return std::string(info.param.name); });

TEST_P(CodePageTest, EveryByteSurvivesDecodeAndEncode)
{
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all += Byte(byte);
    const QString text = DecodeText(all, GetParam().page);
    ASSERT_EQ(text.size(), 256);
    // lossless starts false so that the check proves EncodeText sets it.
    bool lossless = false;
    EXPECT_EQ(EncodeText(text, GetParam().page, &lossless), all);
    EXPECT_TRUE(lossless);
}

TEST_P(CodePageTest, AsciiIsUnchanged)
{
    // The length is given so the string keeps the embedded NUL and the characters after it instead
    // of ending at the NUL.
    const std::string ascii("Punto 12;\tQ=0.5\r\n\0~", 20);
    EXPECT_EQ(DecodeText(ascii, GetParam().page), QString::fromLatin1(ascii.data(), ascii.size()));
    EXPECT_EQ(EncodeText(QString::fromLatin1(ascii.data(), ascii.size()), GetParam().page), ascii);
    EXPECT_TRUE(DecodeText({}, GetParam().page).isEmpty());
}

// Our tables against the C library's converter; bytes it leaves undefined decode to U+0080 + n.
TEST_P(CodePageTest, AgreesWithIconv)
{
    const iconv_t converter = iconv_open("UTF-8", GetParam().name);
    // iconv_open returns (iconv_t)-1 when it does not know the page name, and the test stops
    // there.
    ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1)) << GetParam().name;
    int definedBytes = 0;
    for (int byte = 0x80; byte < 0x100; ++byte) {
        const QString ours = DecodeText(Byte(byte), GetParam().page);
        const std::optional<QString> theirs = DecodeWithIconv(converter, byte);
        if (theirs) {
            ++definedBytes;
            EXPECT_EQ(ours, *theirs) << "byte 0x" << std::hex << byte;
        } else {
            EXPECT_EQ(ours, QString(QChar(byte))) << "undefined byte 0x" << std::hex << byte;
        }
    }
    iconv_close(converter);
    // At least 100 of the 128 upper bytes must be defined, so a converter that rejects nearly
    // everything cannot pass through the undefined branch alone.
    EXPECT_GE(definedBytes, 100);
}

struct TKnownCharacter
{
    TCodePage page;
    int byte;
    char16_t character;
    const char* row;
};

// Each byte must decode to its one character, and that character must encode back to the same byte
// losslessly; undefined bytes such as 0x81 in 1252 round-trip as U+0081.
TEST(CodePage, KnownCharactersDecodeAndEncode)
{
    const TKnownCharacter rows[] = {
        {TCodePage::Windows1250, 0x80, u'€', "1250 euro"},
        {TCodePage::Windows1251, 0x88, u'€', "1251 euro"},
        {TCodePage::Windows1252, 0x80, u'€', "1252 euro"},
        {TCodePage::Windows1253, 0x80, u'€', "1253 euro"},
        {TCodePage::Windows1254, 0x80, u'€', "1254 euro"},
        {TCodePage::Windows1252, 0xE8, u'è', "1252 e grave"},
        {TCodePage::Windows1252, 0xB0, u'°', "1252 degree sign"},
        {TCodePage::Windows1250, 0xB9, u'ą', "1250 a ogonek"},
        {TCodePage::Windows1250, 0x8A, u'Š', "1250 S caron"},
        {TCodePage::Windows1251, 0xC0, u'А', "1251 Cyrillic A"},
        {TCodePage::Windows1251, 0xFF, u'я', "1251 Cyrillic ya"},
        {TCodePage::Windows1253, 0xE1, u'α', "1253 alpha"},
        {TCodePage::Windows1253, 0xD3, u'Σ', "1253 Sigma"},
        {TCodePage::Windows1254, 0xF0, u'ğ', "1254 g breve"},
        {TCodePage::Windows1254, 0xDD, u'İ', "1254 dotted I"},
        {TCodePage::Windows1252, 0x81, u'\u0081', "1252 undefined byte"},
        {TCodePage::Windows1253, 0xD2, u'\u00D2', "1253 undefined byte"},
    };
    for (const TKnownCharacter& row : rows) {
        const QString character(QChar(row.character));
        EXPECT_EQ(DecodeText(Byte(row.byte), row.page), character) << row.row;
        bool lossless = false;
        EXPECT_EQ(EncodeText(character, row.page, &lossless), Byte(row.byte)) << row.row;
        EXPECT_TRUE(lossless) << row.row;
    }
}

struct TEncodeCase
{
    TCodePage page;
    const char16_t* text;
    std::string bytes;
    bool lossless;
    const char* row;
};

TEST(CodePage, EncodeReplacesWhatThePageCannotHold)
{
    // Each character the page cannot hold becomes one '?' and clears lossless; a character outside
    // the basic plane, two UTF-16 units, still gives a single '?', and so does a lone surrogate.
    const TEncodeCase rows[] = {
        {TCodePage::Windows1252, u"Quota € è", "Quota \x80 \xE8", true, "all in the page"},
        {TCodePage::Windows1252, u"漢", "?", false, "CJK in 1252"},
        {TCodePage::Windows1252, u"Жx", "?x", false, "Cyrillic in 1252"},
        {TCodePage::Windows1251, u"caffè", "caff?", false, "Latin accent in 1251"},
        {TCodePage::Windows1253, u"ğ", "?", false, "Turkish in 1253"},
        {TCodePage::Windows1250, u"a\U0001D11Eb", "a?b", false, "outside the basic plane is one ?"},
        {TCodePage::Windows1252, u"\xD800x", "?x", false, "lone surrogate"},
        {TCodePage::Windows1252, u"", "", true, "empty"},
    };
    for (const TEncodeCase& row : rows) {
        // lossless starts opposite to the expected value, so every row, the empty one included,
        // proves EncodeText writes it.
        bool lossless = !row.lossless;
        EXPECT_EQ(EncodeText(QString::fromUtf16(row.text), row.page, &lossless), row.bytes) << row.row;
        EXPECT_EQ(lossless, row.lossless) << row.row;
    }
}

// Charset numbers 0, 128 and -1, like 1, all select Windows1252.
TEST(CodePage, CharsetSelectsPage)
{
    const struct
    {
        int charset;
        TCodePage page;
    } rows[] = {
        {1, TCodePage::Windows1252},   {238, TCodePage::Windows1250}, {204, TCodePage::Windows1251},
        {161, TCodePage::Windows1253}, {162, TCodePage::Windows1254}, {0, TCodePage::Windows1252},
        {128, TCodePage::Windows1252}, {-1, TCodePage::Windows1252},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CodePageForCharset(row.charset), row.page) << "charset " << row.charset;
}

// The active page is shared state: it starts at Windows1252 and is set back at the end so later
// tests see that default.
TEST(CodePage, ActivePageDrivesRecordConversions)
{
    EXPECT_EQ(ActiveCodePage(), TCodePage::Windows1252);
    EXPECT_EQ(FromCodePage("\xE8"), QString(u'è'));

    SetActiveCodePage(TCodePage::Windows1251);
    EXPECT_EQ(ActiveCodePage(), TCodePage::Windows1251);
    EXPECT_EQ(FromCodePage("\xC0\xE8"), QString::fromUtf8("Аи"));
    // А and и map to 0xC0 and 0xE8, while è has no place in 1251 and becomes '?'.
    EXPECT_EQ(ToCodePage(QString::fromUtf8("Аи è")), "\xC0\xE8 ?");
    SetActiveCodePage(TCodePage::Windows1252);
}

}  // namespace
}  // namespace pelmora
