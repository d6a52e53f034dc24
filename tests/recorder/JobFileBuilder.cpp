/*
 * Builds job files for tests through mOut. Each public method opens a chunk with Begin, writes its
 * fields in the fixed order shown, closes the chunk with EndChunk and returns the builder, so
 * calls chain. Begin and Text record the chunk starts and the offsets of each text's length, so a
 * test can later damage those bytes. A point's name can be written as a reference to a shared-text
 * chunk written earlier, whose offset SharedText returns. ChunksOf reads the chunk headers back by
 * walking their sizes.
 */
#include "JobFileBuilder.h"

namespace pelmora::test {

using namespace job;

std::int64_t TJobFileBuilder::Begin(std::int32_t type, std::int16_t version, std::uint8_t skip)
{
    // BeginChunk has already written the header, so the skip flag is patched afterwards, at byte 8
    // from the chunk's start.
    const std::int64_t start = mOut.BeginChunk(type, version);
    mChunkStarts.push_back(start);
    constexpr int kSkipFlagOffset = 8;
    mOut.PatchByte(start + kSkipFlagOffset, skip);
    return start;
}

void TJobFileBuilder::Text(const std::string& text, std::optional<std::int64_t> sharedAt)
{
    // The position is taken before anything is written, so the recorded offset is that of the
    // length N, whether the text is inline or a reference.
    mTextStarts.push_back(mOut.Position());
    if (!sharedAt) {
        mOut.Text(text);
        return;
    }
    // A reference: the prefix points elsewhere, the N bytes here are passed over.
    mOut.Long(static_cast<std::int32_t>(text.size() + 1));
    // The offset R is the start of the shared-text chunk. The bytes after it repeat the text but
    // are not where its value comes from.
    mOut.Long64(*sharedAt);
    mOut.Byte(static_cast<std::uint8_t>(text.size()));
    for (const char c : text)
        mOut.Byte(static_cast<std::uint8_t>(c));
}

void TJobFileBuilder::Pair(const TOptReal& value)
{
    mOut.Real(value.Value);
    // One flag byte follows each value: 1 when Valid, else 0.
    mOut.Byte(value.Valid ? 1 : 0);
}

void TJobFileBuilder::PointXYZ(const TPointXYZ& point)
{
    mOut.Real(point.X);
    mOut.Real(point.Y);
    mOut.Real(point.Z);
    mOut.Byte(point.HasZ ? 1 : 0);
}

TJobFileBuilder& TJobFileBuilder::Header(std::uint32_t formatVersion)
{
    const std::int64_t start = Begin(kHeaderChunk, kHeaderVersion);
    mOut.Byte(0);
    mOut.Byte(0);
    Text("Korvain");
    Text("Copyright");
    mOut.Unsigned(formatVersion);
    mOut.EndChunk(start);
    return *this;
}

TJobFileBuilder& TJobFileBuilder::DocumentInfo(std::int32_t pointCount)
{
    const std::int64_t start = Begin(kDocumentInfoChunk, kDocumentInfoVersion);
    mOut.Long(pointCount);
    for (int i = 0; i < 4; ++i)
        Text({});
    for (int i = 0; i < 4; ++i)
        mOut.Real(0.0);
    Text({});
    mOut.EndChunk(start);
    return *this;
}

TJobFileBuilder& TJobFileBuilder::Point(const TJobPoint& p, std::uint8_t skip)
{
    const std::int64_t start = Begin(kPointChunk, p.Version, skip);
    mOut.Long(1);
    mOut.Short(p.Kind);
    mOut.Long(0);
    mOut.Short(-1);
    mOut.Short(0);
    mOut.Single(1.0f);
    Text(p.Name, p.NameAt);
    Text(p.Code);
    mOut.Real(p.Point.X);
    mOut.Real(p.Point.Y);
    mOut.Real(p.Point.Z);
    mOut.Byte(p.Point.HasZ ? 1 : 0);
    Text(p.Description);
    mOut.Short(p.Shorts3[0]);
    mOut.Short(p.Shorts3[1]);
    mOut.Real(p.Real21);
    Text(p.StationName);
    mOut.Short(p.Value18);
    mOut.Short(p.Value19);
    // Version 1 chunks end after Value19; later versions carry one more 32-bit field.
    if (p.Version > 1)
        mOut.Long(0);
    mOut.EndChunk(start);
    return *this;
}

TJobFileBuilder& TJobFileBuilder::Measure(const TMeasureCE& m)
{
    const std::int64_t start = Begin(kMeasureChunk, 1);
    mOut.Long(0);
    mOut.Long(0);
    mOut.Short(0);
    mOut.Short(0);
    mOut.Long(0);
    mOut.Short(m.Kind);
    mOut.Short(m.NotStored);
    Text(m.StationName);
    Text(m.PointName);
    Text(m.Code);
    Text(m.Description);
    mOut.Long(0);
    mOut.Real(m.OrientationCorrection);
    // These seven value-and-flag pairs are written in this fixed order, between the orientation
    // correction and the kind-specific reals.
    for (const TOptReal* pair : {&m.InstrumentHeight, &m.Hz, &m.V, &m.HorizDist, &m.SlopeDist, &m.HeightDiff,
                                 &m.TargetHeight})
        Pair(*pair);
    mOut.Real(m.HzOfKind2);
    mOut.Real(0.0);
    mOut.Real(m.ZenithOfKind3);
    mOut.Byte(0);
    PointXYZ(m.Station);
    PointXYZ(m.Target);
    mOut.Zeros(2 * 25);
    Pair({});
    Pair({});
    mOut.EndChunk(start);
    return *this;
}

TJobFileBuilder& TJobFileBuilder::SharedText(const std::string& text, std::int64_t& at)
{
    // The chunk's start is given back through at, so a later TJobPoint can set NameAt to it. The
    // -1 written here marks the text as stored inline rather than as a reference.
    at = Begin(kSharedTextChunk, 0);
    mOut.Long(static_cast<std::int32_t>(text.size() + 1));
    mOut.Long64(-1);
    mOut.Byte(static_cast<std::uint8_t>(text.size()));
    for (const char c : text)
        mOut.Byte(static_cast<std::uint8_t>(c));
    mOut.EndChunk(at);
    return *this;
}

TJobFileBuilder& TJobFileBuilder::Chunk(std::int32_t type, const QByteArray& payload)
{
    const std::int64_t start = Begin(type, 0);
    for (const char c : payload)
        mOut.Byte(static_cast<std::uint8_t>(c));
    mOut.EndChunk(start);
    return *this;
}

std::vector<TChunkSeen> ChunksOf(const QByteArray& bytes)
{
    const std::span<const std::uint8_t> file(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                             static_cast<std::size_t>(bytes.size()));
    std::vector<TChunkSeen> chunks;
    std::int64_t position = 0;
    // A walk step needs a whole header still in the bytes; a trailing fragment shorter than
    // kChunkHeaderSize is not read.
    while (position + kChunkHeaderSize <= bytes.size()) {
        const TChunkHeader header = ReadChunkHeader(file, position);
        chunks.push_back({header.Type, header.Size, header.Version});
        // A size below the header size would not move past the header, so the walk stops there.
        // For example, a damaged size of 0 would keep position fixed forever; the chunk is still
        // listed first.
        if (header.Size < kChunkHeaderSize)
            break;
        position += header.Size;
    }
    return chunks;
}

}  // namespace pelmora::test
