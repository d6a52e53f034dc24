#pragma once

// The GSI recorder format (format type 4): every line is a row of fixed-width data words, each led
// by its two-digit word index; GSI-16 lines begin with "*" and have 24-character blocks, GSI-8 lines
// 16-character blocks. Values keep the instrument's fixed-point numbers (the frame divides distances
// and heights by 1000 and angles by 100000); units other than gon and metres are converted here, so
// the words always hold gon and metres once scaled.

#include "recorder/LayoutFiles.h"
#include "recorder/LineFormat.h"

#include <memory>
#include <string>
#include <string_view>

namespace pelmora {

class TGsiLineFormat : public TLineFormat
{
public:
    // Subtypes: 2 packs station, code and point into the point id; 3 writes ids and codes as
    // character codes and heights as 45/71; 4 and 5 reduce the height difference by the heights;
    // any other reads the words as they are.
    TGsiLineFormat(int subtype, TCodeBlockTable codeBlocks);

    // The table of "wild.fmt" in the program folder (its "$SUBTYPE=" wins over the setup's subtype).
    static std::unique_ptr<TLineFormat> Make(const TFormatSetup& setup, TAssemblySettings& settings);

    bool ReadWords(TLineSource& source, TDataWords& words) override;

    // The words of one line given without its line end. A block that cannot be read, a word cut short
    // or a unit that does not fit its word is noted in `words` (the word gives no valid number); a line
    // whose first block cannot be read gives no word. Throws TRecorderFileError for a line that is no
    // GSI text: control characters, or longer than any recorder writes.
    void ParseLine(std::string_view line, TDataWords& words);

    int Subtype() const { return mSubtype; }

private:
    int mSubtype = 0;
    TCodeBlockTable mCodeBlocks;
    std::string mLine;  // reused from line to line
};

}  // namespace pelmora
