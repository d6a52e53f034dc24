#pragma once

// The layout of the handheld field software's binary job file: a sequence of typed chunks, each a
// 16-byte header followed by its payload. All numbers are little-endian, reals IEEE 64-bit.
//
// Chunk header: type (32-bit), size in bytes with the header (32-bit), skip flag (byte: a reader passes
// over a chunk whose flag is not 0), -1 (32-bit), 0 (byte), record version of the payload (16-bit).
//
// Text: N (32-bit, L + 1), R (64-bit), then N bytes: the length byte L and L characters. R negative:
// the text is there. R 0 or more: the text lies in the shared-string chunk at file offset R, whose
// payload repeats the 12-byte prefix and then holds the length byte and the characters; the N bytes
// at the first place are passed over.

#include <cstdint>

namespace pelmora::job {

inline constexpr std::int64_t kChunkHeaderSize = 16;
inline constexpr std::int64_t kTextPrefixSize = 12;

enum TChunkType : std::int32_t {
    kHeaderChunk = -1,
    kSharedTextChunk = -2,
    kLayerChunk = 1,
    kLineTypeChunk = 2,
    kDocumentInfoChunk = 10,
    kPointChunk = 200,
    kMeasureChunk = 201,
};

// The record versions this program writes.
inline constexpr std::int16_t kHeaderVersion = 0;
inline constexpr std::int16_t kDocumentInfoVersion = 1;
inline constexpr std::int16_t kLineTypeVersion = 1;
inline constexpr std::int16_t kLayerVersion = 1;
inline constexpr std::int16_t kPointVersion = 2;

// The file format version of the header chunk: a reader warns about a newer one and reads on.
inline constexpr std::uint32_t kFormatVersion = 4005;

// Point kinds: this program writes plain points; the field software marks station points.
inline constexpr std::int16_t kPlainPointKind = 2;
inline constexpr std::int16_t kStationPointKind = 3;

struct TChunkHeader
{
    std::int32_t Type = 0;
    std::int32_t Size = 0;
    std::uint8_t Skip = 0;
    std::int16_t Version = 0;
};

}  // namespace pelmora::job
