#pragma once

// An entry of the RTF output's font table, and the writing of texts into RTF.

#include "platform/CodePage.h"
#include "report/TextMeasure.h"

#include <QString>

#include <cstdint>
#include <string>

namespace pelmora::report {

class TYVRtfFont
{
public:
    // Entry `number` (from 1) for the face of `font`.
    TYVRtfFont(int number, const TFontSpec& font, std::uint8_t charset);

    int Number() const { return mNumber; }
    const std::string& FaceName() const { return mFaceName; }
    // Windows pitch and family: pitch in the low two bits (0 default, 1 fixed, 2 variable), family in
    // the high nibble (16 roman, 32 swiss, 48 modern, 64 script, 80 decorative, 0 unknown).
    std::uint8_t PitchAndFamily() const { return mPitchAndFamily; }
    std::uint8_t Charset() const { return mCharset; }

    // The same face name, whatever the case of its letters.
    bool SameFace(const TYVRtfFont& other) const;
    // The entry that `font` uses: same face, pitch, family and charset.
    bool SameFont(const TFontSpec& font, std::uint8_t charset) const;
    // "{\fN\fswiss\fcharset0\fprq2 Name;}"
    std::string TableEntry() const;

private:
    int mNumber;
    std::uint8_t mPitchAndFamily;
    std::uint8_t mCharset;
    std::string mFaceName;  // 8-bit, as the items give it
};

// The pitch and family of a face, told from its name (there is no font file to ask on paper).
std::uint8_t PitchAndFamilyOfFace(const std::string& faceName);

// `text` as RTF text: backslashes and braces escaped; characters outside printable ASCII as Unicode
// escapes ("\uN" and, for readers without Unicode, the character in code page `page`, or "?");
// control characters as blanks.
std::string RtfText(const QString& text, TCodePage page);

}  // namespace pelmora::report
