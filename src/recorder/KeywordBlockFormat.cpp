// Format type 18: blocks led by a line "@JN", "@ST" or "@SS", followed by a fixed number of lines of
// one field each. Which line of a block gives which word is a table.

#include "model/SurveyRecords.h"
#include "recorder/KeywordFormat.h"
#include "recorder/KeywordWords.h"
#include "recorder/LineSource.h"

#include <array>
#include <string>
#include <vector>

namespace pelmora {

using namespace keyword;

namespace {

// Field is the line of the block, counted from 1 after the head line; AltIndex: with reduced distances.
struct TBlock
{
    std::string_view Head;
    int LineCount;
    std::array<TFieldWord, 12> Words;  // in the order the words are given
};

constexpr TBlock kBlocks[] = {
    {"@JN", 6, {}},
    {"@ST", 13, {{{2, 42}, {2, 11}, {3, 81}, {4, 82}, {5, 83}, {6, 43}, {13, 71}}}},
    // The station (line 3) comes before the point (line 2), so that the point is measured from it.
    {"@SS", 22,
        {{{3, 42}, {2, 11}, {5, 81}, {6, 82}, {7, 83}, {8, 44}, {10, 21}, {11, 22, 33}, {12, 31, 32}, {15, 203},
            {16, 206}, {22, 71}}}},
};

// A job block whose fourth line is "B" holds reduced distances: horizontal distance and height difference.
constexpr std::string_view kJobHead = "@JN";
constexpr int kDistanceKindLine = 4;
constexpr std::string_view kReducedDistances = "B";
constexpr int kReducedSubtype = 1;

const TBlock* FindBlock(std::string_view head)
{
    for (const TBlock& block : kBlocks)
        if (block.Head == head)
            return &block;
    return nullptr;
}

class TBlockFormat : public TLineFormat
{
public:
    explicit TBlockFormat(int subtype)
        : mReduced(subtype == kReducedSubtype)
    {
    }

    bool ReadWords(TLineSource& source, TDataWords& words) override
    {
        if (!source.ReadLine(mLine))
            return false;
        const TBlock* block = FindBlock(TrimBlanks(mLine));
        if (!block)
            return true;
        ReadBlockLines(source, block->LineCount);
        if (block->Head == kJobHead && BlockLine(kDistanceKindLine) == kReducedDistances)
            mReduced = true;
        const int first = words.Count();
        for (const TFieldWord& row : block->Words) {
            if (row.Index == 0)
                break;
            if (row.Field > static_cast<int>(mBlockLines.size()))
                continue;  // the file ended inside the block
            std::string_view text = BlockLine(row.Field);
            if (row.Index == kPointIdWord)
                text = WithoutLeadingD(text);
            AddWord(words, row.IndexFor(mReduced), text);
        }
        SetNumbers(words, first);
        return true;
    }

private:
    void ReadBlockLines(TLineSource& source, int count)
    {
        mBlockLines.resize(static_cast<std::size_t>(count));
        int read = 0;
        while (read < count && source.ReadLine(mBlockLines[static_cast<std::size_t>(read)]))
            ++read;
        mBlockLines.resize(static_cast<std::size_t>(read));
    }

    // Line n of the block (from 1), trimmed; empty past the lines read.
    std::string_view BlockLine(int n) const
    {
        if (n < 1 || n > static_cast<int>(mBlockLines.size()))
            return {};
        return TrimBlanks(mBlockLines[static_cast<std::size_t>(n - 1)]);
    }

    bool mReduced;
    std::string mLine;
    std::vector<std::string> mBlockLines;
};

}  // namespace

std::unique_ptr<TLineFormat> MakeKeywordBlockFormat(int formatType, int subtype)
{
    return formatType == 18 ? std::make_unique<TBlockFormat>(subtype) : nullptr;
}

}  // namespace pelmora
