/*
 * Tracks, for each value slot of the pending record, the line that last filled it, and for each
 * such line how many slots it still holds. Filled moves a slot to the current line and reports the
 * line it displaced. Stored forgets everything, while Abandoned first reports every line still
 * holding values. SetLine must come before Filled for each line.
 */
#include "recorder/UnstoredValueLines.h"

#include "recorder/ReadNotes.h"

#include <algorithm>

namespace pelmora {
namespace {

constexpr std::string_view kNoPointId = "valori senza un numero di punto che li memorizzi";
constexpr std::string_view kReplaced = "valori sostituiti da quelli di una riga seguente prima di essere memorizzati";

}  // namespace

TUnstoredValueLines::TUnstoredValueLines(TReadNotes* notes)
    : mNotes(notes)
{
}

void TUnstoredValueLines::Filled(TValueSlot slot)
{
    std::int64_t& filledBy = mFilledBy[static_cast<std::size_t>(slot)];
    // The same line filling a slot again is neither reported nor counted twice.
    if (filledBy == mLine)
        return;
    if (filledBy != 0) {
        const auto previous = std::find_if(mLines.begin(), mLines.end(),
                                           [&](const TLineValues& values) { return values.Line == filledBy; });
        if (previous != mLines.end()) {
            if (!previous->Replaced && mNotes)
                mNotes->Add(TLineTrouble::Unread, previous->Line, kReplaced);
            previous->Replaced = true;
            if (--previous->Live == 0)
                mLines.erase(previous);
        }
    }
    filledBy = mLine;
    const auto current = std::find_if(mLines.begin(), mLines.end(),
                                      [&](const TLineValues& values) { return values.Line == mLine; });
    if (current != mLines.end())
        ++current->Live;
    else
        mLines.push_back({mLine, 1, false});
}

void TUnstoredValueLines::Stored()
{
    mFilledBy.fill(0);
    mLines.clear();
}

void TUnstoredValueLines::Abandoned()
{
    // Lines already reported as replaced are not reported a second time for the same lost values.
    if (mNotes)
        for (const TLineValues& values : mLines)
            if (!values.Replaced)
                mNotes->Add(TLineTrouble::Unread, values.Line, kNoPointId);
    Stored();
}

}  // namespace pelmora
