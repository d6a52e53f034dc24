#pragma once

// The encoding of a text file a user made on a computer (a coordinate list saved by a spreadsheet or an
// editor). Files saved as "CSV UTF-8" begin with a byte-order mark; other editors write UTF-8 without
// one. The programs hold texts in the code page of the message file, so UTF-8 lines are converted into
// it; a character the code page lacks becomes "?" and is counted.

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

namespace pelmora {

enum class TTextEncoding {
    CodePage,  // the 8-bit code page of the message file, as the program's own files
    Utf8,      // with a byte-order mark, or valid UTF-8 holding letters beyond ASCII
};

// Tells the encoding of a text given a block at a time (a UTF-8 sequence may run across two blocks):
// UTF-8 when it begins with a byte-order mark, or when it holds bytes beyond ASCII that are all valid
// UTF-8; else the code page.
class TTextEncodingScan
{
public:
    // Where the bytes begin: at the start of the text, where a byte-order mark may stand, or in its
    // middle behind bytes of ASCII.
    enum class TFrom { Start, Middle };
    explicit TTextEncodingScan(TFrom from = TFrom::Start) : mLooksForMark(from == TFrom::Start) {}

    void Feed(std::string_view bytes);
    // Whether more bytes can no longer change the encoding (a byte-order mark, or bytes that are no UTF-8).
    bool Decided() const { return mByteOrderMark || !mValid; }
    // The encoding of the bytes fed so far, taken as the whole text.
    TTextEncoding Encoding() const;

private:
    bool mLooksForMark;
    std::string mHead;  // the first bytes, up to the length of a byte-order mark
    bool mByteOrderMark = false;
    bool mValid = true;
    bool mBeyondAscii = false;
    int mPending = 0;  // continuation bytes still expected
    unsigned char mLow = 0x80;
    unsigned char mHigh = 0xBF;
};

// The encoding of a whole text held in memory.
TTextEncoding DetectTextEncoding(std::string_view text);

// The line without a byte-order mark in front.
std::string_view WithoutByteOrderMark(std::string_view line);

// Whether every byte is ASCII (below 0x80).
bool IsAsciiText(std::string_view text);

// A whole small text file held in memory (a code file, a list of the program's), in the code page of
// the message file: a UTF-8 text (DetectTextEncoding) is converted, its byte-order mark dropped, and a
// character the code page lacks becomes "?"; a text of the code page is given as it is.
std::string TextInCodePage(std::string_view text);

// Turns the lines of a file of the given encoding into the code page of the message file, counting the
// characters the code page lacks (each becomes "?").
class TTextDecoder
{
public:
    explicit TTextDecoder(TTextEncoding encoding) : mEncoding(encoding) {}

    TTextEncoding Encoding() const { return mEncoding; }

    // The line in the code page; `line` of the file, from 1, for the first replaced character. The view
    // holds until the next call.
    std::string_view ToCodePage(std::string_view text, std::int64_t line);

    std::int64_t Replaced() const { return mReplaced; }
    std::int64_t FirstReplacedLine() const { return mFirstReplacedLine; }

private:
    TTextEncoding mEncoding;
    std::string mConverted;
    std::int64_t mReplaced = 0;
    std::int64_t mFirstReplacedLine = 0;
};

}  // namespace pelmora
