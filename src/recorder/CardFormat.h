#pragma once

// Recorder formats whose records are told by position rather than by keywords:
// - cards (format type 2): a record type in columns 1-2, then fixed-width fields, each behind one
//   separator character, as the card layout ("psionkrn.fmt" or "alphacrd.fmt") describes them; a card
//   may go on over the next lines; a line "EOF" gives nothing;
// - bar records "S|", "P|", "R|", "C|", "L|": format type 6 writes the name on a line and each field on
//   a line of its own, format type 11 a whole record on one line with its fields separated by the
//   group-separator character (29). Both share one table of records; "mm2.fmt" may set their subtype.
// Values are metres and gon as written (scale 1). A value field that is blank or holds something other
// than a number gives a word whose number is not valid; a one-line record short of fields gives the
// fields it has and is noted.

#include "recorder/LayoutFiles.h"
#include "recorder/LineFormat.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

class TCardLineFormat : public TLineFormat
{
public:
    explicit TCardLineFormat(TCardLayout layout);

    // The card layout of the subtype: its file in the program folder, or the built-in lines.
    static std::unique_ptr<TLineFormat> Make(const TFormatSetup& setup, TAssemblySettings& settings);

    bool ReadWords(TLineSource& source, TDataWords& words) override;

private:
    bool ReadContinuation(TLineSource& source);

    TCardLayout mLayout;
    std::string mLine;  // reused from line to line
};

class TBarLineFormat : public TLineFormat
{
public:
    // Format type 6 or 11; throws TRecorderFileError for any other.
    TBarLineFormat(int formatType, int subtype);

    // The subtype is the one "mm2.fmt" sets, else the data format's.
    static std::unique_ptr<TLineFormat> Make(const TFormatSetup& setup, TAssemblySettings& settings);

    bool ReadWords(TLineSource& source, TDataWords& words) override;

    // The words of one line of format type 11, given without its line end. Throws TRecorderFileError for
    // a record with fewer fields than it needs.
    void ParseLine(std::string_view line, TDataWords& words);

    int Subtype() const { return mSubtype; }

private:
    bool ReadFieldPerLine(TLineSource& source, TDataWords& words);

    int mFormatType = 0;
    int mSubtype = 0;
    std::string mLine;                // reused from line to line
    std::vector<std::string> mFields;  // the same
};

}  // namespace pelmora
