/*
 * Guesses a font's Windows pitch and family from its face name, builds RTF font-table entries from
 * them, and writes QString text as escaped RTF. A TYVRtfFont fixes its pitch and family from the
 * name when it is built. SameFont compares by building a throwaway entry, so two specs match when
 * their names differ only in letter case and their charsets are equal.
 */
#include "report/RtfFont.h"

#include <QString>

#include <cstdio>
#include <string_view>

namespace pelmora::report {
namespace {

// Pitch sits in the low two bits and family in the high nibble; an entry ORs one of each, so
// kModern | kFixedPitch is 49.
constexpr std::uint8_t kDefaultPitch = 0;
constexpr std::uint8_t kFixedPitch = 1;
constexpr std::uint8_t kVariablePitch = 2;
constexpr std::uint8_t kRoman = 16;
constexpr std::uint8_t kSwiss = 32;
constexpr std::uint8_t kModern = 48;
constexpr std::uint8_t kScript = 64;
constexpr std::uint8_t kDecorative = 80;

// Parts of face names and the pitch and family they tell, the first match counting (so "Sans Mono"
// is modern and "Sans Serif" swiss).
constexpr struct
{
    std::string_view Part;
    std::uint8_t PitchAndFamily;
} kFaceParts[] = {
    {"mono", kModern | kFixedPitch},     {"courier", kModern | kFixedPitch}, {"consol", kModern | kFixedPitch},
    {"fixed", kModern | kFixedPitch},    {"sans", kSwiss | kVariablePitch},  {"arial", kSwiss | kVariablePitch},
    {"helvetica", kSwiss | kVariablePitch}, {"verdana", kSwiss | kVariablePitch}, {"tahoma", kSwiss | kVariablePitch},
    {"calibri", kSwiss | kVariablePitch},  {"serif", kRoman | kVariablePitch},  {"times", kRoman | kVariablePitch},
    {"roman", kRoman | kVariablePitch},    {"georgia", kRoman | kVariablePitch}, {"script", kScript | kVariablePitch},
    {"comic", kScript | kVariablePitch},   {"symbol", kDecorative | kVariablePitch},
    {"dings", kDecorative | kVariablePitch},
};

// The family keywords by family code: 16-31 roman ... 80-95 decorative, anything else "\fnil".
const char* FamilyKeyword(std::uint8_t pitchAndFamily)
{
    // Only the high nibble is tested, so the pitch bits never change the keyword.
    switch (pitchAndFamily & 0xF0) {
    case kRoman:
        return "\\froman";
    case kSwiss:
        return "\\fswiss";
    case kModern:
        return "\\fmodern";
    case kScript:
        return "\\fscript";
    case kDecorative:
        return "\\fdecor";
    default:
        return "\\fnil";
    }
}

// Only ASCII letters change; bytes above 127 stay as they are.
std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string UnicodeEscape(QChar c, TCodePage page)
{
    bool lossless = true;
    const std::string fallback = EncodeText(QString(c), page, &lossless);
    std::string escape = "\\u" + std::to_string(static_cast<std::int16_t>(c.unicode()));
    if (!lossless || fallback.size() != 1) {
        escape += '?';
        return escape;
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\'%02x", static_cast<unsigned char>(fallback[0]));
    return escape + hex;
}

}  // namespace

// Lower-cases the name and takes the first table part found anywhere in it. "Courier New" gives
// 49, and a name with no known part gives 0, which TableEntry writes as \fnil and \fprq0.
std::uint8_t PitchAndFamilyOfFace(const std::string& faceName)
{
    const std::string name = Lower(faceName);
    for (const auto& part : kFaceParts)
        if (name.find(part.Part) != std::string::npos)
            return part.PitchAndFamily;
    return kDefaultPitch;
}

std::string RtfText(const QString& text, TCodePage page)
{
    std::string rtf;
    rtf.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        // The three RTF special characters get a backslash; control codes become blanks and other
        // ASCII is copied as it is.
        if (code == '\\' || code == '{' || code == '}') {
            rtf += '\\';
            rtf += static_cast<char>(code);
        } else if (code < 0x20 || code == 0x7F) {
            rtf += ' ';
        } else if (code < 0x80) {
            rtf += static_cast<char>(code);
        } else {
            rtf += UnicodeEscape(c, page);
        }
    }
    return rtf;
}

TYVRtfFont::TYVRtfFont(int number, const TFontSpec& font, std::uint8_t charset)
    : mNumber(number), mPitchAndFamily(PitchAndFamilyOfFace(font.Name)), mCharset(charset), mFaceName(font.Name)
{
}

bool TYVRtfFont::SameFace(const TYVRtfFont& other) const
{
    return Lower(mFaceName) == Lower(other.mFaceName);
}

bool TYVRtfFont::SameFont(const TFontSpec& font, std::uint8_t charset) const
{
    const TYVRtfFont candidate(0, font, charset);
    return SameFace(candidate) && mPitchAndFamily == candidate.mPitchAndFamily && mCharset == charset;
}

std::string TYVRtfFont::TableEntry() const
{
    // \fprq is the pitch from the low two bits; the face name bytes are read as Latin-1 and
    // escaped through code page 1252.
    return "{\\f" + std::to_string(mNumber) + FamilyKeyword(mPitchAndFamily) + "\\fcharset0\\fprq" +
           std::to_string(mPitchAndFamily & 0x03) + ' ' + RtfText(QString::fromLatin1(mFaceName), TCodePage::Windows1252) +
           ";}";
}

}  // namespace pelmora::report
