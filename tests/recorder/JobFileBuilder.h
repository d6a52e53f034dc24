#pragma once

// Handheld job files built chunk by chunk for the tests, as the field software writes them: points of
// every kind, measures, shared texts, and the places of every chunk and text, so that a test can
// damage one of them.

#include "recorder/JobFileBytes.h"
#include "recorder/MeasureReduction.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelmora::test {

// A point chunk's fields (those this program reads), with the values the writer gives by default.
struct TJobPoint
{
    std::int16_t Kind = job::kPlainPointKind;
    std::string Name;
    std::string Code;
    TPointXYZ Point;
    std::string Description;
    std::array<std::int16_t, 2> Shorts3{};
    double Real21 = 0.0;
    std::string StationName;
    std::int16_t Value18 = 0;  // the first optional value of item 26 when above 0
    std::int16_t Value19 = 0;  // a station point's item 4 when above 0
    std::int16_t Version = job::kPointVersion;
    std::optional<std::int64_t> NameAt;  // the name is the shared text at this file offset
};

class TJobFileBuilder
{
public:
    TJobFileBuilder& Header(std::uint32_t formatVersion = job::kFormatVersion);
    TJobFileBuilder& DocumentInfo(std::int32_t pointCount);
    TJobFileBuilder& Point(const TJobPoint& point, std::uint8_t skip = 0);
    TJobFileBuilder& Measure(const TMeasureCE& measure);
    // A shared-text chunk; returns its offset through `at`.
    TJobFileBuilder& SharedText(const std::string& text, std::int64_t& at);
    // A chunk of any type with the given payload.
    TJobFileBuilder& Chunk(std::int32_t type, const QByteArray& payload);

    QByteArray Bytes() const { return mOut.Bytes(); }
    std::int64_t Position() const { return mOut.Position(); }
    // Where each chunk starts, and where each text's 32-bit length N stands (R follows it, then L).
    const std::vector<std::int64_t>& ChunkStarts() const { return mChunkStarts; }
    const std::vector<std::int64_t>& TextStarts() const { return mTextStarts; }

private:
    std::int64_t Begin(std::int32_t type, std::int16_t version, std::uint8_t skip = 0);
    void Text(const std::string& text, std::optional<std::int64_t> sharedAt = std::nullopt);
    void Pair(const TOptReal& value);
    void PointXYZ(const TPointXYZ& point);

    job::TJobBytesOut mOut;
    std::vector<std::int64_t> mChunkStarts;
    std::vector<std::int64_t> mTextStarts;
};

// The type, size and version of each chunk header, walking the sizes from the start.
struct TChunkSeen
{
    std::int32_t Type;
    std::int32_t Size;
    std::int16_t Version;
};
std::vector<TChunkSeen> ChunksOf(const QByteArray& bytes);

}  // namespace pelmora::test
