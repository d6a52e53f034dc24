#pragma once

// One page of the plain-text output: the page's texts put on lines of characters by their position.
// A text goes on the line of its y (a new line is made in order of y), at the column of its x in
// character widths, over whatever the line held there. Lines and pictures are not written.

#include "report/SpoolFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pelmora::report {

class TPlainTextPage
{
public:
    // `characterWidth`: dots of one character of the output's fixed-pitch font (at least 1).
    explicit TPlainTextPage(std::int32_t characterWidth);

    void Put(const TSpoolText& text);
    // The lines from top to bottom, each ended by CR LF (the file is a Windows text file).
    std::string Text() const;

private:
    struct TLine
    {
        std::int32_t Y;
        std::string Characters;
    };

    std::int32_t mCharacterWidth;
    std::vector<TLine> mLines;  // ordered by y
};

// The texts of one spooled page on the lines of the plain-text output.
std::string PlainTextOfPage(const std::vector<TSpoolRecord>& records, std::int32_t characterWidth);

}  // namespace pelmora::report
