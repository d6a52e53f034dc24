#include "companion/Cr5Writer.h"

#include "companion/FieldMatch.h"
#include "companion/SurveyFields.h"

#include <bit>
#include <cstdint>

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

// The text cut to leave room for a closing NUL, then NULs up to the size.
void AppendFixedText(std::string& bytes, const std::string& text, std::size_t size)
{
    const std::size_t length = std::min(text.size(), size - 1);
    bytes.append(text, 0, length);
    bytes.append(size - length, '\0');
}

// The job name and first id come from the first record; an empty container gives an empty
// name, a count of 0 and a first id of 0.
std::string Header(const CSurveyData& data)
{
    std::string bytes;
    bytes.reserve(kHeaderSize);
    const CSurveyRecord* first = data.GetSize() > 0 ? &data.GetAt(0) : nullptr;
    const bool hasName = first && (first->HeaderFlags & FieldMask({"STL"}));
    AppendFixedText(bytes, hasName ? first->STL : std::string(), kJobNameSize);
    AppendInt32(bytes, data.GetSize());
    std::int32_t firstId = 0;
    if (first && (first->StationFlags & FieldMask({"STA"})))
        firstId = first->STA;
    else if (first && (first->PointFlags & FieldMask({"PPT"})))
        firstId = first->PPT;
    AppendInt32(bytes, firstId);
    return bytes;
}

// A record with X, Y and Z gives its number, coordinates and code (when it has one); any other
// record keeps its place with a block of zeros.
std::string Block(const CSurveyRecord& record)
{
    static const std::uint32_t kCoordinates = FieldMask({"RTX", "RTY", "RTZ"});
    if (!HasAllFields(record.PointFlags, kCoordinates))
        return std::string(kBlockSize, '\0');
    std::string bytes;
    bytes.reserve(kBlockSize);
    AppendInt32(bytes, record.PPT);
    AppendReal(bytes, record.RTX);
    AppendReal(bytes, record.RTY);
    AppendReal(bytes, record.RTZ);
    const bool hasCode = record.PointFlags & FieldMask({"PPC"});
    AppendFixedText(bytes, hasCode ? record.PPC : std::string(), kCodeSize);
    return bytes;
}

}  // namespace

int CCr5Writer::Write()
{
    if (!OpenOutput() || !WriteText(Header(mData)))
        return -1;
    for (int i = 0; i < mData.GetSize(); ++i)
        if (!WriteText(Block(mData.GetAt(i))))
            return -1;
    return CloseOutput() ? 0 : -1;
}

}  // namespace movrel
