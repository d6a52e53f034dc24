#pragma once

// The encoding of a text file the user imports. Files saved as "CSV UTF-8" begin with a byte-order mark;
// other editors write UTF-8 without one. The tables hold texts in the code page of the message file, so
// UTF-8 lines are converted into it; a character the code page lacks becomes "?" and is counted.

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

namespace pelmora {

enum class TTextEncoding {
    CodePage,  // the 8-bit code page of the message file, as the program's own files
    Utf8,      // with a byte-order mark, or valid UTF-8 holding letters beyond ASCII
};

// Looks at the whole file once: UTF-8 when it begins with a byte-order mark, or when it holds bytes
// beyond ASCII that are all valid UTF-8; else the code page. Throws TRecorderFileError when the file
// cannot be read.
TTextEncoding DetectTextEncoding(const QString& fileName);

// The line without a byte-order mark in front.
std::string_view WithoutByteOrderMark(std::string_view line);

// Turns the lines of a file of the given encoding into the code page of the message file, counting the
// characters the code page lacks (each becomes "?").
class TTextDecoder
{
public:
    explicit TTextDecoder(TTextEncoding encoding) : mEncoding(encoding) {}

    // The line in the code page; `line` of the file, from 1, for the first replaced character.
    std::string_view ToCodePage(std::string_view text, std::int64_t line);

    int Replaced() const { return mReplaced; }
    std::int64_t FirstReplacedLine() const { return mFirstReplacedLine; }

private:
    TTextEncoding mEncoding;
    std::string mConverted;
    int mReplaced = 0;
    std::int64_t mFirstReplacedLine = 0;
};

}  // namespace pelmora
