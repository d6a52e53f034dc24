#pragma once

// Little-endian numbers, texts and chunk headers of the handheld job file (see JobFileLayout.h): an
// appender that builds a file in memory, and a cursor that reads one chunk of a file held in memory
// without ever reading outside the bounds it was given.

#include "recorder/JobFileLayout.h"

#include <QByteArray>

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pelmora::job {

class TJobBytesOut
{
public:
    void Byte(std::uint8_t value);
    void Short(std::int16_t value);
    void Long(std::int32_t value);
    void Unsigned(std::uint32_t value);
    void Long64(std::int64_t value);
    void Single(float value);
    void Real(double value);
    void Zeros(int count);
    // An inline text (R = -1); longer than 255 characters it is cut to 255.
    void Text(std::string_view text);

    // Writes a chunk header with size 0 and returns where the chunk starts; EndChunk writes the true size.
    std::int64_t BeginChunk(std::int32_t type, std::int16_t version);
    void EndChunk(std::int64_t start);
    // Overwrite the byte or the 32-bit number at `offset`.
    void PatchByte(std::int64_t offset, std::uint8_t value);
    void PatchLong(std::int64_t offset, std::int32_t value);

    void Reserve(std::int64_t bytes) { mBytes.reserve(static_cast<qsizetype>(bytes)); }
    std::int64_t Position() const { return mBytes.size(); }
    const QByteArray& Bytes() const { return mBytes; }

private:
    template <typename T>
    void Append(T value);

    QByteArray mBytes;
};

// A read that would cross the end of its chunk or of the file, or a length or offset that cannot be.
class TJobDamage : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Reads one chunk's payload, from `begin` up to `end` in the file. Every read past `end` throws
// TJobDamage; shared texts are looked up in the whole file, bounded by it.
class TJobBytesIn
{
public:
    TJobBytesIn(std::span<const std::uint8_t> file, std::int64_t begin, std::int64_t end);

    std::uint8_t Byte();
    std::int16_t Short();
    std::int32_t Long();
    std::uint32_t Unsigned();
    std::int64_t Long64();
    float Single();
    double Real();
    void Skip(std::int64_t count);
    // A text, inline or shared. A reference to a place that holds no shared text gives the empty text
    // and counts in LostTexts().
    std::string Text();

    std::int64_t Position() const { return mPosition; }
    std::int64_t Remaining() const { return mEnd - mPosition; }
    int LostTexts() const { return mLostTexts; }

private:
    const std::uint8_t* Take(std::int64_t count);
    template <typename T>
    T Read();
    bool ReadSharedText(std::int64_t offset, std::string& text) const;

    std::span<const std::uint8_t> mFile;
    std::int64_t mPosition;
    std::int64_t mEnd;
    int mLostTexts = 0;
};

// The value as a 32-bit real holds it; a value beyond that range stays as it is.
double SinglePrecision(double value);

// The chunk header at `offset`, which the caller has checked lies whole inside the file.
TChunkHeader ReadChunkHeader(std::span<const std::uint8_t> file, std::int64_t offset);

}  // namespace pelmora::job
