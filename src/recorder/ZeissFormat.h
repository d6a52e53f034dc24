#pragma once

// The Zeiss recorder formats: R4 and R5 lines (format type 21), REC500 lines (22) and M5 lines (23).
// A line has an address block (point id, code and similar fields, placed by the Zeiss layout) and
// three value blocks, each a two-character identifier followed by a value. The three formats differ
// only in where these blocks lie and in a few rules, kept in one table of variants. Values are
// metres and gon as written; whole heights follow the frame's Zeiss height rule.

#include "recorder/LayoutFiles.h"
#include "recorder/LineFormat.h"

#include <memory>
#include <string>
#include <string_view>

namespace pelmora {

struct TZeissVariant;

class TZeissLineFormat : public TLineFormat
{
public:
    // Throws TRecorderFileError for a format type that is not 21, 22 or 23.
    TZeissLineFormat(int formatType, int subtype, TZeissLayout layout);

    // The layout of the format type and subtype (its file in the program folder, or the built-in
    // fields); the layout's flags go into the settings.
    static std::unique_ptr<TLineFormat> Make(const TFormatSetup& setup, TAssemblySettings& settings);

    bool ReadWords(TLineSource& source, TDataWords& words) override;

    // The words of one line given without its line end. Throws TRecorderFileError for a line that
    // cannot be trusted: too long, or holding control characters. A value that is not a number, or
    // whose unit does not fit it, gives a word whose number is not valid; values of a line without a
    // point id (M5) give no word; both are noted in `words`.
    void ParseLine(std::string_view line, TDataWords& words);

private:
    struct TLineMarks;

    int ColumnOffset(std::string_view line) const;
    bool HasAddressBlock(std::string_view line, int offset) const;
    void ReadAddressBlock(std::string_view line, int offset, TDataWords& words, TLineMarks& marks) const;
    void ApplyPairRule(std::string_view line, int offset, TDataWords& words, int first) const;
    void ReadValueBlocks(std::string_view line, int offset, const TLineMarks& marks, TDataWords& words) const;
    void ApplyStationMarker(TDataWords& words) const;
    void NoteNoPointId(TDataWords& words, const TLineMarks& marks) const;

    const TZeissVariant* mVariant = nullptr;
    int mSubtype = 0;
    TZeissLayout mLayout;
    std::string mRawLine;  // reused from line to line
};

}  // namespace pelmora
