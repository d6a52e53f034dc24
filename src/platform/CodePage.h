#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace pelmora {

// The 8-bit code pages in which the message file, records and the files of the program hold their texts.
enum class TCodePage { Windows1250, Windows1251, Windows1252, Windows1253, Windows1254 };

// The code page of a font character set as the message file's language reports it
// (1 default/Western, 238 Eastern Europe, 204 Russian, 161 Greek, 162 Turkish); unknown sets give 1252.
TCodePage CodePageForCharset(int charset);

// Byte-wise conversion through the page's table. Every byte decodes to some character (bytes the page
// leaves undefined decode to the character of the same number), so decoding never fails.
QString DecodeText(std::string_view bytes, TCodePage page);

// Characters the page cannot hold become '?'; `lossless` (when given) tells whether that happened.
std::string EncodeText(const QString& text, TCodePage page, bool* lossless = nullptr);

// The byte of one character (a Unicode code point) in the page; '?' when the page cannot hold it, and
// then `lossless` is cleared.
char EncodeCodePoint(char32_t codePoint, TCodePage page, bool& lossless);

// The code page of the message file in use: set once at start-up, Windows-1252 until then.
TCodePage ActiveCodePage();
void SetActiveCodePage(TCodePage page);

// Conversions with the active code page, for the edge between records and the user interface.
QString FromCodePage(std::string_view bytes);
std::string ToCodePage(const QString& text);

}  // namespace pelmora
