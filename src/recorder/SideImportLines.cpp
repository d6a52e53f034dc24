/*
 * Hands a side-importer file over one line at a time: Next reads a line from the source, splits it
 * into fields and then runs the after-line callback.
 */
#include "recorder/SideImportLines.h"

#include "recorder/LineSource.h"

namespace pelmora {

TSideImportLines::TSideImportLines(TLineSource& source, const std::function<void()>& afterLine, char separator,
                                   char blankStandIn)
    : mSource(source)
    , mAfterLine(afterLine)
    , mSeparator(separator)
    , mBlankStandIn(blankStandIn)
{
}

bool TSideImportLines::Next()
{
    if (!mSource.ReadLine(mLine))
        return false;
    mFields.Split(mLine, mSeparator, mBlankStandIn);
    if (mAfterLine)
        mAfterLine();
    return true;
}

std::int64_t TSideImportLines::Number() const
{
    // Taken from the source rather than counted here, so it matches the source's own numbering of
    // the line just read.
    return mSource.LineNumber();
}

}  // namespace pelmora
