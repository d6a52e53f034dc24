#pragma once

// The lines of a side-importer file, one at a time, each cut into its fields; after each line the
// reader frame's progress and pending events run.

#include "recorder/SideImportFields.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace pelmora {

class TLineSource;

class TSideImportLines
{
public:
    // `separator` cuts the fields; `blankStandIn` in a field comes out as a blank.
    TSideImportLines(TLineSource& source, const std::function<void()>& afterLine, char separator, char blankStandIn);

    // The next line; false at the end of the file.
    bool Next();

    std::string_view Line() const { return mLine; }
    std::string_view Trimmed() const { return TrimBlanks(mLine); }
    const TSideImportFields& Fields() const { return mFields; }
    // The number of the line last read, from 1.
    std::int64_t Number() const;

private:
    TLineSource& mSource;
    const std::function<void()>& mAfterLine;
    char mSeparator;
    char mBlankStandIn;
    std::string mLine;
    TSideImportFields mFields;
};

}  // namespace pelmora
