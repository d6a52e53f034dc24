#include "companion/Cr5Writer.h"

#include "companion/ConvertNotices.h"
#include "companion/FieldMatch.h"
#include "companion/SurveyFields.h"

#include <bit>
#include <cstdint>
#include <string>

namespace movrel {
namespace {

constexpr std::size_t kJobNameSize = 30;
constexpr std::size_t kCodeSize = 17;
constexpr std::size_t kHeaderSize = kJobNameSize + 4 + 4;
constexpr std::size_t kBlockSize = 4 + 3 * 8 + kCodeSize;

void AppendInt32(std::string& bytes, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((bits >> shift) & 0xFF);
}

void AppendReal(std::string& bytes, double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int shift = 0; shift < 64; shift += 8)
        bytes += static_cast<char>((bits >> shift) & 0xFF);
}

// The text (cut to leave room for a closing NUL), then NULs up to the size.
void AppendFixedText(std::string& bytes, std::string_view text, std::size_t size)
{
    const std::size_t length = std::min(text.size(), size - 1);
    bytes.append(text.substr(0, length));
    bytes.append(size - length, '\0');
}

// What the blocks could not hold as the job has it.
struct TCr5Losses
{
    TCutTexts JobName{kJobNameSize - 1};
    TCutTexts Codes{kCodeSize - 1};
    TCounted WithoutPosition;  // points, by name
    TCounted WithoutHeight;
    TCounted NamesAsZero;      // names that are no number
};

// How each loss is told, for one point and for several.
struct TLossNotice
{
    TCounted TCr5Losses::*Counted;
    const char* One;
    const char* Several;
};

const TLossNotice kLossNotices[] = {
    {&TCr5Losses::WithoutPosition,
     "1 point has no position (X and Y), which a .cr5 file needs: its block holds point 0 at 0, 0, 0. It is \"%1\".",
     "%1 points have no position (X and Y), which a .cr5 file needs: their blocks hold point 0 at 0, 0, 0. The "
     "first is \"%2\"."},
    {&TCr5Losses::WithoutHeight,
     "1 point has no height, which a .cr5 file cannot leave out: it is written with the height 0. It is \"%1\".",
     "%1 points have no height, which a .cr5 file cannot leave out: they are written with the height 0. The first "
     "is \"%2\"."},
    {&TCr5Losses::NamesAsZero,
     "1 point name is no number, which a .cr5 file needs: it is written as point 0. It is \"%1\".",
     "%1 point names are no numbers, which a .cr5 file needs: they are written as point 0. The first is \"%2\"."},
};

// The point's name as messages show it: its number, or its name when the number is 0.
std::string NameOf(const CSurveyRecord& record)
{
    return record.PPT != 0 ? std::to_string(record.PPT) : record.PPD;
}

// The job name and first id come from the first record; an empty container gives an empty
// name, a count of 0 and a first id of 0.
std::string Header(const CSurveyData& data, TCr5Losses& losses)
{
    std::string bytes;
    bytes.reserve(kHeaderSize);
    const CSurveyRecord* first = data.GetSize() > 0 ? &data.GetAt(0) : nullptr;
    const bool hasName = first && (first->HeaderFlags & FieldMask({"STL"}));
    AppendFixedText(bytes, hasName ? losses.JobName.Cut(first->STL) : std::string(), kJobNameSize);
    AppendInt32(bytes, data.GetSize());
    std::int32_t firstId = 0;
    if (first && (first->StationFlags & FieldMask({"STA"})))
        firstId = first->STA;
    else if (first && (first->PointFlags & FieldMask({"PPT"})))
        firstId = first->PPT;
    AppendInt32(bytes, firstId);
    return bytes;
}

// A record with X and Y gives its number, coordinates and code (when it has one); a height it lacks is
// written 0. Any other record keeps its place with a block of zeros. What the block could not hold is
// counted.
std::string Block(const CSurveyRecord& record, TCr5Losses& losses)
{
    static const std::uint32_t kPosition = FieldMask({"RTX", "RTY"});
    if (!HasAllFields(record.PointFlags, kPosition)) {
        if (record.Kind == kPoint)
            losses.WithoutPosition.Add(NameOf(record));
        return std::string(kBlockSize, '\0');
    }
    const bool hasHeight = record.PointFlags & FieldMask({"RTZ"});
    if (!hasHeight)
        losses.WithoutHeight.Add(NameOf(record));
    if (record.PPT == 0 && !record.PPD.empty())
        losses.NamesAsZero.Add(record.PPD);
    std::string bytes;
    bytes.reserve(kBlockSize);
    AppendInt32(bytes, record.PPT);
    AppendReal(bytes, record.RTX);
    AppendReal(bytes, record.RTY);
    AppendReal(bytes, hasHeight ? record.RTZ : 0.0);
    const bool hasCode = record.PointFlags & FieldMask({"PPC"});
    AppendFixedText(bytes, hasCode ? losses.Codes.Cut(record.PPC) : std::string(), kCodeSize);
    return bytes;
}

}  // namespace

int CCr5Writer::Write()
{
    TCr5Losses losses;
    if (!OpenOutput() || !WriteText(Header(mData, losses)))
        return -1;
    for (int i = 0; i < mData.GetSize(); ++i)
        if (!WriteText(Block(mData.GetAt(i), losses)))
            return -1;
    Tell(losses.JobName.Notice("job name", "job names"));
    for (const TLossNotice& notice : kLossNotices) {
        const TCounted& counted = losses.*notice.Counted;
        Tell(CountedSentence(counted.Count(), notice.One, notice.Several, Shown(counted.First())));
    }
    Tell(losses.Codes.Notice("code", "codes"));
    return CloseOutput() ? 0 : -1;
}

}  // namespace movrel
