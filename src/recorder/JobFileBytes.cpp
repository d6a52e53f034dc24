/*
 * Encodes and decodes the job file's little-endian values byte by byte, so the results do not
 * depend on the host's byte order. TJobBytesOut appends to a growing byte array; a chunk is
 * written as BeginChunk, then its payload, then EndChunk with the start BeginChunk returned, which
 * fills in the size. TJobBytesIn reads only through Take, which alone advances and checks the
 * cursor, so each typed read and each Skip throws TJobDamage rather than cross its end. A shared
 * text is looked up by ReadSharedText in the whole file, without moving the cursor.
 */
#include "recorder/JobFileBytes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <type_traits>

namespace pelmora::job {
namespace {

// The size field follows the 4-byte type in the chunk header.
constexpr std::int64_t kSizeFieldOffset = 4;
constexpr int kLongestText = 255;

// Maps each type to an unsigned integer of its size (float to 32 bits, double to 64, integers to
// their unsigned form), so shifting and masking work on negative values and reals alike.
template <typename T>
using TUnsignedOf = std::make_unsigned_t<std::conditional_t<std::is_floating_point_v<T>,
                                                            std::conditional_t<sizeof(T) == 4, std::int32_t, std::int64_t>,
                                                            T>>;

template <typename T>
TUnsignedOf<T> BitsOf(T value)
{
    if constexpr (std::is_floating_point_v<T>)
        return std::bit_cast<TUnsignedOf<T>>(value);
    else
        return static_cast<TUnsignedOf<T>>(value);
}

template <typename T>
T FromBits(TUnsignedOf<T> bits)
{
    if constexpr (std::is_floating_point_v<T>)
        return std::bit_cast<T>(bits);
    else
        return static_cast<T>(bits);
}

template <typename T>
T Decode(const std::uint8_t* bytes)
{
    TUnsignedOf<T> bits = 0;
    // Byte i gives bits 8i to 8i+7: bytes 0x34 0x12 decode as the 16-bit 0x1234. The inner cast
    // widens each byte before the shift, so shifts by 24 or 56 bits happen in the full width.
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bits |= static_cast<TUnsignedOf<T>>(static_cast<TUnsignedOf<T>>(bytes[i]) << (8 * i));
    return FromBits<T>(bits);
}

}  // namespace

// ---- Writing ----

template <typename T>
void TJobBytesOut::Append(T value)
{
    const TUnsignedOf<T> bits = BitsOf(value);
    char bytes[sizeof(T)];
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    mBytes.append(bytes, sizeof(T));
}

void TJobBytesOut::Byte(std::uint8_t value)
{
    mBytes.append(static_cast<char>(value));
}

void TJobBytesOut::Short(std::int16_t value)
{
    Append(value);
}

void TJobBytesOut::Long(std::int32_t value)
{
    Append(value);
}

void TJobBytesOut::Unsigned(std::uint32_t value)
{
    Append(value);
}

void TJobBytesOut::Long64(std::int64_t value)
{
    Append(value);
}

void TJobBytesOut::Single(float value)
{
    Append(value);
}

void TJobBytesOut::Real(double value)
{
    Append(value);
}

void TJobBytesOut::Zeros(int count)
{
    mBytes.append(count, '\0');
}

void TJobBytesOut::Text(std::string_view text)
{
    // The cut keeps the length within the single length byte; N counts that byte too, so "AB" is
    // written as N 3, R -1, length 2, then the two characters: 15 bytes.
    text = text.substr(0, kLongestText);
    Long(static_cast<std::int32_t>(text.size() + 1));
    Long64(-1);
    Byte(static_cast<std::uint8_t>(text.size()));
    mBytes.append(text.data(), static_cast<qsizetype>(text.size()));
}

std::int64_t TJobBytesOut::BeginChunk(std::int32_t type, std::int16_t version)
{
    const std::int64_t start = Position();
    Long(type);
    // The size starts as 0 and EndChunk overwrites it; the order matches ReadChunkHeader, which
    // takes the skip flag at byte 8 and the version at byte 14.
    Long(0);
    Byte(0);
    Long(-1);
    Byte(0);
    Short(version);
    return start;
}

void TJobBytesOut::EndChunk(std::int64_t start)
{
    // The size includes the header: a chunk begun at 100 and ended at 140 records 40.
    PatchLong(start + kSizeFieldOffset, static_cast<std::int32_t>(Position() - start));
}

void TJobBytesOut::PatchByte(std::int64_t offset, std::uint8_t value)
{
    // The offset must lie within the bytes already written.
    mBytes[static_cast<qsizetype>(offset)] = static_cast<char>(value);
}

void TJobBytesOut::PatchLong(std::int64_t offset, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        mBytes[static_cast<qsizetype>(offset + i)] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

// ---- Reading ----

TJobBytesIn::TJobBytesIn(std::span<const std::uint8_t> file, std::int64_t begin, std::int64_t end)
    : mFile(file)
    , mPosition(begin)
    , mEnd(std::min<std::int64_t>(end, static_cast<std::int64_t>(file.size())))
{
}

const std::uint8_t* TJobBytesIn::Take(std::int64_t count)
{
    // A cursor already past its end gives a negative Remaining, so even a read of 0 bytes throws
    // there.
    if (count < 0 || count > Remaining())
        throw TJobDamage("il blocco finisce prima dei suoi dati");
    const std::uint8_t* bytes = mFile.data() + mPosition;
    mPosition += count;
    return bytes;
}

template <typename T>
T TJobBytesIn::Read()
{
    return Decode<T>(Take(sizeof(T)));
}

std::uint8_t TJobBytesIn::Byte()
{
    return *Take(1);
}

std::int16_t TJobBytesIn::Short()
{
    return Read<std::int16_t>();
}

std::int32_t TJobBytesIn::Long()
{
    return Read<std::int32_t>();
}

std::uint32_t TJobBytesIn::Unsigned()
{
    return Read<std::uint32_t>();
}

std::int64_t TJobBytesIn::Long64()
{
    return Read<std::int64_t>();
}

float TJobBytesIn::Single()
{
    return Read<float>();
}

double TJobBytesIn::Real()
{
    return Read<double>();
}

void TJobBytesIn::Skip(std::int64_t count)
{
    Take(count);
}

std::string TJobBytesIn::Text()
{
    const std::int32_t count = Long();
    const std::int64_t reference = Long64();
    // Checked after the 12-byte prefix has been read; N 0 would leave no room for the length byte.
    if (count < 1 || count > Remaining())
        throw TJobDamage("un testo dichiara " + std::to_string(count) + " byte, il blocco ne ha " +
                         std::to_string(std::max<std::int64_t>(Remaining(), 0)));
    std::string text;
    if (reference >= 0) {
        // A lost shared text is counted, not thrown, so the rest of the chunk still reads; the N
        // bytes here are passed over either way.
        if (!ReadSharedText(reference, text))
            ++mLostTexts;
        Skip(count);
        return text;
    }
    const std::uint8_t length = Byte();
    // With N 3 at most 2 characters fit; a length of 5 throws.
    if (length > count - 1)
        throw TJobDamage("un testo di " + std::to_string(length) + " caratteri in " + std::to_string(count - 1) +
                         " byte");
    const std::uint8_t* chars = Take(length);
    text.assign(reinterpret_cast<const char*>(chars), length);
    // Bytes between the characters and the end of the N bytes are passed over.
    Skip(count - 1 - length);
    return text;
}

bool TJobBytesIn::ReadSharedText(std::int64_t offset, std::string& text) const
{
    const auto fileSize = static_cast<std::int64_t>(mFile.size());
    // The whole header must lie in the file before ReadChunkHeader reads it unchecked.
    if (offset > fileSize - kChunkHeaderSize)
        return false;
    const TChunkHeader header = ReadChunkHeader(mFile, offset);
    if (header.Type != kSharedTextChunk)
        return false;
    // The chunk's own size bounds the text when it is sensible; the file always does.
    std::int64_t end = fileSize;
    // A size smaller than a header is ignored, leaving the file as the bound.
    if (header.Size >= kChunkHeaderSize)
        end = std::min<std::int64_t>(end, offset + header.Size);
    // The length byte follows the header and the repeated prefix: 28 bytes past the chunk's start.
    const std::int64_t lengthAt = offset + kChunkHeaderSize + kTextPrefixSize;
    if (lengthAt >= end)
        return false;
    const std::uint8_t length = mFile[static_cast<std::size_t>(lengthAt)];
    // The characters must end within the bound; a length byte at end - 1 leaves room for none.
    if (length > end - lengthAt - 1)
        return false;
    text.assign(reinterpret_cast<const char*>(mFile.data() + lengthAt + 1), length);
    return true;
}

double SinglePrecision(double value)
{
    // The negated test also passes NaN and infinities through unchanged; values in range are
    // rounded to 32-bit precision.
    if (!(std::abs(value) <= std::numeric_limits<float>::max()))
        return value;
    return static_cast<double>(static_cast<float>(value));
}

TChunkHeader ReadChunkHeader(std::span<const std::uint8_t> file, std::int64_t offset)
{
    // Bytes 9 to 13, the fixed -1 and 0, are not read.
    const std::uint8_t* bytes = file.data() + offset;
    TChunkHeader header;
    header.Type = Decode<std::int32_t>(bytes);
    header.Size = Decode<std::int32_t>(bytes + 4);
    header.Skip = bytes[8];
    header.Version = Decode<std::int16_t>(bytes + 14);
    return header;
}

}  // namespace pelmora::job
