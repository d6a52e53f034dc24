#pragma once

#include "model/SurveyRecords.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelmora {

// One value of a parsed recorder line: its word index (GSI numbering extended with the program's own
// three-digit numbers), its text as the line holds it (trimmed by the line reader) and its number.
struct TDataWord
{
    std::int16_t Index = 0;
    std::string Text;
    TOptReal Number;        // the text read with StrToFloatSafe; not valid when it does not convert
    std::int8_t Unit = -1;  // GSI unit digit 0 to 9, -1 for none
};

// What a line reader found wrong with a line it could not read whole, and what the record assembly
// found wrong with a record it stored.
enum class TLineTrouble : std::uint8_t {
    None,
    OddValue,    // a value that does not convert, or a field cut short or missing; the rest was read
    Unread,      // the line carries values that give no word (no point number where the layout has it, ...)
    NoPosition,  // a point record without both easting and northing: no point was added for it
    Nameless,    // a row was stored without a point name
    NumberedZero,  // a row was stored without a name: the instrument numbered its point 0
};

// The words of one line, numbered from 0 here. A line may hold any number of words; the storage of
// earlier lines is reused, so reading a file allocates almost nothing per line.
class TDataWords
{
public:
    void Clear()
    {
        mCount = 0;
        mTrouble = TLineTrouble::None;
    }
    int Count() const { return mCount; }
    bool Empty() const { return mCount == 0; }

    TDataWord& operator[](int i) { return mWords[static_cast<std::size_t>(i)]; }
    const TDataWord& operator[](int i) const { return mWords[static_cast<std::size_t>(i)]; }

    // A new word at the end, with index 0, no text, no number and no unit.
    TDataWord& Append()
    {
        if (mCount == static_cast<int>(mWords.size()))
            mWords.emplace_back();
        TDataWord& word = mWords[static_cast<std::size_t>(mCount++)];
        word.Index = 0;
        word.Text.clear();
        word.Number = {};
        word.Unit = -1;
        return word;
    }

    // Puts a word in front: every word moves one place on. Taken by value, so a word of this line
    // may be given (Append may move the storage).
    void InsertFront(TDataWord word)
    {
        Append();
        for (int i = mCount - 1; i > 0; --i)
            std::swap(mWords[static_cast<std::size_t>(i)], mWords[static_cast<std::size_t>(i - 1)]);
        mWords[0] = std::move(word);
    }

    // Removes the words from position `count` on.
    void Truncate(int count)
    {
        if (count >= 0 && count < mCount)
            mCount = count;
    }

    // Tells why the line was not read whole; the first trouble of a line is the one kept.
    void Note(TLineTrouble trouble, std::string_view reason)
    {
        if (mTrouble != TLineTrouble::None || trouble == TLineTrouble::None)
            return;
        mTrouble = trouble;
        mTroubleReason.assign(reason);
    }
    TLineTrouble Trouble() const { return mTrouble; }
    const std::string& TroubleReason() const { return mTroubleReason; }

private:
    std::vector<TDataWord> mWords;
    int mCount = 0;
    TLineTrouble mTrouble = TLineTrouble::None;
    std::string mTroubleReason;
};

}  // namespace pelmora
